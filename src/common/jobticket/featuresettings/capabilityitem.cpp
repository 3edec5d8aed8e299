/*
 * Compares capability items and resolves each one to its database record on demand, through a new
 * handle on every call.
 */
#include "common/jobticket/featuresettings/capabilityitem.h"

#include "common/jobticket/featuresettings/capabilitydatabase.h"

namespace tarvo {

bool CapabilityItem::isEqual(const SyntaxItem& other) const {
  const auto* capability = dynamic_cast<const CapabilityItem*>(&other);
  // An item of another class fails the cast, so it never equals a capability item.
  return capability != nullptr && SyntaxItem::isEqual(other) && capability->capabilityType_ == capabilityType_;
}

const CapabilityInfo& CapabilityItem::getCapabilityInfo() const {
  return CapabilityDataBase().getCapabilityInfo(getFeatureEnum(), capabilityType_);
}

} // namespace tarvo
