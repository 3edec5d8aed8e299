/*
 * Tests tformat, which renders printf-style patterns into a TString, and tformatRuntime, which
 * checks its pattern only when called and throws std::invalid_argument when the arguments do not
 * fit. The tests compare rendered text with expected UTF-16 text, check how wide %p output is, and
 * assert at compile time the patternFits and kindOf checks that the compile-time form depends on.
 */
#include "common/jobticket/utility/tformat.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(TFormat, RendersEveryConversionOfTheMessagePatterns) {
  const std::size_t size = 3;
  const std::int32_t minusOne = -1;
  const long code = 5;
  const struct {
    TString got;
    TString expected;
  } cases[] = {
      {tformat("AttrNodeList::TpifAttrToLong(): Specified attribute '%s' is not", TString(u"media")),
       u"AttrNodeList::TpifAttrToLong(): Specified attribute 'media' is not"},
      {tformat("%s|%s|%s", u"wide", "narrow", std::string_view("view")), u"wide|narrow|view"},
      {tformat("JobTicketLibrary::%S(): Failed with return code enum of %ld!", "openSession", code),
       u"JobTicketLibrary::openSession(): Failed with return code enum of 5!"},
      {tformat("%ld", -42L), u"-42"},
      {tformat("%lu", 4000000000UL), u"4000000000"},
      {tformat("(%Id bytes) at least %ld bytes", size, 4), u"(3 bytes) at least 4 bytes"},
      {tformat("%d", INT_MIN), u"-2147483648"},
      {tformat("%u", minusOne), u"4294967295"},
      {tformat("%c%c", 'A', u'\u00e9'), u"A\u00e9"},
      {tformat("%x|%lx|%X", 255, 0xABCDL, 0xBEEFu), u"ff|abcd|BEEF"},
      {tformat("%lx", minusOne), u"ffffffff"},
      {tformat("%04d", 133), u"0133"},
      {tformat("%04d", 12345), u"12345"},
      {tformat("%.4d", 7), u"0007"},
      {tformat("%.2d", 5), u"05"},
      {tformat("%03d", 10), u"010"},
      {tformat("100%% of %d%%", 3), u"100% of 3%"},
      {tformat("%5s|%-5s|%.2s", "ab", "cd", "xyz"), u"   ab|cd   |xy"},
      {tformat("%04d", -5), u"-005"},
      {tformat("no conversions"), u"no conversions"},
      {tformat("%s", "caf\xc3\xa9"), u"caf\u00e9"},
  };
  for (const auto& c : cases) {
    // The trace shows the expected text as UTF-8, so a failing case names itself in the output.
    SCOPED_TRACE(toUtf8(c.expected));
    EXPECT_EQ(c.got, c.expected);
  }
}

TEST(TFormat, PointerPrintsAllHexDigitsOfAnAddress) {
  const TString text = tformat("0x%p", reinterpret_cast<void*>(std::uintptr_t{0xABC}));
  // The 2 counts the literal "0x" and each byte of a pointer gives two hex digits, so a 64-bit
  // target gives 18 characters.
  EXPECT_EQ(text.size(), 2 + 2 * sizeof(void*));
  EXPECT_EQ(text.substr(text.size() - 4), u"0ABC");
  // %p adds no prefix of its own, and a null pointer prints as zeros across the full width.
  EXPECT_EQ(tformat("%p", nullptr), TString(2 * sizeof(void*), u'0'));
}

// Each pattern rejected here is one tformat would refuse at compile time: a wrong argument kind,
// too few arguments, too many, an unknown conversion, or a lone trailing %.
TEST(TFormat, RuntimePatternThatDoesNotFitThrows) {
  EXPECT_EQ(tformatRuntime("%s=%d", "x", 1), u"x=1");
  EXPECT_THROW(tformatRuntime("%d", "text"), std::invalid_argument);
  EXPECT_THROW(tformatRuntime("%s %s", "one"), std::invalid_argument);
  EXPECT_THROW(tformatRuntime("%s", "one", "two"), std::invalid_argument);
  EXPECT_THROW(tformatRuntime("%q", 1), std::invalid_argument);
  EXPECT_THROW(tformatRuntime("50%", 1), std::invalid_argument);
}

// The static_asserts run during compilation, and SUCCEED only gives the test a body to run.
TEST(TFormat, CompileTimeCheckAcceptsAndRejectsPatterns) {
  using format_detail::Kind;
  static constexpr Kind stringInt[] = {Kind::String, Kind::Integer};
  static_assert(format_detail::patternFits("%s %ld", std::span<const Kind>(stringInt)));
  static_assert(!format_detail::patternFits("%d %s", std::span<const Kind>(stringInt)));
  static_assert(!format_detail::patternFits("%s", std::span<const Kind>(stringInt)));
  static_assert(!format_detail::patternFits("%s %d %d", std::span<const Kind>(stringInt)));
  // A bool maps to Kind::Invalid, so no conversion accepts it.
  static_assert(format_detail::kindOf<bool>() == Kind::Invalid);
  SUCCEED();
}

} // namespace
} // namespace tarvo
