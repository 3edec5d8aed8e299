#pragma once
// An ordered, growable sequence of bytes, copied by value, with typed readers.

#include "common/jobticket/utility/tstring.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tarvo {

class ByteBuffer {
public:
  ByteBuffer() = default;
  ByteBuffer(const void* bytes, std::size_t length) { assign(bytes, length); }
  explicit ByteBuffer(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // The text as UTF-16LE code units, without a terminator.
  static ByteBuffer fromString(TStringView text);
  // The number as four little-endian bytes.
  static ByteBuffer fromLong(std::int32_t value);

  void assign(const void* bytes, std::size_t length);
  void append(const void* bytes, std::size_t length);
  void append(const ByteBuffer& other) { bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end()); }
  // Inserts length bytes before position (clamped to the end).
  void insert(std::size_t position, const void* bytes, std::size_t length);
  void clear() { bytes_.clear(); }
  void reserve(std::size_t capacity) { bytes_.reserve(capacity); }

  std::size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }
  const std::uint8_t* data() const { return bytes_.data(); }
  std::uint8_t* data() { return bytes_.data(); }
  std::span<const std::uint8_t> bytes() const { return bytes_; }
  const std::vector<std::uint8_t>& vector() const { return bytes_; }
  std::vector<std::uint8_t>& vector() { return bytes_; }

  friend bool operator==(const ByteBuffer&, const ByteBuffer&) = default;

  // The first four bytes as a little-endian signed 32-bit number; throws
  // NotEnoughBytesForDesiredDataTypeException for fewer than four.
  std::int32_t getAsLongValue() const;
  // Whether the first byte is not 0; throws NotEnoughBytesForDesiredDataTypeException when empty.
  bool getAsBoolValue() const;
  // The bytes as UTF-16LE, size / 2 characters (an odd last byte is ignored).
  TString getAsString() const;

private:
  std::vector<std::uint8_t> bytes_;
};

} // namespace tarvo
