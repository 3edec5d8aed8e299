#pragma once
// One record of the feature value database: an enumerated value's number, the features that
// offer it, its keyword as written in job tickets, its abbreviation, display text and syntax.
// Records never change once inserted.

#include "common/jobticket/attributes/attrvaluetype.h"
#include "common/jobticket/featuresettings/featureenum.h"
#include "common/jobticket/utility/tstring.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvo {

class FeatureValueInfo {
public:
  FeatureValueInfo(ValueEnum value, std::vector<FeatureEnum> features, TStringView keyword, TStringView abbreviation,
                   std::uint32_t displayTextId, TStringView syntaxKeyword, AttrValueTypeEnum syntaxType);

  ValueEnum getValueEnum() const { return value_; }
  // Every feature that offers the value; linked features share it.
  std::span<const FeatureEnum> getFeatures() const { return features_; }
  bool hasFeature(FeatureEnum feature) const { return std::ranges::find(features_, feature) != features_.end(); }
  // The text in job tickets; for "enum" and "integer" values the number in decimal.
  const TString& getKeyword() const { return keyword_; }
  // One or two ASCII letters, or empty (numeric values, value 1, created values).
  const TString& getAbbreviation() const { return abbreviation_; }
  // 0 when the value has no display text (created values).
  std::uint32_t getDisplayTextId() const { return displayTextId_; }
  const TString& getSyntaxKeyword() const { return syntaxKeyword_; }
  AttrValueTypeEnum getSyntaxType() const { return syntaxType_; }

private:
  ValueEnum value_;
  std::vector<FeatureEnum> features_;
  TString keyword_;
  TString abbreviation_;
  std::uint32_t displayTextId_;
  TString syntaxKeyword_;
  AttrValueTypeEnum syntaxType_;
};

} // namespace tarvo
