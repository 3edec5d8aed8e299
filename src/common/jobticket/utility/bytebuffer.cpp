/*
 * Holds bytes in a std::vector and converts to and from UTF-16 text and 32-bit numbers through the
 * platform byte helpers. Writers copy the caller's bytes in, and readers check the size before
 * they decode.
 */
#include "common/jobticket/utility/bytebuffer.h"

#include "common/jobticket/utility/exceptions.h"
#include "platform/bytereader.h"

#include <algorithm>

namespace tarvo {

ByteBuffer ByteBuffer::fromString(TStringView text) {
  ByteBuffer buffer;
  // Reserves two bytes for each element of text, which is the UTF-16 size when each element is one
  // code unit.
  buffer.bytes_.reserve(text.size() * 2);
  platform::appendUtf16(buffer.bytes_, text);
  return buffer;
}

ByteBuffer ByteBuffer::fromLong(std::int32_t value) {
  std::uint8_t bytes[4];
  // The cast keeps the bit pattern, so -1 becomes the four bytes FF FF FF FF.
  platform::storeU32(bytes, static_cast<std::uint32_t>(value));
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
  // A position past the end is clamped to the end, so inserting at 10 into a 3-byte buffer
  // appends.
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
  // Only the first four bytes are read, so a longer buffer ignores the rest: 01 00 00 00 09 gives
  // 1.
  return static_cast<std::int32_t>(platform::loadU32(bytes_.data()));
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

// An odd trailing byte is dropped by the halving, so 5 bytes give 2 characters.
TString ByteBuffer::getAsString() const { return platform::loadUtf16(bytes_.data(), bytes_.size() / 2); }

} // namespace tarvo
