/*
 * Builds one feature value record by storing each argument as given; the feature vector is moved
 * in rather than copied, and the keyword, abbreviation and syntax keyword views become TString
 * members.
 */
#include "common/jobticket/featuresettings/featurevalueinfo.h"

namespace tarvo {

FeatureValueInfo::FeatureValueInfo(ValueEnum value, std::vector<FeatureEnum> features, TStringView keyword,
                                   TStringView abbreviation, std::uint32_t displayTextId, TStringView syntaxKeyword,
                                   AttrValueTypeEnum syntaxType)
    : value_(value), features_(std::move(features)), keyword_(keyword), abbreviation_(abbreviation),
      displayTextId_(displayTextId), syntaxKeyword_(syntaxKeyword), syntaxType_(syntaxType) {}

} // namespace tarvo
