#include "common/jobticket/featuresettings/capabilityitem.h"

#include "common/jobticket/featuresettings/capabilitydatabase.h"

namespace tarvo {

bool _CI::isEqual(const _SI& other) const {
  const auto* capability = dynamic_cast<const _CI*>(&other);
  return capability != nullptr && _SI::isEqual(other) && capability->capabilityType_ == capabilityType_;
}

const CapabilityInfo& _CI::getCapabilityInfo() const {
  return CapabilityDataBase().getCapabilityInfo(getFeatureEnum(), capabilityType_);
}

} // namespace tarvo
