/*
 * Checks the built-in capability catalogue, where each record is keyed by a feature number and a
 * capability type. Each record carries a unique ID, an identifier leaf, a kind, a path of steps
 * and its syntaxes. Lookups either return a reference or, through findCapabilityInfo, nullptr,
 * while getCapabilityInfo throws with a message naming the feature when one is known.
 * buildCatalogue turns a row table into a catalogue in which the first row for a key wins.
 */
#include "common/jobticket/featuresettings/capabilitydatabase.h"

#include "common/jobticket/featuresettings/capabilitytable.h"
#include "common/jobticket/featuresettings/featuredatabase.h"
#include "common/jobticket/utility/exceptions.h"

#include "cataloguetest.h"

#include <gtest/gtest.h>
#include <vector>

namespace tarvo {
namespace {

using namespace test;

TEST(CapabilityDataBase, HoldsEveryRowOnceUnderItsKey) {
  const CapabilityDataBase db;
  const FeatureDataBase features;
  const auto all = db.getCapabilityInfos();
  // The built-in table yields 178 records, and the first and last IDs pin their order.
  ASSERT_EQ(all.size(), 178u);
  EXPECT_EQ(all.front()->getUniqueID(), u"job-creation-attributes-supported");
  EXPECT_EQ(all.back()->getUniqueID(), u"page-delivery-supported");
  for (const CapabilityInfo* info : all) {
    SCOPED_TRACE(utf8(info->getUniqueID()));
    // Looking up each record by its own key returns that same object, so no key maps to two
    // records.
    EXPECT_EQ(&db.getCapabilityInfo(info->getFeatureEnum(), info->getCapabilityType()), info);
    // Every record hangs off a known feature or the job-level marker.
    EXPECT_TRUE(info->getFeatureEnum() == kJobLevelFeature || features.isFeature(info->getFeatureEnum()));
    EXPECT_GE(info->getSyntaxes().getNumberOfSyntaxes(), 1u);
    // A list-shaped capability holds "value" members and is named by its list step.
    const FeaturePath& path = info->getPath();
    // A leaf of "value" means a list: one CapabilityList step with the "1setOf" syntax, named by
    // the record's unique ID.
    if (path.getLeaf() == u"value") {
      ASSERT_EQ(path.getSteps().size(), 1u);
      EXPECT_EQ(path.getSteps()[0].kind, PathStep::CapabilityList);
      EXPECT_EQ(path.getSteps()[0].syntax, u"1setOf");
      EXPECT_EQ(path.getSteps()[0].name, AttrID(info->getUniqueID()));
    }
  }
}

TEST(CapabilityDataBase, RecordsPlaceTheAttributeAndGiveItsSyntax) {
  struct Case {
    FeatureEnum feature;
    std::uint32_t type;
    std::uint32_t kind;
    TStringView uniqueId;
    TStringView leaf;
    std::size_t steps;
    TStringView syntax;
  };
  // Kind 1 rows include value lists and ranges, and kind 2 rows hold booleans and limits. A step
  // count of 0 marks a top-level attribute.
  const Case cases[] = {
      {1, 3, 1, u"job-creation-attributes-supported", u"value", 1, u"keyword"},
      {1, 12, 2, u"tiff-format-with-print-n-save-allowed", u"tiff-format-with-print-n-save-allowed", 0, u"boolean"},
      {2, 1, 1, u"copies-supported", u"copies-supported", 0, u"rangeOfInteger"},
      {4, CapabilityInfo::SupportedValues, CapabilityInfo::SupportKind, u"sides-supported", u"value", 1, u"keyword"},
      {6, 2, 1, u"page-ranges-supported", u"page-ranges-supported", 0, u"boolean"},
      {21, 5, 2, u"job-name-allowable-char-limit", u"job-name-allowable-char-limit", 0, u"integer"},
      {37, 4, 1, u"printer-resolution-supported", u"value", 1, u"resolution"},
      {86, 4, 1, u"finishings-supported", u"value", 1, u"enum"},
      {10, 4, 1, u"save-location-supported", u"value", 1, u"uri"},
      {99, 1, 1, u"x-dimension", u"x-dimension", 2, u"rangeOfInteger"},
      {101, 8, 2, u"media-color-allows-embedded-spaces", u"media-color-allows-embedded-spaces", 0, u"boolean"},
      {105, 1, 1, u"media-hole-count-supported", u"value", 1, u"rangeOfInteger"},
      {69, 4, 1, u"undefined-source-gray-images-supported", u"value", 1, u"name"},
  };
  const CapabilityDataBase db;
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.uniqueId));
    const CapabilityInfo& info = db.getCapabilityInfo(c.feature, c.type);
    EXPECT_EQ(info.getUniqueID(), c.uniqueId);
    EXPECT_EQ(info.getIdentifier(), AttrID(c.leaf));
    EXPECT_EQ(info.getKind(), c.kind);
    EXPECT_EQ(info.getPath().getSteps().size(), c.steps);
    // A path is top-level exactly when it has no steps.
    EXPECT_EQ(info.getPath().isTopLevel(), c.steps == 0);
    EXPECT_EQ(info.getSyntaxes().getSyntaxKeyword(0), c.syntax);
  }
  // The x-dimension under feature 100 sits two Container steps deep, first inside
  // media-size-supported and then inside its value collection.
  const FeaturePath& xDimension = db.getCapabilityInfo(100, 1).getPath();
  EXPECT_EQ(xDimension.getSteps()[0], (PathStep{AttrID(u"media-size-supported"), u"collection", PathStep::Container}));
  EXPECT_EQ(xDimension.getSteps()[1], (PathStep{AttrID(u"value"), u"collection", PathStep::Container}));
  // Supported values take the feature's own syntaxes.
  EXPECT_EQ(db.getCapabilityInfo(97, 4).getSyntaxes(), FeatureDataBase().getFeatureInfo(97).getSyntaxes());
}

