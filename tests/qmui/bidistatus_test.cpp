/*
 * Tests the bidirectional status helpers: the readable status text, the server status answer for a
 * control word, the state light, the configuration and tray fields, and the exact-size block copy.
 * Each status block comes from statusBlock, which writes the state, warning and error words at
 * fixed offsets, so a case only has to name those three numbers. The tests hold the bit-to-text
 * tables and the light thresholds that these functions must keep.
 */
#include "qmui/bidistatus.h"

#include "platform/utf.h"

#include <gtest/gtest.h>

namespace qmui {
namespace {

// Each word is written least significant byte first, so a state of 0x0102 puts 0x02 at byte 4 and
// 0x01 at byte 5. Every other byte stays zero from the value-initialised block.
BidiStatusBlock statusBlock(std::uint32_t state, std::uint32_t warnings, std::uint32_t errors) {
  BidiStatusBlock block{};
  for (int i = 0; i < 4; ++i) {
    block[4 + i] = static_cast<std::uint8_t>(state >> (8 * i));
    block[8 + i] = static_cast<std::uint8_t>(warnings >> (8 * i));
    block[12 + i] = static_cast<std::uint8_t>(errors >> (8 * i));
  }
  return block;
}

TEST(BidiStatus, StatusTextListsStateWarningsAndErrors) {
  struct Case {
    std::uint32_t state, warnings, errors;
    std::u16string text;
  };
  // Bits traced here: warning 1 is Dry Ink Low, 2 Paper Low, 64 Out of Staples; error 1 is
  // Offline, 8 Paper Jam, 32 Load Paper, 64 User Intervention Required. States 0 and 9 both read
  // as unknown. Warnings come before errors, each on its own line joined by CRLF, and a word whose
  // bits have no text adds no line.
  const Case cases[] = {
      {1, 0, 0, u"Ready"},
      {2, 0, 0, u"Printing"},
      {3, 0, 0, u"Warming Up"},
      {4, 0, 0, u"Not Ready"},
      {0, 0, 0, u"Printer State Unknown"},
      {9, 0, 0, u"Printer State Unknown"},
      {1, 2 | 64, 0, u"Ready\r\nWarning - Paper Low, Out of Staples"},
      {4, 0, 1 | 8 | 64, u"Not Ready\r\nError - Offline, Paper Jam, User Intervention Required"},
      {2, 1, 32, u"Printing\r\nWarning - Dry Ink Low\r\nError - Load Paper"},
      {1, 0x80, 0x80, u"Ready"}, // bits without a text
  };
  for (const Case& c : cases) {
    // The trace takes a narrow string, so the expected UTF-16 text is converted to UTF-8 to label
    // a failing case.
    SCOPED_TRACE(platform::utf16ToUtf8(c.text));
    EXPECT_EQ(statusText(statusBlock(c.state, c.warnings, c.errors)), c.text);
  }
}

TEST(BidiStatus, ServerStatusGivesTheReasonOfAnUnusableControlWord) {
  const std::u16string prefix = u"Device status is not available at this time!\r\n";
  struct Case {
    std::uint32_t control;
    std::uint32_t code;
    std::u16string reason;
  };
  // The control word 0 gives the server reason; 0x1000000 with low bits 3 takes the reason from
  // 0x200 or 0x100; low bits 1 give code 2; low bits 0 or 2 give the port reason. Every other case
  // here answers code 1, and each text starts with the shared prefix.
  const Case cases[] = {
      {0, 1,
       u"The print server is not responding, or the Tarvo TCP/IP port monitor is not installed on the print server."},
      {0x1000000 | 0x200 | 3, 1, u"The printer is not connected to a bi-directional port."},
      {0x1000000 | 0x100 | 3, 1,
       u"The print device does not match your print driver. Please contact your system administrator."},
      {0x1000000 | 1, 2, u"The print device is not responding."},
      {0x1000000, 1, u"Bi-directional communications is not enabled on the port."},
      {0x1000000 | 2, 1, u"Bi-directional communications is not enabled on the port."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    const ServerStatusAnswer answer = serverStatus(c.control, statusBlock(1, 0, 0));
    EXPECT_EQ(answer.code, c.code);
    EXPECT_EQ(answer.text, prefix + c.reason);
  }
  // Usable but the status value unreadable.
  EXPECT_EQ(serverStatus(kControlUsable, std::nullopt).code, 1u);
  // When the control word is usable and the block is readable, the answer is code 3 and the bare
  // status text with no prefix.
  const ServerStatusAnswer usable = serverStatus(kControlUsable, statusBlock(2, 4, 0));
  EXPECT_EQ(usable.code, 3u);
  EXPECT_EQ(usable.text, u"Printing\r\nWarning - Paper Tray Empty");
}

// The light codes are 3 green, 2 yellow and 1 red. A warning word of 32768 is the first to turn
// yellow and 32767 stays green. State 4 alone gives red, and error bit 64 outranks a high warning
// word.
TEST(BidiStatus, StateLightIsRedForErrorsYellowForHighWarningsElseGreen) {
  EXPECT_EQ(stateLight(statusBlock(1, 0, 0)), 3u);
  EXPECT_EQ(stateLight(statusBlock(1, 32767, 0)), 3u);
  EXPECT_EQ(stateLight(statusBlock(1, 32768, 0)), 2u);
  EXPECT_EQ(stateLight(statusBlock(4, 0, 0)), 1u);
  EXPECT_EQ(stateLight(statusBlock(1, 32768, 64)), 1u);
  EXPECT_EQ(stateLight(statusBlock(1, 0, 128)), 3u); // not one of the error bits
}

TEST(BidiStatus, ConfigurationBlockFields) {
  BidiConfigBlock config{};
  config[4] = 0x25;
  // Tray 2: size 7, colour 3, type 9, present.
  const std::size_t tray = 8 + 2 * 11;
  config[tray] = 7;
  config[tray + 1] = 3;
  config[tray + 2] = 9;
  config[tray + 3] = 1;
  EXPECT_EQ(installableOptionWord(config), 0x25u);
  const TrayRecord record = trayRecord(config, 2);
  EXPECT_EQ(record.sizeCode, 7);
  EXPECT_EQ(record.colourCode, 3);
  EXPECT_EQ(record.typeCode, 9);
  EXPECT_TRUE(record.present);
  // Record 11 is all zero in this block, so it reads as not present.
  EXPECT_FALSE(trayRecord(config, 11).present);
  BidiStatusBlock status = statusBlock(1, 0, 0);
  // Setting status byte 23 makes tray 2 report paper while tray 3 does not.
  status[20 + 3] = 1;
  EXPECT_TRUE(trayHoldsPaper(status, 2));
  EXPECT_FALSE(trayHoldsPaper(status, 3));
}

TEST(BidiStatus, CopyBlockTakesOnlyTheExactSize) {
  BidiStatusBlock block{};
  block[0] = 0xAA;
  const std::vector<std::uint8_t> shorter(63, 1), exact(64, 2);
  // A 63-byte source is refused and leaves the block untouched (0xAA is kept); only exactly 64
  // bytes are copied.
  EXPECT_FALSE(copyBlock(shorter, block));
  EXPECT_EQ(block[0], 0xAA);
  EXPECT_TRUE(copyBlock(exact, block));
  EXPECT_EQ(block[63], 2);
}

} // namespace
} // namespace qmui
