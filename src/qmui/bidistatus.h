#pragma once
// The printer's bidi blocks as the status library and the server's port monitor lay them out,
// and what the plug-in shows of them: the installable-option word, the trays, the device
// state, warnings and errors.

#include "tbd32.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace qmui {

using BidiConfigBlock = std::array<std::uint8_t, TBD_CONFIG_SIZE>;
using BidiStatusBlock = std::array<std::uint8_t, TBD_STATUS_SIZE>;

inline constexpr std::size_t kTrayCount = 12;

struct TrayRecord {
  std::uint8_t sizeCode;
  std::uint8_t colourCode;
  std::uint8_t typeCode;
  bool present;
};

std::uint32_t installableOptionWord(const BidiConfigBlock& config);
TrayRecord trayRecord(const BidiConfigBlock& config, std::size_t tray);

std::uint32_t deviceStateCode(const BidiStatusBlock& status);
std::uint32_t warningBits(const BidiStatusBlock& status);
std::uint32_t errorBits(const BidiStatusBlock& status);
// Whether the tray (0-based) holds paper.
bool trayHoldsPaper(const BidiStatusBlock& status, std::size_t tray);

// "Ready" ... "Printer State Unknown".
std::u16string_view deviceStateName(std::uint32_t code);
// The texts of the set bits, in table order, joined by ", ".
std::u16string warningText(std::uint32_t bits);
std::u16string errorText(std::uint32_t bits);
// The state name, then "\r\nWarning - " and the warnings when any, then "\r\nError - " and the
// errors when any.
std::u16string statusText(const BidiStatusBlock& status);

// Control word bits of "TbdControl".
inline constexpr std::uint32_t kControlReached = 0x1;
inline constexpr std::uint32_t kControlMatches = 0x2;
inline constexpr std::uint32_t kControlModelMismatch = 0x100;
inline constexpr std::uint32_t kControlNotBidiPort = 0x200;
inline constexpr std::uint32_t kControlRead = 0x1000000;
inline constexpr std::uint32_t kControlUsable = 0x1000003;

struct ServerStatusAnswer {
  std::uint32_t code; // 3 status known, 1 not available, 2 reached but not responding
  std::u16string text;
};
// The server bidi answer from the control word (kControlRead set when "TbdControl" was read)
// and the status block when it could be read.
ServerStatusAnswer serverStatus(std::uint32_t controlWord, const std::optional<BidiStatusBlock>& status);

// The installable-option values that server bidi sets: ("Option1", "1") ...
struct InstallableOptionValues {
  std::u16string option1;
  std::u16string option2;
  std::u16string option3;
};
InstallableOptionValues installableOptionsFromWord(std::uint32_t word);

// The state light: 0 none, 1 red, 2 yellow, 3 green (running and no other reason).
std::uint32_t stateLight(const BidiStatusBlock& status);

// Copies bytes into a block when the size is exactly the block's; false otherwise.
template <std::size_t N>
bool copyBlock(std::span<const std::uint8_t> bytes, std::array<std::uint8_t, N>& block) {
  if (bytes.size() != N) return false;
  std::copy(bytes.begin(), bytes.end(), block.begin());
  return true;
}

} // namespace qmui
