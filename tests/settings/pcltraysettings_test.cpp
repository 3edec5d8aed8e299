// The PCL trays: tray options and numbers, and the trays' papers as values of a page-level
// attribute of the job ticket.
#include "common/jobticket/utility/exceptions.h"
#include "common/settings/pcltraysettings.h"
#include "common/settings/tpifjobticketsettings.h"
#include "settings/settingstest.h"
#include "support/memoryjobticketsettings.h"

#include <gtest/gtest.h>

namespace tarvo::tpd {
namespace {

using test::utf8;

// Tests how tray option names map to tray numbers, and how a list of trays goes into a job ticket
// and comes back. PclTraySettings converts between the two in both directions, and an unknown name
// or number throws UnknownPclTrayException with a fixed location code and message.
// PclTraySettingsList holds trays added by number. On export, each tray that has stored values
// becomes one page-level element of "pcl-paper-source-col". On import, the list is replaced with
// the ticket's trays. PclTraySettingsPart adds the list to a TpifJobTicketSettings aggregate, so
// the trays move together with the job's other settings.
class PclTraySettingsTest : public ::testing::Test {
protected:
  qmtest::FakeHostDriver host_;
  // db_ is built from host_, and members are initialized in declaration order, so host_ must stay
  // declared above db_.
  TpdTpifDataBase db_{host_};
};

TEST_F(PclTraySettingsTest, TrayOptionsAndNumbers) {
  const struct {
    const char16_t* option;
    std::int32_t number;
  } cases[] = {
      {u"OpKeyStandard", 1},        {u"OpKeyManualPaper", 2},      {u"OpKeyManualEnvelope", 3},
      {u"OpKeyLower", 4},           {u"OpKeyLargeCapacity", 5},    {u"OpKeyEnvelopeFeed", 6},
      {u"OpKeyLargeCapacity2", 20}, {u"OpKeyLargeCapacity13", 31}, {u"OpKeyLargeCapacity22", 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(utf8(c.option));
    // The tray numbers are not contiguous: the named trays take 1 to 6, and the sampled
    // LargeCapacityN options follow N+18 (2→20, 13→31, 22→40).
    EXPECT_EQ(PclTraySettings::getTrayEnumFromTpdValue(c.option), c.number);
    // The reverse lookup has to give back the exact option text, so each pair is checked in both
    // directions.
    EXPECT_EQ(PclTraySettings::getTpdValueFromTrayEnum(c.number), c.option);
  }
  // The rejected names sit just outside the accepted large-capacity range (1 and 23), use a
  // leading zero or a non-digit, name no tray, or are empty.
  for (const char16_t* option : {u"OpKeyLargeCapacity1", u"OpKeyLargeCapacity23", u"OpKeyLargeCapacity02",
                                 u"OpKeyLargeCapacityX", u"OpKeyUpper", u""}) {
    SCOPED_TRACE(utf8(option));
    // The message text is compared exactly as the code produces it, including the method name it
    // reports.
    test::expectThrows<UnknownPclTrayException>(
        [&] { PclTraySettings::getTrayEnumFromTpdValue(option); }, "043:000",
        "PclTraySettings::importToTpdData(): Tray option specified in TPD has no matching PclTrayEnum!",
        u"pcltraysettings.cpp");
  }
  // These numbers sit in the gaps next to the valid ranges (0, 7, 19, 41) or are negative.
  // std::to_string writes -1 into the message as "-1".
  for (const std::int32_t number : {0, 7, 19, 41, -1}) {
    SCOPED_TRACE(number);
    test::expectThrows<UnknownPclTrayException>(
        [&] { PclTraySettings::getTpdValueFromTrayEnum(number); }, "043:000",
        "PclTraySettings::validateTray(): Tray (" + std::to_string(number) +
            ") is not a valid tray enum! Discovered in PclTraySettings::getTpdValueFromTrayEnum().",
        u"pcltraysettings.cpp");
  }
}

TEST_F(PclTraySettingsTest, TraysRoundTripAsPageLevelValues) {
  PclTraySettingsList trays(host_, db_);
  trays.addTray(1).paper().getTpdSettingRef(FE_PAPER_TYPE).setCurrentValue(TString(u"OpKeyTrans"));
  trays.addTray(4); // all left to the printer: not stored
  trays.addTray(25).paper().color().getTpdSettingRef(FE_PAPER_COLOR).setCurrentValue(TString(u"OpKeyYellow"));

  qmtest::MemoryJobTicketSettings ticket;
  // Values of an earlier export are replaced.
  qmtest::MemoryJobTicketSettings stale;
  // Tray number 6 is a valid tray, so it would be visible in the ticket if the export did not
  // overwrite it.
  stale.setNumberValue(u"paper-source-number", 6);
  // Four stale elements are more than the two the export writes. The expected string therefore
  // shows that indices 2 and 3 are removed as well, not only overwritten.
  for (std::uint32_t i = 0; i < 4; ++i)
    ticket.setPageLevelFeatureFromJobTicketSettingsRef(u"pcl-paper-source-col", i, stale);
  trays.exportToTpif(ticket);
  // Tray 4 is missing from the output, so a tray whose paper is left entirely to the printer
  // produces no element.
  EXPECT_EQ(ticket.describe(), "pcl-paper-source-col={media-type=\"transparency\"; paper-source-number=1},"
                               "{media-color=\"yellow\"; paper-source-number=25}");

  PclTraySettingsList copy(host_, db_);
  // Tray 2 is gone after the import, which shows the import replaces the list rather than
  // appending to it.
  copy.addTray(2);
  copy.importFromTpif(ticket);
  ASSERT_EQ(copy.items().size(), 2u);
  EXPECT_EQ(copy.items()[0].trayNumber(), 1);
  // (The host has no paper keys: what the job ticket does not carry takes its defaults.)
  EXPECT_EQ(copy.items()[0].paper().getTpdSettingRef(FE_PAPER_TYPE).getCurrentValue(), u"OpKeyTrans");
  EXPECT_EQ(copy.items()[1].trayNumber(), 25);
  EXPECT_EQ(copy.items()[1].paper().color().getTpdSettingRef(FE_PAPER_COLOR).getCurrentValue(), u"OpKeyYellow");
  // The yellow tray's ticket element has no media type, so its type falls back to the feature's
  // default, OpKeySysDef.
  EXPECT_EQ(copy.items()[1].paper().getTpdSettingRef(FE_PAPER_TYPE).getCurrentValue(), u"OpKeySysDef");
}

TEST_F(PclTraySettingsTest, AnInvalidTrayInAJobTicketLeavesTheList) {
  qmtest::MemoryJobTicketSettings bad;
  // Tray 12 lies in the gap between 6 and 20, so validation rejects it.
  bad.setNumberValue(u"paper-source-number", 12);
  qmtest::MemoryJobTicketSettings ticket;
  ticket.setPageLevelFeatureFromJobTicketSettingsRef(u"pcl-paper-source-col", 0, bad);
  PclTraySettingsList trays(host_, db_);
  trays.addTray(3);
  // This time the message names importFromTpif as the place where the bad tray was found.
  test::expectThrows<UnknownPclTrayException>(
      [&] { trays.importFromTpif(ticket); }, "043:000",
      "PclTraySettings::validateTray(): Tray (12) is not a valid tray enum! Discovered in "
      "PclTraySettingsList::importFromTpif().",
      u"pcltraysettings.cpp");
  // The list still holds only tray 3, so a failed import leaves the earlier trays in place.
  ASSERT_EQ(trays.items().size(), 1u);
  EXPECT_EQ(trays.items()[0].trayNumber(), 3);
}

// The trays join the job's aggregate: they go out and come back with the rest of the job.
TEST_F(PclTraySettingsTest, TraysTravelWithTheJobsSettings) {
  PclTraySettingsList trays(host_, db_);
  trays.addTray(1).paper().getTpdSettingRef(FE_PAPER_TYPE).setCurrentValue(TString(u"OpKeyTrans"));
  trays.addTray(25).paper().color().getTpdSettingRef(FE_PAPER_COLOR).setCurrentValue(TString(u"OpKeyYellow"));
  TpifJobTicketSettings job(host_, db_);
  job.getTpdSettingRef(FE_PLEX).setCurrentValue(TString(u"OpKeyDup2Sided"));
  // The part works on the list it is given. The later checks on otherTrays after importing through
  // copy depend on this, so the list must live at least as long as the aggregate.
  job.addComponent(std::make_unique<PclTraySettingsPart>(host_, db_, trays));

  qmtest::MemoryJobTicketSettings ticket;
  job.exportToTpif(ticket);
  const std::string described = ticket.describe();
  // find is used because the job's other attributes also appear in the same description.
  EXPECT_NE(described.find("pcl-paper-source-col={media-type=\"transparency\"; paper-source-number=1},"
                           "{media-color=\"yellow\"; paper-source-number=25}"),
            std::string::npos)
      << described;
  // The job's duplex value OpKeyDup2Sided goes out as "two-sided-long-edge".
  EXPECT_NE(described.find("sides=\"two-sided-long-edge\""), std::string::npos) << described;

  PclTraySettingsList otherTrays(host_, db_);
  otherTrays.addTray(2);
  TpifJobTicketSettings copy(host_, db_);
  copy.addComponent(std::make_unique<PclTraySettingsPart>(host_, db_, otherTrays));
  // importAllFromTpif passes the ticket to every component, so tray 2 in otherTrays is replaced by
  // trays 1 and 25.
  copy.importAllFromTpif(ticket);
  ASSERT_EQ(otherTrays.items().size(), 2u);
  EXPECT_EQ(otherTrays.items()[0].trayNumber(), 1);
  EXPECT_EQ(otherTrays.items()[0].paper().getTpdSettingRef(FE_PAPER_TYPE).getCurrentValue(), u"OpKeyTrans");
  EXPECT_EQ(otherTrays.items()[1].trayNumber(), 25);
  EXPECT_EQ(otherTrays.items()[1].paper().color().getTpdSettingRef(FE_PAPER_COLOR).getCurrentValue(), u"OpKeyYellow");
  EXPECT_EQ(copy.getTpdSettingRef(FE_PLEX).getCurrentValue(), u"OpKeyDup2Sided");
  // Exported again, the job gives the same ticket.
  qmtest::MemoryJobTicketSettings back;
  copy.exportToTpif(back);
  // A second export from the imported job gives a string identical to the first, so the round trip
  // loses nothing.
  EXPECT_EQ(back.describe(), described);
  // The trays' parts compare as their lists; a copy of the aggregate keeps the part.
  const TpifJobTicketSettings again(copy);
  // parts().back() is the tray part added last. The copied aggregate's part compares equal to the
  // original's.
  EXPECT_TRUE(again.parts().back()->isEqual(*copy.parts().back()));
  PclTraySettingsList changed(host_, db_);
  for (const PclTraySettings& item : otherTrays.items()) changed.items().push_back(item);
  // A single changed paper type inside otherwise identical trays is enough to make the parts
  // unequal, so equality looks at the tray contents.
  changed.items()[0].paper().getTpdSettingRef(FE_PAPER_TYPE).setCurrentValue(TString(u"OpKeyPlain"));
  EXPECT_FALSE(PclTraySettingsPart(host_, db_, changed).isEqual(*copy.parts().back()));

  // A tray that does not exist in the job ticket: the import throws and the trays stay.
  qmtest::MemoryJobTicketSettings bad;
  qmtest::MemoryJobTicketSettings tray;
  // Seven is one past the last named tray and below the large-capacity range.
  tray.setNumberValue(u"paper-source-number", 7);
  bad.setPageLevelFeatureFromJobTicketSettingsRef(u"pcl-paper-source-col", 0, tray);
  EXPECT_THROW(copy.importAllFromTpif(bad), UnknownPclTrayException);
  // The aggregate import throws, and the trays from the previous successful import are still
  // there.
  ASSERT_EQ(otherTrays.items().size(), 2u);
  EXPECT_EQ(otherTrays.items()[1].trayNumber(), 25);
}

} // namespace
} // namespace tarvo::tpd
