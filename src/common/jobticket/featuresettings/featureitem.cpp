#include "common/jobticket/featuresettings/featureitem.h"

#include "common/jobticket/featuresettings/featuredatabase.h"
#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/resourcelibrary.h"
#include "common/jobticket/utility/trace.h"

namespace tarvo {

_FI::_FI(const AttrID& uniqueId) : _FI(TStringView(uniqueId.str())) {}

_FI::_FI(TStringView uniqueId) : _SI(FeatureDataBase().getFeatureInfo(uniqueId).getFeatureEnum(), FeatureItem) {}

const FeatureInfo& _FI::getFeatureInfo() const { return FeatureDataBase().getFeatureInfo(getFeatureEnum()); }

FeatureEnum _FI::getLinkedFeature(std::size_t index) const {
  const auto linked = getFeatureInfo().getLinkedFeatures();
  if (index >= linked.size()) {
    TARVO_THROW(IndexOutOfBoundsException, "_FI::getLinkedFeature(): index %u is out of range; feature %u has %u.",
                index, getFeatureEnum(), linked.size());
  }
  return linked[index];
}

TString _FI::getDisplayName() const { return ResourceLibrary().getString(getFeatureInfo().getDisplayTextId()); }

TString _FI::getDisplayNameOrUniqueID() const {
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
