// The special pages model: item order, overlap resolution of exceptions, merging, the list
// limits, job ticket export and import, summaries and observers.
#include "common/jobticket/utility/exceptions.h"
#include "common/product/specialpages.h"
#include "settings/settingstest.h"
#include "support/memoryjobticketsettings.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace tarvo::tpd {
namespace {

using test::utf8;

// Fixture holding a fake host driver and a settings database built on it. Every item that the
// helpers create is tied to both.
class SpecialPagesTest : public ::testing::Test {
protected:
  // An exception over the pages whose paper color stands for its settings.
  ExceptionSettings exception(std::uint32_t from, std::uint32_t to, std::u16string_view color) {
    // Only the paper color is changed from the defaults, so items made here differ only in their
    // color.
    ExceptionSettings item(host_, db_, PageRange(from, to));
    item.getTpdSettingRef(FE_PAPER_COLOR).setCurrentValue(TString(color));
    return item;
  }
  // quantity defaults to 1.
  InsertSettings insert(std::uint32_t page, std::uint32_t quantity = 1) {
    InsertSettings item(host_, db_, page);
    item.getTpdSettingRef(FE_INSERT_QUANTITY).setCurrentValue(quantity);
    return item;
  }
  // "1-4:A 5-6:B": each item's pages and paper color, in list order.
  static std::string describe(const SpecialPageItemList& list) {
    std::string text;
    // Uses getRangeText, so a one-page range shows as a single number, such as "8:C".
    for (std::size_t i = 0; i < list.getCount(); ++i) {
      const SpecialPageItem& item = list.getItem(i);
      if (!text.empty()) text += ' ';
      text += utf8(item.getRangeText()) + ':' + utf8(item.getTpdSettingRef(FE_PAPER_COLOR).getCurrentValue());
    }
    return text;
  }
  // "5x1 5x2": each insert's page and quantity.
  static std::string describeInserts(const SpecialPageItemList& list) {
    std::string text;
    for (std::size_t i = 0; i < list.getCount(); ++i) {
      // The cast relies on an InsertList holding only InsertSettings, which
      // ListsTakeOnlyItemsOfTheirKind checks.
      const auto& item = static_cast<const InsertSettings&>(list.getItem(i));
      if (!text.empty()) text += ' ';
      text += std::to_string(item.getPage()) + 'x' + utf8(item.getTpdSettingRef(FE_INSERT_QUANTITY).getCurrentValue());
    }
    return text;
  }

  // "key=value;" for each setting of the item.
  static std::string valuesOf(const TpdSettingsCol& item) {
    std::string text;
    for (const TpdSetting& setting : item.settings())
      text += utf8(setting.getKey()) + '=' + utf8(setting.getCurrentValue()) + ';';
    return text;
  }