// Features 22 to 24 share the attribute name job-account-chars-restricted, but each gets its own
// record.
TEST(CapabilityDataBase, OneAttributeNameServesSeveralFeatures) {
  const CapabilityDataBase db;
  std::vector<const CapabilityInfo*> restricted;
  for (const FeatureEnum feature : {22u, 23u, 24u}) {
    restricted.push_back(&db.getCapabilityInfo(feature, CapabilityInfo::RestrictedCharacters));
    EXPECT_EQ(restricted.back()->getUniqueID(), u"job-account-chars-restricted");
  }
  EXPECT_NE(restricted[0], restricted[1]);
  EXPECT_NE(restricted[1], restricted[2]);
}

TEST(CapabilityDataBase, MissingCapabilitiesThrow) {
  const CapabilityDataBase db;
  // Feature 22 has capability types 2, 1 and 9 but not 5.
  for (const std::uint32_t type : {2u, 1u, 9u}) EXPECT_TRUE(db.isCapability(22, type)) << type;
  EXPECT_FALSE(db.isCapability(22, 5));
  struct Case {
    FeatureEnum feature;
    std::uint32_t type;
    const char* message;
  };
  // Feature 22 is named job-account-id in its message. Feature 1, although it has records, and the
  // absent feature 500 both print "<unknown>!".
  const Case cases[] = {
      {22, 5,
       "CapabilityDataBase::getCapabilityInfo( Feature, Capability type ) could not find requested capability type "
       "'5' for feature '22' (job-account-id)."},
      {1, 4,
       "CapabilityDataBase::getCapabilityInfo( Feature, Capability type ) could not find requested capability type "
       "'4' for feature '1' (<unknown>!)."},
      {500, 1,
       "CapabilityDataBase::getCapabilityInfo( Feature, Capability type ) could not find requested capability type "
       "'1' for feature '500' (<unknown>!)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // findCapabilityInfo reports a miss with nullptr, where getCapabilityInfo throws.
    EXPECT_EQ(db.findCapabilityInfo(c.feature, c.type), nullptr);
    expectThrows<UnknownFeatureRequestException>([&] { (void)db.getCapabilityInfo(c.feature, c.type); }, c.message);
  }
  // Failed lookups add no records.
  EXPECT_EQ(db.getCapabilityInfos().size(), 178u);
}

TEST(CapabilityDataBase, FirstRowWinsAKey) {
  using capabilitytable::CapabilityRow;
  // The first two rows share the key (4, SupportedValues), and the third uses another type.
  const CapabilityRow rows[] = {
      {4,
       CapabilityInfo::SupportedValues,
       CapabilityInfo::SupportKind,
       u"sides-supported",
       {},
       {u"1setOf", u"value"},
       {{u"keyword", AVTE_KEYWORD}}},
      {4,
       CapabilityInfo::SupportedValues,
       CapabilityInfo::SupportKind,
       u"sides-again",
       {},
       {},
       {{u"keyword", AVTE_KEYWORD}}},
      {4,
       CapabilityInfo::CharacterLimit,
       CapabilityInfo::LimitKind,
       u"sides-limit",
       {},
       {},
       {{u"integer", AVTE_INTEGER}}},
  };
  const auto catalogue = CapabilityDataBase::buildCatalogue(rows);
  const CapabilityDataBase db(*catalogue);
  // The duplicate row is dropped, so three rows give two records, and the later row's ID
  // sides-again is not reachable.
  ASSERT_EQ(db.getCapabilityInfos().size(), 2u);
  EXPECT_EQ(db.getCapabilityInfo(4, 4).getUniqueID(), u"sides-supported");
  EXPECT_EQ(db.getCapabilityInfo(4, 5).getUniqueID(), u"sides-limit");
}

} // namespace
} // namespace tarvo
