/*
 * Picks a feature's display name from three sources in turn: the resource library by number, then
 * the host's name for the key, then the key itself.
 */
#include "common/settings/featureinfo.h"

#include "common/settings/displaystring.h"

namespace tarvo::tpd {

TString FeatureInfo::getDisplayName(platform::HostDriver& host, const TString& key) const {
  if (displayNameId_ != 0) {
    if (std::optional<TString> text = loadDisplayString(displayNameId_)) return std::move(*text);
  }
  std::optional<TString> name = host.featureName(key);
  if (name && !name->empty()) return std::move(*name);
  return key;
}

} // namespace tarvo::tpd
