// The optional and color setting objects and the aggregate of a job's settings, carried into
// an in-memory job ticket and back.
#include "common/settings/tpifjobticketsettings.h"
#include "settings/settingsroundtrip.h"
#include "settings/settingstest.h"

#include <gtest/gtest.h>

namespace tarvo::tpd {
namespace {

using test::KeyValues;
using test::roundTrip;

// db_ is built from host_, and members are initialised in declaration order, so host_ must stay
// declared above db_.
class OptionalSettingsTest : public ::testing::Test {
protected:
  qmtest::FakeHostDriver host_;
  TpdTpifDataBase db_{host_};
};

// The macro checks three things: the exported ticket text, that every key/value read back into the
// host equals what was put there, and that the re-imported object isEqual to the original. The
// do/while(false) wrapper lets it stand as one statement after an if, and the result expression is
// evaluated only once. The expected strings list the ticket keys in alphabetical order.
#define EXPECT_ROUND_TRIP(result, expectedTicket)                                                                      \
  do {                                                                                                                 \
    const test::RoundTrip r = (result);                                                                                \
    EXPECT_EQ(r.ticket, expectedTicket);                                                                               \
    EXPECT_EQ(r.imported, r.original);                                                                                 \
    EXPECT_TRUE(r.equal);                                                                                              \
  } while (false)

// The options value is the fifth pair, index 4, which the printer-default case reads back below.
KeyValues shift(std::u16string options) {
  return {{u"PKeyImageShiftSide1Xv2", u"12"},
          {u"PKeyImageShiftSide1Yv2", u"-3"},
          {u"PKeyImageShiftSide2Xv2", u"7"},
          {u"PKeyImageShiftSide2Yv2", u"0"},
          {u"PKeyImageShiftOptionsDocBody", std::move(options)}};
}

TEST_F(OptionalSettingsTest, ImageShiftGoesOutOnlyWithItsOptions) {
  // With independent options, all four offsets go out, including the zero for side 2 Y.
  EXPECT_ROUND_TRIP(roundTrip<ImageShiftSettings>(db_, shift(u"OpKeyISIndependent")),
                    "x-side1-image-shift=12; x-side2-image-shift=7; y-side1-image-shift=-3; y-side2-image-shift=0");
  // Leaving the shift to the printer writes no keys, yet the import still restores the options
  // choice itself.
  const test::RoundTrip byPrinter = roundTrip<ImageShiftSettings>(db_, shift(u"OpKeyISPrinterDefault"));
  EXPECT_EQ(byPrinter.ticket, "");
  EXPECT_EQ(byPrinter.imported[4].second, u"OpKeyISPrinterDefault");

  // Printed on one side, the job has no side 2 to shift.
  test::setHost(host_, shift(u"OpKeyISMirrorX"));
  const ImageShiftSettings shifts(host_, db_);
  // The duplex setting is passed as the export's second argument. With one side printed, the side
  // 2 keys are dropped while the side 1 values stay.
  const TpdSetting oneSided(u"PKeyDuplex", FE_PLEX, u"OpKeyDup1Sided");
  qmtest::MemoryJobTicketSettings ticket;
  shifts.exportToTpif(ticket, &oneSided);
  EXPECT_EQ(ticket.describe(), "x-side1-image-shift=12; y-side1-image-shift=-3");
}

TEST_F(OptionalSettingsTest, PrintDarkness) {
  // Dark2 becomes -2. With the printer-default flag on, even the Normal level writes nothing.
  EXPECT_ROUND_TRIP(roundTrip<PrintDarknessSettings>(db_, {{u"PKeyLightenDarken", u"OpKeyIQDark2"},
                                                           {u"PKeyLDPrinterDefault", u"OpKeyLDPrinterDefaultFalse"}}),
                    "adjust-bw-darkness-value=-2");
  EXPECT_ROUND_TRIP(roundTrip<PrintDarknessSettings>(db_, {{u"PKeyLightenDarken", u"OpKeyIQNormal"},
                                                           {u"PKeyLDPrinterDefault", u"OpKeyLDPrinterDefaultTrue"}}),
                    "");

  // Copying takes the darkness only from an object that does not leave it to the printer.
  PrintDarknessSettings target(host_, db_);
  target.getTpdSettingRef(FE_PRINT_DARKNESS).setCurrentValue(TString(u"OpKeyIQLight1"));
  PrintDarknessSettings source(host_, db_);
  source.getTpdSettingRef(FE_PRINT_DARKNESS).setCurrentValue(TString(u"OpKeyIQDark3"));
  source.getTpdSettingRef(FE_PRINT_DARKNESS_UJS).setCurrentValue(TString(u"OpKeyLDPrinterDefaultTrue"));
  // The source leaves darkness to the printer, so the target keeps its own Light1.
  target.copySpecifiedFrom(source);
  EXPECT_EQ(target.getTpdSettingRef(FE_PRINT_DARKNESS).getCurrentValue(), u"OpKeyIQLight1");
  source.getTpdSettingRef(FE_PRINT_DARKNESS_UJS).setCurrentValue(TString(u"OpKeyLDPrinterDefaultFalse"));
  // Once the source's flag is false, both the level and the flag are copied across.
  target.copySpecifiedFrom(source);
  EXPECT_EQ(target.getTpdSettingRef(FE_PRINT_DARKNESS).getCurrentValue(), u"OpKeyIQDark3");
  EXPECT_EQ(target.getTpdSettingRef(FE_PRINT_DARKNESS_UJS).getCurrentValue(), u"OpKeyLDPrinterDefaultFalse");
}

// The three values are the offset choice, whether subsets are on, and the page count per subset,
// in that order.
KeyValues offset(std::u16string choice, std::u16string subsets, std::u16string pages) {
  return {{u"PKeyJobOffset", std::move(choice)},
          {u"PKeyEnableSubset", std::move(subsets)},
          {u"PKeyPagesPerSubset", std::move(pages)}};
}

// Each offset choice maps to job-offset values. The combined choice gives two values,
// pages-per-subset is written only when subsets are enabled, and the printer-default choice writes
// nothing.
TEST_F(OptionalSettingsTest, OffsetAndSubsets) {
  EXPECT_ROUND_TRIP(
      roundTrip<OffsetSubsetSettings>(db_, offset(u"OpKeyJobOffsetFalse", u"OpKeyEnableSubsetFalse", u"0")),
      "job-offset=\"none\"");
  EXPECT_ROUND_TRIP(
      roundTrip<OffsetSubsetSettings>(db_, offset(u"OpKeyJobOffsetEachSet", u"OpKeyEnableSubsetFalse", u"0")),
      "job-offset=\"offset-set\"");
  EXPECT_ROUND_TRIP(
      roundTrip<OffsetSubsetSettings>(db_, offset(u"OpKeyJobOffsetEachSubset", u"OpKeyEnableSubsetTrue", u"25")),
      "job-offset=\"offset-subset\"; pages-per-subset=25");
  EXPECT_ROUND_TRIP(
      roundTrip<OffsetSubsetSettings>(db_, offset(u"OpKeyJobOffsetEachSetEachSubset", u"OpKeyEnableSubsetTrue", u"4")),
      "job-offset=\"offset-set\",\"offset-subset\"; pages-per-subset=4");
  EXPECT_ROUND_TRIP(
      roundTrip<OffsetSubsetSettings>(db_, offset(u"OpKeyJobOffsetPrnDef", u"OpKeyEnableSubsetFalse", u"0")), "");
}

// Index 0 is the use-form switch. It is not read back from the ticket, so the comparison starts at
// index 1.
TEST_F(OptionalSettingsTest, BackgroundFormNeedsAName) {
  const KeyValues form{{u"PKeyUseBGForm", u"OpKeyTrue"},
                       {u"PKeyBGFormUseName", u"Letterhead"},
                       {u"PKeyBGFormCyclePage", u"2"},
                       {u"PKeyBGFormShiftX", u"15"},
                       {u"PKeyBGFormShiftY", u"-5"}};
  const test::RoundTrip named = roundTrip<BackgroundFormSettings>(db_, form);
  EXPECT_EQ(named.ticket,
            "form-cycle-start=2; form-name=\"Letterhead\"; forms-x-image-shift=15; forms-y-image-shift=-5");
  // The use of a form stays the host's; everything else comes back.
  EXPECT_EQ(KeyValues(named.imported.begin() + 1, named.imported.end()),
            KeyValues(named.original.begin() + 1, named.original.end()));

  // With the form switched on but its name emptied, none of the form keys are written.
  KeyValues unnamed = form;
  unnamed[1].second = u"";
  EXPECT_EQ(roundTrip<BackgroundFormSettings>(db_, unnamed).ticket, "");
}

// Index 4 is the custom colour type, indices 5 to 7 the RGB numbers and 8 to 10 the HSV numbers.
KeyValues highlight(std::u16string mapping, std::u16string type) {
  return {{u"PKeyHCColor", u"OpKeyPrinterDefault"},
          {u"PKeyHCMappingColor", std::move(mapping)},
          {u"PKeyHCMappingAlgorithm", u"OpKeyPrinterDefault"},
          {u"PKeyHCMismatchAction", u"OpKeyPrinterDefault"},
          {u"PKeyHCCustomColorType", std::move(type)},
          {u"PKeyRGBRedValue", u"10"},
          {u"PKeyRGBGreenValue", u"20"},
          {u"PKeyRGBBlueValue", u"30"},
          {u"PKeyHSVHValue", u"40"},
          {u"PKeyHSVSValue", u"50"},
          {u"PKeyHSVVValue", u"60"}};
}

TEST_F(OptionalSettingsTest, HighlightColorCustomMapping) {
  // An sRGB custom mapping exports only the three RGB numbers and maps to highlight-map-color
  // "other". The first eight pairs come back as they were.
  const test::RoundTrip rgb = roundTrip<HighlightColorSettings>(db_, highlight(u"OpKeyCustom", u"OpKeysRGB"));
  EXPECT_EQ(rgb.ticket, "color-srgb-blue=30; color-srgb-green=20; color-srgb-red=10; highlight-map-color=\"other\"");
  // The unused HSV numbers go back to their defaults.
  EXPECT_EQ(KeyValues(rgb.imported.begin(), rgb.imported.begin() + 8),
            KeyValues(rgb.original.begin(), rgb.original.begin() + 8));
  // With HSV, the RGB numbers are reset instead, so only indices 8 onward are compared, along with
  // the type at index 4.
  const test::RoundTrip hsv = roundTrip<HighlightColorSettings>(db_, highlight(u"OpKeyCustom", u"OpKeyHSV"));
  EXPECT_EQ(hsv.ticket, "color-hsv-hue=40; color-hsv-saturation=50; color-hsv-value=60; highlight-map-color=\"other\"");
  EXPECT_EQ(KeyValues(hsv.imported.begin() + 8, hsv.imported.end()),
            KeyValues(hsv.original.begin() + 8, hsv.original.end()));
  EXPECT_EQ(hsv.imported[4].second, u"OpKeyHSV");
}

// Only values whose printer-default flag is false, or whose choice is not a printer default,
// should reach the ticket. Contrast, colour cast and trap width are left to the printer here,
// while lightness, saturation, trap height, trapping, the custom RGB image profile name and the
// image rendering intent are set.
KeyValues colorHost() {
  return {{u"PKeyBlackOverprint", u"OpKeyPrinterDefault"},
          {u"PKeyColorSelect", u"OpKeyPrnDef"},
          {u"PKeyLightness", u"15"},
          {u"PKeyLightnessPrinterDefault", u"OpKeyPrinterDefaultFalse"},
          {u"PKeyContrast", u"0"},
          {u"PKeyContrastPrinterDefault", u"OpKeyPrinterDefaultTrue"},
          {u"PKeySaturation", u"-20"},
          {u"PKeySaturationPrinterDefault", u"OpKeyPrinterDefaultFalse"},
          {u"PKeyCyanRed", u"0"},
          {u"PKeyMagentaGreen", u"0"},
          {u"PKeyYellowBlue", u"0"},
          {u"PKeyColorCastPrinterDefault", u"OpKeyPrinterDefaultTrue"},
          {u"PKeyRGBColorSpaceImagesProfile", u"OpKeyCustom"},
          {u"PKeyRGBColorSpaceImagesProfileCustom", u"Studio RGB"},
          {u"PKeyRGBColorSpaceTextGraphicsProfile", u"OpKeyPrinterDefault"},
          {u"PKeyRGBColorSpaceTextGraphicsProfileCustom", u""},
          {u"PKeyCMYKColorSpaceImagesProfile", u"OpKeyPrinterDefault"},
          {u"PKeyCMYKColorSpaceImagesProfileCustom", u""},
          {u"PKeyCMYKColorSpaceTextGraphicsProfile", u"OpKeyPrinterDefault"},
          {u"PKeyCMYKColorSpaceTextGraphicsProfileCustom", u""},
          {u"PKeyGrayColorSpaceImagesProfile", u"OpKeyPrinterDefault"},
          {u"PKeyGrayColorSpaceImagesProfileCustom", u""},
          {u"PKeyGrayColorSpaceTextGraphicsProfile", u"OpKeyPrinterDefault"},
          {u"PKeyGrayColorSpaceTextGraphicsProfileCustom", u""},
          {u"PKeyDestinationProfile", u"OpKeyPrinterDefault"},
          {u"PKeyDestinationProfileCustom", u""},
          {u"PKeyTrapping", u"OpKeyTrappingOn"},
          {u"PKeyTrapHeight", u"3"},
          {u"PKeyTrapHeightPrinterDefault", u"OpKeyPrinterDefaultFalse"},
          {u"PKeyTrapWidth", u"1"},
          {u"PKeyTrapWidthPrinterDefault", u"OpKeyPrinterDefaultTrue"},
          {u"PKeySameRenderingForAll", u"OpKeySameRenderingForAllFalse"},
          {u"PKeyImageObjectRendering", u"OpKeyPerceptual"},
          {u"PKeyTextObjectRendering", u"OpKeyPrinterDefault"},
          {u"PKeyGraphicObjectRendering", u"OpKeyPrinterDefault"}};
}

// Only equality of the objects is checked, not the imported host values, since the printer-default
// flags and unused custom profiles need not come back pair for pair.
TEST_F(OptionalSettingsTest, ColorSettingsRoundTrip) {
  const test::RoundTrip color = roundTrip<ColorSettings>(db_, colorHost());
  // Trap height 3 goes out as trap-width-fast, and the custom profile is written by its name
  // "Studio RGB".
  EXPECT_EQ(color.ticket, "adjust-lightness=15; adjust-saturation=-20; rendering-intent-images=\"perceptual\"; "
                          "trap-width-fast=3; trapping=\"all\"; undefined-source-rgb-images=\"Studio RGB\"");
  EXPECT_TRUE(color.equal);
}

TEST_F(OptionalSettingsTest, ColorSettingsTellTheirObservers) {
  // Counter records how many updates arrived and the id passed with the last one.
  struct Counter : Observer {
    int updates = 0;
    std::uint32_t subject = 0;
    void update(std::uint32_t id) override {
      ++updates;
      subject = id;
    }
  } counter;
  ColorSettings color(host_, db_);
  color.attach(&counter);
  // onChanged notifies each attached observer once and passes the object's own id.
  color.onChanged();
  EXPECT_EQ(counter.updates, 1);
  EXPECT_EQ(counter.subject, color.id());
  const std::unique_ptr<TpdSettingsCol> clone = color.clone();
  // A clone gets a fresh id, yet isEqual still holds, so equality compares settings and not
  // identity.
  EXPECT_NE(static_cast<ColorSettings&>(*clone).id(), color.id());
  EXPECT_TRUE(clone->isEqual(color));
}

TEST_F(OptionalSettingsTest, PreferencesNeverEnterAJobTicket) {
  test::setHost(host_, {{u"PKeyUseDocumentNameAsJobName", u"OpKeyPreferenceCheckFalse"}});
  PreferenceSettings preferences(host_, db_);
  qmtest::MemoryJobTicketSettings ticket;
  // Preferences write nothing on export.
  preferences.exportToTpif(ticket);
  EXPECT_EQ(ticket.describe(), "");
  // A job name in the ticket must not disturb the preference on import.
  ticket.setStringValue(u"job-name", u"Report");
  preferences.importFromTpif(ticket);
  EXPECT_EQ(preferences.getTpdSettingRef(FE_USE_DOC_NAME_AS_JOB_NAME_PREF).getCurrentValue(),
            u"OpKeyPreferenceCheckFalse");
}

TEST_F(OptionalSettingsTest, JobNotesTextsTravelUnchanged) {
  // Texts go out quoted as given. The empty recipient and start message write no key at all.
  EXPECT_ROUND_TRIP(roundTrip<JobNotesSettings>(db_, {{u"PKeyJobName", u"Minutes"},
                                                      {u"PKeySenderName", u"Ana"},
                                                      {u"PKeyRecipientName", u""},
                                                      {u"PKeyBannerMessage", u"Hello"},
                                                      {u"PKeyJobStartMessage", u""},
                                                      {u"PKeyAdditionalAccountInfo", u"Dept 7"}}),
                    "job-accounting-data=\"Dept 7\"; job-name=\"Minutes\"; job-sheet-message=\"Hello\"; "
                    "requesting-user-name=\"Ana\"");
}

} // namespace
} // namespace tarvo::tpd
