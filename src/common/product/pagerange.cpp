/*
 * Keeps an inclusive page range whose first page never exceeds its last, checking every change
 * through the two-number setRange and printing it in page list notation.
 */
#include "common/product/pagerange.h"

#include "common/jobticket/utility/exceptions.h"

namespace tarvo {

PageRange::PageRange(std::uint32_t from, std::uint32_t to) : from_(from), to_(to) { setRange(from, to); }

void PageRange::setRange(First first) { setRange(first.page, to_); }

// The first page stays as it is: on 3-5, Last{2} throws and Last{9} gives 3-9.
void PageRange::setRange(Last last) { setRange(from_, last.page); }

void PageRange::setRange(std::uint32_t from, std::uint32_t to) {
  if (from > to)
    TARVO_THROW(FromGreaterThanToRangeException, "PageRange::setRange(): From (%lu) > To (%lu)!", from, to);
  from_ = from;
  to_ = to;
}

TString PageRange::toString() const { return from_ == to_ ? tformat("%lu", from_) : tformat("%lu-%lu", from_, to_); }

} // namespace tarvo
