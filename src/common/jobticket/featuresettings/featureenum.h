#pragma once
// The numbers that name job ticket features and their enumerated values.

#include <cstdint>

namespace tarvo {

// A feature's number in the feature database (2 to 137 for the built-in features).
using FeatureEnum = std::uint32_t;
// A value's number in the feature value database.
using ValueEnum = std::uint32_t;

// Capabilities of the job as a whole, and the owner of the placeholder value 1; no feature
// of the feature database has this number.
inline constexpr FeatureEnum kJobLevelFeature = 1;
// The placeholder value with the empty keyword: a feature set to it is unspecified.
inline constexpr ValueEnum kUnspecifiedValue = 1;
// The first number that FeatureValue::createNewValueEnum hands out.
inline constexpr ValueEnum kFirstCreatedValue = 608;

} // namespace tarvo
