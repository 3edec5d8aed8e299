#pragma once
// The translator of TCAP capabilities documents: the attributes directly under the root
// "tcap", no categories, no validation (so no DTD is loaded).

#include "common/jobticket/anlxlate/anltranslatorforxml.h"

namespace tarvo {

class TcapTranslator : public AnlTranslatorForXml {
public:
  std::unique_ptr<TarvoXmlDataStream> createDataStream() override;
  std::unique_ptr<TarvoXmlFile> createFileStream(const TString& fileName) override;
};

} // namespace tarvo
