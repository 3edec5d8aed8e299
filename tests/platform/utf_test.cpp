/*
 * Checks the two UTF conversions. Text covering every UTF-8 encoding length must convert both ways
 * unchanged. Malformed UTF-8 and lone UTF-16 surrogates must turn into U+FFFD instead of failing.
 */
#include "platform/utf.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Utf, RoundTripsEveryPlane) {
  // One character each of one-, two-, three- and four-byte UTF-8 length (the last held as a
  // surrogate pair), plus U+FFFF, the highest single-unit value.
  const std::u16string text = u"A\u00e9\u20ac\U0001F600\uFFFF";
  EXPECT_EQ(utf16ToUtf8(text), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBF");
  EXPECT_EQ(utf8ToUtf16(utf16ToUtf8(text)), text);
}

TEST(Utf, InvalidInputBecomesReplacementCharacters) {
  const struct {
    std::string utf8;
    std::u16string expected;
  } cases[] = {
      {"\xFF", u"\uFFFD"},
      {"a\x80z", u"a\uFFFDz"},
      {"\xC3", u"\uFFFD"},                               // truncated at the end
      {"\xE2\x82z", u"\uFFFDz"},                         // truncated in the middle
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                     // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  // Malformed input gives the counts of U+FFFD shown in the cases; for example, the overlong pair
  // C0 AF gives two. An embedded NUL passes through as a character.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(utf8ToUtf16(c.utf8), c.expected);
  }
  // An unpaired surrogate becomes EF BF BD, the UTF-8 form of U+FFFD, both in mid-text and at the
  // end.
  EXPECT_EQ(utf16ToUtf8(u"x\xD800y"), "x\xEF\xBF\xBDy");
  EXPECT_EQ(utf16ToUtf8(u"\xDC00"), "\xEF\xBF\xBD");
  EXPECT_EQ(utf16ToUtf8(u"\xD83D"), "\xEF\xBF\xBD"); // high surrogate at the end
}

} // namespace
} // namespace platform
