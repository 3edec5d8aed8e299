/*
 * Tests PagesParser::parsePages, which reads page-list text such as "1,3,5-8" into PageRange items
 * in the order written, or into PageNumbers, which keeps those ranges and iterates their pages.
 * The cases cover separators, open-ended ranges, leading zeros and 32-bit limits. Each failure is
 * checked for its exception class, message, source file and location code, and the output must be
 * left as it was. The last tests check that one parser can be reused after a failure, that wide
 * ranges do not expand, and that very long input works.
 */
#include "common/product/pagesparser.h"

#include "common/jobticket/utility/exceptions.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {
namespace {

// The largest std::uint32_t, used as the maximum so that the top of the 32-bit page space is
// reachable.
constexpr std::uint32_t kLargest = 4294967295u;

// The ranges in page list notation, joined by ",".
std::string joined(const std::vector<PageRange>& ranges) {
  std::string out;
  // Each range is converted to UTF-8 so expected values can be plain char literals. An empty
  // vector gives "".
  for (const PageRange& range : ranges) out += (out.empty() ? "" : ",") + toUtf8(range.toString());
  return out;
}

// One element per page that PageNumbers iterates, so ranges come out expanded and duplicates are
// kept.
std::vector<std::uint32_t> pagesOf(const PageNumbers& pages) { return {pages.begin(), pages.end()}; }

TEST(PagesParser, ParsesRangesInTheOrderWritten) {
  struct Case {
    std::u16string_view text;
    std::uint32_t minimum;
    std::uint32_t maximum;
    const char* ranges;
  };
  // Blanks and tabs separate items like commas do, and blanks around "-" are ignored, so "1 2"
  // gives two items. Empty items between commas are skipped. An open end takes maximum, while an
  // open start gives 1 even when minimum is 0 (" - 3 ,0" gives 1-3 then 0). Leading zeros are
  // dropped. Duplicates and out-of-order items stay as written.
  const Case cases[] = {
      {u"", 1, 9999, ""},
      {u" , ,, \t", 1, 9999, ""},
      {u"1,3,5-8", 1, 9999, "1,3,5-8"},
      {u"5-8,1", 1, 9999, "5-8,1"},
      {u"3,3", 1, 9999, "3,3"},
      {u"1 2", 1, 9999, "1,2"},
      {u"1 - 4", 1, 9999, "1-4"},
      {u"1 2-4", 1, 9999, "1,2-4"},
      {u"1-2 3", 1, 9999, "1-2,3"},
      {u" 1-2 , 3 ", 1, 9999, "1-2,3"},
      {u"\t7\t,\t8", 1, 9999, "7,8"},
      {u"5-", 1, 100, "5-100"},
      {u"5 - , 7", 1, 100, "5-100,7"},
      {u"-3", 1, 9999, "1-3"},
      {u"-3", 0, 9999, "1-3"},
      {u" - 3 ,0", 0, 9999, "1-3,0"},
      {u"007-010", 1, 9999, "7-10"},
      {u"1,100", 1, 100, "1,100"},
      {u"4294967295", 0, kLargest, "4294967295"},
      {u"0-", 0, kLargest, "0-4294967295"},
      {u"00000000000000000000004294967295", 0, kLargest, "4294967295"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.text));
    // The seed item must be gone after the parse, so an empty text giving "" proves that
    // parsePages clears the vector.
    std::vector<PageRange> ranges{PageRange(99, 99)}; // replaced, not appended to
    PagesParser().parsePages(c.text, c.minimum, c.maximum, ranges);
    EXPECT_EQ(joined(ranges), c.ranges);
  }
}