  // host_ is declared before db_, so db_ is constructed from a driver that already exists.
  // Reordering these members would pass db_ a driver that has not been built yet.
  qmtest::FakeHostDriver host_;
  TpdTpifDataBase db_{host_};
};

struct Addition {
  std::uint32_t from;
  std::uint32_t to;
  std::u16string_view color;
};

// added is the list after the addItem calls; normalized is the list after normalize. addItem cuts
// older items around the new range and also cuts the new item at the old boundaries and gaps.
// Pieces with equal settings stay separate until normalize merges touching neighbours. For
// example, B over 1-10 on top of A at 5-6 gives three B pieces, which normalize turns into 1-10:B.
// In the last case, the piece left before page 4294967295 ends at 4294967294 with no wrap.
TEST_F(SpecialPagesTest, ExceptionAdditionsResolveOverlapsSoThatTheLastAdditionWins) {
  const struct {
    const char* name;
    std::vector<Addition> additions;
    std::string added;
    std::string normalized;
  } cases[] = {
      {"inner range splits the older item", {{1, 10, u"A"}, {5, 6, u"B"}}, "1-4:A 5-6:B 7-10:A", "1-4:A 5-6:B 7-10:A"},
      {"outer range takes over the older item", {{5, 6, u"A"}, {1, 10, u"B"}}, "1-4:B 5-6:B 7-10:B", "1-10:B"},
      {"neighbours with equal settings", {{1, 3, u"A"}, {4, 6, u"A"}}, "1-3:A 4-6:A", "1-6:A"},
      {"neighbours with different settings", {{1, 3, u"A"}, {4, 6, u"B"}}, "1-3:A 4-6:B", "1-3:A 4-6:B"},
      {"overlap at the start of the older item", {{5, 10, u"A"}, {3, 7, u"B"}}, "3-4:B 5-7:B 8-10:A", "3-7:B 8-10:A"},
      {"overlap at the end of the older item", {{1, 10, u"A"}, {8, 12, u"B"}}, "1-7:A 8-10:B 11-12:B", "1-7:A 8-12:B"},
      {"same pages", {{1, 10, u"A"}, {1, 10, u"B"}}, "1-10:B", "1-10:B"},
      {"same first page", {{1, 10, u"A"}, {1, 3, u"B"}}, "1-3:B 4-10:A", "1-3:B 4-10:A"},
      {"same last page", {{1, 10, u"A"}, {4, 10, u"B"}}, "1-3:A 4-10:B", "1-3:A 4-10:B"},
      {"bridge over two items and the gap between",
       {{2, 3, u"A"}, {6, 8, u"C"}, {1, 7, u"B"}},
       "1:B 2-3:B 4-5:B 6-7:B 8:C",
       "1-7:B 8:C"},
      {"no overlap keeps page order", {{7, 9, u"A"}, {1, 2, u"B"}}, "1-2:B 7-9:A", "1-2:B 7-9:A"},
      {"the last page does not wrap",
       {{4294967290U, 4294967295U, u"A"}, {4294967295U, 4294967295U, u"B"}},
       "4294967290-4294967294:A 4294967295:B",
       "4294967290-4294967294:A 4294967295:B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty list.
    ExceptionList list(host_, db_);
    for (const Addition& addition : c.additions) list.addItem(exception(addition.from, addition.to, addition.color));
    EXPECT_EQ(describe(list), c.added);
    list.normalize();
    EXPECT_EQ(describe(list), c.normalized);
  }
}

TEST_F(SpecialPagesTest, ItemsSortByPositionThenType) {
  const CoverSettings front(host_, db_, CoverSettings::kFront);
  const CoverSettings back(host_, db_, CoverSettings::kBack);
  const InsertSettings insertAfter5 = insert(5);
  const ExceptionSettings exceptionAt5 = exception(5, 9, u"A");
  const ExceptionSettings lastPage = exception(4294967295U, 4294967295U, u"A");
  const InsertSettings insertAtStart = insert(0);

  // Items sort by position first. At equal positions they sort by item type: front cover 1,
  // exception 2, insert 3, back cover 4. The front cover sits at position 0 and the back cover at
  // the largest page, so an insert at 0 still follows the front cover and an exception on the last
  // page still precedes the back cover.
  EXPECT_TRUE(exceptionAt5.goesBefore(insertAfter5));
  EXPECT_FALSE(insertAfter5.goesBefore(exceptionAt5));
  EXPECT_TRUE(front.goesBefore(insertAtStart));
  EXPECT_FALSE(insertAtStart.goesBefore(front));
  EXPECT_TRUE(lastPage.goesBefore(back));
  EXPECT_FALSE(back.goesBefore(lastPage));
  EXPECT_EQ(front.getItemType(), 1U);
  EXPECT_EQ(exceptionAt5.getItemType(), 2U);
  EXPECT_EQ(insertAfter5.getItemType(), 3U);
  EXPECT_EQ(back.getItemType(), 4U);
  EXPECT_EQ(front.getPosition(), 0U);
  EXPECT_EQ(back.getPosition(), 4294967295U);
}

TEST_F(SpecialPagesTest, InsertsGoInPageOrderAndEqualOnesKeepTheirOrderOfAddition) {
  InsertList list(host_, db_);
  list.addItem(insert(5, 1));
  list.addItem(insert(2, 1));
  list.addItem(insert(5, 2));
  list.addItem(insert(0, 3));
  list.addItem(insert(5, 3));
  // Inserts sort by page, and inserts on the same page keep the order in which they were added.
  EXPECT_EQ(describeInserts(list), "0x3 2x1 5x1 5x2 5x3");

  list.removeItem(1);
  EXPECT_EQ(describeInserts(list), "0x3 5x1 5x2 5x3");
  // Index 4 is past the four remaining inserts. The throw leaves the count unchanged.
  EXPECT_THROW(list.removeItem(4), IndexOutOfBoundsException);
  EXPECT_EQ(list.getCount(), 4U);

  std::string walked;
  list.resetCursor();
  while (list.hasNextItem()) walked += utf8(list.getNextItem().getRangeText()) + ';';
  // An insert at page 0 has empty range text, which gives the leading ";".
  EXPECT_EQ(walked, ";5;5;5;");
}

TEST_F(SpecialPagesTest, ListsTakeOnlyItemsOfTheirKind) {
  InsertList inserts(host_, db_);
  ExceptionList exceptions(host_, db_);
  // An item of the wrong kind throws UnknownCaseException, and neither list keeps it.
  EXPECT_THROW(inserts.addItem(exception(1, 2, u"A")), UnknownCaseException);
  EXPECT_THROW(exceptions.addItem(insert(1)), UnknownCaseException);
  EXPECT_EQ(inserts.getCount(), 0U);
  EXPECT_EQ(exceptions.getCount(), 0U);
}

// The message for any list that an addition would bring to 251 items.
constexpr std::string_view kTooMany251 =
    "SpecialPageItemList::checkListSize(): The specified list size (251) is larger "
    "than the maximum allowable number of items (250)!";

TEST_F(SpecialPagesTest, The251stInsertIsRefusedAndNothingChanges) {
  InsertList list(host_, db_);
  for (std::uint32_t page = 1; page <= 250; ++page) list.addItem(insert(page));
  // expectThrows checks the class, location code, message and source file. The list must still end
  // with the page-250 insert.
  test::expectThrows<MaximumSpecialPageItemsExceededException>([&] { list.addItem(insert(7)); }, "031:000", kTooMany251,
                                                               u"specialpageitemlist.cpp");
  ASSERT_EQ(list.getCount(), 250U);
  EXPECT_EQ(static_cast<const InsertSettings&>(list.getItem(249)).getPage(), 250U);
}

TEST_F(SpecialPagesTest, The251stExceptionIsRefusedAndNothingChanges) {
  ExceptionList list(host_, db_);
  // Odd pages 1, 3, …, 499, so no two items touch, with alternating colors, so even normalize
  // could not merge them.
  for (std::uint32_t i = 0; i < 250; ++i) list.addItem(exception(2 * i + 1, 2 * i + 1, i % 2 == 0 ? u"A" : u"B"));
  const std::string before = describe(list);
  test::expectThrows<MaximumSpecialPageItemsExceededException>([&] { list.addItem(exception(1000, 1000, u"C")); },
                                                               "031:000", kTooMany251, u"specialpageitemlist.cpp");
  EXPECT_EQ(describe(list), before);
  // A new item over pages that an item has takes them over without growing the list.
  list.addItem(exception(1, 1, u"C"));
  EXPECT_EQ(list.getCount(), 250U);
  // Page 1 is now C and page 3 keeps B. The new item covers exactly the old one's pages, so the
  // count stays 250.
  EXPECT_EQ(describe(list).substr(0, 8), "1:C 3:B ");
}

TEST_F(SpecialPagesTest, ASplitOfAFullListIsRefusedBeforeTheListChanges) {
  ExceptionList list(host_, db_);
  list.addItem(exception(1, 10, u"A"));
  for (std::uint32_t i = 0; i < 249; ++i) list.addItem(exception(20 + 2 * i, 20 + 2 * i, u"B"));
  ASSERT_EQ(list.getCount(), 250U);
  const std::string before = describe(list);

  // 1-4, 5-6 and 7-10 would make 252 items, and nothing merges.
  test::expectThrows<MaximumSpecialPageItemsExceededException>(
      [&] { list.addItem(exception(5, 6, u"C")); }, "031:000",
      "SpecialPageItemList::checkListSize(): The specified list size (252) is larger than the maximum allowable "
      "number of items (250)!",
      u"specialpageitemlist.cpp");
  EXPECT_EQ(describe(list), before);

  // With the settings of the split item the pieces merge back: the addition fits.
  list.addItem(exception(5, 6, u"A"));
  EXPECT_EQ(describe(list), before);
}

// model maps each page to the color of the latest addition covering it. check(false) runs after
// every addition and requires items in page order, without overlap, and coloring the same pages as
// the model. Every tenth step runs normalize and then check(true), which also rejects touching
// neighbours with equal settings.
TEST_F(SpecialPagesTest, RandomExceptionAdditionsAgreeWithALastAdditionWinsModel) {
  constexpr std::uint32_t kPages = 40;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::uint32_t> page(1, kPages);
    std::uniform_int_distribution<int> colors(0, 3);
    ExceptionList list(host_, db_);
    std::map<std::uint32_t, std::u16string> model;

    const auto check = [&](bool merged) {
      std::map<std::uint32_t, std::u16string> actual;
      // Pages start at 1 and previousEnd starts at 0, so the first item passes the strict
      // greater-than check.
      std::uint32_t previousEnd = 0;
      for (std::size_t i = 0; i < list.getCount(); ++i) {
        const auto& item = static_cast<const ExceptionSettings&>(list.getItem(i));
        ASSERT_GT(item.getRange().from(), previousEnd) << "items overlap or are out of order: " << describe(list);
        if (merged && i > 0) {
          const auto& before = static_cast<const ExceptionSettings&>(list.getItem(i - 1));
          // Touching items with equal settings are what normalize is expected to merge.
          EXPECT_FALSE(before.getRange().to() + 1 == item.getRange().from() && before.isEqual(item))
              << "unmerged neighbours: " << describe(list);
        }
        previousEnd = item.getRange().to();
        for (std::uint32_t p = item.getRange().from(); p <= item.getRange().to(); ++p) {
          actual[p] = item.getTpdSettingRef(FE_PAPER_COLOR).getCurrentValue();
        }
      }
      EXPECT_EQ(actual, model) << describe(list);
    };

    for (int step = 0; step < 60; ++step) {
      std::uint32_t from = page(random);
      std::uint32_t to = page(random);
      if (from > to) std::swap(from, to);
      // Few colors, so that equal neighbours occur and merging is exercised.
      const std::u16string color(1, static_cast<char16_t>(u'A' + colors(random)));
      list.addItem(exception(from, to, color));
      for (std::uint32_t p = from; p <= to; ++p) model[p] = color;
      check(false);
      if (step % 10 == 9) {
        list.normalize();
        check(true);
      }
    }
  }
}

// An addition copies only the items that share pages with the added one; the list that results
// is the one that resolving the addition over a copy of the whole list gives (resolveAddition,
// merged only when it would not fit), also for a list whose items were moved out of order in
// place, and for full lists.
TEST_F(SpecialPagesTest, AdditionsGiveTheListThatResolvingOverTheWholeListGives) {
  // Builds the expected text by resolving the addition over the whole list. Neighbours are merged
  // only when the result is over the maximum, and if it is still over, the expectation is
  // "refused".
  const auto whole = [](const ExceptionList& list, const ExceptionSettings& added) {
    ExceptionList::Items items = list.resolveAddition(added);
    if (items.size() > list.getMaximum()) ExceptionList::mergeNeighbours(items);
    std::string text;
    for (const auto& item : items) {
      if (!text.empty()) text += ' ';
      text += utf8(item->getRangeText()) + ':' + utf8(item->getTpdSettingRef(FE_PAPER_COLOR).getCurrentValue());
    }
    return items.size() > list.getMaximum() ? std::string("refused") : text;
  };
  for (const std::uint32_t pages : {40U, 600U}) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(testing::Message() << pages << " pages, seed " << seed);
      std::mt19937 random(seed);
      std::uniform_int_distribution<std::uint32_t> page(1, pages);
      std::uniform_int_distribution<int> colors(0, 3);
      ExceptionList list(host_, db_);
      for (int step = 0; step < 400; ++step) {
        std::uint32_t from = page(random);
        // to is from plus 0 to 3, clamped to the page count, so additions are short and the
        // 600-page runs build longer lists.
        std::uint32_t to = std::min(pages, from + page(random) % 4);
        if (step % 50 == 49) {
          // An item moved in place, perhaps over its neighbours: the list is no longer in order.
          list.resetCursor();
          // Every 50th step gives the first item a new range through setRange, past the list's
          // ordering. to + 2 may also exceed the page count.
          if (list.hasNextItem()) static_cast<ExceptionSettings&>(list.getNextItem()).setRange(PageRange(to, to + 2));
        }
        const ExceptionSettings added =
            exception(from, to, std::u16string(1, static_cast<char16_t>(u'A' + colors(random))));
        // Computed before addItem, which changes the list.
        const std::string expected = whole(list, added);
        const std::string before = describe(list);
        try {
          list.addItem(added);
          EXPECT_EQ(describe(list), expected);
        } catch (const MaximumSpecialPageItemsExceededException&) {
          EXPECT_EQ(expected, "refused");
          EXPECT_EQ(describe(list), before);
        }
      }
    }
  }
}

