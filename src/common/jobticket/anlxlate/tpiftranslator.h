#pragma once
// The translator of the TPIF job ticket: a validated XML document whose attributes sit in the
// categories of tpifcategories.h. The DTD "tpif-v02030a.dtd" is found through one process-wide
// DTD path with a lock of its own: sessions set it when they open; until then it defaults to
// the DTD in jobTicketDataFolder().

#include "common/jobticket/anlxlate/anltranslatorforxml.h"

namespace tarvo {

class TpifTranslator : public AnlTranslatorForXml {
public:
  // A TPIF stream with the DTD path (set to its default first when still empty).
  std::unique_ptr<TarvoXmlDataStream> createDataStream() override;
  std::unique_ptr<TarvoXmlFile> createFileStream(const TString& fileName) override;

  // Makes the DTD path directory + "tpif-v02030a.dtd" for the rest of the process (until the
  // next call). A separator is put between them when the directory does not end with one.
  static void setDtdPath(TStringView directory);
  // The DTD path; empty until it is set or a TPIF stream is created. Its default is the DTD in
  // the job ticket folder when that folder holds one, else "tpif-v02030a.dtd" alone, which
  // names the DTD built into the library. A DTD path that was set is used as it is: a folder
  // that lacks the DTD fails the parse with the path that was tried.
  static TString getDtdPath();

private:
  // The DTD path, set to the default first when it is empty.
  static TString dtdPathOrDefault();
};

} // namespace tarvo
