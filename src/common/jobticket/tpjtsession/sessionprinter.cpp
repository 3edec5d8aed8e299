/*
 * SessionPrinter stores the printer description passed to openSession and returns it unchanged.
 * Its preferences use the given subkey, or the fixed non-driver subkey when that one is empty.
 */
#include "common/jobticket/tpjtsession/sessionprinter.h"

namespace tarvo {

SessionPrinter::SessionPrinter(std::uint32_t model, std::uint32_t pdl, std::uint32_t protocol,
                               TStringView preferencesSubkey, bool nonDriver)
    : model_(model), pdl_(pdl), protocol_(protocol), subkey_(preferencesSubkey), nonDriver_(nonDriver) {}

UserPreferences SessionPrinter::getUserPreferences() const {
  if (!subkey_.empty()) return UserPreferences(subkey_);
  return UserPreferences(u"Tarvo Production Printer User Preferences (Non-Driver)");
}

} // namespace tarvo
