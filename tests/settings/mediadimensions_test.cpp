// Reading and writing the "x y" text of a paper size.
#include "common/settings/mediadimensions.h"

#include <gtest/gtest.h>

namespace tarvo::tpd {
namespace {

// The table pins fromText to exactly two decimal int fields joined by a single ASCII space:
// doubled, leading or trailing blanks, a no-break space, a plus sign, a bare minus, a non-digit or
// a value outside the 32-bit range each give nullopt instead of a partial size.
TEST(MediaDimensions, ReadsTheNumbersAroundTheFirstBlank) {
  const struct {
    std::u16string_view text;
    std::optional<MediaDimensions> size;
  } cases[] = {
      {u"21000 29700", MediaDimensions{21000, 29700}},
      {u"32000 22500", MediaDimensions{32000, 22500}},
      {u"0 0", MediaDimensions{0, 0}},
      {u"-5 7", MediaDimensions{-5, 7}},
      {u"2147483647 -2147483648", MediaDimensions{2147483647, -2147483647 - 1}},
      {u"2147483648 1", std::nullopt},
      {u"1 -2147483649", std::nullopt},
      {u"99999999999999999999 1", std::nullopt},
      {u"21000  29700", std::nullopt},
      {u"21000 29700 ", std::nullopt},
      {u" 21000 29700", std::nullopt},
      {u"21000", std::nullopt},
      {u"21000 ", std::nullopt},
      {u"", std::nullopt},
      {u"A4 2100", std::nullopt},
      {u"- 5", std::nullopt},
      {u"+5 7", std::nullopt},
      {u"21000\u00a029700", std::nullopt},
  };
  for (const auto& c : cases) {
    // The text is traced as UTF-8 so that a failure names the row it came from.
    SCOPED_TRACE(toUtf8(c.text));
    EXPECT_EQ(MediaDimensions::fromText(c.text), c.size);
  }
}

// portrait() puts the smaller number first, and toText writes that order, so a landscape pair
// comes out swapped.
TEST(MediaDimensions, WritesThePortraitOrder) {
  EXPECT_EQ((MediaDimensions{29700, 21000}).portrait(), (MediaDimensions{21000, 29700}));
  EXPECT_EQ((MediaDimensions{21000, 29700}).portrait(), (MediaDimensions{21000, 29700}));
  EXPECT_EQ((MediaDimensions{29700, 21000}).toText(), u"21000 29700");
  EXPECT_EQ((MediaDimensions{21000, 21000}).toText(), u"21000 21000");
  // The order is decided by a signed comparison, so -2147483648 goes before 2147483647.
  EXPECT_EQ((MediaDimensions{2147483647, -2147483647 - 1}).toText(), u"-2147483648 2147483647");
}

} // namespace
} // namespace tarvo::tpd
