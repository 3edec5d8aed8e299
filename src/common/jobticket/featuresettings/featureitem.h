#pragma once
// FeatureItem: an item that names one feature of the feature database by its number.

#include "common/jobticket/featuresettings/featureenum.h"
#include "common/jobticket/featuresettings/featureinfo.h"
#include "common/jobticket/featuresettings/syntaxitem.h"

namespace tarvo {

class FeatureItem : public SyntaxItem {
public:
  // Names a feature by number without checking it; the lookups throw later if it is unknown.
  explicit FeatureItem(FeatureEnum feature) : SyntaxItem(feature, FeatureKind) {}
  // Names the feature with this unique ID; throws UnknownFeatureRequestException if none has it.
  explicit FeatureItem(const AttrID& uniqueId);
  explicit FeatureItem(TStringView uniqueId);

  const AttrID& getIdentifier() const override { return getFeatureInfo().getIdentifier(); }
  const FeaturePath& getPath() const override { return getFeatureInfo().getPath(); }
  TString getUniqueID() const override { return getFeatureInfo().getUniqueID(); }
  std::unique_ptr<SyntaxItem> clone() const override { return std::make_unique<FeatureItem>(*this); }
  const SyntaxList& getSyntaxes() const override { return getFeatureInfo().getSyntaxes(); }

  FeatureEnum getFeatureEnum() const { return getEnumValue(); }
  // The feature's record; throws UnknownFeatureRequestException for an unknown number.
  const FeatureInfo& getFeatureInfo() const;
  std::uint32_t getCapabilityClass() const { return getFeatureInfo().getCapabilityClass(); }
  std::size_t getNumberOfLinkedFeatures() const { return getFeatureInfo().getLinkedFeatures().size(); }
  // The n-th linked feature (from 0); throws IndexOutOfBoundsException past the end.
  FeatureEnum getLinkedFeature(std::size_t index) const;
  // The feature's display name from the default resource library. Throws
  // ResourceLibraryConstructionException when there is no library and
  // ResourceAcquisitionException when it lacks the string; callers that show a name then fall
  // back to the unique ID.
  TString getDisplayName() const;
  // The display name, or the unique ID when the resource library lacks the string (which is
  // traced); throws ResourceLibraryConstructionException when there is no library.
  TString getDisplayNameOrUniqueID() const;
};

} // namespace tarvo
