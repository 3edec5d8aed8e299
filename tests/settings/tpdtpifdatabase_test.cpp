// The mapping database's lookups and their failures, the question it asks the host, and the
// form of its index keys.
#include "common/jobticket/utility/exceptions.h"
#include "settings/settingstest.h"

#include <gtest/gtest.h>

namespace tarvo::tpd {
namespace {

using test::expectThrows;
using test::utf8;

// Tests TpdTpifDataBase, which is built from a host driver. When constructed it asks the host
// about a single key, and the answer switches FE_PAPER_WEIGHT between a selection of options and a
// free value in grams. Feature records are found by FeatureEnum. Option records (ValueInfo) are
// found by driver name, by job ticket text or by number, and name lookups are kept per feature by
// an index key made of the four-digit feature number followed by the name. The get lookups throw
// with a fixed code and message, while the has and find lookups report a miss. Copies have records
// of their own.
class TpdTpifDataBaseTest : public ::testing::Test {
protected:
  qmtest::FakeHostDriver host_;
  TpdTpifDataBase db_{host_};
};

TEST(TpdTpifDataBaseHost, AsksOnlyWhetherTheHostTypesTheWeightInGrams) {
  qmtest::FakeHostDriver host;
  host.addFeature(u"PKeyMediaType", u"OpKeyPlain", {u"OpKeySysDef", u"OpKeyPlain"});
  const TpdTpifDataBase db(host);
  // The host has PKeyMediaType, but the only call is the lookup of the grams key, so the
  // constructor reads nothing else.
  const std::vector<qmtest::FakeHostDriver::Call> expected{{"getFeature", u"PKeyFrontCoverPaperWeightGSM"}};
  EXPECT_EQ(host.calls(), expected);
  EXPECT_FALSE(db.hostHasGsmWeight());
}

TEST(TpdTpifDataBaseHost, WeightIsSelectableWithoutTheGramsKey) {
  qmtest::FakeHostDriver host;
  const TpdTpifDataBase db(host);
  // Without the grams key, the weight is a selection with a printer-default option and options 140
  // to 143.
  const FeatureInfo& weight = db.getFeatureInfo(FE_PAPER_WEIGHT);
  EXPECT_EQ(weight.getKind(), SettingKind::Selection);
  EXPECT_EQ(weight.getDefaultValue(), u"OpKeyWeightPrintDef");
  EXPECT_EQ(weight.getValueType(), TpifValueType::Integer);
  EXPECT_EQ(weight.getTpifAttributeNames(), u"media-weight-metric");

  const ValueInfo& light = db.getValueInfoFromValueEnum(ValueEnum{141});
  EXPECT_EQ(light.getTpdName(), u"OpKeyCoverLight");
  EXPECT_EQ(light.getTpifName(), u"75");
  // Addresses are compared: the text lookup and the number lookup return the same record, not
  // copies of it.
  EXPECT_EQ(&db.getValueInfoFromTpifName(FE_PAPER_WEIGHT, u"150"), &db.getValueInfoFromValueEnum(ValueEnum{143}));
  EXPECT_EQ(db.getUnspecifiedValueInfo(FE_PAPER_WEIGHT).getValueEnum(), ValueEnum{140});
}

// With the grams key, the weight becomes a FreeValue whose default is "75".
TEST(TpdTpifDataBaseHost, WeightIsTypedInGramsWithTheGramsKey) {
  qmtest::FakeHostDriver host = test::hostWithGsmWeight();
  const TpdTpifDataBase db(host);
  EXPECT_TRUE(db.hostHasGsmWeight());
  const FeatureInfo& weight = db.getFeatureInfo(FE_PAPER_WEIGHT);
  EXPECT_EQ(weight.getKind(), SettingKind::FreeValue);
  EXPECT_EQ(weight.getDefaultValue(), u"75");
  EXPECT_EQ(weight.getValueType(), TpifValueType::Integer);
  EXPECT_EQ(weight.getTpifAttributeNames(), u"media-weight-metric");

  // Options 140 to 143 disappear from the number index, the driver-name index and the text index
  // together.
  for (const std::uint32_t value : {140u, 141u, 142u, 143u}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(db.findValueInfoFromValueEnum(ValueEnum{value}), nullptr);
  }
  EXPECT_FALSE(db.hasValueInfoFromTpdName(FE_PAPER_WEIGHT, u"OpKeyCoverLight"));
  EXPECT_FALSE(db.hasValueInfoFromTpifName(FE_PAPER_WEIGHT, u"75"));
  expectThrows<UnknownValueRequestException>(
      [&] { (void)db.getValueInfoFromValueEnum(ValueEnum{141}); }, "038:000",
      "TpdTpifDataBase::getValueInfoFromValueEnum() could not find information for requested value enum '141'!");
  // Without those options the feature has no unspecified value either, so this lookup throws as
  // well.
  expectThrows<UnknownValueRequestException>(
      [&] { (void)db.getUnspecifiedValueInfo(FE_PAPER_WEIGHT); }, "038:000",
      "TpdTpifDataBase::getUnspecifiedValueInfo() could not find an 'unspecified' value for the 9 feature "
      "(FE_PAPER_WEIGHT)!");
  // The options around the weights are there.
  EXPECT_EQ(db.getValueInfoFromValueEnum(ValueEnum{139}).getTpdName(), u"OpKeyPunchYes");
  // Options 139 and 144 on either side are still there, so only the four weight options are
  // removed.
  EXPECT_EQ(db.getValueInfoFromValueEnum(ValueEnum{144}).getTpdName(), u"OpKeyPWUsePrinterDefault");
}

TEST_F(TpdTpifDataBaseTest, IndexKeysAreTheFourDigitFeatureNumberAndTheName) {
  // The feature number is zero-padded to four digits and the name follows it directly: paper type
  // 7 with OpKeyPlain gives "0007OpKeyPlain".
  EXPECT_EQ(TpdTpifDataBase::makeIndexKey(FE_PAPER_TYPE, u"OpKeyPlain"), u"0007OpKeyPlain");
  EXPECT_EQ(TpdTpifDataBase::makeIndexKey(FE_OPI_PRESCAN, u"pre-scan"), u"0142pre-scan");
  // An empty name leaves only the padded number.
  EXPECT_EQ(TpdTpifDataBase::makeIndexKey(FE_PAPER_SIZE, u""), u"0001");
  // A negative number puts the sign in front of the four padded digits, giving "-0003x".
  EXPECT_EQ(TpdTpifDataBase::makeIndexKey(static_cast<FeatureEnum>(-3), u"x"), u"-0003x");
}

TEST_F(TpdTpifDataBaseTest, FindsOptionsByDriverNameTextAndNumber) {
  const ValueInfo& white = db_.getValueInfoFromTpifName(FE_PAPER_COLOR, u"white");
  EXPECT_EQ(white.getValueEnum(), ValueEnum{77});
  EXPECT_EQ(white.getTpdName(), u"OpKeyWhite");
  EXPECT_EQ(white.getFeature(), FE_PAPER_COLOR);
  EXPECT_FALSE(white.isUnspecified());
  // Reached by driver name, by text and by number, white is the same record each time.
  EXPECT_EQ(&db_.getValueInfoFromTpdName(FE_PAPER_COLOR, u"OpKeyWhite"), &white);
  EXPECT_EQ(&db_.getValueInfoFromValueEnum(ValueEnum{77}), &white);

  const ValueInfo& plain = db_.getValueInfoFromTpdName(FE_PAPER_TYPE, u"OpKeyPlain");
  EXPECT_EQ(plain.getValueEnum(), ValueEnum{99});
  // The text of an option in an attribute-group feature names its attribute as well as the value.
  EXPECT_EQ(plain.getTpifName(), u"media-type=stationery");
  EXPECT_EQ(&db_.getValueInfoFromTpifName(FE_PAPER_TYPE, u"media-type=stationery"), &plain);

  const ValueInfo& sticky = db_.getValueInfoFromValueEnum(ValueEnum{48});
  EXPECT_EQ(sticky.getTpdName(), u"CustomPaperSizePsDocSticky");
  // The custom paper size has no job ticket text, which explains why it exports nothing and is not
  // found by text.
  EXPECT_EQ(sticky.getTpifName(), u"");

  const ValueInfo& resolution = db_.getValueInfoFromTpifName(FE_RESOLUTION, u"1200,600,3");
  EXPECT_EQ(resolution.getTpdName(), u"dpi1200x600");

  // 513 is the highest number that has a record (514 throws below), and it belongs to feature 142,
  // which is the highest feature number.
  const ValueInfo& last = db_.getValueInfoFromValueEnum(ValueEnum{513});
  EXPECT_EQ(last.getTpdName(), u"OpKeyGather");
  EXPECT_EQ(last.getFeature(), FE_OPI_PRESCAN);
}

TEST_F(TpdTpifDataBaseTest, FeatureRecordsCarryTheirRow) {
  const FeatureInfo& type = db_.getFeatureInfo(FE_PAPER_TYPE);
  EXPECT_EQ(type.getFeature(), FE_PAPER_TYPE);
  // A group feature lists its attributes separated by semicolons.
  EXPECT_EQ(type.getTpifAttributeNames(), u"media-type;media-recycled;media-pre-printed");
  EXPECT_EQ(type.getValueType(), TpifValueType::AttributeGroup);
  EXPECT_EQ(type.getKind(), SettingKind::Selection);
  EXPECT_EQ(type.getDefaultValue(), u"OpKeySysDef");
  EXPECT_EQ(type.getDisplayNameId(), 0u);

  const FeatureInfo& inserts = db_.getFeatureInfo(FE_INSERT_QUANTITY);
  EXPECT_EQ(inserts.getKind(), SettingKind::FreeValue);
  EXPECT_EQ(inserts.getDefaultValue(), u"1");
  EXPECT_EQ(inserts.getDisplayNameId(), 3457u);

  const FeatureInfo& jobName = db_.getFeatureInfo(FE_JOB_NAME);
  EXPECT_EQ(jobName.getDefaultValue(), u"");
  EXPECT_EQ(jobName.getValueType(), TpifValueType::Text);

  const FeatureInfo& custom = db_.getFeatureInfo(FE_CUSTOM_TRC);
  EXPECT_EQ(custom.getValueType(), TpifValueType::None);
  EXPECT_EQ(custom.getTpifAttributeNames(), u"");

  // Feature defaults are text even for numbers, as here.
  EXPECT_EQ(db_.getFeatureInfo(FE_PAGES_TO_PRINT_TO).getDefaultValue(), u"9999999");
  EXPECT_EQ(db_.getFeatureInfo(FE_CREATE_BG_FORM_NAME).getTpifAttributeNames(), u"form-save-name");
}

TEST_F(TpdTpifDataBaseTest, NamesAndTextsMatchExactlyAndPerFeature) {
  // Keys are case-sensitive.
  EXPECT_FALSE(db_.hasValueInfoFromTpifName(FE_PAPER_COLOR, u"White"));
  EXPECT_FALSE(db_.hasValueInfoFromTpdName(FE_PAPER_COLOR, u"opkeywhite"));
  EXPECT_FALSE(db_.hasValueInfoFromTpdName(FE_PAPER_COLOR, u"OpKeyWhite "));
  // Options without a job ticket text are not in the text index.
  EXPECT_FALSE(db_.hasValueInfoFromTpifName(FE_PAPER_COLOR, u""));
  EXPECT_FALSE(db_.hasValueInfoFromTpdName(FE_PAPER_COLOR, u""));
  // The same driver name belongs to many features; each lookup finds its own feature's option.
  EXPECT_EQ(db_.getValueInfoFromTpdName(FE_HC_COLOR, u"OpKeyPrinterDefault").getValueEnum(), ValueEnum{345});
  EXPECT_EQ(db_.getValueInfoFromTpdName(FE_OPI_PRESCAN, u"OpKeyPrinterDefault").getValueEnum(), ValueEnum{510});
  EXPECT_EQ(db_.getValueInfoFromTpdName(FE_PAPER_COLOR, u"OpKeyCustom").getValueEnum(), ValueEnum{89});
  EXPECT_EQ(db_.getValueInfoFromTpdName(FE_TRC, u"OpKeyCustom").getValueEnum(), ValueEnum{392});
  // The same text too: "blue" of the paper color is not the highlight color's "blue".
  EXPECT_EQ(db_.getValueInfoFromTpifName(FE_PAPER_COLOR, u"blue").getValueEnum(), ValueEnum{78});
  EXPECT_EQ(db_.getValueInfoFromTpifName(FE_HC_COLOR, u"blue").getValueEnum(), ValueEnum{348});
  // A name of another feature is not found under this one.
  EXPECT_FALSE(db_.hasValueInfoFromTpdName(FE_PAPER_COLOR, u"OpKeyPlain"));
  EXPECT_FALSE(db_.hasValueInfoFromTpifName(FE_PAPER_COLOR, u"media-type=stationery"));
  // Features without options and numbers that are no features find nothing.
  EXPECT_FALSE(db_.hasValueInfoFromTpdName(FE_JOB_NAME, u"My job"));
  // Besides 0 and negatives, 143 lies just past the last feature, and 9999 and 10007 go up to and
  // beyond four digits. The has and find lookups report a miss where get would throw.
  for (const int feature : {0, -1, 143, 9999, 10007}) {
    SCOPED_TRACE(feature);
    EXPECT_FALSE(db_.hasValueInfoFromTpdName(static_cast<FeatureEnum>(feature), u"OpKeyPlain"));
    EXPECT_FALSE(db_.hasValueInfoFromTpifName(static_cast<FeatureEnum>(feature), u"white"));
    EXPECT_EQ(db_.findUnspecifiedValueInfo(static_cast<FeatureEnum>(feature)), nullptr);
    EXPECT_EQ(db_.findFeatureInfo(static_cast<FeatureEnum>(feature)), nullptr);
  }
}

TEST_F(TpdTpifDataBaseTest, UnspecifiedOptionIsTheFeaturesOwn) {
  // The unspecified option does not always have a printer-default name; for subsets it is
  // OpKeyEnableSubsetFalse.
  EXPECT_EQ(db_.getUnspecifiedValueInfo(FE_PAPER_SIZE).getTpdName(), u"OpKeySizeAuto");
  EXPECT_EQ(db_.getUnspecifiedValueInfo(FE_PAPER_COLOR).getValueEnum(), ValueEnum{76});
  EXPECT_EQ(db_.getUnspecifiedValueInfo(FE_COPIES_OPTIONS).getTpdName(), u"OpKeyPrinterDefault");
  EXPECT_EQ(db_.getUnspecifiedValueInfo(FE_COPIES_OPTIONS).getValueEnum(), ValueEnum{270});
  EXPECT_EQ(db_.getUnspecifiedValueInfo(FE_ENABLE_SUBSETS).getTpdName(), u"OpKeyEnableSubsetFalse");
  EXPECT_EQ(db_.getUnspecifiedValueInfo(FE_OPI_PRESCAN).getValueEnum(), ValueEnum{510});
  EXPECT_TRUE(db_.getUnspecifiedValueInfo(FE_TRC).isUnspecified());
}

TEST_F(TpdTpifDataBaseTest, LookupFailuresThrowWithTheirMessages) {
  expectThrows<UnknownTpdTpifFeatureRequestException>(
      [&] { (void)db_.getFeatureInfo(static_cast<FeatureEnum>(0)); }, "037:000",
      "TpdTpifDataBase::getFeatureInfo( FeatureEnum ) could not find requested FeatureEnum 0 (<unknown>)");
  expectThrows<UnknownTpdTpifFeatureRequestException>(
      [&] { (void)db_.getFeatureInfo(static_cast<FeatureEnum>(143)); }, "037:000",
      "TpdTpifDataBase::getFeatureInfo( FeatureEnum ) could not find requested FeatureEnum 143 (<unknown>)");
  expectThrows<UnknownValueRequestException>(
      [&] { (void)db_.getValueInfoFromTpdName(FE_PAPER_COLOR, u"OpKeyMauve"); }, "038:000",
      "TpdTpifDataBase::getValueInfoFromTpdName() could not find information for requested feature 6 "
      "(FE_PAPER_COLOR) and TPD name 'OpKeyMauve' ('0006OpKeyMauve')!");
  expectThrows<UnknownValueRequestException>(
      [&] { (void)db_.getValueInfoFromTpifName(FE_PAPER_COLOR, u"White"); }, "038:000",
      "TpdTpifDataBase::getValueInfoFromTpifName() could not find information for requested feature 6 "
      "(FE_PAPER_COLOR) and TPIF name 'White' ('0006White')!");
  expectThrows<UnknownValueRequestException>(
      [&] { (void)db_.getValueInfoFromTpifName(FE_PAPER_COLOR, u""); }, "038:000",
      "TpdTpifDataBase::getValueInfoFromTpifName() could not find information for requested feature 6 "
      "(FE_PAPER_COLOR) and TPIF name '' ('0006')!");
  // A driver name of a feature that has no options fails with that feature's index key ('00527').
  // The message uses the name table, which gives feature 52 the name FE_PAGES_TO_PRINT_OPTIONS.
  expectThrows<UnknownValueRequestException>(
      [&] { (void)db_.getValueInfoFromTpdName(FE_PAGES_TO_PRINT_FROM, u"7"); }, "038:000",
      "TpdTpifDataBase::getValueInfoFromTpdName() could not find information for requested feature 52 "
      "(FE_PAGES_TO_PRINT_OPTIONS) and TPD name '7' ('00527')!");
  expectThrows<UnknownValueRequestException>(
      [&] { (void)db_.getValueInfoFromValueEnum(ValueEnum{514}); }, "038:000",
      "TpdTpifDataBase::getValueInfoFromValueEnum() could not find information for requested value enum '514'!");
  // The largest uint32 is printed unsigned in the message.
  expectThrows<UnknownValueRequestException>(
      [&] { (void)db_.getValueInfoFromValueEnum(ValueEnum{4294967295u}); }, "038:000",
      "TpdTpifDataBase::getValueInfoFromValueEnum() could not find information for requested value enum "
      "'4294967295'!");
  // A feature that has options but no unspecified one throws, just like a feature that has no
  // options at all (FE_JOB_NAME).
  expectThrows<UnknownValueRequestException>(
      [&] { (void)db_.getUnspecifiedValueInfo(FE_COVER_PRINTING_OPTION); }, "038:000",
      "TpdTpifDataBase::getUnspecifiedValueInfo() could not find an 'unspecified' value for the 27 feature "
      "(FE_COVER_PRINTING_OPTION)!");
  expectThrows<UnknownValueRequestException>(
      [&] { (void)db_.getUnspecifiedValueInfo(FE_JOB_NAME); }, "038:000",
      "TpdTpifDataBase::getUnspecifiedValueInfo() could not find an 'unspecified' value for the 37 feature "
      "(FE_JOB_NAME)!");
}

TEST_F(TpdTpifDataBaseTest, MessagesCarryNonAsciiNamesIntact) {
  // The name goes into the message without change, and the expected text is converted from UTF-16
  // so that both sides are UTF-8.
  expectThrows<UnknownValueRequestException>(
      [&] { (void)db_.getValueInfoFromTpdName(FE_JOB_NAME, u"Bericht \u00fcber Gr\u00f6\u00dfe"); }, "038:000",
      utf8(u"TpdTpifDataBase::getValueInfoFromTpdName() could not find information for requested feature 37 "
           u"(FE_JOB_NAME) and TPD name 'Bericht \u00fcber Gr\u00f6\u00dfe' ('0037Bericht \u00fcber "
           u"Gr\u00f6\u00dfe')!"));
}

TEST(TpdTpifDataBaseNames, FeatureEnumNames) {
  const struct {
    int feature;
    std::string_view name;
  } cases[] = {
      {0, "<unknown>"},
      {-1, "<unknown>"},
      {143, "<unknown>"},
      {1, "FE_PAPER_SIZE"},
      {9, "FE_PAPER_WEIGHT"},
      {51, "FE_PAGES_TO_PRINT_OPTIONS"},
      {52, "FE_PAGES_TO_PRINT_OPTIONS"},
      {53, "FE_PAGES_TO_PRINT_OPTIONS"},
      {54, "FE_COPIES_OPTIONS"},
      {77, "FE_CREATE_BG_FORM_NAME"},
      {102, "FE_COLOR_CAST_MAGENTA_GREEN_UNSPECIFIED"},
      {142, "FE_OPI_PRESCAN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.feature);
    EXPECT_EQ(TpdTpifDataBase::getFeatureEnumName(static_cast<FeatureEnum>(c.feature)), c.name);
  }
}

TEST_F(TpdTpifDataBaseTest, CopiesAreIndependentAndKeepWorking) {
  qmtest::FakeHostDriver gsmHost = test::hostWithGsmWeight();
  TpdTpifDataBase copy(gsmHost);
  ASSERT_TRUE(copy.hostHasGsmWeight());
  // Assignment takes db_'s state in full, including the host answer that was read when db_ was
  // built, so the weight options are back.
  copy = db_;
  EXPECT_FALSE(copy.hostHasGsmWeight());
  EXPECT_EQ(copy.getValueInfoFromTpifName(FE_PAPER_WEIGHT, u"100").getTpdName(), u"OpKeyCoverMedium");
  EXPECT_EQ(copy.getUnspecifiedValueInfo(FE_PAPER_WEIGHT).getValueEnum(), ValueEnum{140});
  // Different addresses show that the copy owns its records rather than sharing them with db_.
  EXPECT_NE(&copy.getValueInfoFromValueEnum(ValueEnum{5}), &db_.getValueInfoFromValueEnum(ValueEnum{5}));
}

} // namespace
} // namespace tarvo::tpd
