// The page list parser on any text with any bounds. Input: one flag byte (bit 0: the text is
// UTF-16LE, else UTF-8), the minimum and the maximum as 32-bit little-endian numbers, then the
// text; an input shorter than that header is all text, with the bounds 1 and 9999.
//
// Checked: only the parser's four exceptions escape, a failure leaves the caller's list alone,
// every range lies within the bounds, the flat form agrees with the ranges, and the ranges
// printed in page list notation parse back to themselves.
#include "common/jobticket/utility/exceptions.h"
#include "common/product/pagesparser.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

std::uint32_t readLittleEndian(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

bool isParserException(const tarvo::TarvoException& e) {
  return dynamic_cast<const tarvo::PagesFormatException*>(&e) != nullptr ||
         dynamic_cast<const tarvo::PageNumberTooLargeException*>(&e) != nullptr ||
         dynamic_cast<const tarvo::PageNumberTooSmallException*>(&e) != nullptr ||
         dynamic_cast<const tarvo::FromGreaterThanToRangeException*>(&e) != nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHeader = 9;
  tarvo::TString text;
  std::uint32_t minimum = 1;
  std::uint32_t maximum = 9999;
  if (size < kHeader) {
    text = tarvo::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  } else {
    minimum = readLittleEndian(data + 1);
    maximum = readLittleEndian(data + 5);
    const std::uint8_t* body = data + kHeader;
    const std::size_t length = size - kHeader;
    if (data[0] & 1) {
      text.resize(length / 2);
      for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(body[2 * i] | body[2 * i + 1] << 8);
    } else {
      text = tarvo::fromUtf8(std::string_view(reinterpret_cast<const char*>(body), length));
    }
  }

  const tarvo::PageRange sentinel(7, 7);
  tarvo::PagesParser parser;
  std::vector<tarvo::PageRange> ranges{sentinel};
  try {
    parser.parsePages(text, minimum, maximum, ranges);
  } catch (const tarvo::TarvoException& e) {
    check(isParserException(e) && !e.message().empty());
    check(ranges.size() == 1 && ranges.front() == sentinel);
    tarvo::PageNumbers pages;
    try {
      parser.parsePages(text, minimum, maximum, pages);
      check(false); // the flat form fails where the ranges do
    } catch (const tarvo::TarvoException& flat) {
      check(std::strcmp(flat.className(), e.className()) == 0 && flat.message() == e.message());
    }
    check(pages.empty());
    return 0;
  }

  check(ranges.size() <= text.size());
  std::uint64_t count = 0;
  for (const tarvo::PageRange& range : ranges) {
    check(minimum <= range.from() && range.from() <= range.to() && range.to() <= maximum);
    count += std::uint64_t{range.to()} - range.from() + 1;
  }

  tarvo::PageNumbers pages;
  parser.parsePages(text, minimum, maximum, pages);
  check(pages.ranges() == ranges && pages.size() == count);
  // The first pages, range by range (a wide range is walked only as far as the budget goes).
  auto page = pages.begin();
  std::uint64_t budget = 4096;
  for (std::size_t i = 0; i < ranges.size() && budget > 0; ++i) {
    const std::uint64_t walk = std::min<std::uint64_t>(budget, std::uint64_t{ranges[i].to()} - ranges[i].from() + 1);
    for (std::uint64_t p = ranges[i].from(); p < ranges[i].from() + walk; ++p, ++page)
      check(page != pages.end() && *page == p);
    budget -= walk;
  }
  if (count <= 4096) check(page == pages.end());

  tarvo::TString printed;
  for (const tarvo::PageRange& range : ranges) printed += (printed.empty() ? u"" : u",") + range.toString();
  std::vector<tarvo::PageRange> again;
  parser.parsePages(printed, minimum, maximum, again);
  check(again == ranges);
  return 0;
}
