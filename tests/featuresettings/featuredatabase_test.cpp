/*
 * Tests the built-in feature catalogue that FeatureDataBase reads. Each record must be reachable
 * by number, unique ID, AttrID and abbreviation, linked features must point back at each other,
 * and each record's path must place it in the attribute tree. Unknown keys must raise
 * UnknownFeatureRequestException with a fixed message. Two default-constructed handles return the
 * same record. buildCatalogue turns a row table into a separate catalogue that a handle can be
 * constructed over, which lets the last test check how clashing numbers and keys are resolved.
 */
#include "common/jobticket/featuresettings/featuredatabase.h"

#include "common/jobticket/featuresettings/featuretable.h"
#include "common/jobticket/utility/exceptions.h"

#include "cataloguetest.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace tarvo {
namespace {

using namespace test;

TEST(FeatureDataBase, HoldsEveryFeatureOnceUnderEachKey) {
  const FeatureDataBase db;
  const auto all = db.getFeatureInfos();
  // With 136 records, the lowest number 2, the highest 137 and 136 distinct numbers (checked after
  // the loop), the numbers are exactly the consecutive values 2 through 137.
  ASSERT_EQ(all.size(), 136u);
  EXPECT_EQ(all.front()->getFeatureEnum(), 2u);
  EXPECT_EQ(all.back()->getFeatureEnum(), 137u);
  std::set<FeatureEnum> numbers;
  for (const FeatureInfo* info : all) {
    // Labels any failure inside this iteration with the record's unique ID.
    SCOPED_TRACE(utf8(info->getUniqueID()));
    numbers.insert(info->getFeatureEnum());
    // Each key leads back to this very record, so no unique ID or abbreviation is shared.
    EXPECT_EQ(&db.getFeatureInfo(info->getFeatureEnum()), info);
    EXPECT_EQ(&db.getFeatureInfo(info->getUniqueID()), info);
    // The AttrID overload must resolve to the same record as the plain string overload.
    EXPECT_EQ(&db.getFeatureInfo(AttrID(info->getUniqueID())), info);
    EXPECT_EQ(&db.getFeatureInfoByAbbreviation(info->getAbbreviation()), info);
    EXPECT_TRUE(db.isFeature(info->getFeatureEnum()));
    EXPECT_TRUE(db.isAbbreviation(info->getAbbreviation()));
  }
  EXPECT_EQ(numbers.size(), 136u);
  // Records come back in ascending number order, which the front and back checks above also rely
  // on.
  EXPECT_TRUE(std::ranges::is_sorted(all, {}, &FeatureInfo::getFeatureEnum));
}

TEST(FeatureDataBase, LinkedFeaturesExistAndLinkBack) {
  const FeatureDataBase db;
  // Counts every entry of every linked list, so a pair linked both ways adds two.
  int links = 0;
  for (const FeatureInfo* info : db.getFeatureInfos()) {
    for (const FeatureEnum linked : info->getLinkedFeatures()) {
      SCOPED_TRACE(utf8(info->getUniqueID()) + " -> " + std::to_string(linked));
      ++links;
      // A feature never lists itself.
      EXPECT_NE(linked, info->getFeatureEnum());
      // ASSERT stops here because getFeatureInfo on an unknown number throws, as
      // UnknownNumbersThrow shows.
      ASSERT_TRUE(db.isFeature(linked));
      const auto back = db.getFeatureInfo(linked).getLinkedFeatures();
      // The link must also appear in the linked feature's own list.
      EXPECT_NE(std::ranges::find(back, info->getFeatureEnum()), back.end());
    }
  }
  EXPECT_EQ(links, 42);
  // The table's order of links is kept: "undefined-source-rgb-images" lists 68 before 67.
  const auto rgb = db.getFeatureInfo(66).getLinkedFeatures();
  EXPECT_EQ(std::vector<FeatureEnum>(rgb.begin(), rgb.end()), (std::vector<FeatureEnum>{68, 67}));
}

TEST(FeatureDataBase, PathsPlaceEachFeatureInTheTree) {
  // Mirrors PathStep's fields as plain views so the table can be written with literals.
  struct Step {
    TStringView name;
    TStringView syntax;
    PathStep::Kind kind;
  };
  struct Case {
    FeatureEnum feature;
    TStringView uniqueId;
    TStringView leaf;
    std::vector<Step> steps;
  };
  // Covers a top-level feature, two list features whose leaf is "value" under a FeatureList step,
  // a name three containers deep, and save-info, which is itself the list on save-name's path.
  const Case cases[] = {
      {2, u"copies", u"copies", {}},
      {6, u"page-ranges", u"value", {{u"page-ranges", u"1setOf", PathStep::FeatureList}}},
      {9,
       u"save-name",
       u"save-name",
       {{u"job-save-disposition", u"collection", PathStep::Container},
        {u"save-info", u"1setOf", PathStep::Container},
        {u"value", u"collection", PathStep::Container}}},
      {126,
       u"save-info",
       u"value",
       {{u"job-save-disposition", u"collection", PathStep::Container},
        {u"save-info", u"1setOf", PathStep::FeatureList}}},
      {100,
       u"y-dimension",
       u"y-dimension",
       {{u"media-col", u"collection", PathStep::Container}, {u"media-size", u"collection", PathStep::Container}}},
      {123, u"insert-sheet", u"value", {{u"insert-sheet", u"1setOf", PathStep::FeatureList}}},
  };
  const FeatureDataBase db;
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.uniqueId));
    const FeaturePath& path = db.getFeatureInfo(c.feature).getPath();
    EXPECT_EQ(path.getUniqueID(), c.uniqueId);
    EXPECT_EQ(path.getLeaf(), AttrID(c.leaf));
    // A path is top-level exactly when it has no steps.
    EXPECT_EQ(path.isTopLevel(), c.steps.empty());
    ASSERT_EQ(path.getSteps().size(), c.steps.size());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(path.getSteps()[i], (PathStep{AttrID(c.steps[i].name), TString(c.steps[i].syntax), c.steps[i].kind}));
    }
  }
  // A feature whose leaf differs from its unique ID is a list: its last step names it.
  int lists = 0;
  for (const FeatureInfo* info : db.getFeatureInfos()) {
    const FeaturePath& path = info->getPath();
    // Only features whose leaf differs from their unique ID are checked.
    if (path.getLeaf() == path.getUniqueID()) continue;
    SCOPED_TRACE(utf8(info->getUniqueID()));
    ++lists;
    ASSERT_FALSE(path.getSteps().empty());
    EXPECT_EQ(path.getSteps().back().kind, PathStep::FeatureList);
    EXPECT_EQ(path.getSteps().back().name, AttrID(info->getUniqueID()));
  }
  // Thirteen catalogue features have a leaf that differs from their unique ID.
  EXPECT_EQ(lists, 13);
}

