/*
 * Makes the job notes over a host and a database, tells whether a host has any of their keys, and
 * copies the texts of another set one setting at a time.
 */
#include "common/product/jobnotes.h"

namespace tarvo::tpd {

JobNotes::JobNotes(platform::HostDriver& host, const TpdTpifDataBase& db) : host_(&host), settings_(host, db) {}

bool JobNotes::isSupportedBy(platform::HostDriver& host) {
  for (const std::u16string_view key : kKeys) {
    if (host.hasFeature(std::u16string(key))) return true;
  }
  return false;
}

void JobNotes::copyFrom(const JobNotesSettings& other) {
  for (const TpdSetting& setting : other.settings()) {
    // Only features this object also has are taken. The other's extra features are skipped, and
    // this object's features that the other lacks keep their values. No observer is told here.
    if (TpdSetting* own = settings_.findTpdSetting(setting.getFeature())) *own = setting;
  }
}

} // namespace tarvo::tpd
