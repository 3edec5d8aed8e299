// One driver feature's setting: its values from the host, its defaults and unspecified state,
// and the per-setting rules that carry it into a job ticket settings object and back.
#include "common/jobticket/utility/exceptions.h"
#include "common/settings/tpdsetting.h"
#include "settings/settingstest.h"
#include "support/memoryjobticketsettings.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvo::tpd {
namespace {

using test::utf8;

// Tests TpdSetting, which holds one feature's key, FeatureEnum, initial value and current value.
// The values either come from the host or are given directly. The tests cover reading and writing
// the host, reverting, parsing numbers, defaults and the unspecified state from the database, the
// copy rules, option lookup, display and summary text, and export to and import from a
// MemoryJobTicketSettings, whose describe() string is compared exactly. Every test shares one fake
// host, a database built over it and a ticket.
class TpdSettingTest : public ::testing::Test {
protected:
  qmtest::FakeHostDriver host_;
  TpdTpifDataBase db_{host_};
  qmtest::MemoryJobTicketSettings ticket_;
};

TEST_F(TpdSettingTest, TakesBothValuesFromTheHostWhenItHasTheKey) {
  // The feature gets a current value and a list of its options.
  host_.addFeature(u"PKeyMediaColor", u"OpKeyBlue", {u"OpKeyPrintDef", u"OpKeyBlue"});
  const TpdSetting present(host_, u"PKeyMediaColor", FE_PAPER_COLOR);
  EXPECT_EQ(present.getInitialValue(), u"OpKeyBlue");
  EXPECT_EQ(present.getCurrentValue(), u"OpKeyBlue");

  // A key the host does not have gives empty strings for both values instead of throwing.
  const TpdSetting absent(host_, u"PKeyMissing", FE_PAPER_COLOR);
  EXPECT_EQ(absent.getInitialValue(), u"");
  EXPECT_EQ(absent.getCurrentValue(), u"");
}

TEST_F(TpdSettingTest, AGivenValueDoesNotAskTheHost) {
  // Building db_ already asked the host for a key, so the call log is cleared first. The
  // constructor that takes a value must add no calls.
  host_.clearCalls();
  const TpdSetting setting(u"PKeyDuplex", FE_PLEX, u"OpKeyDupPntrDefault");
  EXPECT_TRUE(host_.calls().empty());
  EXPECT_EQ(setting.getInitialValue(), u"OpKeyDupPntrDefault");
  EXPECT_EQ(setting.getCurrentValue(), u"OpKeyDupPntrDefault");
}

TEST_F(TpdSettingTest, ReadsAndWritesTheHostAndRevertsToTheFirstValue) {
  host_.addFeature(u"PKeyDuplex", u"OpKeyDup1Sided");
  TpdSetting setting(host_, u"PKeyDuplex", FE_PLEX);
  // Setting the current value by option number needs the database to turn the number into a driver
  // name; 172 gives OpKeyDup2Sided.
  setting.setCurrentValue(db_, ValueEnum{172});
  EXPECT_EQ(setting.getCurrentValue(), u"OpKeyDup2Sided");
  setting.writeToHost(host_);
  EXPECT_EQ(host_.valueOf(u"PKeyDuplex"), u"OpKeyDup2Sided");

  // The host's stored value is changed directly, so readFromHost picks up the new value.
  host_.feature(u"PKeyDuplex")->value = u"OpKeyDup2SidedShortEdge";
  setting.readFromHost(host_);
  EXPECT_EQ(setting.getCurrentValue(), u"OpKeyDup2SidedShortEdge");
  // revert goes back to the value read when the setting was built, not to the last value written
  // to or read from the host.
  setting.revert();
  EXPECT_EQ(setting.getCurrentValue(), u"OpKeyDup1Sided");

  // A key the host lacks keeps the value the setting has.
  TpdSetting orphan(u"PKeyGone", FE_PLEX, u"OpKeyDup1Sided");
  orphan.readFromHost(host_);
  EXPECT_EQ(orphan.getCurrentValue(), u"OpKeyDup1Sided");
}

TEST_F(TpdSettingTest, ReadsNumbersLikeTheDriver) {
  const struct {
    const char16_t* text;
    std::int32_t number;
  } cases[] = {
      {u"42", 42},
      {u"  \t-17", -17},
      {u"+8 pages", 8},
      {u"pages", 0},
      {u"", 0},
      {u"99999999999", std::numeric_limits<std::int32_t>::max()},
      {u"-99999999999", std::numeric_limits<std::int32_t>::min()},
  };
  for (const auto& c : cases) {
    // Parsing skips leading whitespace, accepts a sign, stops at the first non-digit, gives 0 when
    // there are no digits, and clamps to the int32 limits.
    SCOPED_TRACE(utf8(c.text));
    EXPECT_EQ(TpdSetting::toNumber(c.text), c.number);
  }
  TpdSetting copies(u"PKeyCopiesValue", FE_COPIES_TPD, u"1");
  // 4000000000 is above the int32 maximum but is stored as text without being clamped.
  copies.setCurrentValue(std::uint32_t{4000000000});
  EXPECT_EQ(copies.getCurrentValue(), u"4000000000");
}

TEST_F(TpdSettingTest, DefaultsAndUnspecifiedState) {
  const struct {
    FeatureEnum feature;
    const char16_t* value;
    const char16_t* defaultValue;
    bool unspecified;
  } cases[] = {
      // A Selection feature with an option that lets the printer decide.
      {FE_PAPER_COLOR, u"OpKeyBlue", u"OpKeyPrintDef", false},
      {FE_PAPER_COLOR, u"OpKeyPrintDef", u"OpKeyPrintDef", true},
      // A value that is no option counts as specified unless it is empty.
      {FE_PAPER_COLOR, u"OpKeyPaisley", u"OpKeyPrintDef", false},
      // Selection features without options: the feature's default, empty text unspecified.
      {FE_JOB_NAME, u"Quarterly report", u"", false},
      {FE_JOB_NAME, u"", u"", true},
      // A Selection feature whose options all are specified falls back to its default value.
      {FE_COPIES_OPTIONS, u"OpKeyUseApp", u"OpKeyPrinterDefault", false},
      {FE_COLLATION_MS, u"OpKeyOff", u"OpKeyOn", false},
      // FreeValue features are never unspecified.
      {FE_PAGES_PER_SUBSET, u"", u"0", false},
      {FE_HC_CUSTOM_RED, u"12", u"255", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(utf8(c.value));
    // Each case gives the value directly, so this value becomes both the initial value and the
    // current value.
    TpdSetting setting(u"PKeyAny", c.feature, c.value);
    // The unspecified state is worked out from the database: a feature's unspecified option, or
    // empty text for a feature that has no options. FreeValue features are never unspecified.
    EXPECT_EQ(setting.isUnspecified(db_), c.unspecified);
    setting.setToDefault(db_);
    EXPECT_EQ(setting.getCurrentValue(), c.defaultValue);
    // setToDefault changes only the current value; the initial value stays as it was constructed.
    EXPECT_EQ(setting.getInitialValue(), c.value);
  }
}

TEST_F(TpdSettingTest, NoChangeAndTheCopyRules) {
  TpdSetting target(u"PKeyMediaColor", FE_PAPER_COLOR, u"OpKeyBlue");
  const TpdSetting noChange(u"PKeyMediaColor", FE_PAPER_COLOR, u"OpKeyNoChange");
  const TpdSetting unspecified(u"PKeyMediaColor", FE_PAPER_COLOR, u"OpKeyPrintDef");
  const TpdSetting yellow(u"PKeyMediaColor", FE_PAPER_COLOR, u"OpKeyYellow");
  // Only a feature that has an OpKeyNoChange option treats that text as no change. The FreeValue
  // feature below gets the same text and does not.
  EXPECT_TRUE(noChange.isNoChange(db_));
  EXPECT_FALSE(yellow.isNoChange(db_));
  EXPECT_FALSE(TpdSetting(u"PKeyPagesPerSubset", FE_PAGES_PER_SUBSET, u"OpKeyNoChange").isNoChange(db_));

  // copySpecifiedFrom ignores a source that is unspecified, so blue stays.
  target.copySpecifiedFrom(db_, unspecified);
  EXPECT_EQ(target.getCurrentValue(), u"OpKeyBlue");
  target.copySpecifiedFrom(db_, yellow);
  EXPECT_EQ(target.getCurrentValue(), u"OpKeyYellow");
  target.copyUnlessNoChange(noChange);
  EXPECT_EQ(target.getCurrentValue(), u"OpKeyYellow");
  // copyUnlessNoChange skips only a no-change source; it copies an unspecified one.
  target.copyUnlessNoChange(unspecified);
  EXPECT_EQ(target.getCurrentValue(), u"OpKeyPrintDef");
}

TEST_F(TpdSettingTest, TheOptionOfTheValueOrTheLookupFailure) {
  const TpdSetting blue(u"PKeyMediaColor", FE_PAPER_COLOR, u"OpKeyBlue");
  // 78 is the option number of the paper color's OpKeyBlue; the database lookup of the text "blue"
  // confirms this.
  EXPECT_EQ(blue.getValueEnum(db_), ValueEnum{78});
  EXPECT_TRUE(blue.is(db_, ValueEnum{78}));
  EXPECT_FALSE(blue.is(db_, ValueEnum{79}));
  const TpdSetting paisley(u"PKeyMediaColor", FE_PAPER_COLOR, u"OpKeyPaisley");
  EXPECT_THROW(paisley.getValueEnum(db_), UnknownValueRequestException);
  // getValueEnum throws for a value that is no option, but is() just returns false.
  EXPECT_FALSE(paisley.is(db_, ValueEnum{78}));
}

TEST_F(TpdSettingTest, DisplayValueFallsBackToTheHostAndThenTheRawValue) {
  auto& color = host_.addFeature(u"PKeyMediaColor", u"OpKeyPaisley");
  color.optionNames[u"OpKeyPaisley"] = u"Paisley";
  color.optionNames[u"OpKeyBlue"] = u"Blue";
  TpdSetting setting(host_, u"PKeyMediaColor", FE_PAPER_COLOR);
  // The display text is the host's name for the current option.
  EXPECT_EQ(setting.getDisplayValue(db_, host_), u"Paisley");
  color.optionNames[u"OpKeyPaisley"] = u"";
  // An empty host name falls back to the raw value.
  EXPECT_EQ(setting.getDisplayValue(db_, host_), u"OpKeyPaisley");
  setting.setCurrentValue(TString(u"OpKeyBlue"));
  // The display follows the current value, not the initial one.
  EXPECT_EQ(setting.getDisplayValue(db_, host_), u"Blue");
}

TEST_F(TpdSettingTest, SummaryLines) {
  auto& color = host_.addFeature(u"PKeyMediaColor", u"OpKeyBlue");
  color.name = u"Paper color";
  color.optionNames[u"OpKeyBlue"] = u"Blue";
  host_.addFeature(u"PKeyJobName", u"").name = u"Job name";
  SettingsSummary summary;
  // The third field of each line matches the unspecified state from the earlier test: false for
  // blue, true for empty job name text and for OpKeyPrintDef.
  TpdSetting(host_, u"PKeyMediaColor", FE_PAPER_COLOR).addToSummary(db_, host_, summary);
  TpdSetting(host_, u"PKeyJobName", FE_JOB_NAME).addToSummary(db_, host_, summary);
  // This setting was given its value directly, yet its line still takes the name "Paper color"
  // from the host through the key. Its display text is empty because it is unspecified.
  TpdSetting(u"PKeyMediaColor", FE_PAPER_COLOR, u"OpKeyPrintDef").addToSummary(db_, host_, summary);
  const std::vector<SettingsSummary::Line> expected{
      {u"Paper color", u"Blue", false},
      {u"Job name", u"", true},
      {u"Paper color", u"", true},
  };
  EXPECT_EQ(summary.lines(), expected);
}

// ---- Job ticket form ----

struct ExportCase {
  FeatureEnum feature;
  const char16_t* value;
  const char* ticket; // MemoryJobTicketSettings::describe after the export
};

TEST_F(TpdSettingTest, ExportsEachValueTypeAndKind) {
  // A paper size such as "A4 2100 2970" goes out as its two numbers times ten (2100→21000,
  // 2970→29700), smaller one first. So SRA4's 3200 and 2250 become 22500x32000. Unspecified
  // values, and values without a ticket form, export nothing.
  const ExportCase cases[] = {
      {FE_PAPER_COLOR, u"OpKeyBlue", "media-color=\"blue\""},
      {FE_PAPER_COLOR, u"OpKeyPrintDef", ""},
      // A value that is no option travels unchanged.
      {FE_PAPER_COLOR, u"OpKeyPaisley", "media-color=\"OpKeyPaisley\""},
      {FE_JOB_NAME, u"Quarterly report", "job-name=\"Quarterly report\""},
      {FE_JOB_NAME, u"", ""},
      // One option of a group sets its attributes and leaves the others unspecified.
      {FE_PAPER_TYPE, u"OpKeyRecycled", "media-recycled=\"standard\""},
      {FE_HALFTONE_SCREEN, u"OpKey42lpi",
       "halftone-graphics=\"42-lpi\"; halftone-images=\"42-lpi\"; halftone-text=\"42-lpi\""},
      {FE_PAPER_PUNCH, u"OpKeyPunchYes", "media-hole-count=3"},
      {FE_PRINT_DARKNESS, u"OpKeyIQDark2", "adjust-bw-darkness-value=-2"},
      {FE_PAPER_SIZE, u"A4 2100 2970", "stock=21000x29700"},
      // A landscape table size goes out in portrait order.
      {FE_PAPER_SIZE, u"SRA4 3200 2250", "stock=22500x32000"},
      {FE_PAPER_SIZE, u"CustomPaperSizePsDocSticky", ""},
      {FE_RESOLUTION, u"dpi600x600", "printer-resolution=600,600,3"},
      {FE_RESOLUTION, u"1200,600,3", "printer-resolution=1200,600,3"},
      {FE_RESOLUTION, u"1200x600", ""},
      {FE_PAGES_PER_SUBSET, u"12", "pages-per-subset=12"},
      {FE_PAPER_SIZE_UNSPECIFIED, u"OpKeyOn", ""},
      // A driver-side number without an attribute of its own exports nothing by itself.
      {FE_COPIES_TPD, u"3", ""},
  };
  for (const ExportCase& c : cases) {
    SCOPED_TRACE(utf8(c.value));
    // Each case gets a new ticket, so the description shows only what that one export wrote.
    qmtest::MemoryJobTicketSettings ticket;
    TpdSetting(u"PKeyAny", c.feature, c.value).exportToTpif(db_, ticket);
    EXPECT_EQ(ticket.describe(), c.ticket);
  }
}

TEST_F(TpdSettingTest, ExportClearsWhatTheFeatureSetBefore) {
  ticket_.setStringValue(u"media-type", u"transparency");
  ticket_.setStringValue(u"media-pre-printed", u"letter-head");
  ticket_.setStringValue(u"media-color", u"red");
  // The paper type's export removes all three of its group attributes before it writes
  // media-recycled, so the earlier media-type and media-pre-printed are gone.
  TpdSetting(u"PKeyMediaType", FE_PAPER_TYPE, u"OpKeyRecycled").exportToTpif(db_, ticket_);
  // An unspecified value clears the feature's attribute and writes nothing in its place.
  TpdSetting(u"PKeyMediaColor", FE_PAPER_COLOR, u"OpKeyPrintDef").exportToTpif(db_, ticket_);
  EXPECT_EQ(ticket_.describe(), "media-recycled=\"standard\"");
}

struct ImportCase {
  FeatureEnum feature;
  const char16_t* initial;
  const char* note;
  // Fills a new ticket before the import; an empty lambda means the ticket holds nothing for the
  // feature.
  void (*fill)(qmtest::MemoryJobTicketSettings&);
  const char16_t* imported;
};

TEST_F(TpdSettingTest, ImportsEachValueTypeAndKind) {
  const ImportCase cases[] = {
      {FE_PAPER_COLOR, u"OpKeyBlue", "absent: default", [](auto&) {}, u"OpKeyPrintDef"},
      {FE_PAPER_COLOR, u"", "known", [](auto& t) { t.setStringValue(u"media-color", u"yellow"); }, u"OpKeyYellow"},
      {FE_PAPER_COLOR, u"", "unknown text kept", [](auto& t) { t.setStringValue(u"media-color", u"mauve"); }, u"mauve"},
      {FE_JOB_NAME, u"x", "free text", [](auto& t) { t.setStringValue(u"job-name", u"Minutes"); }, u"Minutes"},
      {FE_PAPER_TYPE, u"", "group option", [](auto& t) { t.setStringValue(u"media-pre-printed", u"letter-head"); },
       u"OpKeyLetterhead"},
      {FE_PAPER_TYPE, u"", "group: last value found",
       [](auto& t) {
         t.setStringValue(u"media-type", u"stationery");
         t.setStringValue(u"media-pre-printed", u"letter-head");
       },
       u"letter-head"},
      {FE_HALFTONE_SCREEN, u"", "whole group",
       [](auto& t) {
         t.setStringValue(u"halftone-graphics", u"53-lpi");
         t.setStringValue(u"halftone-images", u"53-lpi");
         t.setStringValue(u"halftone-text", u"53-lpi");
       },
       u"OpKey53lpi"},
      {FE_PAPER_PUNCH, u"", "integer option", [](auto& t) { t.setNumberValue(u"media-hole-count", 0); },
       u"OpKeyPunchNo"},
      {FE_PAPER_PUNCH, u"", "integer not in the table", [](auto& t) { t.setNumberValue(u"media-hole-count", 7); },
       u"7"},
      {FE_PAGES_PER_SUBSET, u"", "free number", [](auto& t) { t.setNumberValue(u"pages-per-subset", -4); }, u"-4"},
      {FE_PAPER_SIZE, u"", "stock size in either order", [](auto& t) { t.setStockSizeValues(29700, 21000); },
       u"A4 2100 2970"},
      {FE_PAPER_SIZE, u"", "unknown stock size", [](auto& t) { t.setStockSizeValues(12345, 23456); },
       u"CustomPaperSizePsDocSticky"},
      {FE_RESOLUTION, u"", "resolution", [](auto& t) { t.setResolutionValue(u"printer-resolution", 300, 300, 3); },
       u"dpi300x300"},
      {FE_RESOLUTION, u"dpi600x600", "unknown resolution keeps the first value",
       [](auto& t) { t.setResolutionValue(u"printer-resolution", 999, 999, 3); }, u"dpi600x600"},
      {FE_PAPER_COLOR, u"OpKeyBlue", "a number where a string belongs counts as absent",
       [](auto& t) { t.setNumberValue(u"media-color", 3); }, u"OpKeyPrintDef"},
      {FE_PAPER_SIZE_UNSPECIFIED, u"OpKeyOn", "driver-only: default", [](auto&) {}, u"OpKeyOff"},
  };
  for (const ImportCase& c : cases) {
    SCOPED_TRACE(c.note);
    qmtest::MemoryJobTicketSettings ticket;
    c.fill(ticket);
    TpdSetting setting(u"PKeyAny", c.feature, c.initial);
    // The current value is set to a value different from the initial one. An import that ends on
    // the initial value (the unknown resolution case) therefore shows a fallback to the first
    // value rather than a kept current value.
    setting.setCurrentValue(TString(u"changed"));
    setting.importFromTpif(db_, ticket);
    // Both sides are compared as UTF-8 so that failures print readable text.
    EXPECT_EQ(utf8(setting.getCurrentValue()), utf8(c.imported));
  }
}

// Every option with a job ticket form of its own comes back from the job ticket as itself.
TEST_F(TpdSettingTest, EveryOptionWithAJobTicketFormSurvivesTheRoundTrip) {
  int checked = 0;
  // Goes through every option number below kValueCount and skips numbers that have no record or no
  // job ticket text.
  for (std::uint32_t number = 0; number < kValueCount; ++number) {
    const ValueInfo* value = db_.findValueInfoFromValueEnum(ValueEnum{number});
    if (value == nullptr || value->getTpifName().empty()) continue;
    const FeatureInfo& feature = db_.getFeatureInfo(value->getFeature());
    // A feature without a value type or without attribute names cannot carry any option into a
    // ticket.
    if (feature.getValueType() == TpifValueType::None || feature.getTpifAttributeNames().empty()) continue;
    // The slip sheets of the finishing choice are no finishing number; the finishing object
    // carries them in an attribute of their own.
    if (feature.getValueType() == TpifValueType::Integer && value->getValueEnum() == ValueEnum{279}) continue;
    // SRA4, the one size kept in landscape, comes back as the custom size (tested below).
    if (value->getValueEnum() == ValueEnum{51}) continue;
    SCOPED_TRACE(utf8(value->getTpdName()));
    qmtest::MemoryJobTicketSettings ticket;
    const TpdSetting original(u"PKeyAny", value->getFeature(), TString(value->getTpdName()));
    original.exportToTpif(db_, ticket);
    // The copy starts out empty, so a matching result can only come from the ticket.
    TpdSetting copy(u"PKeyAny", value->getFeature(), u"");
    copy.importFromTpif(db_, ticket);
    EXPECT_EQ(utf8(copy.getCurrentValue()), utf8(original.getCurrentValue()));
    ++checked;
  }
  // The count prevents the test from passing when the skips leave almost nothing to check.
  EXPECT_GT(checked, 300);
}

TEST_F(TpdSettingTest, TheLandscapeTableSizeReturnsAsTheCustomSize) {
  TpdSetting(u"MSKEY_FORMNAME", FE_PAPER_SIZE, u"SRA4 3200 2250").exportToTpif(db_, ticket_);
  // SRA4 goes out in portrait order, and on import no table size matches that order, so the custom
  // size comes back.
  EXPECT_EQ(ticket_.describe(), "stock=22500x32000");
  TpdSetting copy(u"MSKEY_FORMNAME", FE_PAPER_SIZE, u"");
  copy.importFromTpif(db_, ticket_);
  EXPECT_EQ(copy.getCurrentValue(), u"CustomPaperSizePsDocSticky");
}

// A job ticket settings object whose every read fails, as a session does for an attribute of
// another type or after losing its session.
class FailingReads : public qmtest::MemoryJobTicketSettings {
public:
  // Each read override throws, so the import can only get its value from the fallback.
  bool getStringValue(TStringView, TString&, std::uint32_t) override { fail(); }
  bool getNumberValue(TStringView, std::int32_t&, std::uint32_t) override { fail(); }
  bool getResolutionValue(TStringView, std::int32_t&, std::int32_t&, std::int32_t&, std::uint32_t) override { fail(); }
  bool getStockSizeValues(std::int32_t&, std::int32_t&) override { fail(); }

private:
  // [[noreturn]] lets the bool-returning overrides call fail() without a return statement.
  [[noreturn]] static void fail() {
    throw JobTicketLibraryMethodFailureException("test.cpp", 1, 13, u"JobTicketSettingsRef::get(): Failed");
  }
};

// None of the cases expects an exception, so a failed read must not leave importFromTpif. Each
// feature ends on its database default, not on its initial value.
TEST_F(TpdSettingTest, AFailedReadFallsBackToTheDefault) {
  FailingReads ticket;
  const struct {
    FeatureEnum feature;
    const char16_t* value;
    const char16_t* fallback;
  } cases[] = {
      {FE_PAPER_COLOR, u"OpKeyBlue", u"OpKeyPrintDef"},          {FE_PAPER_TYPE, u"OpKeyPlain", u"OpKeySysDef"},
      {FE_PAPER_PUNCH, u"OpKeyPunchYes", u"OpKeyPunchPrintDef"}, {FE_PAGES_PER_SUBSET, u"12", u"0"},
      {FE_PAPER_SIZE, u"A4 2100 2970", u"OpKeySizeAuto"},        {FE_RESOLUTION, u"dpi600x600", u"PrinterDefault"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(utf8(c.value));
    TpdSetting setting(u"PKeyAny", c.feature, c.value);
    setting.importFromTpif(db_, ticket);
    EXPECT_EQ(utf8(setting.getCurrentValue()), utf8(c.fallback));
  }
}

} // namespace
} // namespace tarvo::tpd
