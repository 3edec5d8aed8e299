/*
 * Keeps one catalogue of value records, filled from the built-in table, and sends every
 * FeatureValueDataBase call through it under the catalogue's mutex. Records sit in a deque, so
 * their addresses and strings stay fixed. Three maps index them by number, by feature plus
 * keyword, and by abbreviation; the maps hold pointers to those records and keys that view their
 * strings. Handle methods take the lock and then call Catalogue members, which never lock
 * themselves, so one handle call can combine several Catalogue steps as one. New numbers come from
 * a counter that starts at kFirstCreatedValue and only moves forward.
 */
#include "common/jobticket/featuresettings/featurevaluedatabase.h"

#include "common/jobticket/featuresettings/featuredatabase.h"
#include "common/jobticket/featuresettings/featurevaluetable.h"
#include "common/jobticket/utility/exceptions.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

namespace tarvo {

namespace {

using featurevaluetable::kValues;
using featurevaluetable::ValueRow;

// Abbreviations may use only ASCII letters; any other code unit, an accented letter included,
// fails the table check.
constexpr bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// What the compiler can check about the table; uniqueness of keys is checked by tests.
constexpr bool tableIsValid() {
  // Each row is checked against the one before it, so the strict ascent also rules out duplicate
  // numbers.
  for (std::size_t i = 0; i < kValues.size(); ++i) {
    const ValueRow& row = kValues[i];
    if (i > 0 && kValues[i - 1].value >= row.value) return false;
    // Rows must leave every number from kFirstCreatedValue up free for created values, and must
    // name a feature in the first slot.
    if (row.value >= kFirstCreatedValue || row.features[0] == 0) return false;
    if (row.syntax.type != attrValueTypeOfSyntax(row.syntax.keyword)) return false;
    if ((row.value == kUnspecifiedValue) != row.keyword.empty()) return false;
    if (row.abbreviation.size() > 2) return false;
    for (const char16_t c : row.abbreviation) {
      if (!isAsciiLetter(c)) return false;
    }
  }
  // With the first row at 1, the last at kFirstCreatedValue - 1 (607) and 606 strictly ascending
  // rows, exactly one number in 1..607 has no row.
  return kValues.front().value == kUnspecifiedValue && kValues.back().value == kFirstCreatedValue - 1;
}
static_assert(kValues.size() == 606);
static_assert(tableIsValid(), "value numbers ascend from 1 to 607; syntax types fit their keywords; only value 1 "
                              "has an empty keyword; abbreviations have at most two letters");

// Zero entries mark unused slots of a row's fixed feature list and are skipped wherever they
// stand.
std::vector<FeatureEnum> featuresOf(const ValueRow& row) {
  std::vector<FeatureEnum> features;
  for (const FeatureEnum feature : row.features) {
    if (feature != 0) features.push_back(feature);
  }
  return features;
}

} // namespace

class FeatureValueDataBase::Catalogue {
public:
  // Rows are added in table order, so when two rows share a key the earlier row keeps that index
  // entry.
  explicit Catalogue(std::span<const ValueRow> rows) {
    for (const ValueRow& row : rows) {
      add(FeatureValueInfo(row.value, featuresOf(row), row.keyword, row.abbreviation, row.displayTextId,
                           row.syntax.keyword, row.syntax.type));
    }
  }

  // Every member below expects the caller to hold mutex_.
  const FeatureValueInfo& add(FeatureValueInfo info) {
    // Index keys are built from the stored copy and not from info, because info has been moved
    // from and the views must point at strings that live as long as the record.
    const FeatureValueInfo& stored = records_.emplace_back(std::move(info));
    // A record whose number is already indexed still stays in records_, but it can be reached only
    // through keys that were still free.
    byNumber_.try_emplace(stored.getValueEnum(), &stored);
    for (const FeatureEnum feature : stored.getFeatures()) {
      byFeatureKeyword_.try_emplace(FeatureKeyword(feature, stored.getKeyword()), &stored);
    }
    byAbbreviation_.try_emplace(stored.getAbbreviation(), &stored);
    return stored;
  }

  const FeatureValueInfo* find(ValueEnum value) const {
    const auto found = byNumber_.find(value);
    return found == byNumber_.end() ? nullptr : found->second;
  }
  // The key views the caller's keyword for the lookup only; nothing is stored.
  const FeatureValueInfo* find(FeatureEnum feature, TStringView keyword) const {
    const auto found = byFeatureKeyword_.find(FeatureKeyword(feature, keyword));
    return found == byFeatureKeyword_.end() ? nullptr : found->second;
  }
  const FeatureValueInfo* findAbbreviation(TStringView abbreviation) const {
    const auto found = byAbbreviation_.find(abbreviation);
    return found == byAbbreviation_.end() ? nullptr : found->second;
  }