TEST_F(SpecialPagesTest, ListsExportAsNumberedPageLevelValuesAndImportBack) {
  SpecialPages pages(host_, db_);
  pages.getInsertList().addItem(insert(3, 2));
  pages.getInsertList().addItem(insert(0, 1));
  pages.getExceptionList().addItem(exception(2, 4, u"OpKeyBlue"));
  pages.getExceptionList().addItem(exception(8, 8, u"OpKeyYellow"));
  pages.getFrontCover().getTpdSettingRef(FE_COVER_PRINTING_OPTION).setCurrentValue(u"OpKeyPrintSide1");
  pages.getBackCover().getTpdSettingRef(FE_PAPER_COLOR).setCurrentValue(u"OpKeyBlue");

  qmtest::MemoryJobTicketSettings ticket;
  // Earlier values of the list attributes go.
  for (std::uint32_t i = 0; i < 3; ++i) ticket.setStringValue(u"page-overrides", u"stale", i);
  pages.exportToTpif(ticket);

  ASSERT_NE(ticket.values(u"insert-sheet"), nullptr);
  ASSERT_EQ(ticket.values(u"insert-sheet")->size(), 2U);
  ASSERT_EQ(ticket.values(u"page-overrides")->size(), 2U);
  const auto first = ticket.createJobTicketSettingsRefFromPageLevelFeature(u"page-overrides", 0);
  const auto& firstValue = static_cast<qmtest::MemoryJobTicketSettings&>(*first);
  std::int32_t lower = 0;
  std::int32_t upper = 0;
  ASSERT_TRUE(first->getRangeValues(u"pages", lower, upper));
  EXPECT_EQ(lower, 2);
  EXPECT_EQ(upper, 4);
  // The paper color OpKeyBlue is exported under media-color as "blue".
  EXPECT_EQ(firstValue.string(u"media-color"), u"blue");
  // Index 1 because inserts export in list order, and the insert at page 0 sorts first.
  const auto insertValue = ticket.createJobTicketSettingsRefFromPageLevelFeature(u"insert-sheet", 1);
  const auto& insertSettings = static_cast<qmtest::MemoryJobTicketSettings&>(*insertValue);
  EXPECT_EQ(insertSettings.number(u"insert-after-page-number"), 3);
  EXPECT_EQ(insertSettings.number(u"insert-count"), 2);
  ASSERT_NE(ticket.values(u"cover-front"), nullptr);
  const auto cover = ticket.createJobTicketSettingsRefFromPageLevelFeature(u"cover-front", 0);
  // The front cover's print option OpKeyPrintSide1 is exported as cover-type "print-front".
  EXPECT_EQ(static_cast<qmtest::MemoryJobTicketSettings&>(*cover).string(u"cover-type"), u"print-front");

  SpecialPages loaded(host_, db_);
  // Importing into fresh SpecialPages restores both lists and both covers, so every comparison
  // holds. Inserts come back in page order.
  loaded.importFromTpif(ticket);
  EXPECT_TRUE(loaded.getInsertList().isSameList(pages.getInsertList()));
  EXPECT_TRUE(loaded.getExceptionList().isSameList(pages.getExceptionList()));
  EXPECT_TRUE(loaded.getFrontCover().isSameItem(pages.getFrontCover())) << valuesOf(loaded.getFrontCover());
  EXPECT_TRUE(loaded.getBackCover().isSameItem(pages.getBackCover())) << valuesOf(loaded.getBackCover());
  EXPECT_TRUE(loaded.isSame(pages));
  EXPECT_EQ(describe(loaded.getExceptionList()), "2-4:OpKeyBlue 8:OpKeyYellow");
  EXPECT_EQ(describeInserts(loaded.getInsertList()), "0x1 3x2");

  // A changed item makes the pages differ.
  loaded.getExceptionList().addItem(exception(3, 3, u"OpKeyYellow"));
  EXPECT_FALSE(loaded.isSame(pages));
}

