/*
 * Tests PageRange: how it is built, how it prints and how ranges compare. Every way of setting a
 * range must refuse a from greater than its to by throwing FromGreaterThanToRangeException, and
 * the range it held before stays unchanged.
 */
#include "common/product/pagerange.h"

#include "common/jobticket/utility/exceptions.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

// Runs action, which must throw FromGreaterThanToRangeException with message.
template <class Action>
void expectFromGreaterThanTo(Action action, std::u16string_view message) {
  // If action returns normally, a failure is recorded. An exception of another type is not caught
  // here, and gtest reports it as a failed test.
  try {
    action();
    ADD_FAILURE() << "no exception";
  } catch (const FromGreaterThanToRangeException& e) {
    EXPECT_EQ(e.message(), message);
    EXPECT_EQ(e.file(), u"pagerange.cpp");
  }
}

TEST(PageRange, ConstructsPrintsAndCompares) {
  const PageRange range(5, 8);
  EXPECT_EQ(range.from(), 5u);
  EXPECT_EQ(range.to(), 8u);
  EXPECT_EQ(range.toString(), u"5-8");
  // A one-page range prints as a single number, not "3-3". The full 32-bit span prints in full,
  // with no wrapped value.
  EXPECT_EQ(PageRange(3, 3).toString(), u"3");
  EXPECT_EQ(PageRange(0, 0).toString(), u"0");
  EXPECT_EQ(PageRange(0, 4294967295u).toString(), u"0-4294967295");
  EXPECT_EQ(range, PageRange(5, 8));
  EXPECT_NE(range, PageRange(5, 9));
  EXPECT_NE(range, PageRange(4, 8));
}

TEST(PageRange, ConstructionWithFromAfterToThrows) {
  expectFromGreaterThanTo([] { PageRange(8, 5); }, u"PageRange::setRange(): From (8) > To (5)!");
}

TEST(PageRange, EachFormOfSetRangeChecksAndKeepsTheRangeWhenRefused) {
  PageRange range(5, 8);
  // First replaces only the from end and Last only the to end, so each is checked against the end
  // it keeps: First{9} against to 8, and Last{7} against from 8.
  range.setRange(PageRange::First{8});
  EXPECT_EQ(range, PageRange(8, 8));
  expectFromGreaterThanTo([&] { range.setRange(PageRange::First{9}); }, u"PageRange::setRange(): From (9) > To (8)!");
  EXPECT_EQ(range, PageRange(8, 8));

  range.setRange(PageRange::Last{20});
  EXPECT_EQ(range, PageRange(8, 20));
  expectFromGreaterThanTo([&] { range.setRange(PageRange::Last{7}); }, u"PageRange::setRange(): From (8) > To (7)!");
  EXPECT_EQ(range, PageRange(8, 20));

  range.setRange(1, 2);
  EXPECT_EQ(range, PageRange(1, 2));
  expectFromGreaterThanTo([&] { range.setRange(30, 10); }, u"PageRange::setRange(): From (30) > To (10)!");
  EXPECT_EQ(range, PageRange(1, 2));
}

} // namespace
} // namespace tarvo
