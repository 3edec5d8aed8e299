/*
 * Parses and prints a media size as two decimal numbers split by one blank, each number checked to
 * fit 32 bits, printing always in portrait order.
 */
#include "common/settings/mediadimensions.h"

#include "common/jobticket/utility/tformat.h"

#include <limits>

namespace tarvo::tpd {

namespace {

std::optional<std::int32_t> parseNumber(TStringView text) {
  const bool negative = !text.empty() && text.front() == u'-';
  if (negative) text.remove_prefix(1);
  // Empty text or a lone "-" gives none.
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
    // The bound of the negative side is one larger; both stop the loop long before overflow.
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0)) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace

std::optional<MediaDimensions> MediaDimensions::fromText(TStringView text) {
  // Only the first blank splits: "21000  29700" leaves " 29700" for y, which fails on its blank.
  const std::size_t blank = text.find(u' ');
  if (blank == TStringView::npos) return std::nullopt;
  const std::optional<std::int32_t> x = parseNumber(text.substr(0, blank));
  const std::optional<std::int32_t> y = parseNumber(text.substr(blank + 1));
  if (!x || !y) return std::nullopt;
  return MediaDimensions{*x, *y};
}

TString MediaDimensions::toText() const {
  // Portrait first, so {29700, 21000} prints as "21000 29700".
  const MediaDimensions size = portrait();
  return tformat("%ld %ld", size.x, size.y);
}

} // namespace tarvo::tpd
