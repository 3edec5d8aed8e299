/*
 * Checks the parser that finds a value by section and key in profile-file text. Matching ignores
 * case and surrounding spaces, comment lines are skipped, and quotes around a value are dropped.
 * The first matching key wins, and the last argument caps the length of the result. UTF-16 text
 * with its byte order mark is read too, and a missing file has no value.
 */
#include "platform/profilefile.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ProfileFile, FindsAKeyOfASectionAsTheProfileFunctionsDo) {
  const std::string file = "; comment\r\n"
                           "[Other]\r\n"
                           "Key=other\r\n"
                           "  [ customoptions ]  \r\n"
                           "; Key=commented\r\n"
                           "  key  =  \"quoted value\"  \r\n"
                           "Key=second\r\n"
                           "Empty=\r\n"
                           "Long=0123456789abcdefghij\r\n";
  struct Case {
    const char16_t* section;
    const char16_t* key;
    std::optional<std::u16string> value;
  };
  // The limit of 15 cuts Long to its first 15 characters. Key appears twice in the section, and
  // the first, quoted one wins.
  const Case cases[] = {
      {u"CustomOptions", u"KEY", u"quoted value"},
      {u"Other", u"Key", u"other"},
      {u"CustomOptions", u"Empty", u""},
      {u"CustomOptions", u"Long", u"0123456789abcde"},
      {u"CustomOptions", u"Missing", std::nullopt},
      {u"Missing", u"Key", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key, c.key + std::char_traits<char16_t>::length(c.key)));
    EXPECT_EQ(findProfileString(file, c.section, c.key, 15), c.value);
  }
}

TEST(ProfileFile, ReadsUtf16WithItsByteOrderMark) {
  const std::u16string text = u"[S]\nK=V\u00e9\n";
  std::string bytes = "\xFF\xFE";
  for (const char16_t c : text) {
    // Each unit goes in low byte first after the FF FE mark, which makes the text UTF-16LE.
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  EXPECT_EQ(findProfileString(bytes, u"S", u"K", 15), u"V\u00e9");
}

TEST(ProfileFile, AMissingFileHasNoValue) {
  EXPECT_EQ(readProfileString(u"/no/such/folder/driver.cfg", u"S", u"K", 15), std::nullopt);
  // An empty path also counts as a missing file.
  EXPECT_EQ(readProfileString(u"", u"S", u"K", 15), std::nullopt);
}

} // namespace
} // namespace platform
