// The collection base of the driver setting objects and the job-level objects: pages to print,
// copies, collation, finishing and job type, with their job ticket rules.
#include "common/jobticket/utility/exceptions.h"
#include "common/settings/jobsettings.h"
#include "settings/settingstest.h"
#include "support/memoryjobticketsettings.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tarvo::tpd {
namespace {

using test::utf8;
using KeyValues = std::vector<std::pair<std::u16string, std::u16string>>;

class JobSettingsTest : public ::testing::Test {
protected:
  void setHost(const KeyValues& values) {
    // Keys are added in the order given, which is the order the objects list them in.
    for (const auto& [key, value] : values) host_.addFeature(key, value);
  }
  // The current values of the object's list, in order.
  static KeyValues valuesOf(const TpdSettingsCol& object) {
    KeyValues values;
    for (const TpdSetting& setting : object.settings())
      values.emplace_back(setting.getKey(), setting.getCurrentValue());
    return values;
  }
  // Exports an object built from the host values and imports the job ticket into a second one
  // built from a host that has the keys with other values; both must then hold the same values.
  template <class Object>
  std::string roundTrip(const KeyValues& values) {
    setHost(values);
    const Object original(host_, db_);
    qmtest::MemoryJobTicketSettings ticket;
    original.exportToTpif(ticket);
    qmtest::FakeHostDriver otherHost;
    // "stale" matches none of the exported values, so each value can only equal the original if
    // the import overwrote it.
    for (const auto& [key, value] : values) otherHost.addFeature(key, u"stale");
    Object copy(otherHost, db_);
    copy.importFromTpif(ticket);
    EXPECT_EQ(valuesOf(copy), values);
    // The ticket text is returned so that each caller can check exactly what was exported.
    return ticket.describe();
  }

