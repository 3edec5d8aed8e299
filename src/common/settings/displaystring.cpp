/*
 * Fetches a resource library string by number, turns the library's open and lookup exceptions into
 * an empty result, and caps the text's length.
 */
#include "common/settings/displaystring.h"

#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/resourcelibrary.h"

namespace tarvo::tpd {

namespace {
constexpr std::size_t kMaximumLength = 255;

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
} // namespace

std::optional<TString> loadDisplayString(std::uint32_t id) {
  TString text;
  try {
    text = ResourceLibrary().getString(id);
  } catch (const ResourceLibraryConstructionException&) {
    return std::nullopt;
  } catch (const ResourceAcquisitionException&) {
    return std::nullopt;
  }
  if (text.size() > kMaximumLength) {
    // If unit 254 starts a surrogate pair, cutting at 255 would keep half of the pair, so only 254
    // units are kept.
    text.resize(isHighSurrogate(text[kMaximumLength - 1]) ? kMaximumLength - 1 : kMaximumLength);
  }
  return text;
}

} // namespace tarvo::tpd