  ValueEnum create(FeatureEnum feature, TStringView keyword, TStringView syntaxKeyword, AttrValueTypeEnum type,
                   std::uint32_t displayTextId) {
    // All keyword checks run before the counter advances, so a clash on the feature or on a linked
    // feature uses up no number.
    if (find(feature, keyword) != nullptr) throwDuplicate(feature, keyword);
    // The feature comes first in the new record's feature list, followed by its linked features in
    // the order that the feature database gives them.
    std::vector<FeatureEnum> features{feature};
    for (const FeatureEnum linked : FeatureDataBase().getFeatureInfo(feature).getLinkedFeatures()) {
      features.push_back(linked);
      if (find(linked, keyword) != nullptr) throwDuplicate(linked, keyword);
    }
    // fetch_add returns the value before the increment, so the first created value is
    // kFirstCreatedValue (608) and the next one is 609.
    const ValueEnum value = counter_.fetch_add(1);
    // A number can already be taken when addFeatureValue has inserted a record at or above
    // kFirstCreatedValue.
    if (find(value) != nullptr) {
      TARVO_THROW(DuplicateFeatureValueDBEntryException,
                  "FeatureValue::createNewValueEnum(): duplicate FVDB entry for value %d.", value);
    }
    if (type == 0) type = attrValueTypeOfSyntax(syntaxKeyword);
    // With the built-in table loaded, the empty abbreviation is already held by value 1, so a
    // created value is never found by abbreviation.
    add(FeatureValueInfo(value, std::move(features), keyword, TStringView(), displayTextId, syntaxKeyword, type));
    return value;
  }

  std::vector<const FeatureValueInfo*> valuesOf(FeatureEnum feature) const {
    std::vector<const FeatureValueInfo*> values;
    // An empty keyword sorts before every other keyword of the same feature, so lower_bound lands
    // on the feature's first entry, and the loop stops at the next feature number.
    for (auto it = byFeatureKeyword_.lower_bound(FeatureKeyword(feature, TStringView()));
         it != byFeatureKeyword_.end() && it->first.first == feature; ++it) {
      values.push_back(it->second);
    }
    // The map gives a feature's values in keyword order, and this sort puts them in number order:
    // keyword A with value 20 and keyword B with value 10 come back as 10, 20.
    std::ranges::sort(values, {}, &FeatureValueInfo::getValueEnum);
    return values;
  }

  // Counts the number index rather than records_, so records whose number was already present are
  // left out.
  std::size_t size() const { return byNumber_.size(); }

  // Public so that the handle methods can take it, and mutable so that const lookups can.
  mutable std::mutex mutex_;

private:
  // A feature with a keyword; ordered by number, then by keyword code unit by code unit.
  using FeatureKeyword = std::pair<FeatureEnum, TStringView>;

  [[noreturn]] static void throwDuplicate(FeatureEnum feature, TStringView keyword) {
    TARVO_THROW(DuplicateFeatureValueDBEntryException,
                "FeatureValue::createNewValueEnum(): duplicate FVDB entry for feature %d and value '%s'.", feature,
                keyword);
  }

