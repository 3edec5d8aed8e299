#pragma once
// CapabilityItem: an item that names one capability attribute of the capability database by its feature
// and capability type.

#include "common/jobticket/featuresettings/capabilityinfo.h"
#include "common/jobticket/featuresettings/featureenum.h"
#include "common/jobticket/featuresettings/syntaxitem.h"

namespace tarvo {

class CapabilityItem : public SyntaxItem {
public:
  // Names a capability without checking it; the lookups throw later if it is unknown.
  CapabilityItem(FeatureEnum feature, std::uint32_t capabilityType)
      : SyntaxItem(feature, CapabilityKind), capabilityType_(capabilityType) {}

  const AttrID& getIdentifier() const override { return getCapabilityInfo().getIdentifier(); }
  const FeaturePath& getPath() const override { return getCapabilityInfo().getPath(); }
  TString getUniqueID() const override { return getCapabilityInfo().getUniqueID(); }
  std::unique_ptr<SyntaxItem> clone() const override { return std::make_unique<CapabilityItem>(*this); }
  // Also compares the capability type: two capabilities of one feature are different items.
  bool isEqual(const SyntaxItem& other) const override;
  const SyntaxList& getSyntaxes() const override { return getCapabilityInfo().getSyntaxes(); }

  FeatureEnum getFeatureEnum() const { return getEnumValue(); }
  std::uint32_t getCapabilityType() const { return capabilityType_; }
  // The capability's record; throws UnknownFeatureRequestException when there is none.
  const CapabilityInfo& getCapabilityInfo() const;

private:
  std::uint32_t capabilityType_;
};

} // namespace tarvo