// Import resolves overlaps as additions do, in ticket order, so the later 5-6 cuts into the
// earlier 1-10.
TEST_F(SpecialPagesTest, ImportedExceptionsGoThroughOverlapResolutionInTicketOrder) {
  qmtest::MemoryJobTicketSettings ticket;
  const Addition values[] = {{1, 10, u"OpKeyBlue"}, {5, 6, u"OpKeyYellow"}};
  for (std::uint32_t i = 0; i < 2; ++i) {
    qmtest::MemoryJobTicketSettings value;
    exception(values[i].from, values[i].to, values[i].color).exportToTpif(value);
    ticket.setPageLevelFeatureFromJobTicketSettingsRef(u"page-overrides", i, value);
  }
  ExceptionList list(host_, db_);
  list.importFromTpif(ticket);
  EXPECT_EQ(describe(list), "1-4:OpKeyBlue 5-6:OpKeyYellow 7-10:OpKeyBlue");
}

// 251 insert values in the ticket.
TEST_F(SpecialPagesTest, ImportOf251InsertsFailsAndKeepsTheList) {
  qmtest::MemoryJobTicketSettings ticket;
  for (std::uint32_t i = 0; i < 251; ++i) {
    qmtest::MemoryJobTicketSettings value;
    insert(i + 1).exportToTpif(value);
    ticket.setPageLevelFeatureFromJobTicketSettingsRef(u"insert-sheet", i, value);
  }
  SpecialPages pages(host_, db_);
  pages.getInsertList().addItem(insert(9, 4));
  pages.getExceptionList().addItem(exception(1, 2, u"A"));
  // The failed import keeps the values of both lists, so nothing is replaced partway through.
  test::expectThrows<MaximumSpecialPageItemsExceededException>([&] { pages.importFromTpif(ticket); }, "031:000",
                                                               kTooMany251, u"specialpageitemlist.cpp");
  EXPECT_EQ(describeInserts(pages.getInsertList()), "9x4");
  EXPECT_EQ(describe(pages.getExceptionList()), "1-2:A");
}

