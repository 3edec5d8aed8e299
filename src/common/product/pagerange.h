#pragma once
// A range of pages, from its first to its last page (both included, first <= last), as the
// page exception items keep it and the page list notation prints it.

#include "common/jobticket/utility/tstring.h"

#include <cstdint>

namespace tarvo {

class PageRange {
public:
  // Tags for the one-sided forms of setRange.
  struct First {
    std::uint32_t page;
  };
  struct Last {
    std::uint32_t page;
  };

  // Throws FromGreaterThanToRangeException when from > to.
  PageRange(std::uint32_t from, std::uint32_t to);

  std::uint32_t from() const { return from_; }
  std::uint32_t to() const { return to_; }

  // Each form throws FromGreaterThanToRangeException and leaves the range unchanged when the
  // new range would start after it ends.
  void setRange(First first);
  void setRange(Last last);
  void setRange(std::uint32_t from, std::uint32_t to);

  // "5-8", or "5" for a single page.
  TString toString() const;

  friend bool operator==(const PageRange&, const PageRange&) = default;

private:
  std::uint32_t from_;
  std::uint32_t to_;
};

} // namespace tarvo
