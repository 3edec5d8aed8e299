#pragma once
// The file version of a module, as its version resource gives it: four 16-bit parts, major
// first, packed into 64 bits (1.0.1.0 is 0x0001000000010000).

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

constexpr std::uint64_t makeFileVersion(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
  return (std::uint64_t{a} << 48) | (std::uint64_t{b} << 32) | (std::uint64_t{c} << 16) | std::uint64_t{d};
}

// None when the file does not exist or has no version. On Windows the version resource; on
// other systems the first fixed file-information record in the file (the same 52-byte record,
// signature 0xFEEF04BD, that a Windows version resource holds), which modules embed as data.
std::optional<std::uint64_t> moduleFileVersion(const std::u16string& path);

} // namespace platform
