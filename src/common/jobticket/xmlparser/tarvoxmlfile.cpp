/*
 * Adapts the stream to files. read loads the file into a local buffer and lends it to the stream
 * as input. write registers this object as the stream's output callback, so the serialised
 * document arrives in handleOutput. Scope guards clear the borrowed input and the callback on
 * every exit, including a throw.
 */
#include "common/jobticket/xmlparser/tarvoxmlfile.h"

#include "common/jobticket/utility/scopeguard.h"
#include "common/jobticket/utility/trace.h"
#include "common/jobticket/xmlparser/tpifparseexception.h"
#include "platform/files.h"

#include <vector>

namespace tarvo {

TString TarvoXmlFile::getName() const {
  if (!getDtdPath().empty()) return getDtdPath();
  return !fileName_.empty() ? fileName_ : TString(u"XmlStream");
}

void TarvoXmlFile::read(AttrNodeList& target) {
  if (fileName_.empty()) TPIF_PARSE_THROW(FILE_TO_READ_NOT_SPECIFIED, "TarvoXmlFile::read(): No file to open.");
  std::vector<std::uint8_t> bytes;
  // A result of 0 means the whole file is in bytes. Any other result is traced and reported with
  // the platform's error text.
  if (const long error = platform::readWholeFile(fileName_, bytes); error != 0) {
    traceMessage(tformat("TarvoXmlFile::read(): system error %ld", error));
    TPIF_PARSE_THROW(FAILED_CREATFILE_DURING_READ, "TarvoXmlFile::read(): Failed to open file %s: %s.", fileName_,
                     platform::fileErrorText(error));
  }
  setInput(bytes.data(), bytes.size());
  // The input points into bytes, which end with this call.
  const ScopeGuard forgetInput([this]() noexcept { setInput(nullptr, 0); });
  TarvoXmlDataStream::read(target);
}

void TarvoXmlFile::write(const AttrNodeList& source) {
  if (fileName_.empty()) TPIF_PARSE_THROW(FILE_TO_WRITE_NOT_SPECIFIED, "TarvoXmlFile::write(): No file to open.");
  // Only the folder part is checked. For example, "out/a.xml" gives cut 3 and checks "out". A bare
  // name, or one at the root (cut 0), is not checked.
  const std::size_t cut = fileName_.find_last_of(u"\\/");
  if (cut != TString::npos && cut > 0 && !platform::pathExists(fileName_.substr(0, cut))) {
    traceMessage(u"TarvoXmlFile::write(): the file's folder does not exist");
    TPIF_PARSE_THROW(FAILED_CREATFILE_DURING_WRITE, "TarvoXmlFile::write(): Failed to open/create the file.");
  }
  // handleOutput appends, so anything left from an earlier write must be cleared first.
  pending_.clear();
  setOutputCallback(this);
  const ScopeGuard reset([this]() noexcept {
    setOutputCallback(nullptr);
    pending_.clear();
  });
  TarvoXmlDataStream::write(source);
}

bool TarvoXmlFile::handleOutput(const std::uint8_t* bytes, std::size_t length) {
  pending_.append(bytes, length);
  // The file is rewritten from everything received so far. The serialiser hands the document over
  // in one call, so this writes the file once.
  if (const long error = platform::writeWholeFileAtomically(fileName_, pending_.data(), pending_.size()); error != 0) {
    traceMessage(tformat("TarvoXmlFile::handleOutput(): system error %ld", error));
    TPIF_PARSE_THROW(WRITEFILE_FAILED,
                     "TarvoXmlFile::handleOutput(): Failed WriteFile(). dwNumBytesWritten = %ld. The file %s could not "
                     "be written (system error %ld); it is left as it was.",
                     0, fileName_, error);
  }
  return true;
}

} // namespace tarvo
