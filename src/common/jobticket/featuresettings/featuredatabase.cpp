/*
 * Builds the feature catalogue from featuretable::kFeatures, checks that table at compile time,
 * and answers lookups by number, unique ID and abbreviation. Each row becomes a FeatureInfo
 * through makePath and makeSyntaxes and is stored once, in a map keyed by number. The order list
 * and the two string indexes hold pointers into that map, and those pointers stay valid because
 * map nodes never move. FeatureDataBase handles only forward their calls to the Catalogue they
 * point at.
 */
#include "common/jobticket/featuresettings/featuredatabase.h"

#include "common/jobticket/featuresettings/featuretable.h"
#include "common/jobticket/utility/exceptions.h"

#include <map>
#include <vector>

namespace tarvo {

namespace {

using featuretable::FeatureRow;
using featuretable::kFeatures;

constexpr bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The table is data; what the compiler can check about it is checked here, the rest by tests.
constexpr bool tableIsValid() {
  for (std::size_t i = 0; i < kFeatures.size(); ++i) {
    const FeatureRow& row = kFeatures[i];
    // Strict ascent also rules out repeated numbers in kFeatures, so the skip in Catalogue's
    // constructor never fires for this table.
    if (i > 0 && kFeatures[i - 1].feature >= row.feature) return false;
    // Numbers must exceed kJobLevelFeature (1), and syntax slot 0 must be filled.
    if (row.feature <= kJobLevelFeature || row.uniqueId.empty() || row.syntaxes[0].keyword.empty()) return false;
    if (row.abbreviation.empty() || row.abbreviation.size() > 2) return false;
    for (const char16_t c : row.abbreviation) {
      if (!isAsciiLetter(c)) return false;
    }
    if (row.capabilityClass < 1 || row.capabilityClass > 3) return false;
    // Compares each row with every earlier one, so a repeated unique ID or abbreviation fails the
    // build rather than being dropped later by try_emplace.
    for (std::size_t j = 0; j < i; ++j) {
      if (kFeatures[j].uniqueId == row.uniqueId || kFeatures[j].abbreviation == row.abbreviation) return false;
    }
  }
  return true;
}
static_assert(kFeatures.size() == 136);
static_assert(tableIsValid(), "feature numbers ascend; unique IDs and abbreviations (1 or 2 letters) are unique");

FeaturePath makePath(const FeatureRow& row) {
  // A row with a member name is a list: the leaf is the member, and the feature's own ID becomes
  // the list step. For example, uniqueId x with values {1setOf, value} and no containers gives
  // leaf value plus one FeatureList step x with syntax 1setOf. With an empty member, the leaf is x
  // and no list step is added.
  const bool isList = !row.values.member.empty();
  FeaturePath path(AttrID(isList ? row.values.member : row.uniqueId));
  // Containers are added outermost first and before the list step; empty names are skipped.
  for (const featuretable::ContainerRow& container : row.inside) {
    if (!container.name.empty()) path.addStep(AttrID(container.name), container.syntax, PathStep::Container);
  }
  if (isList) path.addStep(AttrID(row.uniqueId), row.values.syntax, PathStep::FeatureList);
  return path;
}

SyntaxList makeSyntaxes(const FeatureRow& row) {
  const auto& s = row.syntaxes;
  // All three slots are passed, the empty ones included.
  return SyntaxList(s[0].keyword, s[0].type, s[1].keyword, s[1].type, s[2].keyword, s[2].type);
}

} // namespace

class FeatureDataBase::Catalogue {
public:
  explicit Catalogue(std::span<const FeatureRow> rows) {
    for (const FeatureRow& row : rows) {
      // The first row with a given number wins; a later duplicate is dropped whole, including its
      // ID and abbreviation.
      if (byNumber_.contains(row.feature)) continue;
      std::vector<FeatureEnum> linked;
      for (const FeatureEnum feature : row.linked) {
        // Zero marks an unused linked slot and is left out.
        if (feature != 0) linked.push_back(feature);
      }
      byNumber_.try_emplace(row.feature, row.feature, makePath(row), row.abbreviation, std::move(linked),
                            row.displayTextId, row.capabilityClass, makeSyntaxes(row));
    }
    inOrder_.reserve(byNumber_.size());
    // std::map iterates by key, so inOrder_ is in number order whatever order the rows came in.
    for (const auto& [number, info] : byNumber_) {
      inOrder_.push_back(&info);
      // try_emplace keeps the existing entry, so on a clashing ID or abbreviation the lower number
      // wins.
      byUniqueId_.try_emplace(info.getUniqueID(), &info);
      byAbbreviation_.try_emplace(info.getAbbreviation(), &info);
    }
  }

