/*
 * Tests the catalogue of feature values, which reaches each record three ways: by value number, by
 * feature and keyword, and by abbreviation. Most tests compare addresses to show that every way
 * leads to the very same record object. Each fixture builds a private catalogue from the built-in
 * table, so values that a test creates stay in that test; the last test instead goes through
 * FeatureValue and the catalogue shared by the process. Creating a value registers its keyword
 * under the feature and that feature's linked features. A failing create inserts nothing, and
 * addFeatureValue never moves a key that is already taken.
 */
#include "common/jobticket/featuresettings/featurevaluedatabase.h"

#include "common/jobticket/featuresettings/featuredatabase.h"
#include "common/jobticket/featuresettings/featurevalue.h"
#include "common/jobticket/featuresettings/featurevaluetable.h"
#include "common/jobticket/utility/exceptions.h"

#include "cataloguetest.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace tarvo {
namespace {

using namespace test;

// A catalogue of its own for each test, so that created values never leak between tests.
class FeatureValueDataBaseTest : public ::testing::Test {
protected:
  // Declared before db_ on purpose: members start in declaration order, and db_ dereferences this
  // pointer, so swapping the two would dereference an empty shared_ptr.
  std::shared_ptr<FeatureValueDataBase::Catalogue> catalogue_ =
      FeatureValueDataBase::buildCatalogue(featurevaluetable::kValues);
  FeatureValueDataBase db_{*catalogue_};
};

// Keeps the order in which the database returned the records, so the comparisons below also check
// that order, not just which values are present.
std::vector<ValueEnum> numbersOf(const std::vector<const FeatureValueInfo*>& infos) {
  std::vector<ValueEnum> numbers;
  for (const FeatureValueInfo* info : infos) numbers.push_back(info->getValueEnum());
  return numbers;
}

TEST_F(FeatureValueDataBaseTest, HoldsEveryBuiltInValueOnceUnderEachKey) {
  // The built-in table holds 606 records; the created-value tests below count up from this.
  EXPECT_EQ(db_.getNumberOfFeatureValues(), 606u);
  const FeatureDataBase features;
  int abbreviations = 0;
  // Walks the table itself rather than the database, so a row that failed to load is still looked
  // up, and its lookup throws.
  for (const featurevaluetable::ValueRow& row : featurevaluetable::kValues) {
    SCOPED_TRACE(row.value);
    const FeatureValueInfo& info = db_.getFeatureValueInfo(row.value);
    EXPECT_EQ(info.getKeyword(), row.keyword);
    EXPECT_EQ(info.getSyntaxKeyword(), row.syntax.keyword);
    // Every built-in value must belong to at least one feature, or the keyword checks below would
    // pass vacuously.
    ASSERT_FALSE(info.getFeatures().empty());
    for (const FeatureEnum feature : info.getFeatures()) {
      // Every feature exists (value 1 belongs to the job level), and the feature with the
      // keyword leads back to this very record, so no feature offers a keyword twice.
      EXPECT_TRUE(feature == kJobLevelFeature || features.isFeature(feature)) << feature;
      // Address equality, not just equal contents: a second record that took the same feature and
      // keyword would fail here.
      EXPECT_EQ(&db_.getFeatureValueInfo(feature, info.getKeyword()), &info) << feature;
      // A value shared by linked features lists them all.
      if (feature == kJobLevelFeature) continue;
      for (const FeatureEnum linked : features.getFeatureInfo(feature).getLinkedFeatures()) {
        EXPECT_TRUE(info.hasFeature(linked)) << feature << " links " << linked;
      }
    }
    // Abbreviations are optional; 533 of the 606 records have one, as counted below.
    if (!info.getAbbreviation().empty()) {
      ++abbreviations;
      EXPECT_EQ(&db_.getFeatureValueInfoByAbbreviation(info.getAbbreviation()), &info);
    }
  }
  EXPECT_EQ(abbreviations, 533);
  // Feature 97 offers 336 values; features 98 and 104 are linked to it, and the next lines check
  // that they list the same values in the same order.
  EXPECT_EQ(db_.getFeatureValueInfos(97).size(), 336u);
  EXPECT_EQ(numbersOf(db_.getFeatureValueInfos(3)), (std::vector<ValueEnum>{2, 3}));
  EXPECT_EQ(numbersOf(db_.getFeatureValueInfos(104)), numbersOf(db_.getFeatureValueInfos(98)));
  // An empty list means the feature takes no built-in value at all, only free names.
  EXPECT_TRUE(db_.getFeatureValueInfos(21).empty()); // job-name: names only
}

TEST_F(FeatureValueDataBaseTest, KeywordsAreLookedUpPerFeatureAndExactly) {
  // Keywords are keyed per feature, so the same text can name a different value under another
  // feature.
  EXPECT_EQ(db_.getFeatureValueInfo(3, u"collated").getValueEnum(), 2u);
  // "none" is a different value for each feature, and one value for linked features.
  struct Case {
    FeatureEnum feature;
    ValueEnum value;
  };
  // Features 7 and 11 share value 9, and 34 and 36 share value 30, while 5 and 30 each have their
  // own.
  for (const Case c : {Case{5, 7}, Case{7, 9}, Case{11, 9}, Case{30, 20}, Case{34, 30}, Case{36, 30}}) {
    SCOPED_TRACE(c.feature);
    EXPECT_EQ(db_.getFeatureValueInfo(c.feature, u"none").getValueEnum(), c.value);
  }
  // Keywords may look numeric; "1012" is still matched as text and is typed as an enum value with
  // no abbreviation.
  const FeatureValueInfo& finishing = db_.getFeatureValueInfo(86, u"1012");
  EXPECT_EQ(finishing.getValueEnum(), 165u);
  EXPECT_EQ(finishing.getSyntaxType(), AVTE_ENUM);
  EXPECT_TRUE(finishing.getAbbreviation().empty());
  // The empty keyword under the job-level feature is the placeholder record.
  EXPECT_EQ(db_.getFeatureValueInfo(kJobLevelFeature, u"").getValueEnum(), kUnspecifiedValue);

  // Matching is case-sensitive; isFeatureValue answers false where getFeatureValueInfo throws.
  EXPECT_FALSE(db_.isFeatureValue(3, u"Collated"));
  expectThrows<UnknownFeatureRequestException>(
      [&] { (void)db_.getFeatureValueInfo(3, u"Collated"); },
      "FeatureValueDataBase::getFeatureValueInfo( Feature, Value ) could not find requested value 'Collated' for "
      "feature '3' (sheet-collate).");
  // The job-level feature has no feature record, so the message shows a placeholder in place of
  // its unique ID.
  expectThrows<UnknownFeatureRequestException>(
      [&] { (void)db_.getFeatureValueInfo(kJobLevelFeature, u"none"); },
      "FeatureValueDataBase::getFeatureValueInfo( Feature, Value ) could not find requested value 'none' for "
      "feature '1' (<unknown>!).");
}

TEST_F(FeatureValueDataBaseTest, NumbersAndAbbreviations) {
  // The built-in numbers have a gap at 114.
  EXPECT_FALSE(db_.isFeatureValue(114));
  // 0 is below the built-in range, 114 is the gap, and 608 is the first number after the built-in
  // ones, which nothing has created yet in this fresh catalogue.
  for (const ValueEnum value : {0u, 114u, 608u}) {
    SCOPED_TRACE(value);
    expectThrows<UnknownFeatureRequestException>(
        [&] { (void)db_.getFeatureValueInfo(value); },
        "FeatureValueDataBase::getFeatureValueInfo( ValueEnum ) could not find requested ValueEnum " +
            std::to_string(value));
  }
  // Abbreviations are case-sensitive: "a" and "A" lead to values 2 and 187.
  EXPECT_EQ(db_.getFeatureValueInfoByAbbreviation(u"W").getValueEnum(), 105u);
  EXPECT_EQ(db_.getFeatureValueInfoByAbbreviation(u"a").getValueEnum(), 2u);
  EXPECT_EQ(db_.getFeatureValueInfoByAbbreviation(u"A").getValueEnum(), 187u);
  // Every empty abbreviation leads to the first value inserted with one: the placeholder.
  EXPECT_EQ(db_.getFeatureValueInfoByAbbreviation(u"").getValueEnum(), kUnspecifiedValue);
  // Like the other lookups, the is-check returns false while the getter throws.
  EXPECT_FALSE(db_.isAbbreviation(u"zz"));
  expectThrows<UnknownFeatureRequestException>(
      [&] { (void)db_.getFeatureValueInfoByAbbreviation(u"zz"); },
      "FeatureValueDataBase::getFeatureValueInfoByAbbreviation() could not find requested value for abbreviation "
      "'zz'.");
}

TEST_F(FeatureValueDataBaseTest, ANewNameBelongsToTheFeatureAndItsLinkedFeatures) {
  // A type of 0 means none was given, so the type is derived from the syntax keyword "name".
  const ValueEnum value = db_.createNewValueEnum(97, u"Glossy 200", u"name", static_cast<AttrValueTypeEnum>(0));
  EXPECT_EQ(value, kFirstCreatedValue);
  const FeatureValueInfo& info = db_.getFeatureValueInfo(value);
  // The feature comes first, followed by its linked features in their link order.
  EXPECT_EQ(std::vector<FeatureEnum>(info.getFeatures().begin(), info.getFeatures().end()),
            (std::vector<FeatureEnum>{97, 98, 104}));
  EXPECT_EQ(info.getKeyword(), u"Glossy 200");
  EXPECT_TRUE(info.getAbbreviation().empty());
  EXPECT_EQ(info.getDisplayTextId(), 0u);
  EXPECT_EQ(info.getSyntaxKeyword(), u"name");
  EXPECT_EQ(info.getSyntaxType(), AVTE_NAME); // derived from the syntax keyword
  for (const FeatureEnum feature : {97u, 98u, 104u}) {
    EXPECT_EQ(&db_.getFeatureValueInfo(feature, u"Glossy 200"), &info) << feature;
  }
  // The new record's abbreviation is empty too, but the "" key stays with the placeholder because
  // adding never takes a key that is in use.
  EXPECT_EQ(db_.getFeatureValueInfoByAbbreviation(u"").getValueEnum(), kUnspecifiedValue);

  // A type that is given is kept, even when the keyword would say otherwise.
  const ValueEnum job = db_.createNewValueEnum(21, u"Report", u"name", AVTE_TEXT, 77);
  EXPECT_EQ(job, kFirstCreatedValue + 1);
  EXPECT_EQ(db_.getFeatureValueInfo(job).getSyntaxType(), AVTE_TEXT);
  EXPECT_EQ(db_.getFeatureValueInfo(job).getDisplayTextId(), 77u);
  // 606 built-in records plus the two created here.
  EXPECT_EQ(db_.getNumberOfFeatureValues(), 608u);
}

TEST_F(FeatureValueDataBaseTest, DuplicatesThrowAndInsertNothing) {
  const ValueEnum first = db_.createNewValueEnum(97, u"Glossy 200", u"name", AVTE_NAME);
  // The same name through a linked feature, and a built-in keyword.
  expectThrows<DuplicateFeatureValueDBEntryException>(
      [&] { db_.createNewValueEnum(98, u"Glossy 200", u"name", AVTE_NAME); },
      "FeatureValue::createNewValueEnum(): duplicate FVDB entry for feature 98 and value 'Glossy 200'.");
  expectThrows<DuplicateFeatureValueDBEntryException>(
      [&] { db_.createNewValueEnum(3, u"collated", u"keyword", AVTE_KEYWORD); },
      "FeatureValue::createNewValueEnum(): duplicate FVDB entry for feature 3 and value 'collated'.");
  // A name that only a linked feature has: the links are checked in their order (68, then 67).
  db_.addFeatureValue(FeatureValueInfo(900, {67}, u"profile", u"", 0, u"name", AVTE_NAME));
  db_.addFeatureValue(FeatureValueInfo(901, {68}, u"profile", u"", 0, u"name", AVTE_NAME));
  expectThrows<DuplicateFeatureValueDBEntryException>(
      [&] { db_.createNewValueEnum(66, u"profile", u"name", AVTE_NAME); },
      "FeatureValue::createNewValueEnum(): duplicate FVDB entry for feature 68 and value 'profile'.");
  // Nothing was registered under 66 itself before the check failed.
  EXPECT_FALSE(db_.isFeatureValue(66, u"profile"));
  // An unknown feature has no linked features to check.
  expectThrows<UnknownFeatureRequestException>(
      [&] { db_.createNewValueEnum(500, u"x", u"name", AVTE_NAME); },
      "FeatureDataBase::getFeatureInfo( FeatureEnum ) could not find requested FeatureEnum 500");
  EXPECT_FALSE(db_.isFeatureValue(500, u"x"));
  // None of the failures took a number.
  EXPECT_EQ(db_.createNewValueEnum(97, u"Matte", u"name", AVTE_NAME), first + 1);
}

TEST_F(FeatureValueDataBaseTest, ANumberInUseThrowsAndIsNotTakenAgain) {
  // Taking the first created number by hand makes the next create collide on the number rather
  // than on the keyword.
  db_.addFeatureValue(FeatureValueInfo(kFirstCreatedValue, {21}, u"taken", u"", 0, u"name", AVTE_NAME));
  expectThrows<DuplicateFeatureValueDBEntryException>(
      [&] { db_.createNewValueEnum(97, u"Glossy", u"name", AVTE_NAME); },
      "FeatureValue::createNewValueEnum(): duplicate FVDB entry for value 608.");
  // A failed number leaves the keyword unregistered and keeps the record that was there.
  EXPECT_FALSE(db_.isFeatureValue(97, u"Glossy"));
  EXPECT_EQ(db_.getFeatureValueInfo(kFirstCreatedValue).getKeyword(), u"taken");
  // Unlike a keyword clash, a number clash moves the counter on: the next create skips 608 and
  // gets 609.
  EXPECT_EQ(db_.createNewValueEnum(97, u"Glossy", u"name", AVTE_NAME), kFirstCreatedValue + 1);
  try {
    // Now a keyword clash; the exception also carries an error number and a location code, which
    // are checked exactly.
    db_.createNewValueEnum(97, u"Glossy", u"name", AVTE_NAME);
    FAIL();
  } catch (const DuplicateFeatureValueDBEntryException& e) {
    EXPECT_EQ(e.errorNumber(), 22);
    EXPECT_EQ(e.locationCode(), "013:000");
  }
}

TEST_F(FeatureValueDataBaseTest, AddingNeverReplacesAKey) {
  const FeatureValueInfo& added =
      db_.addFeatureValue(FeatureValueInfo(2, {3, 4}, u"collated", u"a", 0, u"keyword", AVTE_KEYWORD));
  // The returned reference is the stored new record, which is told apart from the old one by
  // address.
  EXPECT_EQ(added.getValueEnum(), 2u);
  EXPECT_NE(&db_.getFeatureValueInfo(2), &added);
  EXPECT_NE(&db_.getFeatureValueInfo(3, u"collated"), &added);
  EXPECT_NE(&db_.getFeatureValueInfoByAbbreviation(u"a"), &added);
  // The key that was free is taken by the new record.
  EXPECT_EQ(&db_.getFeatureValueInfo(4, u"collated"), &added);
  // The count stays at 606 although a record was added.
  EXPECT_EQ(db_.getNumberOfFeatureValues(), 606u);
}

TEST_F(FeatureValueDataBaseTest, GetOrCreateReturnsTheKnownValueOrRegistersIt) {
  // A known keyword returns its value without creating anything.
  EXPECT_EQ(db_.getOrCreateValueEnum(3, u"collated", u"keyword", AVTE_KEYWORD), 2u);
  const ValueEnum created = db_.getOrCreateValueEnum(98, u"Recycled 80", u"name", AVTE_NAME);
  EXPECT_EQ(created, kFirstCreatedValue);
  // Repeating the call finds the record it just created rather than creating a second one.
  EXPECT_EQ(db_.getOrCreateValueEnum(98, u"Recycled 80", u"name", AVTE_NAME), created);
  // Creating under 98 also registered the name under 97, so this lookup finds it instead of
  // creating again.
  EXPECT_EQ(db_.getOrCreateValueEnum(97, u"Recycled 80", u"name", AVTE_NAME), created);
}

TEST(FeatureValue, ReadsItsRecordFromTheProcessCatalogue) {
  // A default FeatureValue holds the placeholder value and reports itself unspecified.
  const FeatureValue unspecified;
  EXPECT_FALSE(unspecified.isSpecified());
  EXPECT_EQ(unspecified.getValueEnum(), kUnspecifiedValue);
  const FeatureValue twoSided(5);
  EXPECT_TRUE(twoSided.isSpecified());
  EXPECT_EQ(twoSided.getKeyword(), u"two-sided-long-edge");
  EXPECT_EQ(twoSided.getSyntaxKeyword(), u"keyword");
  EXPECT_EQ(twoSided.getSyntaxType(), AVTE_KEYWORD);
  // The syntax type is read from the record: value 16 has the mimeMediaType syntax.
  EXPECT_EQ(FeatureValue(16).getSyntaxType(), AVTE_MIME_MEDIA_TYPE);
  // Constructing with an unknown number succeeds; the lookup throws only when the record is read.
  EXPECT_THROW((void)FeatureValue(114).getKeyword(), UnknownFeatureRequestException);

  // The process catalogue is shared by every test in the program, so the number is only known to
  // be at least the first created one.
  const ValueEnum created =
      FeatureValue::createNewValueEnum(97, u"FeatureValue test stock", u"name", static_cast<AttrValueTypeEnum>(0));
  EXPECT_GE(created, kFirstCreatedValue);
  EXPECT_EQ(FeatureValue(created).getKeyword(), u"FeatureValue test stock");
  // A default-built database sees the same process catalogue, and the name reached linked feature
  // 104.
  EXPECT_EQ(FeatureValueDataBase().getFeatureValueInfo(104, u"FeatureValue test stock").getValueEnum(), created);
}

} // namespace
} // namespace tarvo
