#pragma once
// Reading and writing of the fixed-width fields in the binary formats that the system keeps:
// little-endian integers and UTF-16LE text (the resource pack, the registry store, byte
// buffers, cabinets, persistent settings, profiles) and the few big-endian fields (compressed
// buffer footers, Zlib trailers, UTF-16BE documents).
// The load and store functions work at a place the caller has checked; ByteReader checks
// every read itself and reports whether the bytes were there.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

constexpr std::uint16_t loadU16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

constexpr std::uint32_t loadU32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(loadU16(at)) | (static_cast<std::uint32_t>(loadU16(at + 2)) << 16);
}

constexpr std::uint16_t loadU16BigEndian(const std::uint8_t* at) {
  return static_cast<std::uint16_t>((at[0] << 8) | at[1]);
}

constexpr std::uint32_t loadU32BigEndian(const std::uint8_t* at) {
  return (static_cast<std::uint32_t>(at[0]) << 24) | (static_cast<std::uint32_t>(at[1]) << 16) |
         (static_cast<std::uint32_t>(at[2]) << 8) | static_cast<std::uint32_t>(at[3]);
}

constexpr void storeU16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value & 0xFFU);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

constexpr void storeU32(std::uint8_t* at, std::uint32_t value) {
  storeU16(at, static_cast<std::uint16_t>(value & 0xFFFFU));
  storeU16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

constexpr void storeU32BigEndian(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value >> 24);
  at[1] = static_cast<std::uint8_t>((value >> 16) & 0xFFU);
  at[2] = static_cast<std::uint8_t>((value >> 8) & 0xFFU);
  at[3] = static_cast<std::uint8_t>(value & 0xFFU);
}

// count UTF-16LE code units starting at at.
inline std::u16string loadUtf16(const std::uint8_t* at, std::size_t count) {
  std::u16string text(count, u'\0');
  for (std::size_t i = 0; i < count; ++i) text[i] = static_cast<char16_t>(loadU16(at + 2 * i));
  return text;
}

// Writes 2 * text.size() bytes starting at at.
constexpr void storeUtf16(std::uint8_t* at, std::u16string_view text) {
  for (const char16_t unit : text) {
    storeU16(at, static_cast<std::uint16_t>(unit));
    at += 2;
  }
}

// Appending to a byte string or a byte vector.
template <typename Bytes>
void appendU16(Bytes& out, std::uint16_t value) {
  std::uint8_t bytes[2];
  storeU16(bytes, value);
  for (const std::uint8_t byte : bytes) out.push_back(static_cast<typename Bytes::value_type>(byte));
}

template <typename Bytes>
void appendU32(Bytes& out, std::uint32_t value) {
  std::uint8_t bytes[4];
  storeU32(bytes, value);
  for (const std::uint8_t byte : bytes) out.push_back(static_cast<typename Bytes::value_type>(byte));
}

template <typename Bytes>
void appendUtf16(Bytes& out, std::u16string_view text) {
  for (const char16_t unit : text) appendU16(out, static_cast<std::uint16_t>(unit));
}

class ByteReader {
public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool readU16(std::uint16_t& out) {
    if (bytes_.size() - pos_ < 2) return false;
    out = loadU16(bytes_.data() + pos_);
    pos_ += 2;
    return true;
  }

  bool readU32(std::uint32_t& out) {
    if (bytes_.size() - pos_ < 4) return false;
    out = loadU32(bytes_.data() + pos_);
    pos_ += 4;
    return true;
  }

  bool readBytes(std::size_t count, std::span<const std::uint8_t>& out) {
    if (bytes_.size() - pos_ < count) return false;
    out = bytes_.subspan(pos_, count);
    pos_ += count;
    return true;
  }

  // A UTF-16LE text of count code units.
  bool readUtf16(std::size_t count, std::u16string& out) {
    if (count > (bytes_.size() - pos_) / 2) return false;
    out = loadUtf16(bytes_.data() + pos_, count);
    pos_ += 2 * count;
    return true;
  }

  bool atEnd() const { return pos_ == bytes_.size(); }

private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

} // namespace platform
