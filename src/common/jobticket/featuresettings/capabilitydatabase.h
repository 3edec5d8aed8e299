#pragma once
// The catalogue of the printer capability attributes that the system understands, built once
// per process from the table in capabilitytable.h and read-only afterwards. A
// CapabilityDataBase is a cheap handle: constructing one makes sure the shared catalogue
// exists (safe when several threads construct the first handle at once); lookups take no
// lock, copy nothing and return references to records that live until the process ends.

#include "common/jobticket/featuresettings/capabilityinfo.h"
#include "common/jobticket/featuresettings/featureenum.h"

#include <cstdint>
#include <memory>
#include <span>

namespace tarvo {

namespace capabilitytable {
struct CapabilityRow;
}

class CapabilityDataBase {
public:
  // The records and their index.
  class Catalogue;

  // A handle over the process-wide catalogue, which the first construction builds.
  CapabilityDataBase();
  // A handle over a catalogue built by buildCatalogue; the catalogue must outlive the handle.
  explicit CapabilityDataBase(const Catalogue& catalogue) : catalogue_(&catalogue) {}

  // Builds a catalogue from rows inserted in order; the first row with a feature and a
  // capability type wins. The process-wide catalogue is this function applied to
  // capabilitytable::kCapabilities.
  static std::shared_ptr<const Catalogue> buildCatalogue(std::span<const capabilitytable::CapabilityRow> rows);

  // The record for a feature (kJobLevelFeature for the job as a whole) and a capability type;
  // throws UnknownFeatureRequestException when there is none.
  const CapabilityInfo& getCapabilityInfo(FeatureEnum feature, std::uint32_t capabilityType) const;
  // The record, or nullptr; never throws.
  const CapabilityInfo* findCapabilityInfo(FeatureEnum feature, std::uint32_t capabilityType) const;
  bool isCapability(FeatureEnum feature, std::uint32_t capabilityType) const {
    return findCapabilityInfo(feature, capabilityType) != nullptr;
  }

  // Every record, in build order.
  std::span<const CapabilityInfo* const> getCapabilityInfos() const;

private:
  const Catalogue* catalogue_;
};

} // namespace tarvo
