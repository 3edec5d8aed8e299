#include "common/jobticket/anlxlate/tpiftranslator.h"

#include "common/jobticket/anlxlate/jobticketfolder.h"
#include "common/jobticket/xmlparser/tpifdtd.h"
#include "platform/files.h"

#include <mutex>

namespace tarvo {

namespace {

struct DtdPath {
  std::mutex lock;
  TString path;
};

// Never destroyed: static objects are destroyed in no order we control, and another thread or
// another static's destructor may still use it while the process ends.
DtdPath& dtdPathState() {
  static DtdPath* const state = new DtdPath;
  return *state;
}

TString dtdPathIn(TStringView directory) {
  TString path(directory);
  if (!path.empty() && path.back() != u'\\' && path.back() != u'/') path += platform::preferredPathSeparator();
  return path + kTpifDtdName;
}

} // namespace

void TpifTranslator::setDtdPath(TStringView directory) {
  TString path = dtdPathIn(directory);
  DtdPath& state = dtdPathState();
  const std::lock_guard guard(state.lock);
  state.path = std::move(path);
}

TString TpifTranslator::getDtdPath() {
  DtdPath& state = dtdPathState();
  const std::lock_guard guard(state.lock);
  return state.path;
}

TString TpifTranslator::dtdPathOrDefault() {
  DtdPath& state = dtdPathState();
  const std::lock_guard guard(state.lock);
  if (state.path.empty()) {
    // The job ticket folder's DTD when it holds one, else the copy built into the library
    // (named without a directory).
    TString installed = dtdPathIn(jobTicketDataFolder());
    state.path = platform::pathExists(installed) ? std::move(installed) : TString(kTpifDtdName);
  }
  return state.path;
}

std::unique_ptr<TarvoXmlDataStream> TpifTranslator::createDataStream() {
  return std::make_unique<TarvoXmlDataStream>(XML_DATA_TPIF, dtdPathOrDefault());
}

std::unique_ptr<TarvoXmlFile> TpifTranslator::createFileStream(const TString& fileName) {
  return std::make_unique<TarvoXmlFile>(XML_DATA_TPIF, fileName, dtdPathOrDefault());
}

} // namespace tarvo
