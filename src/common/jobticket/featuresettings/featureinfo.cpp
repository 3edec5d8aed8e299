/*
 * Defines the FeatureInfo constructor, which stores each argument in its member and moves the
 * path, the linked-feature vector and the syntax list.
 */
#include "common/jobticket/featuresettings/featureinfo.h"

namespace tarvo {

FeatureInfo::FeatureInfo(FeatureEnum feature, FeaturePath path, TStringView abbreviation,
                         std::vector<FeatureEnum> linkedFeatures, std::uint32_t displayTextId,
                         std::uint32_t capabilityClass, SyntaxList syntaxes)
    : feature_(feature), path_(std::move(path)), abbreviation_(abbreviation),
      linkedFeatures_(std::move(linkedFeatures)), displayTextId_(displayTextId), capabilityClass_(capabilityClass),
      syntaxes_(std::move(syntaxes)) {}

} // namespace tarvo
