#pragma once
// The catalogue of the enumerated values that job ticket features take: the 606 built-in
// values of featurevaluetable.h plus the values registered at run time (names typed by users)
// through createNewValueEnum. A FeatureValueDataBase is a cheap handle over one shared
// catalogue, built by the first construction in the process (safe when several threads
// construct the first handle at once) and never destroyed.
//
// Every operation, lookups included, holds the catalogue's lock for its duration, because
// values can be added from any thread at any time. Records never change and never move once
// inserted, so the references that lookups return stay valid without the lock.

#include "common/jobticket/attributes/attrvaluetype.h"
#include "common/jobticket/featuresettings/featureenum.h"
#include "common/jobticket/featuresettings/featurevalueinfo.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace tarvo {

namespace featurevaluetable {
struct ValueRow;
}

class FeatureValueDataBase {
public:
  // The records, their three indexes, the lock and the counter of created values.
  class Catalogue;

  // A handle over the process-wide catalogue, which the first construction builds.
  FeatureValueDataBase();
  // A handle over a catalogue built by buildCatalogue; the catalogue must outlive the handle.
  explicit FeatureValueDataBase(Catalogue& catalogue) : catalogue_(&catalogue) {}

  // Builds a catalogue from rows, each inserted in order with addFeatureValue. Its counter of
  // created values starts at kFirstCreatedValue. The process-wide catalogue is this function
  // applied to featurevaluetable::kValues.
  static std::shared_ptr<Catalogue> buildCatalogue(std::span<const featurevaluetable::ValueRow> rows);

  // The record of a value. Each throws UnknownFeatureRequestException when there is none.
  const FeatureValueInfo& getFeatureValueInfo(ValueEnum value) const;
  // By feature and keyword, exactly (case-sensitive).
  const FeatureValueInfo& getFeatureValueInfo(FeatureEnum feature, TStringView keyword) const;
  const FeatureValueInfo& getFeatureValueInfoByAbbreviation(TStringView abbreviation) const;

  // The record, or nullptr; never throws.
  const FeatureValueInfo* findFeatureValueInfo(ValueEnum value) const;
  const FeatureValueInfo* findFeatureValueInfo(FeatureEnum feature, TStringView keyword) const;
  const FeatureValueInfo* findFeatureValueInfoByAbbreviation(TStringView abbreviation) const;

  bool isFeatureValue(ValueEnum value) const { return findFeatureValueInfo(value) != nullptr; }
  bool isFeatureValue(FeatureEnum feature, TStringView keyword) const {
    return findFeatureValueInfo(feature, keyword) != nullptr;
  }
  bool isAbbreviation(TStringView abbreviation) const {
    return findFeatureValueInfoByAbbreviation(abbreviation) != nullptr;
  }

  // Stores a record and inserts it into the three indexes: by number, by each of its features
  // with its keyword, and by abbreviation. A key already present keeps its record, so the
  // first record inserted wins a clash (all empty abbreviations lead to value 1). Returns the
  // stored record.
  const FeatureValueInfo& addFeatureValue(FeatureValueInfo info);

  // Registers a keyword as a new value of a feature and of each of its linked features, all in
  // one step under the lock, and returns its number (taken from the counter, never reused).
  // A type of 0 is derived from the syntax keyword. Throws DuplicateFeatureValueDBEntryException
  // when the feature or a linked feature already has the keyword, or when the number taken is
  // already in use (the counter is not rolled back); UnknownFeatureRequestException when the
  // feature database lacks the feature. Nothing is inserted when it throws.
  ValueEnum createNewValueEnum(FeatureEnum feature, TStringView keyword, TStringView syntaxKeyword,
                               AttrValueTypeEnum type, std::uint32_t displayTextId = 0);
  // The value of the feature with this keyword: the existing one, or one registered as by
  // createNewValueEnum, in one step under the lock, so that threads reading the same new name
  // at once all receive one number.
  ValueEnum getOrCreateValueEnum(FeatureEnum feature, TStringView keyword, TStringView syntaxKeyword,
                                 AttrValueTypeEnum type);

  // The values that a feature offers, in number order.
  std::vector<const FeatureValueInfo*> getFeatureValueInfos(FeatureEnum feature) const;
  // The number of distinct value numbers in the catalogue.
  std::size_t getNumberOfFeatureValues() const;

private:
  Catalogue* catalogue_;
};

} // namespace tarvo