// A ticket range from 9 to 3 throws FromGreaterThanToRangeException, and the existing item stays.
TEST_F(SpecialPagesTest, AnExceptionValueWhosePagesRunBackwardsIsRefused) {
  qmtest::MemoryJobTicketSettings ticket;
  qmtest::MemoryJobTicketSettings value;
  value.setRangeValues(u"pages", 9, 3);
  ticket.setPageLevelFeatureFromJobTicketSettingsRef(u"page-overrides", 0, value);
  ExceptionList list(host_, db_);
  list.addItem(exception(1, 2, u"A"));
  EXPECT_THROW(list.importFromTpif(ticket), FromGreaterThanToRangeException);
  EXPECT_EQ(describe(list), "1-2:A");
}

TEST_F(SpecialPagesTest, ItemTextsComeFromTheHostStrings) {
  // The fake host returns the string registered under each id.
  host_.setString(3350, u"Exceptions");
  host_.setString(3428, u"Exception pages");
  host_.setString(3451, u"Pages");
  host_.setString(3351, u"Inserts");
  host_.setString(3897, u"Insert after");
  host_.setString(3325, u"Back cover");
  host_.setString(3454, u"Last");

  const ExceptionSettings range = exception(5, 8, u"A");
  EXPECT_EQ(range.getListName(host_), u"Exceptions");
  EXPECT_EQ(range.getTitle(host_), u"Exception pages");
  EXPECT_EQ(range.getPageLabel(host_), u"Pages");
  // An exception's page text is its range text. An insert's is its page, and the back cover's is
  // the host string registered as "Last".
  EXPECT_EQ(range.getPageText(host_), u"5-8");
  EXPECT_EQ(exception(7, 7, u"A").getRangeText(), u"7");

  const InsertSettings after = insert(12);
  EXPECT_EQ(after.getTitle(host_), u"Insert after");
  EXPECT_EQ(after.getPageText(host_), u"12");
  EXPECT_EQ(after.getRangeText(), u"12");
  // An insert at page 0 has no page to name, so its range text is empty.
  EXPECT_EQ(insert(0).getRangeText(), u"");

  const CoverSettings back(host_, db_, CoverSettings::kBack);
  EXPECT_EQ(back.getTitle(host_), u"Back cover");
  EXPECT_EQ(back.getPageText(host_), u"Last");
}

