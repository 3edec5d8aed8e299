#pragma once
// Bounds-checked reading of little-endian binary files that the platform layer keeps
// (the resource pack, the registry store). Every read reports whether the bytes were there.

#include <cstdint>
#include <span>
#include <string>

namespace platform {

class ByteReader {
public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool readU32(std::uint32_t& out) {
    if (bytes_.size() - pos_ < 4) return false;
    out = static_cast<std::uint32_t>(bytes_[pos_]) | (static_cast<std::uint32_t>(bytes_[pos_ + 1]) << 8) |
          (static_cast<std::uint32_t>(bytes_[pos_ + 2]) << 16) | (static_cast<std::uint32_t>(bytes_[pos_ + 3]) << 24);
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
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      out[i] = static_cast<char16_t>(bytes_[pos_ + 2 * i] | (bytes_[pos_ + 2 * i + 1] << 8));
    }
    pos_ += 2 * count;
    return true;
  }

  bool atEnd() const { return pos_ == bytes_.size(); }

private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

inline void appendU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline void appendUtf16(std::string& out, const std::u16string& text) {
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
}

} // namespace platform
