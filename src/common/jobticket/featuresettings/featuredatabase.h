#pragma once
// The catalogue of every job ticket feature that the system understands, built once per
// process from the table in featuretable.h and read-only afterwards. A FeatureDataBase is a
// cheap handle: constructing one makes sure the shared catalogue exists (safe when several
// threads construct the first handle at once); lookups take no lock, copy nothing and return
// references to records that live until the process ends.

#include "common/jobticket/attributes/attrid.h"
#include "common/jobticket/featuresettings/featureenum.h"
#include "common/jobticket/featuresettings/featureinfo.h"

#include <memory>
#include <span>

namespace tarvo {

namespace featuretable {
struct FeatureRow;
}

class FeatureDataBase {
public:
  // The records and their indexes.
  class Catalogue;

  // A handle over the process-wide catalogue, which the first construction builds.
  FeatureDataBase();
  // A handle over a catalogue built by buildCatalogue; the catalogue must outlive the handle.
  explicit FeatureDataBase(const Catalogue& catalogue) : catalogue_(&catalogue) {}

  // Builds a catalogue from rows by the rules of the process-wide one: rows are inserted in
  // order and the first row with a number wins; unique IDs and abbreviations are then indexed
  // in number order, so on a clash the lower number wins. The process-wide catalogue is this
  // function applied to featuretable::kFeatures.
  static std::shared_ptr<const Catalogue> buildCatalogue(std::span<const featuretable::FeatureRow> rows);

  // The record of a feature. Each throws UnknownFeatureRequestException when there is none.
  const FeatureInfo& getFeatureInfo(FeatureEnum feature) const;
  // By unique ID, exactly (case-sensitive, no trimming).
  const FeatureInfo& getFeatureInfo(const AttrID& uniqueId) const {
    return getFeatureInfo(TStringView(uniqueId.str()));
  }
  const FeatureInfo& getFeatureInfo(TStringView uniqueId) const;
  // By abbreviation, exactly ("a" and "A" are different features).
  const FeatureInfo& getFeatureInfoByAbbreviation(TStringView abbreviation) const;

  // The record of a feature, or nullptr; never throws.
  const FeatureInfo* findFeatureInfo(FeatureEnum feature) const;
  const FeatureInfo* findFeatureInfo(TStringView uniqueId) const;
  const FeatureInfo* findFeatureInfoByAbbreviation(TStringView abbreviation) const;

  bool isFeature(FeatureEnum feature) const { return findFeatureInfo(feature) != nullptr; }
  bool isFeature(const AttrID& uniqueId) const { return isFeature(TStringView(uniqueId.str())); }
  bool isFeature(TStringView uniqueId) const { return findFeatureInfo(uniqueId) != nullptr; }
  bool isAbbreviation(TStringView abbreviation) const { return findFeatureInfoByAbbreviation(abbreviation) != nullptr; }

  // Every record, in number order.
  std::span<const FeatureInfo* const> getFeatureInfos() const;

private:
  const Catalogue* catalogue_;
};

} // namespace tarvo
