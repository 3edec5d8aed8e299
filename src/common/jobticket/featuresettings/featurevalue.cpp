/*
 * Answers FeatureValue's lookups and its creation of new values by passing each one to a fresh
 * handle over the process-wide value database, so a FeatureValue holds only its number.
 */
#include "common/jobticket/featuresettings/featurevalue.h"

#include "common/jobticket/featuresettings/featurevaluedatabase.h"

namespace tarvo {

const FeatureValueInfo& FeatureValue::getFeatureValueInfo() const {
  return FeatureValueDataBase().getFeatureValueInfo(value_);
}

ValueEnum FeatureValue::createNewValueEnum(FeatureEnum feature, TStringView keyword, TStringView syntaxKeyword,
                                           AttrValueTypeEnum type, std::uint32_t displayTextId) {
  return FeatureValueDataBase().createNewValueEnum(feature, keyword, syntaxKeyword, type, displayTextId);
}

} // namespace tarvo