  qmtest::FakeHostDriver host_;
  TpdTpifDataBase db_{host_};
};

// These are the four keys in the order CopiesSettings keeps them. Because valuesOf compares in
// order, that order matters.
const KeyValues kCopies5{
    {u"PKeyCopies", u"OpKeyUseApp"},
    {u"MSKEY_COPIES", u"5"},
    {u"PKeyCopiesValue", u"5"},
    {u"PKeyCopiesOverrideValue", u"1"},
};

TEST_F(JobSettingsTest, FindsItsSettingsByFeatureOrThrows) {
  CopiesSettings copies(host_, db_);
  EXPECT_EQ(copies.getTpdSettingRef(FE_COPIES_MS).getKey(), u"MSKEY_COPIES");
  EXPECT_TRUE(copies.hasFeature(FE_COPIES_OVERRIDE));
  EXPECT_FALSE(copies.hasFeature(FE_PAPER_TYPE));
  EXPECT_EQ(copies.findTpdSetting(FE_PAPER_TYPE), nullptr);
  // The exception carries the code "039:000", a message that names the feature by number and name,
  // and the source file. findTpdSetting gives nullptr for the same request.
  test::expectThrows<UnsupportedFeatureRequestException>(
      [&] { copies.getTpdSettingRef(FE_PAPER_TYPE); }, "039:000",
      "TpdSettingsCol::getTpdSettingRef() could not find an TpdSetting object for the requested FeatureEnum 7 "
      "(FE_PAPER_TYPE)",
      u"tpdsettingscol.cpp");
}

TEST_F(JobSettingsTest, ReadsWritesAndComparesItsList) {
  setHost(kCopies5);
  CopiesSettings copies(host_, db_);
  EXPECT_EQ(valuesOf(copies), kCopies5);

  // The clone is a deep copy of the same dynamic type, so the change to it below leaves copies at
  // "5".
  const std::unique_ptr<TpdSettingsCol> clone = copies.clone();
  EXPECT_TRUE(clone->isEqual(copies));
  EXPECT_NE(dynamic_cast<CopiesSettings*>(clone.get()), nullptr);
  clone->getTpdSettingRef(FE_COPIES_TPD).setCurrentValue(TString(u"6"));
  EXPECT_FALSE(clone->isEqual(copies));
  EXPECT_EQ(copies.getTpdSettingRef(FE_COPIES_TPD).getCurrentValue(), u"5");
  // Collections of different types are never equal.
  EXPECT_FALSE(copies.isEqual(PagesToPrintSettings(host_, db_)));

  // Clearing the call record leaves host_.sets() holding only the four writes, in list order, with
  // the changed PKeyCopiesValue.
  host_.clearCalls();
  clone->writeToHost(host_);
  const KeyValues written{
      {u"PKeyCopies", u"OpKeyUseApp"},
      {u"MSKEY_COPIES", u"5"},
      {u"PKeyCopiesValue", u"6"},
      {u"PKeyCopiesOverrideValue", u"1"},
  };
  EXPECT_EQ(host_.sets(), written);
  copies.readFromHost(host_);
  EXPECT_TRUE(copies.isEqual(*clone));
}

TEST_F(JobSettingsTest, SummaryTextJoinsTheSpecifiedValues) {
  setHost(kCopies5);
  host_.feature(u"PKeyCopies")->optionNames[u"OpKeyUseApp"] = u"Use application";
  CopiesSettings copies(host_, db_);
  // The option keyword is shown by the host's option name, and the values are joined with ", ".
  EXPECT_EQ(utf8(copies.getSummaryText(host_)), "Use application, 5, 5, 1");
  copies.getTpdSettingRef(FE_COPIES_OPTIONS).setCurrentValue(TString(u"OpKeyPrinterDefault"));
  // When PKeyCopies is OpKeyPrinterDefault, its part is left out and only the numbers remain.
  EXPECT_EQ(utf8(copies.getSummaryText(host_)), "5, 5, 1");
}

TEST_F(JobSettingsTest, CopiesFromAJobTicket) {
  const struct {
    std::optional<std::int32_t> copies;
    KeyValues expected;
  } cases[] = {
      {5, kCopies5},
      {9999,
       {{u"PKeyCopies", u"OpKeyUseApp"},
        {u"MSKEY_COPIES", u"9999"},
        {u"PKeyCopiesValue", u"9999"},
        {u"PKeyCopiesOverrideValue", u"1"}}},
      {12000,
       {{u"PKeyCopies", u"OpKeyOverrideApp"},
        {u"MSKEY_COPIES", u"1"},
        {u"PKeyCopiesValue", u"1"},
        {u"PKeyCopiesOverrideValue", u"12000"}}},
      {std::nullopt,
       {{u"PKeyCopies", u"OpKeyPrinterDefault"},
        {u"MSKEY_COPIES", u"1"},
        {u"PKeyCopiesValue", u"1"},
        {u"PKeyCopiesOverrideValue", u"1"}}},
  };
  for (const auto& c : cases) {
    // -1 in the trace marks the case whose ticket has no copies entry.
    SCOPED_TRACE(c.copies.value_or(-1));
    qmtest::MemoryJobTicketSettings ticket;
    if (c.copies) ticket.setNumberValue(u"copies", *c.copies);
    CopiesSettings copies(host_, db_);
    copies.importFromTpif(ticket);
    EXPECT_EQ(valuesOf(copies), c.expected);
  }
}

TEST_F(JobSettingsTest, CopiesIntoAJobTicket) {
  // The exported copies come from whichever value the option selects: the application count for
  // OpKeyUseApp, the override value for OpKeyOverrideApp. The printer default exports nothing.
  EXPECT_EQ(roundTrip<CopiesSettings>(kCopies5), "copies=5");
  EXPECT_EQ(roundTrip<CopiesSettings>({{u"PKeyCopies", u"OpKeyOverrideApp"},
                                       {u"MSKEY_COPIES", u"1"},
                                       {u"PKeyCopiesValue", u"1"},
                                       {u"PKeyCopiesOverrideValue", u"25000"}}),
            "copies=25000");
  EXPECT_EQ(roundTrip<CopiesSettings>({{u"PKeyCopies", u"OpKeyPrinterDefault"},
                                       {u"MSKEY_COPIES", u"1"},
                                       {u"PKeyCopiesValue", u"1"},
                                       {u"PKeyCopiesOverrideValue", u"1"}}),
            "");
}

TEST_F(JobSettingsTest, PagesToPrint) {
  EXPECT_EQ(roundTrip<PagesToPrintSettings>(
                {{u"PKeyPagesToPrint", u"OpKeyTrue"}, {u"PKeyPagesToPrintFrom", u"3"}, {u"PKeyPagesToPrintTo", u"7"}}),
            "page-ranges=3-7");
  // When the pages option is OpKeyFalse, the range is ignored and nothing is exported.
  EXPECT_EQ(
      roundTrip<PagesToPrintSettings>(
          {{u"PKeyPagesToPrint", u"OpKeyFalse"}, {u"PKeyPagesToPrintFrom", u"1"}, {u"PKeyPagesToPrintTo", u"9999999"}}),
      "");

  // host_ still holds the values from the second round trip (OpKeyFalse, 1 to 9999999), and the
  // summary line takes the feature's host name.
  host_.feature(u"PKeyPagesToPrint")->name = u"Pages";
  PagesToPrintSettings pages(host_, db_);
  SettingsSummary summary;
  pages.addToSummary(host_, summary);
  pages.getTpdSettingRef(FE_PAGES_TO_PRINT_OPTIONS).setCurrentValue(TString(u"OpKeyTrue"));
  pages.getTpdSettingRef(FE_PAGES_TO_PRINT_TO).setCurrentValue(TString(u"12"));
  pages.addToSummary(host_, summary);
  // After the option is switched on, the range is shown as "from - to".
  const std::vector<SettingsSummary::Line> expected{{u"Pages", u"", true}, {u"Pages", u"1 - 12", false}};
  EXPECT_EQ(summary.lines(), expected);
}

TEST_F(JobSettingsTest, Collation) {
  // Built with its starting values; the host is not asked.
  host_.addFeature(u"PKeyCollate", u"OpKeyCollateOn");
  const struct {
    const char16_t* choice;
    const char16_t* application;
    const char* ticket;
  } cases[] = {
      {u"OpKeyCollateOn", u"OpKeyOn", "sheet-collate=\"collated\""},
      {u"OpKeyCollateOff", u"OpKeyOff", "sheet-collate=\"uncollated\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ticket);
    CollationSettings original(host_, db_);
    // The choice is set directly on the object, which starts at OpKeyCollateUseApp.
    original.getTpdSettingRef(FE_COLLATION_OPTIONS).setCurrentValue(TString(c.choice));
    qmtest::MemoryJobTicketSettings ticket;
    original.exportToTpif(ticket);
    EXPECT_EQ(ticket.describe(), c.ticket);
    CollationSettings copy(host_, db_);
    copy.importFromTpif(ticket);
    // An import sets both the choice and the application's TKEY_COLLATE value.
    const KeyValues expected{{u"PKeyCollate", c.choice}, {u"TKEY_COLLATE", c.application}};
    EXPECT_EQ(valuesOf(copy), expected);
  }

  // Left to the application, or to the printer: the job ticket says nothing, and nothing in it
  // gives the choice back to the application.
  qmtest::MemoryJobTicketSettings ticket;
  CollationSettings collation(host_, db_);
  EXPECT_EQ(collation.getTpdSettingRef(FE_COLLATION_OPTIONS).getCurrentValue(), u"OpKeyCollateUseApp");
  collation.exportToTpif(ticket);
  EXPECT_EQ(ticket.describe(), "");
  collation.getTpdSettingRef(FE_COLLATION_OPTIONS).setCurrentValue(TString(u"OpKeyCollatePrnDef"));
  // Exporting OpKeyCollatePrnDef removes this earlier sheet-collate entry, so the ticket ends up
  // empty.
  ticket.setStringValue(u"sheet-collate", u"collated");
  collation.exportToTpif(ticket);
  EXPECT_EQ(ticket.describe(), "");
  // A ticket without sheet-collate gives the choice back to the application, not to the printer.
  collation.importFromTpif(ticket);
  EXPECT_EQ(collation.getTpdSettingRef(FE_COLLATION_OPTIONS).getCurrentValue(), u"OpKeyCollateUseApp");
}

// Every finishing detail starts off or at its default. Each detail pair replaces the value of a
// matching key, and a key that is not in the list is ignored.
KeyValues finishing(std::u16string choice, std::vector<std::pair<std::u16string, std::u16string>> details = {}) {
  KeyValues values{
      {u"PKeyFinishing", std::move(choice)},
      {u"PKey1Staple", u"OpKey1StapleOff"},
      {u"PKey2Staples", u"OpKey2StaplesOff"},
      {u"PKeyCenterStaple", u"OpKeyCenterStapleOff"},
      {u"PKeyHolePunch", u"OpKeyHolePunchOff"},
      {u"PKeyFold", u"OpKeyFoldNone"},
      {u"PKeyZFoldHalfSheet", u"OpKeyZFoldHalfSheetOff"},
      {u"PKeyBinding", u"OpKeyLeftBinding"},
      {u"PKeyCustomFinishing", u""},
  };
  for (auto& [key, value] : details) {
    for (auto& entry : values) {
      if (entry.first == key) entry.second = value;
    }
  }
  return values;
}

TEST_F(JobSettingsTest, FinishingRoundTrips) {
  const struct {
    const char* note;
    KeyValues values;
    const char* ticket;
  } cases[] = {
      {"printer default", finishing(u"OpKeyFinishingDefault"), ""},
      {"none", finishing(u"OpKeyFinishingNone"), "finishings=3"},
      {"slip sheets", finishing(u"OpKeyFinishingSlipSheets"), "separator-sheets-type=\"slip-sheets\""},
      {"one staple", finishing(u"OpKeyFinishing1Staple", {{u"PKey1Staple", u"OpKey1StapleBLTL"}}), "finishings=21"},
      {"two staples and a punch",
       finishing(u"OpKeyFinishing2Staples",
                 {{u"PKey2Staples", u"OpKey2StaplesRB"}, {u"PKeyHolePunch", u"OpKeyHolePunchPRLB"}}),
       "finishings=30,95"},
      {"center staple", finishing(u"OpKeyFinishingCenterStaple", {{u"PKeyCenterStaple", u"OpKeyCenterStapleT"}}),
       "finishings=33"},
      {"punch alone", finishing(u"OpKeyFinishingHolePunch", {{u"PKeyHolePunch", u"OpKeyHolePunchPLLT"}}),
       "finishings=93"},
      {"fold", finishing(u"OpKeyFinishingFold", {{u"PKeyFold", u"OpKeyBookletFold"}}), "finishings=111"},
      {"z-fold", finishing(u"OpKeyFinishingZFoldHalfSheet", {{u"PKeyZFoldHalfSheet", u"OpKeyZFoldHalfSheetRightBind"}}),
       "finishings=1011"},
      {"binding", finishing(u"OpKeyFinishingBinding", {{u"PKeyBinding", u"OpKeyRightBinding"}}), "finishings=52"},
      {"signature booklet", finishing(u"OpKeyFinishingSigBkMk"), "finishings=13"},
      {"custom template", finishing(u"OpKeyFinishingCustom", {{u"PKeyCustomFinishing", u"Trim and drill"}}),
       "finishing-template=\"Trim and drill\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    // Each case starts from an empty host, so roundTrip's setHost adds only this case's keys.
    host_ = qmtest::FakeHostDriver();
    EXPECT_EQ(roundTrip<FinishingSettings>(c.values), c.ticket);
  }
}

KeyValues jobType(std::u16string type, std::u16string nameOption, std::u16string name, std::u16string format,
                  std::u16string formName) {
  // The keys are listed in JobTypeSettings' order, which valuesOf compares against.
  return {{u"PKeyJobType", std::move(type)},
          {u"PKeySaveJobName", std::move(nameOption)},
          {u"PKeyThisJobName", std::move(name)},
          {u"PKeySaveJobFormat", std::move(format)},
          {u"PKeyBGFormSaveName", std::move(formName)}};
}

TEST_F(JobSettingsTest, JobTypeRoundTrips) {
  const struct {
    const char* note;
    KeyValues values;
    const char* ticket;
  } cases[] = {
      {"normal", jobType(u"OpKeyNormal", u"OpKeyUseJobName", u"", u"OpKeySinglePageTIFF", u""), ""},
      {"hold", jobType(u"OpKeyHoldJob", u"OpKeyUseJobName", u"", u"OpKeySinglePageTIFF", u""),
       "job-hold-until=\"indefinite\""},
      {"save under its own name", jobType(u"OpKeySaveJob", u"OpKeyUseThisName", u"Proofs", u"OpKeyPDF", u""),
       "save-disposition=\"save-only\"; save-document-format=\"application/pdf\"; "
       "save-location=\"file:///job-repository/\"; save-name=\"Proofs\""},
      {"print and save under the job name",
       jobType(u"OpKeyPrintAndSaveJob", u"OpKeyUseJobName", u"", u"OpKeyMultiPageTIFF", u""),
       "save-disposition=\"print-save\"; save-document-format=\"application/X-multi-page-tiff\"; "
       "save-location=\"file:///job-repository/\""},
      {"create a background form",
       jobType(u"OpKeyCreateBackgroundForm", u"OpKeyUseJobName", u"", u"OpKeySinglePageTIFF", u"Letterhead"),
       "form-save-disposition=\"save-only\"; form-save-name=\"Letterhead\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    host_ = qmtest::FakeHostDriver();
    // A fresh host per case keeps one case's keys out of the next round trip.
    EXPECT_EQ(roundTrip<JobTypeSettings>(c.values), c.ticket);
  }
}

} // namespace
} // namespace tarvo::tpd
