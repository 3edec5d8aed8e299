// The print and import paths over an everyday job ticket and a large one (250 inserts and 250
// page exceptions): writing the PostScript job ticket comments, and validating the ticket against
// the generic printer's capabilities (a TCAP document of the same shape as the built-in one),
// which walks every attribute and compares it with the supported values and limits.
//
// Aims: the everyday block well under 0.1 ms (it is written for every print job); validation of
// the large ticket under 10 ms (a person waits for it). Release build, CPU time, on a loaded
// two-core machine: the everyday block 0.002 ms, the large block 1.5 ms; validation of the
// everyday ticket 0.001 ms, of the large one 1.6-2.9 ms.

#include "common/jobticket/anlxlate/tarvoajttranslator.h"
#include "common/jobticket/anlxlate/tcaptranslator.h"
#include "common/jobticket/capabilities/capabilities.h"
#include "largeticket.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace tarvo;

class CountingStream : public Stream {
public:
  void write(const std::uint8_t* /*bytes*/, std::size_t length) override { bytes += length; }
  std::size_t bytes = 0;
};

const AttrNodeList& ticket(bool large) {
  static const AttrNodeList* const everyday = new AttrNodeList(bench::everydayTicket());
  static const AttrNodeList* const big = new AttrNodeList(bench::largeTicket());
  return large ? *big : *everyday;
}

const Capabilities& generic() {
  static const Capabilities* const built = [] {
    std::ifstream in(QM_GENERIC_TCAP, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    AttrNodeList nodes;
    TcapTranslator().importFromBuffer(ByteBuffer(text.data(), text.size()), nodes);
    return new Capabilities(std::move(nodes));
  }();
  return *built;
}

void BM_PostScriptComments(benchmark::State& state) {
  PrinterTraits traits;
  traits.flags = {1, 0, 1, 1, 1};
  traits.maximumFeedWidth = 33000;
  traits.maximumFeedHeight = 48800;
  TarvoAjtTranslator translator(traits, [](std::uint32_t) { return TString(u"-"); });
  std::size_t bytes = 0;
  const AttrNodeList& nodes = ticket(state.range(0) != 0);
  for (auto _ : state) {
    CountingStream stream;
    translator.exportToStream(nodes, stream);
    bytes = stream.bytes;
  }
  state.counters["block_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PostScriptComments)->Arg(0)->Arg(1)->ArgName("large");

void BM_ValidateAgainstGenericCapabilities(benchmark::State& state) {
  const FeatureSettings settings = [&] {
    FeatureSettings s;
    s.getTree() = ticket(state.range(0) != 0);
    return s;
  }();
  std::size_t found = 0;
  for (auto _ : state) {
    SettingsProblemList problems;
    generic().applyCapabilitiesToSettings(settings, problems);
    found = problems.size();
  }
  state.counters["problems"] = static_cast<double>(found);
}
BENCHMARK(BM_ValidateAgainstGenericCapabilities)->Arg(0)->Arg(1)->ArgName("large");

} // namespace