TEST_F(SpecialPagesTest, ListSummaryHasAHeadingThenEachItemAndItsSettings) {
  host_.setString(3350, u"Exceptions");
  host_.setString(3428, u"Exception pages");
  ExceptionList list(host_, db_);
  SettingsSummary empty;
  // An empty list adds nothing, not even its heading.
  list.addToSummary(empty);
  EXPECT_TRUE(empty.lines().empty());

  list.addItem(exception(1, 2, u"A"));
  list.addItem(exception(6, 9, u"B"));
  SettingsSummary summary;
  list.addToSummary(summary);
  // Each item takes a title line with its range text plus one line per setting, so the list takes
  // a "name: count" heading plus perItem lines per item.
  const std::size_t perItem = list.getItem(0).settings().size() + 1;
  ASSERT_EQ(summary.lines().size(), 1 + 2 * perItem);
  EXPECT_EQ(summary.lines()[0].name, u"Exceptions: 2");
  EXPECT_EQ(summary.lines()[1], (SettingsSummary::Line{u"Exception pages", u"1-2", false}));
  EXPECT_EQ(summary.lines()[1 + perItem], (SettingsSummary::Line{u"Exception pages", u"6-9", false}));
}

class CountingObserver : public Observer {
public:
  // Records each subject id it is told of, in order.
  void update(std::uint32_t subjectId) override { seen.push_back(subjectId); }
  std::vector<std::uint32_t> seen;
};

