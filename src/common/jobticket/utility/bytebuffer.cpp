#include "common/jobticket/utility/bytebuffer.h"

#include "common/jobticket/utility/exceptions.h"

#include <algorithm>

namespace tarvo {

ByteBuffer ByteBuffer::fromString(TStringView text) {
  ByteBuffer buffer;
  buffer.bytes_.reserve(text.size() * 2);
  for (const char16_t unit : text) {
    buffer.bytes_.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    buffer.bytes_.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return buffer;
}

ByteBuffer ByteBuffer::fromLong(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                 static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
  return ByteBuffer(bytes, sizeof bytes);
}

void ByteBuffer::assign(const void* bytes, std::size_t length) {
  const auto* first = static_cast<const std::uint8_t*>(bytes);
  bytes_.assign(first, first + length);
}

void ByteBuffer::append(const void* bytes, std::size_t length) {
  const auto* first = static_cast<const std::uint8_t*>(bytes);
  bytes_.insert(bytes_.end(), first, first + length);
}

void ByteBuffer::insert(std::size_t position, const void* bytes, std::size_t length) {
  const auto* first = static_cast<const std::uint8_t*>(bytes);
  const auto at = bytes_.begin() + static_cast<std::ptrdiff_t>(std::min(position, bytes_.size()));
  bytes_.insert(at, first, first + length);
}

std::int32_t ByteBuffer::getAsLongValue() const {
  if (bytes_.size() < 4) {
    TARVO_THROW(NotEnoughBytesForDesiredDataTypeException,
                "ByteBuffer::getAsLongValue(): Cannot convert to the desired data type because the size of the source "
                "buffer is too small (%Id bytes)! It needs to be at least %ld bytes.",
                bytes_.size(), 4);
  }
  const std::uint32_t bits = static_cast<std::uint32_t>(bytes_[0]) | (static_cast<std::uint32_t>(bytes_[1]) << 8) |
                             (static_cast<std::uint32_t>(bytes_[2]) << 16) |
                             (static_cast<std::uint32_t>(bytes_[3]) << 24);
  return static_cast<std::int32_t>(bits);
}

bool ByteBuffer::getAsBoolValue() const {
  if (bytes_.empty()) {
    TARVO_THROW(NotEnoughBytesForDesiredDataTypeException,
                "ByteBuffer::getAsBoolValue(): Cannot convert to the desired data type because the size of the source "
                "buffer is too small (%Id bytes)! It needs to be at least %ld bytes.",
                bytes_.size(), 1);
  }
  return bytes_[0] != 0;
}

TString ByteBuffer::getAsString() const {
  TString text(bytes_.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(bytes_[2 * i] | (bytes_[2 * i + 1] << 8));
  }
  return text;
}

} // namespace tarvo
