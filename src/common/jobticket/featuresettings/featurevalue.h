#pragma once
// A setting's enumerated value: a number of the feature value database. The value 1
// (kUnspecifiedValue) means that the feature is not set.

#include "common/jobticket/attributes/attrvaluetype.h"
#include "common/jobticket/featuresettings/featureenum.h"
#include "common/jobticket/featuresettings/featurevalueinfo.h"
#include "common/jobticket/utility/tstring.h"

#include <cstdint>

namespace tarvo {

class FeatureValue {
public:
  constexpr FeatureValue() = default;
  constexpr explicit FeatureValue(ValueEnum value) : value_(value) {}

  constexpr ValueEnum getValueEnum() const { return value_; }
  constexpr bool isSpecified() const { return value_ != kUnspecifiedValue; }

  // The value's record in the process-wide value database; throws
  // UnknownFeatureRequestException for a number that it does not hold.
  const FeatureValueInfo& getFeatureValueInfo() const;
  const TString& getKeyword() const { return getFeatureValueInfo().getKeyword(); }
  const TString& getSyntaxKeyword() const { return getFeatureValueInfo().getSyntaxKeyword(); }
  AttrValueTypeEnum getSyntaxType() const { return getFeatureValueInfo().getSyntaxType(); }

  friend constexpr bool operator==(FeatureValue, FeatureValue) = default;

  // Registers a keyword (a name typed by a user) as a new value of a feature and its linked
  // features in the process-wide value database and returns its number, 608 or higher; see
  // FeatureValueDataBase::createNewValueEnum for the rules and what it throws.
  static ValueEnum createNewValueEnum(FeatureEnum feature, TStringView keyword, TStringView syntaxKeyword,
                                      AttrValueTypeEnum type, std::uint32_t displayTextId = 0);

private:
  ValueEnum value_ = kUnspecifiedValue;
};

} // namespace tarvo
