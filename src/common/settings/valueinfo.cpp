/*
 * Derives an option's display name, with the resource library first, then the host, then the
 * keyword. Also reads its job ticket text as attribute and value pairs or as a portrait paper
 * size.
 */
#include "common/settings/valueinfo.h"

#include "common/settings/displaystring.h"

namespace tarvo::tpd {

TString ValueInfo::getDisplayName(platform::HostDriver& host, const TString& key) const {
  // A library load that gives no text falls through to the host's name.
  if (displayNameId_ != 0) {
    if (std::optional<TString> text = loadDisplayString(displayNameId_)) return std::move(*text);
  }
  TString option(tpdName_);
  std::optional<TString> name = host.optionName(key, option);
  // An empty name from the host counts as none.
  if (name && !name->empty()) return std::move(*name);
  return option;
}

std::vector<ValueInfo::TpifPair> ValueInfo::splitTpifPairs(TStringView featureAttributeName) const {
  std::vector<TpifPair> pairs;
  if (tpifName_.empty()) return pairs;
  // This is decided before the split. With "a=1;b", only (a, 1) is produced and "b" is dropped. A
  // lone "b" becomes (featureAttributeName, b).
  const bool onePart = tpifName_.find(u';') == TStringView::npos;
  TStringView rest = tpifName_;
  while (true) {
    const std::size_t end = rest.find(u';');
    const TStringView part = rest.substr(0, end);
    const std::size_t equals = part.find(u'=');
    if (equals != TStringView::npos) {
      // Only the first "=" splits, so the value keeps any later "=".
      pairs.push_back({part.substr(0, equals), part.substr(equals + 1)});
    } else if (onePart) {
      pairs.push_back({featureAttributeName, part});
    }
    if (end == TStringView::npos) break;
    // A trailing ";" leaves an empty last part, which is dropped because the text then has more
    // than one part.
    rest.remove_prefix(end + 1);
  }
  return pairs;
}

std::optional<MediaDimensions> ValueInfo::getMediaDimensions() const {
  const std::optional<MediaDimensions> size = MediaDimensions::fromText(tpifName_);
  if (!size) return std::nullopt;
  return size->portrait();
}

} // namespace tarvo::tpd
