// The paper objects: sizes, selections with a custom text, coating, named papers and the
// paper of the document with its media type rules.
#include "common/settings/papersettings.h"
#include "settings/settingstest.h"
#include "support/memoryjobticketsettings.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tarvo::tpd {
namespace {

using test::utf8;
using KeyValues = std::vector<std::pair<std::u16string, std::u16string>>;

// Pairs are collected in settings() order, so two objects compare equal only when both keys and
// values agree position by position.
KeyValues valuesOf(const TpdSettingsCol& object) {
  KeyValues values;
  for (const TpdSetting& setting : object.settings()) values.emplace_back(setting.getKey(), setting.getCurrentValue());
  return values;
}

class PaperSettingsTest : public ::testing::Test {
protected:
  // Each pair becomes a feature the fake host reports to objects built afterwards.
  void setHost(const KeyValues& values) {
    for (const auto& [key, value] : values) host_.addFeature(key, value);
  }
  // The ticket is fresh on each call, so the text shows only what this one export wrote.
  std::string exported(const TpdSettingsCol& object) {
    qmtest::MemoryJobTicketSettings ticket;
    object.exportToTpif(ticket);
    return ticket.describe();
  }

  qmtest::FakeHostDriver host_;
  TpdTpifDataBase db_{host_};
};

TEST_F(PaperSettingsTest, DocumentSizeFromAndIntoAJobTicket) {
  setHost({{u"MSKEY_FORMNAME", u"A4 2100 2970"},
           {u"TKEY_DOC_STICKY_CUSTOM_WIDTH", u"2100"},
           {u"TKEY_DOC_STICKY_CUSTOM_HEIGHT", u"2970"},
           {u"PKeyCustomPaperSizeUnits", u"OpKeyMillimeters"}});
  // The document key set gives four settings: the form, the two sticky custom dimensions and the
  // units.
  PaperSizeSettings size(host_, db_, PaperSizeSettings::kDocumentKeys);
  EXPECT_EQ(size.settings().size(), 4u);
  qmtest::MemoryJobTicketSettings ticket;
  size.exportToTpif(ticket);
  // The form's 2100 by 2970 goes out as 21000x29700, ten times the host numbers.
  EXPECT_EQ(ticket.describe(), "stock=21000x29700");

  // A size that the table lacks: the custom size, its dimensions in tenths of a millimetre.
  ticket.setStockSizeValues(23456, 12345);
  size.importFromTpif(ticket);
  EXPECT_EQ(size.getTpdSettingRef(FE_PAPER_SIZE).getCurrentValue(), u"CustomPaperSizePsDocSticky");
  EXPECT_EQ(size.getTpdSettingRef(FE_PAPER_SIZE_CUSTOM_X).getCurrentValue(), u"1234");
  EXPECT_EQ(size.getTpdSettingRef(FE_PAPER_SIZE_CUSTOM_Y).getCurrentValue(), u"2345");
  // A custom size writes no stock key.
  EXPECT_EQ(exported(size), "");
}

TEST_F(PaperSettingsTest, ForcedPageSizeMarksTheSizeGiven) {
  // Only the forced-page key set has the unspecified-size feature, and the import needs it to turn
  // forcing on or off.
  PaperSizeSettings forced(host_, db_, PaperSizeSettings::kForcedPageKeys);
  ASSERT_TRUE(forced.hasFeature(FE_PAPER_SIZE_UNSPECIFIED));
  qmtest::MemoryJobTicketSettings ticket;
  ticket.setStockSizeValues(21600, 27900);
  forced.importFromTpif(ticket);
  // 21600 by 27900 selects the LETTER entry even though its 2159 by 2794 differ by a tenth. The
  // custom fields still hold the given numbers divided by ten, and the units are left empty.
  const KeyValues expected{{u"PKeyForceToPageSize", u"LETTER 2159 2794"},
                           {u"PKeyForceToPage", u"OpKeyOn"},
                           {u"PKeyForceToPageSizeCustomX", u"2160"},
                           {u"PKeyForceToPageSizeCustomY", u"2790"},
                           {u"PKeyForceToPageSizeCustomUnits", u""}};
  EXPECT_EQ(valuesOf(forced), expected);
  // No stock size: everything to its default.
  qmtest::MemoryJobTicketSettings empty;
  // A ticket with no stock size turns forcing off and resets every field, not only the size.
  forced.importFromTpif(empty);
  const KeyValues defaults{{u"PKeyForceToPageSize", u"OpKeySizeAuto"},
                           {u"PKeyForceToPage", u"OpKeyOff"},
                           {u"PKeyForceToPageSizeCustomX", u"0"},
                           {u"PKeyForceToPageSizeCustomY", u"0"},
                           {u"PKeyForceToPageSizeCustomUnits", u"OpKeyInches"}};
  EXPECT_EQ(valuesOf(forced), defaults);
}

TEST_F(PaperSettingsTest, ACustomSelectionCarriesItsText) {
  setHost({{u"PKeyMediaColor", u"OpKeyCustom"}, {u"PKeyCustomPaperColor", u"Mauve"}});
  const TpdSelectionSettings color(host_, db_, TpdSelectionSettings::kPaperColor);
  qmtest::MemoryJobTicketSettings ticket;
  color.exportToTpif(ticket);
  // A custom colour goes out as its free text, not as the custom choice.
  EXPECT_EQ(ticket.describe(), "media-color=\"Mauve\"");

  qmtest::FakeHostDriver other;
  // The other host has no custom text, so equality after the import shows that the ticket alone
  // restores both the choice and the text.
  TpdSelectionSettings copy(other, db_, TpdSelectionSettings::kPaperColor);
  copy.importFromTpif(ticket);
  EXPECT_TRUE(copy.isEqual(color));
  ticket.setStringValue(u"media-color", u"blue");
  copy.importFromTpif(ticket);
  // A known colour name maps back to its choice key.
  EXPECT_EQ(copy.getTpdSettingRef(FE_PAPER_COLOR).getCurrentValue(), u"OpKeyBlue");

  // The summary label is looked up from the host by this string id.
  host_.setString(3161, u"Custom color");
  SettingsSummary summary;
  color.addToSummary(host_, summary);
  ASSERT_EQ(summary.lines().size(), 1u);
  EXPECT_EQ(summary.lines()[0], (SettingsSummary::Line{u"Custom color", u"Mauve", false}));
}

// One-sided coating puts the type on the front only, two-sided puts it on both, and uncoated
// writes none on both sides whatever the type. The printer default writes nothing.
TEST_F(PaperSettingsTest, CoatingRoundTrips) {
  const struct {
    const char16_t* sides;
    const char16_t* type;
    const char* ticket;
  } cases[] = {
      {u"OpSCKeyPrinterDefault", u"OpKeyGloss", ""},
      {u"OpSCKeyUncoated", u"OpKeyGloss", "media-back-coating=\"none\"; media-front-coating=\"none\""},
      {u"OpSCKeyOneSided", u"OpKeySatin", "media-back-coating=\"none\"; media-front-coating=\"satin\""},
      {u"OpSCKeyTwoSided", u"OpKeyMatte", "media-back-coating=\"matte\"; media-front-coating=\"matte\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ticket);
    setHost({{u"PKeySidesCoated", c.sides}, {u"PKeyCoatingType", c.type}});
    const PaperCoatingSettings coating(host_, db_);
    qmtest::MemoryJobTicketSettings ticket;
    coating.exportToTpif(ticket);
    EXPECT_EQ(ticket.describe(), c.ticket);
    PaperCoatingSettings copy(host_, db_);
    // The stale value proves the import overwrites the sides choice, even when the ticket is
    // empty.
    copy.getTpdSettingRef(FE_PAPER_SIDES_COATED).setCurrentValue(TString(u"stale"));
    copy.importFromTpif(ticket);
    EXPECT_TRUE(copy.isEqual(coating));
  }
}

// The name-only choice writes media, name-with-attributes adds media-key with the same name, and
// custom writes only media-key with the custom name. The import recovers the choice from which of
// these keys are present.
TEST_F(PaperSettingsTest, NamedPaperRoundTrips) {
  const struct {
    const char16_t* selection;
    const char* ticket;
  } cases[] = {
      {u"OpKeyNone", ""},
      {u"OpKeyNameOnly", "media=\"Glossy A4\""},
      {u"OpKeyNameWithAttributes", "media=\"Glossy A4\"; media-key=\"Glossy A4\""},
      {u"OpKeyCustom", "media-key=\"House stock\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ticket);
    setHost({{u"PKeyDocNamedPaperSelection", c.selection},
             {u"PKeyNamedPaperDoc", u"Glossy A4"},
             {u"PKeyCustomNamedPaperDoc", u"House stock"}});
    const PaperNameSettings name(host_, db_);
    qmtest::MemoryJobTicketSettings ticket;
    name.exportToTpif(ticket);
    EXPECT_EQ(ticket.describe(), c.ticket);
    PaperNameSettings copy(host_, db_);
    copy.importFromTpif(ticket);
    EXPECT_EQ(copy.getTpdSettingRef(FE_PAPER_NAME_SELECTION).getCurrentValue(), c.selection);
  }
}

// ---- PaperSettings ----

struct PaperCase {
  const char* note;
  const char16_t* type;
  const char16_t* weightUse;
  const char* ticket;
};

TEST_F(PaperSettingsTest, MediaTypesIntoAJobTicket) {
  // The custom type text, the ordered stock name and both sequence counts come from the host. Each
  // case sets only the type and the weight use.
  setHost({{u"PKeyCustomPaperType", u"Linen"},
           {u"PKeyDocOrderedStockName", u"Blue 24lb"},
           {u"PKeyDocOrderedStockNumInSeq", u"5"},
           {u"PKeyDocPrecutNumInSeq", u"3"}});
  // A weight-metric value appears only with the GSM weight use, and its number differs by type.
  // Glossy types add a front coating, and punched paper adds a hole count of 3.
  const PaperCase cases[] = {
      {"recycled", u"OpKeyRecycled", u"OpKeyPWUsePrinterDefault", "media-recycled=\"standard\""},
      {"plain", u"OpKeyPlain", u"OpKeyPWUsePrinterDefault", "media-type=\"stationery\""},
      {"custom type", u"OpKeyCustom", u"OpKeyPWUsePrinterDefault", "media-type=\"Linen\""},
      {"ordered stock", u"OpKeyOrderedStock", u"OpKeyPWUsePrinterDefault",
       "media-order-count=5; media-type=\"Blue 24lb\""},
      {"pre-cut tabs", u"OpKeyHWPreCutTab", u"OpKeyPWUseGSM",
       "media-order-count=3; media-type=\"pre-cut-tabs\"; media-weight-metric=229"},
      {"heavy labels", u"OpKeyHWLabel", u"OpKeyPWUseGSM", "media-type=\"labels\"; media-weight-metric=219"},
      {"heavyweight", u"OpKeyHW", u"OpKeyPWUseGSM", "media-type=\"stationery\"; media-weight-metric=141"},
      {"glossy, weight left to the printer", u"OpKeyLWGlossy", u"OpKeyPWUsePrinterDefault",
       "media-front-coating=\"glossy\"; media-type=\"stationery\""},
      {"heavy glossy side 2", u"OpKeyHWGlossy2", u"OpKeyPWUseGSM",
       "media-front-coating=\"glossy\"; media-type=\"stationery2\"; media-weight-metric=219"},
      {"punched", u"OpKeyPunched", u"OpKeyPWUsePrinterDefault", "media-hole-count=3; media-type=\"stationery\""},
  };
  for (const PaperCase& c : cases) {
    SCOPED_TRACE(c.note);
    PaperSettings paper(host_, db_);
    paper.getTpdSettingRef(FE_PAPER_TYPE).setCurrentValue(TString(c.type));
    paper.getTpdSettingRef(FE_PAPER_WEIGHT_UJS).setCurrentValue(TString(c.weightUse));
    EXPECT_EQ(exported(paper), c.ticket);
  }
}

TEST_F(PaperSettingsTest, PaperRoundTrip) {
  // The import takes the custom dimensions from the stock size, so the host holds the same.
  setHost({{u"MSKEY_FORMNAME", u"A3 2970 4200"},
           {u"TKEY_DOC_STICKY_CUSTOM_WIDTH", u"2970"},
           {u"TKEY_DOC_STICKY_CUSTOM_HEIGHT", u"4200"},
           {u"PKeyMediaColor", u"OpKeyYellow"},
           {u"PKeyCustomPaperType", u"Linen"},
           {u"PKeySidesCoated", u"OpSCKeyTwoSided"},
           {u"PKeyCoatingType", u"OpKeySatin"}});
  PaperSettings paper(host_, db_);
  // By default the paper has a coating object but no description or name object.
  ASSERT_NE(paper.coating(), nullptr);
  EXPECT_EQ(paper.description(), nullptr);
  EXPECT_EQ(paper.name(), nullptr);
  paper.getTpdSettingRef(FE_PAPER_TYPE).setCurrentValue(TString(u"OpKeyCustom"));
  paper.getTpdSettingRef(FE_PAPER_PUNCH).setCurrentValue(TString(u"OpKeyPunchYes"));
  paper.getTpdSettingRef(FE_PAPER_WEIGHT).setCurrentValue(TString(u"OpKeyCoverHeavy"));
  paper.getTpdSettingRef(FE_PAPER_WEIGHT_UJS).setCurrentValue(TString(u"OpKeyPWUseGSM"));
  qmtest::MemoryJobTicketSettings ticket;
  paper.exportToTpif(ticket);

  PaperSettings copy(host_, db_);
  // The stale custom type must be replaced by the import, so the lists of values match.
  copy.customType().setCurrentValue(TString(u"stale"));
  copy.importFromTpif(ticket);
  EXPECT_EQ(valuesOf(copy), valuesOf(paper));
  EXPECT_TRUE(copy.isEqual(paper)) << ticket.describe();

  const std::unique_ptr<TpdSettingsCol> clone = paper.clone();
  EXPECT_TRUE(clone->isEqual(paper));
  // Changing the clone's coating leaves the original unchanged, so the clone holds its own coating
  // object.
  static_cast<PaperSettings&>(*clone)
      .coating()
      ->getTpdSettingRef(FE_PAPER_COATING_TYPE)
      .setCurrentValue(TString(u"OpKeyMatte"));
  EXPECT_FALSE(clone->isEqual(paper));
}

TEST_F(PaperSettingsTest, ASelectedNamedPaperIsAllThatIsExported) {
  setHost({{u"PKeyDocNamedPaperSelection", u"OpKeyNameOnly"},
           {u"PKeyNamedPaperDoc", u"Glossy A4"},
           {u"PKeyCustomNamedPaperDoc", u""},
           {u"MSKEY_FORMNAME", u"A4 2100 2970"},
           {u"PKeyMediaColor", u"OpKeyBlue"}});
  PaperSettings paper(host_, db_);
  // While a named paper is selected, only its name is exported, and the colour and size are held
  // back.
  EXPECT_EQ(exported(paper), "media=\"Glossy A4\"");
  paper.name()->getTpdSettingRef(FE_PAPER_NAME_SELECTION).setCurrentValue(TString(u"OpKeyNone"));
  // With the selection set to none, the colour and the stock size from the form go out.
  EXPECT_EQ(exported(paper), "media-color=\"blue\"; stock=21000x29700");
}

} // namespace
} // namespace tarvo::tpd
