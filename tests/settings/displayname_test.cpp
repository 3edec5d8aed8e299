// Display names of features and options: the resource library's string when the record has a
// number, otherwise the host's name, otherwise the key or option keyword itself.
#include "common/jobticket/utility/resourcelibrary.h"
#include "platform/resourcepack.h"
#include "settings/settingstest.h"

#include <gtest/gtest.h>

namespace tarvo::tpd {
namespace {

class DisplayNameTest : public ::testing::Test {
protected:
  // The default resource library is static state, so each test resets both its module and its path
  // to keep a library from reaching the next test.
  void TearDown() override { useNoLibrary(); }

  static void useLibrary(platform::ResourcePack::Strings strings) {
    // The strings map resource numbers to texts, and the pack carries no items.
    ResourceLibrary::setDefaultResourceLibraryModule(
        std::make_shared<platform::ResourcePack>(std::move(strings), platform::ResourcePack::Items{}));
  }
  static void useNoLibrary() {
    ResourceLibrary::setDefaultResourceLibraryModule(nullptr);
    // The path is cleared as well, because BuiltLibraryNamesTheNumberedFeatures sets one.
    ResourceLibrary::setDefaultResourceLibraryPathAndFileName(u"");
  }

  qmtest::FakeHostDriver host_;
  // db_ keeps a reference to host_, so it must be declared after it.
  TpdTpifDataBase db_{host_};
};

TEST_F(DisplayNameTest, FeatureWithANumberTakesTheResourceString) {
  useLibrary({{3457, u"Inserts"}});
  host_.addFeature(u"PKeyInsertQuantity", u"1").name = u"Host inserts";
  // Clearing the call record lets the check below prove that a resource string is used without
  // asking the host anything.
  host_.clearCalls();
  EXPECT_EQ(db_.getFeatureInfo(FE_INSERT_QUANTITY).getDisplayName(host_, u"PKeyInsertQuantity"), u"Inserts");
  EXPECT_TRUE(host_.calls().empty());
}

TEST_F(DisplayNameTest, FeatureWithoutANumberTakesTheHostsName) {
  useLibrary({{3457, u"Inserts"}});
  host_.addFeature(u"PKeyMediaColor", u"OpKeyWhite").name = u"Paper color";
  // This feature has no resource number, so the host's name is used even though a library is
  // loaded.
  EXPECT_EQ(db_.getFeatureInfo(FE_PAPER_COLOR).getDisplayName(host_, u"PKeyMediaColor"), u"Paper color");
}

TEST_F(DisplayNameTest, FeatureFallsBackToTheHostAndThenToTheKey) {
  host_.addFeature(u"PKeyInsertQuantity", u"1").name = u"Host inserts";
  host_.addFeature(u"PKeyMediaColor", u"OpKeyWhite").name = u"";
  const FeatureInfo& inserts = db_.getFeatureInfo(FE_INSERT_QUANTITY);
  // No resource library at all.
  EXPECT_EQ(inserts.getDisplayName(host_, u"PKeyInsertQuantity"), u"Host inserts");
  // A library without the string.
  useLibrary({{1, u"other"}});
  EXPECT_EQ(inserts.getDisplayName(host_, u"PKeyInsertQuantity"), u"Host inserts");
  // The host has no name, or an empty one.
  EXPECT_EQ(inserts.getDisplayName(host_, u"PKeyUnknownToTheHost"), u"PKeyUnknownToTheHost");
  EXPECT_EQ(db_.getFeatureInfo(FE_PAPER_COLOR).getDisplayName(host_, u"PKeyMediaColor"), u"PKeyMediaColor");
}

TEST_F(DisplayNameTest, OptionWithANumberTakesTheResourceString) {
  // 3326 serves two media type options, 106 and 107.
  useLibrary({{3495, u"Normal"}, {3326, u"Pre-cut tabs"}});
  host_.addFeature(u"PKeyLightenDarken", u"OpKeyIQNormal").optionNames[u"OpKeyIQNormal"] = u"Host normal";
  EXPECT_EQ(
      db_.getValueInfoFromTpdName(FE_PRINT_DARKNESS, u"OpKeyIQNormal").getDisplayName(host_, u"PKeyLightenDarken"),
      u"Normal");
  // Two options share one string.
  EXPECT_EQ(db_.getValueInfoFromValueEnum(ValueEnum{106}).getDisplayName(host_, u"PKeyMediaType"), u"Pre-cut tabs");
  EXPECT_EQ(db_.getValueInfoFromValueEnum(ValueEnum{107}).getDisplayName(host_, u"PKeyMediaType"), u"Pre-cut tabs");
}

TEST_F(DisplayNameTest, OptionWithoutANumberTakesTheHostsNameOfTheOptionUnderTheKey) {
  qmtest::FakeHostDriver::Feature& color = host_.addFeature(u"PKeyMediaColor", u"OpKeyBlue");
  // The host's option names are looked up under the key that is passed in, not under some other
  // feature.
  color.optionNames[u"OpKeyWhite"] = u"White";
  color.optionNames[u"OpKeyBlue"] = u"Blue";
  const ValueInfo& white = db_.getValueInfoFromTpdName(FE_PAPER_COLOR, u"OpKeyWhite");
  EXPECT_EQ(white.getDisplayName(host_, u"PKeyMediaColor"), u"White");
  // Under another key, or without a name at the host, the option keyword.
  EXPECT_EQ(white.getDisplayName(host_, u"PKeyOtherColor"), u"OpKeyWhite");
  color.optionNames[u"OpKeyWhite"] = u"";
  EXPECT_EQ(white.getDisplayName(host_, u"PKeyMediaColor"), u"OpKeyWhite");
  // A numbered option whose string is missing falls back the same way.
  host_.addFeature(u"PKeyLightenDarken", u"OpKeyIQDark3").optionNames[u"OpKeyIQDark3"] = u"Host darkest";
  // ValueEnum 184 has a resource number that this library lacks, so the name falls back to the
  // host's option name.
  EXPECT_EQ(db_.getValueInfoFromValueEnum(ValueEnum{184}).getDisplayName(host_, u"PKeyLightenDarken"), u"Host darkest");
}

TEST_F(DisplayNameTest, ResourceStringsAreCutTo255Units) {
  // 254 units and a surrogate pair would need 256: the pair is dropped whole.
  const TString pair = u"\U0001F5A8";
  // 300 units are cut to 255, 254 units plus a surrogate pair are cut to the 254 units, and
  // exactly 255 units are kept whole.
  useLibrary({{3457, TString(300, u'n')}, {3629, TString(254, u'p') + pair}, {3631, TString(255, u'c')}});
  EXPECT_EQ(db_.getFeatureInfo(FE_INSERT_QUANTITY).getDisplayName(host_, u"PKeyInsertQuantity"), TString(255, u'n'));
  EXPECT_EQ(db_.getFeatureInfo(FE_PAGES_TO_PRINT_OPTIONS).getDisplayName(host_, u"PKeyPagesToPrint"),
            TString(254, u'p'));
  EXPECT_EQ(db_.getFeatureInfo(FE_COPIES_OPTIONS).getDisplayName(host_, u"PKeyCopies"), TString(255, u'c'));
}

TEST_F(DisplayNameTest, BuiltLibraryNamesTheNumberedFeatures) {
  // The library built with the project is loaded from its file, in place of an in-memory pack.
  ResourceLibrary::setDefaultResourceLibraryPathAndFileName(fromUtf8(QM_RESOURCE_LIBRARY_FILE));
  EXPECT_EQ(db_.getFeatureInfo(FE_INSERT_QUANTITY).getDisplayName(host_, u"PKeyInsertQuantity"), u"Number of inserts");
  EXPECT_EQ(db_.getFeatureInfo(FE_PAGES_TO_PRINT_FROM).getDisplayName(host_, u"PKeyPagesToPrintFrom"),
            u"Print from page");
  EXPECT_EQ(
      db_.getValueInfoFromTpdName(FE_PRINT_DARKNESS, u"OpKeyIQLight3").getDisplayName(host_, u"PKeyLightenDarken"),
      u"Lightest");
}

} // namespace
} // namespace tarvo::tpd
