/*
 * Looks up a feature item's record in the feature database and answers questions about it. An item
 * made from a bare number holds only that number. Each accessor therefore looks the record up
 * again through FeatureDataBase, so an unknown number throws only at its first use.
 */
#include "common/jobticket/featuresettings/featureitem.h"

#include "common/jobticket/featuresettings/featuredatabase.h"
#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/resourcelibrary.h"
#include "common/jobticket/utility/trace.h"

namespace tarvo {

FeatureItem::FeatureItem(const AttrID& uniqueId) : FeatureItem(TStringView(uniqueId.str())) {}

// The unique ID is resolved once here; from then on the item carries only the feature number.
FeatureItem::FeatureItem(TStringView uniqueId)
    : SyntaxItem(FeatureDataBase().getFeatureInfo(uniqueId).getFeatureEnum(), FeatureKind) {}

const FeatureInfo& FeatureItem::getFeatureInfo() const { return FeatureDataBase().getFeatureInfo(getFeatureEnum()); }

FeatureEnum FeatureItem::getLinkedFeature(std::size_t index) const {
  const auto linked = getFeatureInfo().getLinkedFeatures();
  // Most features have no linked features, so even index 0 throws for them.
  if (index >= linked.size()) {
    TARVO_THROW(IndexOutOfBoundsException,
                "FeatureItem::getLinkedFeature(): index %u is out of range; feature %u has %u.", index,
                getFeatureEnum(), linked.size());
  }
  return linked[index];
}

TString FeatureItem::getDisplayName() const { return ResourceLibrary().getString(getFeatureInfo().getDisplayTextId()); }

TString FeatureItem::getDisplayNameOrUniqueID() const {
  try {
    return getDisplayName();
  } catch (const ResourceAcquisitionException&) {
    const TString& uniqueId = getFeatureInfo().getUniqueID();
    traceMessage(tformat("Missing translated string in FeatureDataBase for attribute '%s'! The attribute name will be "
                         "returned, but a translated string should really be added.",
                         uniqueId));
    return uniqueId;
  }
}

} // namespace tarvo
