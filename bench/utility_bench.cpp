// Text conversion at the edges (XML, files) and message formatting.
#include "common/jobticket/utility/tformat.h"
#include "common/jobticket/utility/tstring.h"

#include <benchmark/benchmark.h>

namespace {

// The text is range(0) copies of é, one UTF-16 unit each and two bytes in UTF-8, so the bytes
// processed are two per character: 64 characters count as 128 bytes, as many as the UTF-16 input
// holds.
void BM_Utf16ToUtf8(benchmark::State& state) {
  const tarvo::TString text(static_cast<std::size_t>(state.range(0)), u'\u00e9');
  for (auto _ : state) benchmark::DoNotOptimize(tarvo::toUtf8(text));
  state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_Utf16ToUtf8)->Arg(64)->Arg(64 << 10);

// ASCII 'a' is one byte in UTF-8, so the bytes processed equal the input length.
void BM_Utf8ToUtf16(benchmark::State& state) {
  const std::string text(static_cast<std::size_t>(state.range(0)), 'a');
  for (auto _ : state) benchmark::DoNotOptimize(tarvo::fromUtf8(text));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Utf8ToUtf16)->Arg(64)->Arg(64 << 10);

// One message with a TString given to %s and a long given to %ld, formatted on each iteration.
void BM_FormatMessage(benchmark::State& state) {
  const tarvo::TString id = u"media-size";
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        tarvo::tformat("AttrNodeList::TpifAttrToLong(): Specified attribute '%s' is not derived from %ld", id, 42L));
  }
}
BENCHMARK(BM_FormatMessage);

} // namespace
