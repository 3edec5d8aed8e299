#pragma once
// Page lists as the user types them in the special pages dialogs: "1,3,5-8" means pages 1 and 3
// and 5 to 8.
//
// Grammar: items separated by ","; an item is a page ("3"), a range ("5-8"), an open range that
// ends at the maximum page ("5-") or one that starts at page 1 ("-3"). Blanks (space, tab) may
// stand around numbers, "-" and ","; two numbers separated only by blanks are two items
// ("1 2-4" is 1 and 2-4). Digits are "0" to "9".

#include "common/jobticket/utility/tstring.h"
#include "common/product/pagerange.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace tarvo {

// The pages of a list of ranges: every range expanded to each page from its first to its last,
// in the order of the ranges, duplicates kept ("2-4,3" is 2, 3, 4, 3). The pages are produced
// while iterating and never stored, so a list such as "1-4294967295" costs one range, not four
// billion numbers; a caller that keeps the pages bounds them itself (size() tells the count).
class PageNumbers {
public:
  class const_iterator { // NOLINT(readability-identifier-naming): the standard containers' name
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::uint32_t;
    using difference_type = std::ptrdiff_t;
    using reference = std::uint32_t;
    using pointer = void;

    const_iterator() = default;
    std::uint32_t operator*() const { return page_; }
    const_iterator& operator++();
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const const_iterator&, const const_iterator&) = default;

  private:
    friend class PageNumbers;
    const_iterator(const PageRange* range, const PageRange* end);

    const PageRange* range_ = nullptr;
    const PageRange* end_ = nullptr;
    std::uint32_t page_ = 0;
  };

  PageNumbers() = default;
  explicit PageNumbers(std::vector<PageRange> ranges);

  const std::vector<PageRange>& ranges() const { return ranges_; }
  // The number of pages (up to 2^32 for each range).
  std::uint64_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const_iterator begin() const { return {ranges_.data(), ranges_.data() + ranges_.size()}; }
  const_iterator end() const { return {ranges_.data() + ranges_.size(), ranges_.data() + ranges_.size()}; }

private:
  std::vector<PageRange> ranges_;
  std::uint64_t size_ = 0;
};

static_assert(std::forward_iterator<PageNumbers::const_iterator>);

class PagesParser {
public:
  // Parses text into ranges in the order written; it neither sorts nor merges nor removes
  // duplicates. Every page must lie within minimum..maximum. On success ranges is replaced by
  // the result; on failure it is left as it was. Time is linear in the length of the text.
  // Throws:
  //   PagesFormatException: a character that the grammar does not allow where it stands;
  //   PageNumberTooLargeException: a page above maximum (any number too large for 32 bits is);
  //   PageNumberTooSmallException: a page below minimum;
  //   FromGreaterThanToRangeException: a range whose first page is after its last ("8-5").
  void parsePages(TStringView text, std::uint32_t minimum, std::uint32_t maximum, std::vector<PageRange>& ranges);

  // The same parse, giving the flat list of pages (one insert per page in the inserts dialog);
  // on failure pages is left as it was. Throws as above.
  void parsePages(TStringView text, std::uint32_t minimum, std::uint32_t maximum, PageNumbers& pages);

private:
  // A number as it is read: its digits in the text (none for the implied 1 of "-3" and the
  // implied maximum of "5-") and its value while that fits in 32 bits.
  struct Number {
    bool present = false;
    bool tooLarge = false;
    std::uint32_t value = 0;
    std::size_t digitsStart = 0;
    std::size_t digitsLength = 0;
  };

  void parse();
  void startNumber(Number& number, std::size_t position);
  void appendDigit(Number& number, char16_t digit);
  void store();
  TString numberText(const Number& number) const;
  [[noreturn]] void throwInvalidCharacter(std::size_t position) const;

  TString text_;
  std::uint32_t minimum_ = 0;
  std::uint32_t maximum_ = 0;
  std::vector<PageRange> ranges_;
  Number first_;
  Number second_;
};

} // namespace tarvo
