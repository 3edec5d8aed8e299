/*
 * Looks up standard stock sizes in the static table through two sorted indexes that are built on
 * first use: one by identifier, one by the size's shorter and then longer side. byIdentifier falls
 * back to the unknown size. byDimensions falls back to the custom row's identifier and display
 * text, carrying the caller's dimensions, so the custom row must exist; the compile-time check
 * enforces that. fitToRanges at most swaps width and height.
 */
#include "common/jobticket/featuresettings/stocksize.h"

#include "common/jobticket/featuresettings/stocksizetable.h"
#include "common/jobticket/utility/resourcelibrary.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace tarvo {

namespace {

using stocksizetable::kStockSizes;
using stocksizetable::kUnknownSize;
using stocksizetable::StockSizeRow;

// Checked at compile time because byDimensions relies on byIdentifier(kCustomIdentifier) finding a
// real row, and a failed identifier lookup must not be mistaken for a table row.
constexpr bool tableIsValid() {
  bool hasCustom = false;
  for (const StockSizeRow& row : kStockSizes) {
    if (row.identifier == kUnknownSize.identifier) return false;
    if (row.identifier == stocksizetable::kCustomIdentifier) hasCustom = true;
  }
  return hasCustom && StockSize::kCustomIdentifier == stocksizetable::kCustomIdentifier &&
         StockSize::kUnknownIdentifier == kUnknownSize.identifier;
}
static_assert(tableIsValid(), "the table holds the custom size and not the unknown one");

struct DimensionKey {
  std::int32_t shorter;
  std::int32_t longer;
  std::size_t row;
};

struct IdentifierKey {
  std::uint32_t identifier;
  std::size_t row;
};

// The table's rows sorted by size (shorter side first, so either orientation finds a row) and
// by identifier. The sorts are stable, so among equal keys the rows keep their table order.
struct Indexes {
  std::array<DimensionKey, kStockSizes.size()> byDimensions{};
  std::array<IdentifierKey, kStockSizes.size()> byIdentifier{};

  Indexes() {
    for (std::size_t row = 0; row < kStockSizes.size(); ++row) {
      // Storing the shorter side first makes 29700 × 21000 and 21000 × 29700 produce the same key,
      // (21000, 29700).
      const auto [width, height] = std::minmax(kStockSizes[row].width, kStockSizes[row].height);
      byDimensions[row] = {width, height, row};
      byIdentifier[row] = {kStockSizes[row].identifier, row};
    }
    std::ranges::stable_sort(byDimensions, {},
                             [](const DimensionKey& key) { return std::pair(key.shorter, key.longer); });
    std::ranges::stable_sort(byIdentifier, {}, &IdentifierKey::identifier);
  }
};

const Indexes& indexes() {
  // Built once per process by the first lookup, under the static's guard; the arrays need no
  // destruction.
  static const Indexes built;
  return built;
}

} // namespace

StockSize::StockSize()
    : StockSize(kUnknownSize.identifier, kUnknownSize.width, kUnknownSize.height, kUnknownSize.displayTextId) {}

StockSize StockSize::byIdentifier(std::uint32_t identifier) {
  const auto& index = indexes().byIdentifier;
  // The last row with the identifier wins.
  const auto after = std::ranges::upper_bound(index, identifier, {}, &IdentifierKey::identifier);
  // At begin, every identifier in the index is larger than the one asked for; otherwise, the
  // previous entry differing means the identifier is absent.
  if (after == index.begin() || std::prev(after)->identifier != identifier) return {};
  const StockSizeRow& row = kStockSizes[std::prev(after)->row];
  return {row.identifier, row.width, row.height, row.displayTextId};
}

StockSize StockSize::byDimensions(std::int32_t width, std::int32_t height) {
  const auto& index = indexes().byDimensions;
  const auto key = std::minmax(width, height);
  // lower_bound lands on the first of any equal keys, so among duplicate sizes the earliest table
  // row wins.
  const auto found = std::ranges::lower_bound(index, std::pair(key.first, key.second), {},
                                              [](const DimensionKey& k) { return std::pair(k.shorter, k.longer); });
  if (found != index.end() && found->shorter == key.first && found->longer == key.second) {
    const StockSizeRow& row = kStockSizes[found->row];
    return {row.identifier, row.width, row.height, row.displayTextId};
  }
  // For example, 10000 × 20000 matches no row, so the result is identifier 15 with width 10000,
  // height 20000 and the custom row's display text.
  const StockSize custom = byIdentifier(kCustomIdentifier);
  return {custom.identifier_, width, height, custom.displayTextId_};
}

TString StockSize::getDisplayName() const { return ResourceLibrary().getString(displayTextId_); }

StockSize StockSize::fitToRanges(std::int32_t minimumWidth, std::int32_t maximumWidth, std::int32_t minimumHeight,
                                 std::int32_t maximumHeight) const {
  const auto fits = [&](std::int32_t width, std::int32_t height) {
    return width >= minimumWidth && width <= maximumWidth && height >= minimumHeight && height <= maximumHeight;
  };
  // For example, 30000 × 20000 with widths 10000 to 25000 and heights 10000 to 35000 fails as
  // given but fits swapped, giving 20000 × 30000. If neither orientation fits, the size is
  // returned unchanged.
  if (fits(width_, height_) || !fits(height_, width_)) return *this;
  return {identifier_, height_, width_, displayTextId_};
}

} // namespace tarvo