TEST(PagesParser, EveryFailureNamesItsCauseAndLeavesTheListAsItWas) {
  // Location codes keyed by exception class name. FromGreaterThanToRangeException is raised by
  // PageRange, which is why its file is checked separately below.
  const std::map<std::string_view, std::string> locationCodes = {{"PagesFormatException", "034:000"},
                                                                 {"PageNumberTooLargeException", "035:000"},
                                                                 {"PageNumberTooSmallException", "036:000"},
                                                                 {"FromGreaterThanToRangeException", "033:000"}};
  struct Case {
    std::u16string_view text;
    std::uint32_t minimum;
    std::uint32_t maximum;
    const char* className;
    std::u16string message;
  };
  // Message prefixes. Each case appends the offending character or number and the closing text.
  const std::u16string invalid = u"PagesParser::parsePages(): Encountered an invalid character (";
  const std::u16string expecting = u"PagesParser::parsePages(): Expecting a number next, but encountered '";
  const std::u16string endOfText =
      u"PagesParser::parsePages(): Expecting a number next, but encountered the end of text!";
  const std::u16string tooLarge = u"PagesParser::parsePages(): One or both of the from (";
  // "5-" with maximum 3 fills to with 3 and is reported as too large (from 5, to 3) rather than as
  // from greater than to. "-3" with maximum 0 fills from with 1 and also fails as too large.
  // Numbers wider than 32 bits are quoted as typed, without their leading zeros.
  const Case cases[] = {
      {u"1;2", 1, 9999, "PagesFormatException", invalid + u";)!"},
      {u"a", 1, 9999, "PagesFormatException", invalid + u"a)!"},
      {u"1 x", 1, 9999, "PagesFormatException", invalid + u"x)!"},
      {u"1-x", 1, 9999, "PagesFormatException", invalid + u"x)!"},
      {u"-x", 1, 9999, "PagesFormatException", invalid + u"x)!"},
      {u"1-2.", 1, 9999, "PagesFormatException", invalid + u".)!"},
      {u"1-2 x", 1, 9999, "PagesFormatException", invalid + u"x)!"},
      {u"1\u00a0", 1, 9999, "PagesFormatException", invalid + u"\u00a0)!"},
      {u"1\U0001F600", 1, 9999, "PagesFormatException", invalid + u"\U0001F600)!"},
      {u"-", 1, 9999, "PagesFormatException", endOfText},
      {u"3, - ", 1, 9999, "PagesFormatException", endOfText},
      {u"-,", 1, 9999, "PagesFormatException", expecting + u",'!"},
      {u"--3", 1, 9999, "PagesFormatException", expecting + u"-'!"},
      {u"5- -", 1, 9999, "PagesFormatException", expecting + u"-'!"},
      {u"1-2-3", 1, 9999, "PagesFormatException",
       u"PagesParser::parsePages(): Already getting the second number in a range, but encountered '-'!"},
      {u"1-2 -3", 1, 9999, "PagesFormatException",
       u"PagesParser::parsePages(): Already done with the second number in a range and had not, yet, received a "
       u"valid delimiter when '-' was encountered!"},
      {u"50-150", 1, 100, "PageNumberTooLargeException",
       tooLarge + u"50) and to (150) values exceed the maximum allowable page number (100)!"},
      {u"101", 1, 100, "PageNumberTooLargeException",
       tooLarge + u"101) and to (101) values exceed the maximum allowable page number (100)!"},
      {u"5-", 1, 3, "PageNumberTooLargeException",
       tooLarge + u"5) and to (3) values exceed the maximum allowable page number (3)!"},
      {u"-3", 0, 0, "PageNumberTooLargeException",
       tooLarge + u"1) and to (3) values exceed the maximum allowable page number (0)!"},
      // Beyond 32 bits: the too-large error with the number as typed, never a wrapped value.
      {u"4294967296", 0, kLargest, "PageNumberTooLargeException",
       tooLarge + u"4294967296) and to (4294967296) values exceed the maximum allowable page number (4294967295)!"},
      {u"1-0099999999999999999999", 0, kLargest, "PageNumberTooLargeException",
       tooLarge + u"1) and to (99999999999999999999) values exceed the maximum allowable page number (4294967295)!"},
      {u"8-5 9999999999", 1, 100, "FromGreaterThanToRangeException", // the first failing item decides
       u"PageRange::setRange(): From (8) > To (5)!"},
      {u"0", 1, 9999, "PageNumberTooSmallException",
       u"PagesParser::parsePages(): One or both of the from (0) and to (0) values are below the minimum allowable "
       u"page number (1)!"},
      {u"2-9", 3, 9999, "PageNumberTooSmallException",
       u"PagesParser::parsePages(): One or both of the from (2) and to (9) values are below the minimum allowable "
       u"page number (3)!"},
      {u"1,8-5", 1, 9999, "FromGreaterThanToRangeException", u"PageRange::setRange(): From (8) > To (5)!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.text));
    // Both outputs are seeded with page 99, and pages is built from the vector before any parse,
    // so the checks after each throw show that a failed parse left them untouched.
    std::vector<PageRange> ranges{PageRange(99, 99)};
    PageNumbers pages(ranges);
    try {
      PagesParser().parsePages(c.text, c.minimum, c.maximum, ranges);
      ADD_FAILURE() << "no exception";
    } catch (const TarvoException& e) {
      EXPECT_STREQ(e.className(), c.className);
      EXPECT_EQ(e.message(), c.message);
      const bool fromRange = std::string_view(c.className) == "FromGreaterThanToRangeException";
      // Only the from-greater-than-to failure comes from inside PageRange, so only it names
      // pagerange.cpp.
      EXPECT_EQ(e.file(), fromRange ? u"pagerange.cpp" : u"pagesparser.cpp");
      EXPECT_EQ(e.locationCode(), locationCodes.at(c.className));
    }
    EXPECT_EQ(joined(ranges), "99");
    try {
      // The PageNumbers overload must fail in the same way; only the class is checked again here.
      PagesParser().parsePages(c.text, c.minimum, c.maximum, pages);
      ADD_FAILURE() << "no exception";
    } catch (const TarvoException& e) {
      EXPECT_STREQ(e.className(), c.className);
    }
    EXPECT_EQ(pagesOf(pages), std::vector<std::uint32_t>{99});
  }
}

TEST(PagesParser, AParserIsReusableAfterAFailure) {
  PagesParser parser;
  std::vector<PageRange> ranges;
  // "1" and "2" parse before "x" fails, yet the vector stays empty, so nothing is written until
  // the whole text has been read.
  EXPECT_THROW(parser.parsePages(u"1,2,x", 1, 9999, ranges), PagesFormatException);
  EXPECT_TRUE(ranges.empty());
  // "4-" fails with maximum 3, yet the same parser then accepts it with maximum 9999, so no state
  // from a failed call carries over.
  EXPECT_THROW(parser.parsePages(u"4-", 1, 3, ranges), PageNumberTooLargeException);
  parser.parsePages(u"4-", 1, 9999, ranges);
  EXPECT_EQ(joined(ranges), "4-9999");
  parser.parsePages(u"6", 1, 9999, ranges);
  EXPECT_EQ(joined(ranges), "6");
}

TEST(PagesParser, FlatFormExpandsEveryRangeInOrderWithDuplicates) {
  struct Case {
    std::u16string_view text;
    std::uint32_t maximum;
    std::vector<std::uint32_t> pages;
  };
  // "-2,2" expands to 1, 2, 2: duplicates survive expansion. In the last case, iteration stops at
  // 4294967295 instead of wrapping to 0 and running on.
  const Case cases[] = {
      {u"", 9999, {}},
      {u"2-4,3", 9999, {2, 3, 4, 3}},
      {u"5-8,1", 9999, {5, 6, 7, 8, 1}},
      {u"7-", 9, {7, 8, 9}},
      {u"-2,2", 9, {1, 2, 2}},
      {u"4294967294-", kLargest, {4294967294u, 4294967295u}}, // the last page does not wrap to 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.text));
    PageNumbers pages;
    PagesParser().parsePages(c.text, 1, c.maximum, pages);
    EXPECT_EQ(pagesOf(pages), c.pages);
    // size() and empty() must agree with the number of pages that iteration yields.
    EXPECT_EQ(pages.size(), c.pages.size());
    EXPECT_EQ(pages.empty(), c.pages.empty());
  }
}

TEST(PagesParser, HostileWideRangesCostOneEntryEachNotOnePerPage) {
  std::u16string text;
  // One thousand ranges, each over the whole 32-bit page space.
  for (int i = 0; i < 1000; ++i) text += u"1-4294967295,";
  PageNumbers pages;
  PagesParser().parsePages(text, 0, kLargest, pages);
  // One range is stored per item, and size() counts 1000 × 4294967295 pages in 64 bits, while
  // iteration still starts at 1, 2, 3.
  EXPECT_EQ(pages.ranges().size(), 1000u);
  EXPECT_EQ(pages.size(), 1000u * 4294967295ull);
  auto it = pages.begin();
  EXPECT_EQ(*it++, 1u);
  EXPECT_EQ(*it++, 2u);
  EXPECT_EQ(*it, 3u);
}

TEST(PagesParser, LongListsAndLongNumbers) {
  // Built the way a pasted list looks; the parse is linear (bench/pages_bench.cpp measures it).
  std::u16string text;
  // Odd i adds "i," and even i adds "i-i ", so the text alternates single pages with one-page
  // ranges, both separator kinds: 100000 items in all, the last being "100000-100000".
  for (std::uint32_t i = 1; i <= 100000; ++i)
    text += fromUtf8(std::to_string(i) + (i % 2 ? "," : "-" + std::to_string(i) + " "));
  std::vector<PageRange> ranges;
  PagesParser().parsePages(text, 1, 100000, ranges);
  ASSERT_EQ(ranges.size(), 100000u);
  EXPECT_EQ(ranges.back(), PageRange(100000, 100000));

  // A 1 followed by 100000 zeros. The error message must quote the whole digit string as typed for
  // both from and to.
  const std::u16string huge = u"1" + std::u16string(100000, u'0');
  try {
    PagesParser().parsePages(huge, 1, 9999, ranges);
    ADD_FAILURE() << "no exception";
  } catch (const PageNumberTooLargeException& e) {
    EXPECT_NE(e.message().find(u"from (" + huge + u") and to (" + huge + u")"), std::u16string::npos);
  }
}

} // namespace
} // namespace tarvo
