/*
 * Stores the constructor's arguments as given, moving the path and the syntax list into the
 * record.
 */
#include "common/jobticket/featuresettings/capabilityinfo.h"

namespace tarvo {

CapabilityInfo::CapabilityInfo(FeatureEnum feature, FeaturePath path, std::uint32_t kind, std::uint32_t capabilityType,
                               SyntaxList syntaxes)
    : feature_(feature), path_(std::move(path)), kind_(kind), capabilityType_(capabilityType),
      syntaxes_(std::move(syntaxes)) {}

} // namespace tarvo
