/*
 * Tests paperInCurrentTray, which builds "size+type+colour+holds paper" for the selected source
 * tray. It reads the tray's record in the bidirectional configuration block and its byte in the
 * status block, and names each code by the option display names. The answer is also kept in
 * state.paperInTray, unless it is unknown or too long for the buffer.
 */
#include "qmui/extendedbidi.h"
#include "support/fakehostdriver.h"

#include <gtest/gtest.h>

namespace qmui {
namespace {

// Tray 3 (record 2) holds size 1, type 2, colour 0; the status block says whether it has paper.
class PaperInTray : public ::testing::Test {
protected:
  void SetUp() override {
    host.addFeature(u"MSKEY_DEFSOURCE", u"Tray3", {u"Auto", u"Tray1", u"Tray2", u"Tray3"});
    host.addFeature(u"MSKEY_FORMNAME", u"A4", {u"Letter", u"A4"}).optionNames = {{u"Letter", u"Letter"},
                                                                                 {u"A4", u"A4"}};
    host.addFeature(u"PKeyMediaType", u"OpKeyPlain", {u"OpKeyPlain", u"OpKeyBond", u"OpKeyGlossy"}).optionNames = {
        {u"OpKeyPlain", u"Plain"}, {u"OpKeyBond", u"Bond"}, {u"OpKeyGlossy", u"Glossy"}};
    host.addFeature(u"PKeyMediaColor", u"OpKeyWhite", {u"OpKeyWhite"}).optionNames = {{u"OpKeyWhite", u"White"}};
    // Source Tray3 maps to record 2 at byte 30. Type code 2 picks the third media option, Glossy,
    // over the current value Plain.
    const std::size_t record = 8 + 2 * 11;
    state.bidiConfig[record] = 1;
    state.bidiConfig[record + 1] = 0;
    state.bidiConfig[record + 2] = 2;
    state.bidiStocksKnown = 1;
  }

  qmtest::FakeHostDriver host;
  ProductState state;
};

TEST_F(PaperInTray, NamesSizeTypeColourAndWhetherTheTrayHoldsPaper) {
  EXPECT_EQ(paperInCurrentTray(host, state), u"A4+Glossy+White+true");
  EXPECT_EQ(state.paperInTray, u"A4+Glossy+White+true");
  // Setting status byte 22 for this tray turns the last field to false.
  state.bidiStatus[20 + 2] = 1;
  EXPECT_EQ(paperInCurrentTray(host, state), u"A4+Glossy+White+false");
}

// Each of these gives Unknown: stocks not known (0), the Auto source, and a missing source
// feature; in that case nothing is kept in the state.
TEST_F(PaperInTray, IsUnknownWithoutStocksOrATray) {
  state.bidiStocksKnown = 0;
  EXPECT_EQ(paperInCurrentTray(host, state), u"Unknown");
  state.bidiStocksKnown = 2;
  host.addFeature(u"MSKEY_DEFSOURCE", u"Auto", {u"Auto", u"Tray1"});
  EXPECT_EQ(paperInCurrentTray(host, state), u"Unknown");
  host.removeFeature(u"MSKEY_DEFSOURCE");
  EXPECT_EQ(paperInCurrentTray(host, state), u"Unknown");
  EXPECT_EQ(state.paperInTray, u"");
}

TEST_F(PaperInTray, AnAnswerTooLongForTheBufferIsNotKept) {
  host.feature(u"MSKEY_FORMNAME")->optionNames[u"A4"] = u"A very long paper size name of forty units";
  // The 42-unit size name makes a 60-unit answer. It is still returned but is not kept, while the
  // 20-unit answer "A4+Glossy+White+true" fits.
  const std::u16string answer = paperInCurrentTray(host, state);
  EXPECT_EQ(answer, u"A very long paper size name of forty units+Glossy+White+true");
  EXPECT_EQ(state.paperInTray, u"");
}

} // namespace
} // namespace qmui
