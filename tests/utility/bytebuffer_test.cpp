/*
 * Exercises ByteBuffer through its public interface. It covers building, appending, inserting,
 * copying and comparing byte contents, and reading the leading bytes as a little-endian signed
 * long or as a bool. It also checks UTF-16 string round trips and the exception raised when a
 * buffer holds too few bytes for the requested type.
 */
#include "common/jobticket/utility/bytebuffer.h"
#include "common/jobticket/utility/exceptions.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(ByteBuffer, BuildsAppendsInsertsAndCompares) {
  ByteBuffer buffer("abc", 3);
  buffer.append("f", 1);
  // Inserting at offset 3 places "de" between "abc" and "f", so the buffer reads "abcdef" before
  // the next step.
  buffer.insert(3, "de", 2);
  buffer.insert(100, "g", 1); // past the end appends
  EXPECT_EQ(buffer, ByteBuffer("abcdefg", 7));
  EXPECT_NE(buffer, ByteBuffer("abcdefh", 7));
  EXPECT_NE(buffer, ByteBuffer("abcdef", 6));
  // The copy is independent: assigning one byte to it leaves the original's seven bytes untouched.
  ByteBuffer copy = buffer;
  copy.assign("z", 1);
  EXPECT_EQ(buffer.size(), 7u);
  EXPECT_EQ(copy.size(), 1u);
}

TEST(ByteBuffer, LongIsLittleEndianSigned) {
  const std::uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0xFF};
  // Bytes 01 02 03 04 read low byte first give 0x04030201. The fifth byte of the longer buffer is
  // ignored, so only the first four count.
  EXPECT_EQ(ByteBuffer(bytes, 4).getAsLongValue(), 0x04030201);
  EXPECT_EQ(ByteBuffer(bytes, 5).getAsLongValue(), 0x04030201);
  EXPECT_EQ(ByteBuffer::fromLong(-2).getAsLongValue(), -2);
}

TEST(ByteBuffer, TooFewBytesForLongOrBoolThrowsWithBothSizes) {
  const std::uint8_t bytes[] = {1, 2, 3};
  try {
    (void)ByteBuffer(bytes, 3).getAsLongValue();
    FAIL();
  } catch (const NotEnoughBytesForDesiredDataTypeException& e) {
    // The message names both the actual size (3) and the four bytes that a long needs.
    EXPECT_EQ(e.message(), u"ByteBuffer::getAsLongValue(): Cannot convert to the desired data type because the size of "
                           u"the source buffer is too small (3 bytes)! It needs to be at least 4 bytes.");
    EXPECT_EQ(e.locationCode(), "028:000");
  }
  try {
    (void)ByteBuffer().getAsBoolValue();
    FAIL();
  } catch (const NotEnoughBytesForDesiredDataTypeException& e) {
    EXPECT_EQ(e.message(), u"ByteBuffer::getAsBoolValue(): Cannot convert to the desired data type because the size of "
                           u"the source buffer is too small (0 bytes)! It needs to be at least 1 bytes.");
  }
}

TEST(ByteBuffer, BoolAndString) {
  const std::uint8_t zero = 0;
  const std::uint8_t two = 2;
  EXPECT_FALSE(ByteBuffer(&zero, 1).getAsBoolValue());
  // Any nonzero byte, such as 2, reads as true.
  EXPECT_TRUE(ByteBuffer(&two, 1).getAsBoolValue());
  EXPECT_EQ(ByteBuffer().getAsString(), u"");
  EXPECT_EQ(ByteBuffer::fromString(u"A\u00e9\U0001F600").getAsString(), u"A\u00e9\U0001F600");
  const std::uint8_t odd[] = {'A', 0, 'B'};
  // The three bytes hold one whole UTF-16 unit ('A', 0 read low byte first) plus a lone trailing
  // byte, and that trailing byte is dropped.
  EXPECT_EQ(ByteBuffer(odd, 3).getAsString(), u"A");
}

} // namespace
} // namespace tarvo