TEST_F(SpecialPagesTest, ObserversAreToldOfChanges) {
  SpecialPages pages(host_, db_);
  CountingObserver first;
  CountingObserver second;
  pages.attach(&first);
  pages.attach(&second);
  // Each changed() call notifies every attached observer once, with the id of the SpecialPages.
  pages.changed();
  pages.changed();
  EXPECT_EQ(first.seen, (std::vector<std::uint32_t>{pages.id(), pages.id()}));
  EXPECT_EQ(second.seen, first.seen);
}

TEST_F(SpecialPagesTest, WritingToTheHostWalksInsertsExceptionsThenCovers) {
  SpecialPages pages(host_, db_);
  pages.getInsertList().addItem(insert(4, 3));
  pages.getExceptionList().addItem(exception(1, 2, u"OpKeyBlue"));
  // Clears the sets made while the items were added, so only the sets made by writeToHost are
  // compared.
  host_.clearCalls();
  pages.writeToHost();
  std::vector<std::u16string> keys;
  // Only keys are compared, in call order, not values.
  for (const auto& [key, value] : host_.sets()) keys.push_back(key);
  // Insert keys come first, then the special-page keys, then the front cover keys and the back
  // cover keys, each group after a PKeyCovers set.
  const std::vector<std::u16string> expected = {
      u"PKeyInsertOptionsWhere", u"PKeyInsertsQuantity",  u"PKeySplPagePaperSize",  u"PKeySplPagePaperColor",
      u"PKeySplPagePaperType",   u"PKeySplPagePaperSize", u"PKeySplPagePaperColor", u"PKeySplPagePaperType",
      u"PKeySplPageDuplex",      u"PKeyCovers",           u"PKeyFrontCoversBySize", u"PKeyFrontCoversByColor",
      u"PKeyFrontCoversByType",  u"PKeyCovers",           u"PKeyBackCoversBySize",  u"PKeyBackCoversByColor",
      u"PKeyBackCoversByType"};
  EXPECT_EQ(keys, expected);
}

} // namespace
} // namespace tarvo::tpd