  // Records never move (a deque keeps its elements in place as it grows); the index keys view
  // their strings.
  std::deque<FeatureValueInfo> records_;
  std::map<ValueEnum, const FeatureValueInfo*> byNumber_;
  std::map<FeatureKeyword, const FeatureValueInfo*> byFeatureKeyword_;
  std::map<TStringView, const FeatureValueInfo*> byAbbreviation_;
  // Advanced only by create, which runs under mutex_.
  std::atomic<ValueEnum> counter_{kFirstCreatedValue};
};

FeatureValueDataBase::FeatureValueDataBase() {
  // Built by the first handle under the static's guard. Never destroyed: static objects are
  // destroyed in no order we control, and another thread or another static's destructor may
  // still use it while the process ends.
  static Catalogue* const processCatalogue = new Catalogue(kValues);
  // Every default-constructed handle points at this one catalogue, so such handles differ only in
  // lifetime and not in content.
  catalogue_ = processCatalogue;
}

// The result has its own records, lock and counter, so the numbers it creates start at
// kFirstCreatedValue apart from the process catalogue's.
std::shared_ptr<FeatureValueDataBase::Catalogue>
FeatureValueDataBase::buildCatalogue(std::span<const featurevaluetable::ValueRow> rows) {
  return std::make_shared<Catalogue>(rows);
}

const FeatureValueInfo* FeatureValueDataBase::findFeatureValueInfo(ValueEnum value) const {
  const std::lock_guard lock(catalogue_->mutex_);
  return catalogue_->find(value);
}

const FeatureValueInfo* FeatureValueDataBase::findFeatureValueInfo(FeatureEnum feature, TStringView keyword) const {
  const std::lock_guard lock(catalogue_->mutex_);
  return catalogue_->find(feature, keyword);
}

const FeatureValueInfo* FeatureValueDataBase::findFeatureValueInfoByAbbreviation(TStringView abbreviation) const {
  const std::lock_guard lock(catalogue_->mutex_);
  return catalogue_->findAbbreviation(abbreviation);
}

// The lock is held only inside findFeatureValueInfo, so the exception is built and thrown without
// it.
const FeatureValueInfo& FeatureValueDataBase::getFeatureValueInfo(ValueEnum value) const {
  const FeatureValueInfo* info = findFeatureValueInfo(value);
  if (info == nullptr) {
    TARVO_THROW(UnknownFeatureRequestException,
                "FeatureValueDataBase::getFeatureValueInfo( ValueEnum ) could not find requested ValueEnum %ld", value);
  }
  return *info;
}

const FeatureValueInfo& FeatureValueDataBase::getFeatureValueInfo(FeatureEnum feature, TStringView keyword) const {
  const FeatureValueInfo* info = findFeatureValueInfo(feature, keyword);
  if (info == nullptr) {
    // The pointer lookup lets an unknown feature still produce this value error, with <unknown>!
    // in place of its id.
    const FeatureInfo* featureInfo = FeatureDataBase().findFeatureInfo(feature);
    const TStringView uniqueId = featureInfo != nullptr ? TStringView(featureInfo->getUniqueID()) : u"<unknown>!";
    TARVO_THROW(UnknownFeatureRequestException,
                "FeatureValueDataBase::getFeatureValueInfo( Feature, Value ) could not find requested value '%s' for "
                "feature '%d' (%s).",
                keyword, feature, uniqueId);
  }
  return *info;
}

const FeatureValueInfo& FeatureValueDataBase::getFeatureValueInfoByAbbreviation(TStringView abbreviation) const {
  const FeatureValueInfo* info = findFeatureValueInfoByAbbreviation(abbreviation);
  if (info == nullptr) {
    TARVO_THROW(UnknownFeatureRequestException,
                "FeatureValueDataBase::getFeatureValueInfoByAbbreviation() could not find requested value for "
                "abbreviation '%s'.",
                abbreviation);
  }
  return *info;
}

const FeatureValueInfo& FeatureValueDataBase::addFeatureValue(FeatureValueInfo info) {
  const std::lock_guard lock(catalogue_->mutex_);
  return catalogue_->add(std::move(info));
}

ValueEnum FeatureValueDataBase::createNewValueEnum(FeatureEnum feature, TStringView keyword, TStringView syntaxKeyword,
                                                   AttrValueTypeEnum type, std::uint32_t displayTextId) {
  // The duplicate checks, the taking of a number and the insertion all happen under one hold of
  // the lock, so when two threads register the same keyword, one succeeds and the other gets
  // DuplicateFeatureValueDBEntryException.
  const std::lock_guard lock(catalogue_->mutex_);
  return catalogue_->create(feature, keyword, syntaxKeyword, type, displayTextId);
}

ValueEnum FeatureValueDataBase::getOrCreateValueEnum(FeatureEnum feature, TStringView keyword,
                                                     TStringView syntaxKeyword, AttrValueTypeEnum type) {
  const std::lock_guard lock(catalogue_->mutex_);
  // Calls Catalogue::create directly rather than createNewValueEnum, which would try to take the
  // non-recursive std::mutex that this call already holds.
  if (const FeatureValueInfo* existing = catalogue_->find(feature, keyword)) return existing->getValueEnum();
  return catalogue_->create(feature, keyword, syntaxKeyword, type, 0);
}

std::vector<const FeatureValueInfo*> FeatureValueDataBase::getFeatureValueInfos(FeatureEnum feature) const {
  const std::lock_guard lock(catalogue_->mutex_);
  return catalogue_->valuesOf(feature);
}

std::size_t FeatureValueDataBase::getNumberOfFeatureValues() const {
  const std::lock_guard lock(catalogue_->mutex_);
  return catalogue_->size();
}

} // namespace tarvo
