/*
 * Finds a module's file version by scanning the whole file for the fixed version-record signature
 * and joining the two little-endian 32-bit words that follow it into one 64-bit number; an
 * unreadable file or no match gives none.
 */
#include "platform/fileversion.h"

#include "platform/files.h"

#include <cstring>
#include <vector>

namespace platform {

namespace {

std::uint32_t readLe32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

} // namespace

std::optional<std::uint64_t> moduleFileVersion(const std::u16string& path) {
  std::vector<std::uint8_t> bytes;
  if (readWholeFile(path, bytes) != 0) return std::nullopt;
  // Signature, structure version 1.0, then the file version's high and low words.
  static constexpr std::uint8_t kSignature[] = {0xBD, 0x04, 0xEF, 0xFE, 0x00, 0x00, 0x01, 0x00};
  constexpr std::size_t kRecordSize = 52;
  // Only offsets that are multiples of 4 are tried, and the whole 52-byte record must fit inside
  // the file; the first match wins.
  for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += 4) {
    if (std::memcmp(bytes.data() + at, kSignature, sizeof kSignature) != 0) continue;
    // The word at +8 becomes the high half and the word at +12 the low half: 0x00010002 and
    // 0x00030004 give 0x0001000200030004.
    return (std::uint64_t{readLe32(bytes.data() + at + 8)} << 32) | readLe32(bytes.data() + at + 12);
  }
  return std::nullopt;
}

} // namespace platform
