// Page list parsing: a pasted list of 10,000 items, single pages and ranges mixed.
#include "common/product/pagesparser.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Item i emits page 3i; every fourth item becomes the range 3i - 3i+2, and every fifth is followed
// by a space instead of ", ", so items 1 to 5 read "3, 6, 9, 12 - 14, 15 ".
tarvo::TString pageList(int items) {
  std::string text;
  for (int i = 1; i <= items; ++i) {
    text += std::to_string(i * 3);
    if (i % 4 == 0) text += " - " + std::to_string(i * 3 + 2);
    text += i % 5 == 0 ? " " : ", ";
  }
  return tarvo::fromUtf8(text);
}

void BM_ParsePageList(benchmark::State& state) {
  const tarvo::TString text = pageList(static_cast<int>(state.range(0)));
  tarvo::PagesParser parser;
  std::vector<tarvo::PageRange> ranges;
  for (auto _ : state) {
    // The upper bound is the largest std::uint32_t, the widest range the call accepts.
    parser.parsePages(text, 1, 4294967295u, ranges);
    benchmark::DoNotOptimize(ranges.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // Two bytes are counted per UTF-16 code unit of the text.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size() * 2));
}
BENCHMARK(BM_ParsePageList)->Arg(100)->Arg(10000)->Arg(100000);

void BM_ParseAndWalkFlatPages(benchmark::State& state) {
  const tarvo::TString text = pageList(10000);
  tarvo::PagesParser parser;
  tarvo::PageNumbers pages;
  for (auto _ : state) {
    // The same text is parsed into single page numbers, which are then summed so the walk cannot
    // be dropped.
    parser.parsePages(text, 1, 4294967295u, pages);
    std::uint64_t sum = 0;
    for (const std::uint32_t page : pages) sum += page;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ParseAndWalkFlatPages);

} // namespace
