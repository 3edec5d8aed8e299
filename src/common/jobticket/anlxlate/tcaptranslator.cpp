/*
 * Creates the TCAP XML streams for the base translator, in memory or over a file, passing no DTD
 * path.
 */
#include "common/jobticket/anlxlate/tcaptranslator.h"

namespace tarvo {

std::unique_ptr<TarvoXmlDataStream> TcapTranslator::createDataStream() {
  return std::make_unique<TarvoXmlDataStream>(XML_DATA_TCAP);
}

std::unique_ptr<TarvoXmlFile> TcapTranslator::createFileStream(const TString& fileName) {
  return std::make_unique<TarvoXmlFile>(XML_DATA_TCAP, fileName);
}

} // namespace tarvo
