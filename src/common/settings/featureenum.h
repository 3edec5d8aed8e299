#pragma once
// The numbers by which the mapping database names driver features and their options. They are
// the driver side's own: the job ticket library's FeatureEnum and ValueEnum (in namespace
// tarvo) number job ticket features and values, and the only link between the two is the job
// ticket attribute name that a driver feature's record holds.

#include <cstdint>

namespace tarvo::tpd {

// A driver feature, 1 to 142; 0 and numbers above 142 are no features.
enum FeatureEnum : std::int32_t {
#define TPD_FEATURE(number, name) name = (number),
#include "common/settings/featureenum.def"
};

inline constexpr FeatureEnum kFirstFeature = FE_PAPER_SIZE;
inline constexpr FeatureEnum kLastFeature = FE_OPI_PRESCAN;

// A driver option of a Selection feature, 0 to 513, unique across all features. The numbers
// are fixed: the driver setting objects name options by them (48 is "CustomPaperSizePsDocSticky").
enum ValueEnum : std::uint32_t {};

inline constexpr std::uint32_t kValueCount = 514;

} // namespace tarvo::tpd