  const FeatureInfo* find(FeatureEnum feature) const {
    const auto found = byNumber_.find(feature);
    return found == byNumber_.end() ? nullptr : &found->second;
  }
  const FeatureInfo* findUniqueId(TStringView uniqueId) const { return findIn(byUniqueId_, uniqueId); }
  const FeatureInfo* findAbbreviation(TStringView abbreviation) const { return findIn(byAbbreviation_, abbreviation); }
  std::span<const FeatureInfo* const> inOrder() const { return inOrder_; }

private:
  // The keys view the records' own strings, which never move.
  using StringIndex = std::map<TStringView, const FeatureInfo*>;

  static const FeatureInfo* findIn(const StringIndex& index, TStringView key) {
    const auto found = index.find(key);
    return found == index.end() ? nullptr : found->second;
  }

  std::map<FeatureEnum, FeatureInfo> byNumber_;
  std::vector<const FeatureInfo*> inOrder_;
  StringIndex byUniqueId_;
  StringIndex byAbbreviation_;
};

FeatureDataBase::FeatureDataBase() {
  // Built by the first handle under the static's guard. Never destroyed: static objects are
  // destroyed in no order we control, and another thread or another static's destructor may
  // still use it while the process ends.
  static const Catalogue* const processCatalogue = new Catalogue(kFeatures);
  catalogue_ = processCatalogue;
}

std::shared_ptr<const FeatureDataBase::Catalogue>
FeatureDataBase::buildCatalogue(std::span<const featuretable::FeatureRow> rows) {
  return std::make_shared<const Catalogue>(rows);
}

const FeatureInfo* FeatureDataBase::findFeatureInfo(FeatureEnum feature) const { return catalogue_->find(feature); }

const FeatureInfo* FeatureDataBase::findFeatureInfo(TStringView uniqueId) const {
  return catalogue_->findUniqueId(uniqueId);
}

const FeatureInfo* FeatureDataBase::findFeatureInfoByAbbreviation(TStringView abbreviation) const {
  return catalogue_->findAbbreviation(abbreviation);
}

const FeatureInfo& FeatureDataBase::getFeatureInfo(FeatureEnum feature) const {
  const FeatureInfo* info = findFeatureInfo(feature);
  if (info == nullptr) {
    TARVO_THROW(UnknownFeatureRequestException,
                "FeatureDataBase::getFeatureInfo( FeatureEnum ) could not find requested FeatureEnum %ld", feature);
  }
  return *info;
}

const FeatureInfo& FeatureDataBase::getFeatureInfo(TStringView uniqueId) const {
  const FeatureInfo* info = findFeatureInfo(uniqueId);
  if (info == nullptr) {
    TARVO_THROW(UnknownFeatureRequestException,
                "FeatureDataBase::getFeatureInfo( UniqueID ) could not find requested ID '%s'", uniqueId);
  }
  return *info;
}

const FeatureInfo& FeatureDataBase::getFeatureInfoByAbbreviation(TStringView abbreviation) const {
  const FeatureInfo* info = findFeatureInfoByAbbreviation(abbreviation);
  if (info == nullptr) {
    TARVO_THROW(UnknownFeatureRequestException,
                "FeatureDataBase::getFeatureInfoByAbbreviation() could not find requested ID '%s'", abbreviation);
  }
  return *info;
}

std::span<const FeatureInfo* const> FeatureDataBase::getFeatureInfos() const { return catalogue_->inOrder(); }

} // namespace tarvo
