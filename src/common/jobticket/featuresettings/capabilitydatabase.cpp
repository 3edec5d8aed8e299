/*
 * Turns the compile-time capability table into a catalogue of CapabilityInfo records and answers
 * lookups from it. The table is checked while compiling: each feature must be known, type and kind
 * must be in range, syntax types must fit their keywords, and each feature and type pair must be
 * unique. A Catalogue first builds one record per row, then indexes the records by feature and
 * capability type and keeps their build order for iteration. The default handle points at one
 * catalogue built on first construction, while buildCatalogue returns catalogues that are owned
 * separately.
 */
#include "common/jobticket/featuresettings/capabilitydatabase.h"

#include "common/jobticket/featuresettings/capabilitytable.h"
#include "common/jobticket/featuresettings/featuredatabase.h"
#include "common/jobticket/featuresettings/featuretable.h"
#include "common/jobticket/utility/exceptions.h"

#include <map>
#include <utility>
#include <vector>

namespace tarvo {

namespace {

using capabilitytable::CapabilityRow;
using capabilitytable::kCapabilities;

// A linear scan, constexpr so that tableIsValid can run it at compile time; the job level counts
// as known even though it is not a row of the feature table.
constexpr bool isKnownFeature(FeatureEnum feature) {
  if (feature == kJobLevelFeature) return true;
  for (const featuretable::FeatureRow& row : featuretable::kFeatures) {
    if (row.feature == feature) return true;
  }
  return false;
}

// The table is data; what the compiler can check about it is checked here.
constexpr bool tableIsValid() {
  for (std::size_t i = 0; i < kCapabilities.size(); ++i) {
    const CapabilityRow& row = kCapabilities[i];
    if (!isKnownFeature(row.feature) || row.attribute.empty()) return false;
    // These ranges are those of the CapabilityType values 1 to 12 and the Kind values 1 and 2.
    if (row.capabilityType < 1 || row.capabilityType > 12 || row.kind < 1 || row.kind > 2) return false;
    for (const capabilitytable::SyntaxRow& syntax : row.syntaxes) {
      // An empty keyword marks an unused syntax slot, whose type is not checked.
      if (!syntax.keyword.empty() && syntax.type != attrValueTypeOfSyntax(syntax.keyword)) return false;
    }
    // Compares each row with every earlier row; this pairwise scan costs only build time.
    for (std::size_t j = 0; j < i; ++j) {
      if (kCapabilities[j].feature == row.feature && kCapabilities[j].capabilityType == row.capabilityType) {
        return false;
      }
    }
  }
  return true;
}
// A change in the number of rows fails the build here until this count is updated.
static_assert(kCapabilities.size() == 178);
static_assert(tableIsValid(), "every row names the job level or a known feature, a type from 1 to 12 and a kind 1 "
                              "or 2; syntax types fit their keywords; feature and type are unique");

// A row with a member name describes a list: the path begins at that member, passes through the
// containers, and ends with the attribute as a CapabilityList step; otherwise the path begins at
// the attribute itself. Containers with an empty name are unused slots and are skipped.
FeaturePath makePath(const CapabilityRow& row) {
  const bool isList = !row.values.member.empty();
  FeaturePath path(AttrID(isList ? row.values.member : row.attribute));
  for (const capabilitytable::ContainerRow& container : row.inside) {
    if (!container.name.empty()) path.addStep(AttrID(container.name), container.syntax, PathStep::Container);
  }
  if (isList) path.addStep(AttrID(row.attribute), row.values.syntax, PathStep::CapabilityList);
  return path;
}

// Passes the row's three syntax slots in order, empty ones included.
SyntaxList makeSyntaxes(const CapabilityRow& row) {
  const auto& s = row.syntaxes;
  return SyntaxList(s[0].keyword, s[0].type, s[1].keyword, s[1].type, s[2].keyword, s[2].type);
}

} // namespace

class CapabilityDataBase::Catalogue {
public:
  explicit Catalogue(std::span<const CapabilityRow> rows) {
    records_.reserve(rows.size());
    for (const CapabilityRow& row : rows) {
      records_.emplace_back(row.feature, makePath(row), row.kind, row.capabilityType, makeSyntaxes(row));
    }
    // Indexed only once every record is in place, so that the pointers stay valid.
    for (const CapabilityInfo& info : records_) {
      // try_emplace keeps the first record for a key; a later duplicate stays in records_ but is
      // neither indexed nor listed in inOrder_.
      if (index_.try_emplace(Key(info.getFeatureEnum(), info.getCapabilityType()), &info).second) {
        inOrder_.push_back(&info);
      }
    }
  }

  const CapabilityInfo* find(FeatureEnum feature, std::uint32_t capabilityType) const {
    const auto found = index_.find(Key(feature, capabilityType));
    return found == index_.end() ? nullptr : found->second;
  }
  std::span<const CapabilityInfo* const> inOrder() const { return inOrder_; }

private:
  using Key = std::pair<FeatureEnum, std::uint32_t>;

  std::vector<CapabilityInfo> records_;
  std::vector<const CapabilityInfo*> inOrder_;
  std::map<Key, const CapabilityInfo*> index_;
};

CapabilityDataBase::CapabilityDataBase() {
  // Built by the first handle under the static's guard. Never destroyed: static objects are
  // destroyed in no order we control, and another thread or another static's destructor may
  // still use it while the process ends.
  static const Catalogue* const processCatalogue = new Catalogue(kCapabilities);
  catalogue_ = processCatalogue;
}

std::shared_ptr<const CapabilityDataBase::Catalogue>
CapabilityDataBase::buildCatalogue(std::span<const capabilitytable::CapabilityRow> rows) {
  // The caller owns the result through the shared pointer, and any handle made from it must not
  // outlive it.
  return std::make_shared<const Catalogue>(rows);
}

const CapabilityInfo* CapabilityDataBase::findCapabilityInfo(FeatureEnum feature, std::uint32_t capabilityType) const {
  return catalogue_->find(feature, capabilityType);
}

const CapabilityInfo& CapabilityDataBase::getCapabilityInfo(FeatureEnum feature, std::uint32_t capabilityType) const {
  const CapabilityInfo* info = findCapabilityInfo(feature, capabilityType);
  if (info == nullptr) {
    const FeatureInfo* featureInfo = FeatureDataBase().findFeatureInfo(feature);
    // When the feature is unknown too, the message shows "<unknown>!" in place of its name.
    const TStringView uniqueId = featureInfo != nullptr ? TStringView(featureInfo->getUniqueID()) : u"<unknown>!";
    TARVO_THROW(UnknownFeatureRequestException,
                "CapabilityDataBase::getCapabilityInfo( Feature, Capability type ) could not find requested capability "
                "type '%d' for feature '%d' (%s).",
                capabilityType, feature, uniqueId);
  }
  return *info;
}

std::span<const CapabilityInfo* const> CapabilityDataBase::getCapabilityInfos() const { return catalogue_->inOrder(); }

} // namespace tarvo