TEST(FeatureDataBase, RecordsCarryTheTableProperties) {
  const FeatureDataBase db;
  const FeatureInfo& imposition = db.getFeatureInfo(5);
  EXPECT_EQ(imposition.getAbbreviation(), u"D");
  EXPECT_EQ(imposition.getDisplayTextId(), 7002u);
  EXPECT_EQ(imposition.getCapabilityClass(), FeatureInfo::AlwaysReported);
  // Record 5 has at least two syntaxes, so index 1 below is in range.
  EXPECT_TRUE(imposition.getSyntaxes().hasMultipleSyntaxes());
  EXPECT_EQ(imposition.getSyntaxes().getSyntaxKeyword(0), u"keyword");
  EXPECT_EQ(imposition.getSyntaxes().getSyntaxType(1), AVTE_NAME);
  EXPECT_EQ(db.getFeatureInfo(37).getSyntaxes().getSyntaxType(0), AVTE_LIST); // "resolution"
  EXPECT_EQ(db.getFeatureInfo(8).getSyntaxes().getSyntaxType(0), AVTE_MIME_MEDIA_TYPE);
  // Display texts shared by the graphics and text variants.
  EXPECT_EQ(db.getFeatureInfo(67).getDisplayTextId(), 8508u);
  EXPECT_EQ(db.getFeatureInfo(68).getDisplayTextId(), 8508u);
  // The pair is compared with each other rather than with a fixed ID.
  EXPECT_EQ(db.getFeatureInfo(73).getDisplayTextId(), db.getFeatureInfo(74).getDisplayTextId());
}

