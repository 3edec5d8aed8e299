// tpjt pages TEXT [--min N] [--max N] [--flat]: parses a page list as the special pages dialogs
// do and prints the ranges in page list notation, or with --flat every page, one per line.
#include "commands.h"

#include "common/jobticket/utility/tstring.h"
#include "common/product/pagesparser.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tpjt {

namespace {

std::uint32_t pageNumberOption(Args args, std::size_t& i) {
  if (i + 1 >= args.size()) throw UsageError{"--min and --max need a page number"};
  const std::string_view text = args[++i];
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw UsageError{"--min and --max take a page number from 0 to 4294967295"};
  }
  return value;
}

} // namespace

int runPages(Args args) {
  std::optional<std::string_view> text;
  std::uint32_t minimum = 1;
  std::uint32_t maximum = 9999;
  bool flat = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--min") {
      minimum = pageNumberOption(args, i);
    } else if (arg == "--max") {
      maximum = pageNumberOption(args, i);
    } else if (arg == "--flat") {
      flat = true;
    } else if (arg.starts_with("--")) {
      throw UsageError{"unknown option"};
    } else if (text) {
      throw UsageError{"one page list only"}; // a list with blanks is one argument: quote it
    } else {
      text = arg; // "-3" and "-" are page lists, not options
    }
  }
  if (!text) throw UsageError{"a page list is needed"};

  const tarvo::TString pageList = tarvo::fromUtf8(*text);
  tarvo::PagesParser parser;
  if (flat) {
    tarvo::PageNumbers pages;
    parser.parsePages(pageList, minimum, maximum, pages);
    for (const std::uint32_t page : pages) std::printf("%lu\n", static_cast<unsigned long>(page));
  } else {
    std::vector<tarvo::PageRange> ranges;
    parser.parsePages(pageList, minimum, maximum, ranges);
    for (const tarvo::PageRange& range : ranges) std::printf("%s\n", tarvo::toUtf8(range.toString()).c_str());
  }
  return 0;
}

} // namespace tpjt
