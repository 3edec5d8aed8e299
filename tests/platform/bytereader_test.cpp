/*
 * Checks the byte order helpers and the bounds-checked reader. Plain loads and stores are
 * little-endian, and the BigEndian variants reverse the order. UTF-16 text is written as two-byte
 * little-endian units with no terminator. The reader takes fields in sequence from a buffer built
 * with the append helpers. A read that would run past the end returns false and leaves the
 * position where it was.
 */
#include "platform/bytereader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(ByteOrder, LoadsAndStoresInTheirByteOrder) {
  const std::uint8_t bytes[] = {0x01, 0x02, 0x03, 0xF4};
  // Little-endian puts the low byte first, so bytes 01 02 give 0x0201.
  EXPECT_EQ(loadU16(bytes), 0x0201U);
  EXPECT_EQ(loadU16(bytes + 2), 0xF403U);
  EXPECT_EQ(loadU32(bytes), 0xF4030201U);
  EXPECT_EQ(loadU16BigEndian(bytes), 0x0102U);
  EXPECT_EQ(loadU32BigEndian(bytes), 0x010203F4U);

  std::array<std::uint8_t, 4> out{};
  storeU32(out.data(), 0xF4030201U);
  EXPECT_EQ(out, (std::array<std::uint8_t, 4>{0x01, 0x02, 0x03, 0xF4}));
  storeU32BigEndian(out.data(), 0xF4030201U);
  EXPECT_EQ(out, (std::array<std::uint8_t, 4>{0xF4, 0x03, 0x02, 0x01}));
  // A store at an offset changes only its own two bytes, low first, and leaves the bytes on either
  // side alone.
  storeU16(out.data() + 1, 0xABCD);
  EXPECT_EQ(out, (std::array<std::uint8_t, 4>{0xF4, 0xCD, 0xAB, 0x01}));
}

TEST(ByteOrder, Utf16TextIsLittleEndianWithoutTerminator) {
  const std::u16string text = u"A\u00E9\u20AC\U0001F600";
  // U+1F600 is the surrogate pair D83D DE00, and each unit is stored low byte first.
  const std::vector<std::uint8_t> expected = {0x41, 0x00, 0xE9, 0x00, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE};
  std::vector<std::uint8_t> stored(expected.size());
  storeUtf16(stored.data(), text);
  EXPECT_EQ(stored, expected);
  std::vector<std::uint8_t> appended;
  appendUtf16(appended, text);
  EXPECT_EQ(appended, expected);
  // The length is counted in UTF-16 units, five here, not in bytes or characters.
  EXPECT_EQ(loadUtf16(expected.data(), text.size()), text);

  std::string asString;
  appendU32(asString, 0x04030201U);
  appendU16(asString, 0x0605U);
  EXPECT_EQ(asString, std::string("\x01\x02\x03\x04\x05\x06", 6));
}

TEST(ByteReader, ReadsInOrderAndRefusesShortFields) {
  std::vector<std::uint8_t> bytes;
  // The count is in code units, so it is passed straight to readUtf16 below.
  appendU32(bytes, 2);
  appendUtf16(bytes, u"hi");
  appendU16(bytes, 0x1234);
  bytes.push_back(0x7F); // one byte short of another 16-bit field

  ByteReader reader(bytes);
  std::uint32_t count = 0;
  ASSERT_TRUE(reader.readU32(count));
  EXPECT_EQ(count, 2U);
  std::u16string text;
  ASSERT_TRUE(reader.readUtf16(count, text));
  EXPECT_EQ(text, u"hi");
  std::uint16_t value = 0;
  ASSERT_TRUE(reader.readU16(value));
  EXPECT_EQ(value, 0x1234U);

  // A failed read takes nothing, so the remaining byte is still there to read.
  EXPECT_FALSE(reader.readU16(value));
  EXPECT_FALSE(reader.readU32(count));
  EXPECT_FALSE(reader.readUtf16(1, text));
  EXPECT_FALSE(reader.atEnd());
  std::span<const std::uint8_t> rest;
  // Two bytes are asked for with one left, so the read fails; asking for one then succeeds and
  // reaches the end.
  EXPECT_FALSE(reader.readBytes(2, rest));
  ASSERT_TRUE(reader.readBytes(1, rest));
  EXPECT_EQ(rest[0], 0x7F);
  EXPECT_TRUE(reader.atEnd());
}

} // namespace
} // namespace platform
