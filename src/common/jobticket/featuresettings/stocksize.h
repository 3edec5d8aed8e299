#pragma once
// A stock (media) size: a standard-size identifier, width and height in hundredths of a
// millimetre, and the number of its display name in the resource library. Standard sizes come
// from stocksizetable.h; identifier 15 is the custom size, which carries any width and height,
// and identifier 1 the unknown size (0 × 0), which also stands for "no stock size".

#include "common/jobticket/utility/tstring.h"

#include <cstdint>

namespace tarvo {

class StockSize {
public:
  static constexpr std::uint32_t kUnknownIdentifier = 1;
  static constexpr std::uint32_t kCustomIdentifier = 15;

  // The unknown size: unspecified.
  StockSize();

  // The standard size with this identifier (the last table row with it), otherwise the unknown
  // size.
  static StockSize byIdentifier(std::uint32_t identifier);
  // The first standard size whose width and height equal these, in either orientation, with
  // the table's width and height; otherwise the custom size carrying width and height as given.
  static StockSize byDimensions(std::int32_t width, std::int32_t height);

  std::uint32_t getIdentifier() const { return identifier_; }
  std::int32_t getWidth() const { return width_; }
  std::int32_t getHeight() const { return height_; }
  std::uint32_t getDisplayTextId() const { return displayTextId_; }
  // The display name from the default resource library. Throws
  // ResourceLibraryConstructionException when there is no library and
  // ResourceAcquisitionException when it lacks the string.
  TString getDisplayName() const;

  // False for the unknown size.
  bool isSpecified() const { return identifier_ != kUnknownIdentifier; }
  std::int32_t getMinimumDimension() const { return width_ < height_ ? width_ : height_; }
  std::int32_t getMaximumDimension() const { return width_ < height_ ? height_ : width_; }

  // This size when its width and height lie within the ranges (bounds included); otherwise,
  // when the swapped size does, this size with width and height swapped; otherwise this size.
  StockSize fitToRanges(std::int32_t minimumWidth, std::int32_t maximumWidth, std::int32_t minimumHeight,
                        std::int32_t maximumHeight) const;

  friend bool operator==(const StockSize&, const StockSize&) = default;

private:
  StockSize(std::uint32_t identifier, std::int32_t width, std::int32_t height, std::uint32_t displayTextId)
      : identifier_(identifier), width_(width), height_(height), displayTextId_(displayTextId) {}

  std::uint32_t identifier_;
  std::int32_t width_;
  std::int32_t height_;
  std::uint32_t displayTextId_;
};

} // namespace tarvo
