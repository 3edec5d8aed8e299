#pragma once
// A printing resolution as the job ticket's "resolution" lists hold it: cross-feed and
// feed-direction numbers and their units. A default Resolution is unspecified (no resolution
// is set) with every member 0; setting any member makes it specified.

#include <cstdint>

namespace tarvo {

class Resolution {
public:
  constexpr Resolution() = default;
  constexpr Resolution(std::int32_t crossFeed, std::int32_t feedDirection, std::int32_t units)
      : unspecified_(false), crossFeed_(crossFeed), feedDirection_(feedDirection), units_(units) {}

  constexpr bool isUnspecified() const { return unspecified_; }
  constexpr std::int32_t getCrossFeed() const { return crossFeed_; }
  constexpr std::int32_t getFeedDirection() const { return feedDirection_; }
  constexpr std::int32_t getUnits() const { return units_; }

  constexpr void setCrossFeed(std::int32_t value) {
    crossFeed_ = value;
    unspecified_ = false;
  }
  constexpr void setFeedDirection(std::int32_t value) {
    feedDirection_ = value;
    unspecified_ = false;
  }
  constexpr void setUnits(std::int32_t value) {
    units_ = value;
    unspecified_ = false;
  }

  friend constexpr bool operator==(const Resolution&, const Resolution&) = default;

private:
  bool unspecified_ = true;
  std::int32_t crossFeed_ = 0;
  std::int32_t feedDirection_ = 0;
  std::int32_t units_ = 0;
};

} // namespace tarvo