TEST(FeatureDataBase, UnknownNumbersThrow) {
  const FeatureDataBase db;
  // 0 and 1 lie below the first number 2, 138 is one past the last number 137, and the last value
  // is the largest unsigned 32-bit literal.
  for (const FeatureEnum feature : {0u, 1u, 138u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(feature);
    EXPECT_FALSE(db.isFeature(feature));
    // findFeatureInfo reports a miss with nullptr instead of throwing.
    EXPECT_EQ(db.findFeatureInfo(feature), nullptr);
    expectThrows<UnknownFeatureRequestException>(
        [&] { (void)db.getFeatureInfo(feature); },
        "FeatureDataBase::getFeatureInfo( FeatureEnum ) could not find requested FeatureEnum " +
            std::to_string(feature));
  }
  // The same exception also carries a fixed error number and location code; FAIL() catches a
  // lookup that does not throw.
  try {
    (void)db.getFeatureInfo(1);
    FAIL();
  } catch (const UnknownFeatureRequestException& e) {
    EXPECT_EQ(e.errorNumber(), 12);
    EXPECT_EQ(e.locationCode(), "012:000");
  }
}

TEST(FeatureDataBase, UniqueIdsAndAbbreviationsMatchExactly) {
  const FeatureDataBase db;
  EXPECT_EQ(db.getFeatureInfo(u"copies").getFeatureEnum(), 2u);
  // Abbreviation lookup is case-sensitive: "a" and "A" are different records.
  EXPECT_EQ(db.getFeatureInfoByAbbreviation(u"a").getFeatureEnum(), 4u); // sides
  EXPECT_EQ(db.getFeatureInfoByAbbreviation(u"A").getFeatureEnum(), 2u); // copies
  EXPECT_EQ(db.getFeatureInfo(u"page-ranges").getFeatureEnum(), 6u);
  // Not unique IDs: wrong case, padding, a list's member name, nothing.
  for (const TStringView id : {TStringView(u"Copies"), TStringView(u" copies"), TStringView(u"value"), TStringView()}) {
    SCOPED_TRACE(utf8(id));
    EXPECT_FALSE(db.isFeature(id));
    expectThrows<UnknownFeatureRequestException>(
        [&] { (void)db.getFeatureInfo(id); },
        "FeatureDataBase::getFeatureInfo( UniqueID ) could not find requested ID '" + utf8(id) + "'");
  }
  // "aA" joins two valid abbreviations, which must not match either one.
  for (const TStringView abbreviation : {TStringView(u"aA"), TStringView(u"zz"), TStringView()}) {
    SCOPED_TRACE(utf8(abbreviation));
    EXPECT_FALSE(db.isAbbreviation(abbreviation));
    expectThrows<UnknownFeatureRequestException>(
        [&] { (void)db.getFeatureInfoByAbbreviation(abbreviation); },
        "FeatureDataBase::getFeatureInfoByAbbreviation() could not find requested ID '" + utf8(abbreviation) + "'");
  }
  // A failed lookup leaves the tables as they were.
  EXPECT_EQ(db.getFeatureInfos().size(), 136u);
  EXPECT_EQ(db.getFeatureInfo(u"sides").getFeatureEnum(), 4u);
}

TEST(FeatureDataBase, HandlesShareOneCatalogue) {
  // Two temporary handles return the same address, so records do not live inside a handle.
  EXPECT_EQ(&FeatureDataBase().getFeatureInfo(2), &FeatureDataBase().getFeatureInfo(2));
}

TEST(FeatureDataBase, FirstRowWinsANumberAndTheLowerNumberWinsAKey) {
  using featuretable::FeatureRow;
  // Row two reuses number 5 and is dropped, with its ID and abbreviation "B". Row three shares the
  // ID "five" with 5, and row four shares the abbreviation "C" with 3. In each clash the lower
  // number 3 owns the key. Row four is still inserted and stays reachable by its own ID.
  const FeatureRow rows[] = {
      {5, u"five", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"A", 100, FeatureInfo::NeverReported, {}},
      {5,
       u"five-again",
       {},
       {},
       {{u"integer", AVTE_INTEGER}},
       u"B",
       101,
       FeatureInfo::NeverReported,
       {}}, // number taken: not inserted
      {3, u"five", {}, {}, {{u"name", AVTE_NAME}}, u"C", 102, FeatureInfo::NeverReported, {}}, // unique ID clash with 5
      {7, u"seven", {}, {}, {{u"name", AVTE_NAME}}, u"C", 103, FeatureInfo::NeverReported, {}}, // abbreviation clash
                                                                                                // with 3
  };
  const auto catalogue = FeatureDataBase::buildCatalogue(rows);
  // This handle reads the catalogue built from these rows instead of the built-in one.
  const FeatureDataBase db(*catalogue);
  ASSERT_EQ(db.getFeatureInfos().size(), 3u);
  // Number 3 comes first even though its row follows 5, because records are ordered by number.
  EXPECT_EQ(db.getFeatureInfos()[0]->getFeatureEnum(), 3u);
  // Display text 100 shows that the first row with number 5 is the one kept.
  EXPECT_EQ(db.getFeatureInfo(5).getDisplayTextId(), 100u);
  EXPECT_FALSE(db.isFeature(u"five-again"));
  EXPECT_FALSE(db.isAbbreviation(u"B"));
  EXPECT_EQ(db.getFeatureInfo(u"five").getFeatureEnum(), 3u);
  EXPECT_EQ(db.getFeatureInfoByAbbreviation(u"C").getFeatureEnum(), 3u);
  EXPECT_EQ(db.getFeatureInfoByAbbreviation(u"A").getFeatureEnum(), 5u);
  EXPECT_EQ(db.getFeatureInfo(u"seven").getFeatureEnum(), 7u);
}

} // namespace
} // namespace tarvo
