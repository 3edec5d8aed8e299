/*
 * Reads the fixed-layout bidi configuration and status blocks as 32-bit words and single bytes at
 * fixed offsets, and turns them into the texts and codes that the plug-in shows. The status
 * readers feed statusText, which joins the state name with warning and error texts that one
 * bit-table walker builds. stateLight derives the red, yellow or green light from the same words.
 * serverStatus and installableOptionsFromWord work on words that their callers read, and keep no
 * state of their own.
 */
#include "qmui/bidistatus.h"

#include "platform/bytereader.h"

#include <algorithm>
#include <string_view>

namespace qmui {

namespace {

// Every multi-byte field of both blocks goes through this one helper, so the offsets below are
// plain byte offsets into the block.
std::uint32_t readLe32(const std::uint8_t* p) { return platform::loadU32(p); }

// Each row pairs one flag bit with its display text. Both tables use the single bits 1 through 64,
// so a bit set selects a subset of rows.
struct BitText {
  std::uint32_t bit;
  std::u16string_view text;
};

// Row order is the order in which set warnings appear in the joined text. For example, bits 0x03
// give "Dry Ink Low, Paper Low".
constexpr std::array<BitText, 7> kWarnings{{{1, u"Dry Ink Low"},
                                            {2, u"Paper Low"},
                                            {4, u"Paper Tray Empty"},
                                            {8, u"Insert Paper Tray"},
                                            {16, u"Power Saver On"},
                                            {32, u"Staples Low"},
                                            {64, u"Out of Staples"}}};
constexpr std::array<BitText, 7> kErrors{{{1, u"Offline"},
                                          {2, u"Cover Open"},
                                          {4, u"Dry Ink Empty"},
                                          {8, u"Paper Jam"},
                                          {16, u"Output Bin Full"},
                                          {32, u"Load Paper"},
                                          {64, u"User Intervention Required"}}};

// Appends the text of every row whose bit is set, in table order, with ", " between entries. Bits
// outside the table are ignored, and 0 gives an empty string. For example, 0x0A with kErrors gives
// "Cover Open, Paper Jam".
std::u16string bitsText(std::uint32_t bits, const std::array<BitText, 7>& table) {
  std::u16string text;
  for (const BitText& row : table) {
    if ((bits & row.bit) == 0) continue;
    if (!text.empty()) text += u", ";
    text += row.text;
  }
  return text;
}

// Tray records start at byte 8 of the config block and are 11 bytes each, so tray 2 (0-based)
// starts at 8 + 2 * 11 = 30.
constexpr std::size_t kTraysOffset = 8;
constexpr std::size_t kTrayRecordSize = 11;
// The status block has one paper byte per tray, starting at byte 20.
constexpr std::size_t kTrayPaperOffset = 20;
// Covers exactly the seven error bits of kErrors, 1 through 64.
constexpr std::uint32_t kErrorMask = 0x7F;
constexpr std::uint32_t kStateNotReady = 4;
// Compared with the whole warning word, not with single table bits.
constexpr std::uint32_t kWarningYellowAbove = 32767;

} // namespace

// The installable-option word sits at byte 4 of the config block.
std::uint32_t installableOptionWord(const BidiConfigBlock& config) { return readLe32(config.data() + 4); }

// Bytes 0 to 2 are read as size, colour and type, and the word at byte 3 marks the tray present
// when it is non-zero. The index is not range-checked here; paperInCurrentTray keeps it within 0
// to kTrayCount - 1.
TrayRecord trayRecord(const BidiConfigBlock& config, std::size_t tray) {
  const std::uint8_t* p = config.data() + kTraysOffset + tray * kTrayRecordSize;
  return {p[0], p[1], p[2], readLe32(p + 3) != 0};
}

// The state code is at byte 4 of the status block, warning bits at byte 8 and error bits at byte
// 12.
std::uint32_t deviceStateCode(const BidiStatusBlock& status) { return readLe32(status.data() + 4); }
std::uint32_t warningBits(const BidiStatusBlock& status) { return readLe32(status.data() + 8); }
std::uint32_t errorBits(const BidiStatusBlock& status) { return readLe32(status.data() + 12); }
// A zero byte means paper is in the tray; any other value means it is not.
bool trayHoldsPaper(const BidiStatusBlock& status, std::size_t tray) { return status[kTrayPaperOffset + tray] == 0; }

// Only codes 1 to 4 have names. Any other code, 0 included, gets the unknown text.
std::u16string_view deviceStateName(std::uint32_t code) {
  switch (code) {
  case 1:
    return u"Ready";
  case 2:
    return u"Printing";
  case 3:
    return u"Warming Up";
  case 4:
    return u"Not Ready";
  default:
    return u"Printer State Unknown";
  }
}

std::u16string warningText(std::uint32_t bits) { return bitsText(bits, kWarnings); }
std::u16string errorText(std::uint32_t bits) { return bitsText(bits, kErrors); }

// For example, state 2 with warning bits 0x02 and no errors gives "Printing\r\nWarning - Paper
// Low".
std::u16string statusText(const BidiStatusBlock& status) {
  std::u16string text(deviceStateName(deviceStateCode(status)));
  const std::u16string warnings = warningText(warningBits(status));
  const std::u16string errors = errorText(errorBits(status));
  if (!warnings.empty()) text += u"\r\nWarning - " + warnings;
  if (!errors.empty()) text += u"\r\nError - " + errors;
  return text;
}

// Code 3 and the full status text come back only when the word is exactly kControlUsable (read,
// reached and matches, and no other bit) and a block was read. Otherwise the reasons are tested in
// order: not read, not a bidi port, model mismatch, then reached but not matching (the only case
// answering 2). Anything else falls to "not enabled". Every reason follows the not-available line.
ServerStatusAnswer serverStatus(std::uint32_t controlWord, const std::optional<BidiStatusBlock>& status) {
  if (controlWord == kControlUsable && status) return {3, statusText(*status)};
  std::u16string_view reason;
  std::uint32_t code = 1;
  if ((controlWord & kControlRead) == 0) {
    reason = u"The print server is not responding, or the Tarvo TCP/IP port monitor is not installed on the print "
             u"server.";
  } else if ((controlWord & kControlNotBidiPort) != 0) {
    reason = u"The printer is not connected to a bi-directional port.";
  } else if ((controlWord & kControlReached) != 0 && (controlWord & kControlMatches) != 0 &&
             (controlWord & kControlModelMismatch) != 0) {
    reason = u"The print device does not match your print driver. Please contact your system administrator.";
  } else if ((controlWord & kControlReached) != 0 && (controlWord & kControlMatches) == 0) {
    reason = u"The print device is not responding.";
    code = 2;
  } else {
    reason = u"Bi-directional communications is not enabled on the port.";
  }
  return {code, u"Device status is not available at this time!\r\n" + std::u16string(reason)};
}

// Option1 and Option3 are "1" or "0" from bits 1 and 32. Option2 is the position, counted from
// "1", of the first set bit among 2, 4, 8 and 16. So word 0x0C gives "2", because bit 4 is found
// before bit 8, and no such bit leaves "0".
InstallableOptionValues installableOptionsFromWord(std::uint32_t word) {
  InstallableOptionValues values{(word & 1) != 0 ? u"1" : u"0", u"0", (word & 32) != 0 ? u"1" : u"0"};
  constexpr std::array<std::uint32_t, 4> kOption2Bits{2, 4, 8, 16};
  for (std::size_t i = 0; i < kOption2Bits.size(); ++i) {
    if ((word & kOption2Bits[i]) != 0) {
      values.option2 = std::u16string(1, static_cast<char16_t>(u'1' + i));
      break;
    }
  }
  return values;
}

// Red wins over everything: any error bit, or the not-ready state. Next comes yellow when the
// whole warning word exceeds kWarningYellowAbove, and green otherwise, so this never answers 0.
std::uint32_t stateLight(const BidiStatusBlock& status) {
  if ((errorBits(status) & kErrorMask) != 0 || deviceStateCode(status) == kStateNotReady) return 1;
  if (warningBits(status) > kWarningYellowAbove) return 2;
  return 3;
}

} // namespace qmui
