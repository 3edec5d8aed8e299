// The print path through the flat API, as the rendering side takes it for every print job: a
// session is opened, the stored job ticket (persistent form) is imported, and the print
// instructions are asked for by size and then copied. Measured for the large ticket (250
// inserts and 250 page exceptions) and for an everyday one, in both kinds of instructions;
// beside it the same path without opening a session, and the persistent export of a changed
// ticket (the save path).
//
// The bare parts, measured in the same run: zlib alone inflating the deflate streams of the
// stored state ("BareInflate"), libxml2 alone parsing its small TPIF payload ("BareSmallTpif"),
// and, for the TPIF instructions (kind 1), libxml2 alone parsing that document without and with
// validation against a DTD parsed once beforehand ("BareTpif", validate 0/1). The small TPIF has
// no DTD; the validated parse is that of the TPIF that kind 1 writes and validates.
//
// Counters of the path benchmarks:
//   per_ticket_us  the CPU time of one ticket through the path, in microseconds;
//   parts_us       the bare parts of that ticket: inflate + small TPIF parse, and for kind 1 the
//                  validated parse of the TPIF instructions; CPU time measured in this run;
//   ratio          per_ticket_us / parts_us;
//   peak_bytes     the peak heap growth of one ticket through the path (every malloc of the
//                process counted, libxml2 and zlib included; see peakmemory.h);
//   state_bytes, instruction_bytes  the sizes of the stored state and of the instructions.
//
// Figures (release build; the 2-core machine was shared with other builds, load 4 to 8, so
// times are CPU medians of 5 repetitions, the branch's parent and this tree run back to back).
// Per ticket, before -> after:
//   with a session, everyday ticket   kind 1  2.99 ms -> 0.13 ms (0.075 ms at load 4)
//                                     kind 2  1.16 ms -> 0.051 ms
//   with a session, large ticket      kind 1  59 ms -> 36 ms;  kind 2  27 ms -> 16 ms
//   in an open session, everyday      kind 1  2.50 ms -> 0.069 ms;  kind 2  0.45 ms -> 0.036 ms
//   in an open session, large         kind 1  79 ms -> 30 ms;  kind 2  59 ms -> 17 ms
//   save path (ChangeAndExportPersistent), large  12.7 ms -> 5.7 ms
//   (the brief's reference, measured at low load: 2.42 / 0.63 ms everyday with a session,
//   1.98 / 0.23 ms in an open session, 28 / 23 ms large)
// Ratio path / bare parts, after: everyday 2.2 to 4.6 (before 27 to 150), large 4.0 to 8.0
// (before 7.7 to 22). Peak heap growth: everyday 307 KB (before 350 to 520 KB), most of it
// zlib's deflate state; large 7.6 MB (before 7.5 MB).
// Against the aims: the everyday path is under 0.1 ms in an open session and with a session
// at moderate load; within 1.5x of the bare parts is not reached: the path also writes the
// ticket back as small TPIF and compresses it (the import brings the persistent state up to
// date from the settings), applies the capabilities, and our document layer costs about twice
// libxml2's bare parse.

#include "common/jobticket/anlxlate/persistentsettings.h"
#include "largeticket.h"
#include "peakmemory.h"
#include "platform/bytereader.h"
#include "platform/memoryregistrystore.h"
#include "platform/platform.h"
#include "tpjt.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/valid.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using namespace tarvo;

using Bytes = std::vector<std::uint8_t>;

void check(TPJT_Result result) {
  if (result != TPJT_RC_SUCCESS) throw std::runtime_error("a call of the flat API failed");
}

TPJTSessionHandle openSession() {
  TPJTSessionHandle session = nullptr;
  check(TPJT_openSession(TPJT_API_VERSION, 1, 1, TPJT_PROTOCOL_DOVA, u"" QM_RESOURCE_LIBRARY_FILE, 1, u"Bench", 1,
                         &session));
  return session;
}

// Imports the state and copies the print instructions of a kind; returns their size.
std::size_t printPath(TPJTSessionHandle session, const Bytes& state, std::int32_t kind, Bytes& instructions) {
  TarvoJtSettingsType settings = nullptr;
  check(TPJT_getTarvoJtSettingsFromSession(session, &settings));
  TPJT_Bool ok = 0;
  check(TPJT_importJobTicket(session, settings, TPJT_FORMAT_PERSISTENT, state.data(),
                             static_cast<std::uint32_t>(state.size()), 1, nullptr, nullptr, &ok));
  std::uint32_t length = 0;
  check(TPJT_getPrintInstructions(session, nullptr, &length, kind));
  instructions.assign(length, 0);
  check(TPJT_getPrintInstructions(session, instructions.data(), &length, kind));
  return length;
}

// One MSZIP data block of a stored state: its deflate stream and how many bytes it gives.
struct DeflateBlock {
  std::span<const std::uint8_t> stream;
  std::size_t originalSize;
};

// A stored ticket and what its bare parts work on.
struct Ticket {
  Bytes state;
  std::vector<DeflateBlock> blocks; // into state
  std::size_t contentSize = 0;      // data structure and payload
  Bytes smallTpif;                  // the payload
  Bytes tpif;                       // the print instructions of kind 1
};

// The deflate streams of the cabinet in a state: the header (8 bytes), then the cabinet, whose
// folder entry (at 36) names the first data block and their number; each block is 8 bytes of
// checksum and lengths, "CK" and the stream.
std::vector<DeflateBlock> deflateBlocks(const Bytes& state) {
  const std::uint8_t* cabinet = state.data() + PersistentSettings::kHeaderSize;
  std::size_t at = platform::loadU32(cabinet + 36);
  const std::size_t count = platform::loadU16(cabinet + 40);
  std::vector<DeflateBlock> blocks;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t packed = platform::loadU16(cabinet + at + 4);
    const std::size_t original = platform::loadU16(cabinet + at + 6);
    blocks.push_back({std::span<const std::uint8_t>(cabinet + at + 10, packed - 2), original});
    at += 8 + packed;
  }
  return blocks;
}

Ticket ticketOf(const AttrNodeList& settings) {
  PersistentSettings persistent;
  persistent.exportSettings(settings);
  Ticket ticket;
  const ByteBuffer& state = persistent.getState();
  ticket.state.assign(state.data(), state.data() + state.size());
  ticket.blocks = deflateBlocks(ticket.state);
  const ByteBuffer block(state.data() + PersistentSettings::kHeaderSize,
                         state.size() - PersistentSettings::kHeaderSize);
  const PersistentSettings::Components parts = PersistentSettings::getComponentsFromCompressedDataBuffer(block);
  ticket.contentSize = parts.dataStructure.size() + parts.payload.size();
  ticket.smallTpif.assign(parts.payload.data(), parts.payload.data() + parts.payload.size());
  TPJTSessionHandle session = openSession();
  printPath(session, ticket.state, 1, ticket.tpif);
  check(TPJT_closeSession(&session));
  return ticket;
}

AttrNodeList everydayTicket() {
  AttrNodeList ticket;
  ticket.addNode(bench::integer(u"copies", 2));
  ticket.addNode(bench::keyword(u"sides", u"two-sided-long-edge"));
  ticket.addNode(bench::keyword(u"media", u"iso-a4-white"));
  ticket.addNode(bench::rangeSet(u"page-ranges", 1, 12));
  return ticket;
}

struct Fixture {
  Ticket large;
  Ticket everyday;
  xmlDtdPtr dtd = nullptr;
};

const Fixture& fixture() {
  static const Fixture* const built = [] {
    platform::setRegistryStore(std::make_shared<platform::MemoryRegistryStore>());
#ifndef _WIN32
    // Sessions find the TPIF DTD in the common application data folder; the build has one.
    setenv("QM_COMMON_APPDATA", QM_BUILD_APPDATA, 0);
#endif
    auto* f = new Fixture;
    f->large = ticketOf(bench::largeTicket());
    f->everyday = ticketOf(everydayTicket());
    const std::string dtd = std::filesystem::path(QM_TPIF_DTD).string();
    f->dtd = xmlParseDTD(nullptr, reinterpret_cast<const xmlChar*>(dtd.c_str()));
    if (f->dtd == nullptr) throw std::runtime_error("libxml2 could not parse the TPIF DTD");
    return f;
  }();
  return *built;
}

const Ticket& ticketFor(const benchmark::State& state) {
  return state.range(0) != 0 ? fixture().large : fixture().everyday;
}

// The bare parts, each as its library alone does it.

void bareInflate(const Ticket& ticket, Bytes& content) {
  content.resize(ticket.contentSize);
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw std::runtime_error("inflateInit2");
  std::size_t done = 0;
  for (const DeflateBlock& block : ticket.blocks) {
    inflateReset(&z);
    // Each block may refer back into the original bytes before it.
    const std::size_t history = std::min<std::size_t>(done, 32768);
    if (history != 0) inflateSetDictionary(&z, content.data() + done - history, static_cast<uInt>(history));
    z.next_in = const_cast<Bytef*>(block.stream.data());
    z.avail_in = static_cast<uInt>(block.stream.size());
    z.next_out = content.data() + done;
    z.avail_out = static_cast<uInt>(block.originalSize);
    if (inflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("inflate");
    done += block.originalSize;
  }
  inflateEnd(&z);
}

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOCDATA | XML_PARSE_BIG_LINES;

xmlDocPtr bareParse(const Bytes& document) {
  xmlDocPtr doc = xmlReadMemory(reinterpret_cast<const char*>(document.data()), static_cast<int>(document.size()),
                                nullptr, nullptr, kParseOptions);
  if (doc == nullptr) throw std::runtime_error("libxml2 could not parse the document");
  return doc;
}

void bareValidatedParse(const Bytes& document, xmlDtdPtr dtd) {
  xmlDocPtr doc = bareParse(document);
  xmlValidCtxtPtr context = xmlNewValidCtxt();
  const int valid = xmlValidateDtd(context, doc, dtd);
  xmlFreeValidCtxt(context);
  xmlFreeDoc(doc);
  if (valid != 1) throw std::runtime_error("the TPIF instructions are not valid");
}

void bareParts(const Ticket& ticket, std::int64_t kind, Bytes& content) {
  bareInflate(ticket, content);
  xmlFreeDoc(bareParse(ticket.smallTpif));
  if (kind == 1) bareValidatedParse(ticket.tpif, fixture().dtd);
}

double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// The CPU time of the bare parts of a ticket and kind: the best of five batches of at least
// 20 ms each; measured once per run.
double partsSeconds(const benchmark::State& state, std::int64_t kind) {
  static std::map<std::pair<std::int64_t, std::int64_t>, double> measured;
  const auto key = std::make_pair(state.range(0), kind);
  if (const auto found = measured.find(key); found != measured.end()) return found->second;
  const Ticket& ticket = ticketFor(state);
  Bytes content;
  double best = 0;
  for (int batch = 0; batch < 5; ++batch) {
    const double start = cpuSeconds();
    std::int64_t runs = 0;
    double elapsed = 0;
    do {
      bareParts(ticket, kind, content);
      ++runs;
      elapsed = cpuSeconds() - start;
    } while (elapsed < 0.02);
    const double each = elapsed / static_cast<double>(runs);
    if (batch == 0 || each < best) best = each;
  }
  measured.emplace(key, best);
  return best;
}

// The counters of a path benchmark, from the CPU time that its timed loop took.
void pathCounters(benchmark::State& state, std::int64_t kind, double loopSeconds, std::int64_t peakBytes,
                  std::size_t instructionBytes) {
  const double perTicket = loopSeconds / static_cast<double>(state.iterations());
  const double parts = partsSeconds(state, kind);
  state.counters["per_ticket_us"] = perTicket * 1e6;
  state.counters["parts_us"] = parts * 1e6;
  state.counters["ratio"] = perTicket / parts;
  if (bench::PeakMemory::available()) state.counters["peak_bytes"] = static_cast<double>(peakBytes);
  state.counters["state_bytes"] = static_cast<double>(ticketFor(state).state.size());
  state.counters["instruction_bytes"] = static_cast<double>(instructionBytes);
}

// Arguments: large ticket (1) or everyday ticket (0); kind of instructions (1 TPIF, 2 PostScript).
void BM_PrintPathWithSession(benchmark::State& state) {
  const Bytes& stored = ticketFor(state).state;
  const auto kind = static_cast<std::int32_t>(state.range(1));
  Bytes instructions;
  auto path = [&] {
    TPJTSessionHandle session = openSession();
    printPath(session, stored, kind, instructions);
    check(TPJT_closeSession(&session));
  };
  const double start = cpuSeconds();
  for (auto _ : state) {
    path();
    benchmark::DoNotOptimize(instructions.data());
  }
  const double loop = cpuSeconds() - start;
  pathCounters(state, kind, loop, bench::peakBytesOf(path), instructions.size());
}
BENCHMARK(BM_PrintPathWithSession)
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->ArgNames({"large", "kind"})
    ->Unit(benchmark::kMillisecond);

void BM_PrintPathInOpenSession(benchmark::State& state) {
  const Bytes& stored = ticketFor(state).state;
  const auto kind = static_cast<std::int32_t>(state.range(1));
  TPJTSessionHandle session = openSession();
  Bytes instructions;
  const double start = cpuSeconds();
  for (auto _ : state) {
    printPath(session, stored, kind, instructions);
    benchmark::DoNotOptimize(instructions.data());
  }
  const double loop = cpuSeconds() - start;
  const std::int64_t peak = bench::peakBytesOf([&] { printPath(session, stored, kind, instructions); });
  check(TPJT_closeSession(&session));
  pathCounters(state, kind, loop, peak, instructions.size());
}
BENCHMARK(BM_PrintPathInOpenSession)
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->ArgNames({"large", "kind"})
    ->Unit(benchmark::kMillisecond);

// The bare parts one by one (argument: large ticket or everyday ticket).
void BM_BareInflate(benchmark::State& state) {
  const Ticket& ticket = ticketFor(state);
  Bytes content;
  for (auto _ : state) {
    bareInflate(ticket, content);
    benchmark::DoNotOptimize(content.data());
  }
  state.counters["original_bytes"] = static_cast<double>(content.size());
}
BENCHMARK(BM_BareInflate)->Arg(0)->Arg(1)->ArgName("large")->Unit(benchmark::kMicrosecond);

void BM_BareSmallTpif(benchmark::State& state) {
  const Ticket& ticket = ticketFor(state);
  for (auto _ : state) xmlFreeDoc(bareParse(ticket.smallTpif));
  state.counters["document_bytes"] = static_cast<double>(ticket.smallTpif.size());
}
BENCHMARK(BM_BareSmallTpif)->Arg(0)->Arg(1)->ArgName("large")->Unit(benchmark::kMicrosecond);

// Arguments: large ticket or everyday ticket; without (0) or with (1) validation.
void BM_BareTpif(benchmark::State& state) {
  const Ticket& ticket = ticketFor(state);
  for (auto _ : state) {
    if (state.range(1) != 0) {
      bareValidatedParse(ticket.tpif, fixture().dtd);
    } else {
      xmlFreeDoc(bareParse(ticket.tpif));
    }
  }
  state.counters["document_bytes"] = static_cast<double>(ticket.tpif.size());
}
BENCHMARK(BM_BareTpif)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"large", "validate"})->Unit(benchmark::kMicrosecond);

// The save path: one setting changes, and the persistent form is exported anew.
void BM_ChangeAndExportPersistent(benchmark::State& state) {
  const Bytes& stored = ticketFor(state).state;
  TPJTSessionHandle session = openSession();
  Bytes instructions;
  printPath(session, stored, 1, instructions);
  TarvoJtSettingsType settings = nullptr;
  check(TPJT_getTarvoJtSettingsFromSession(session, &settings));
  std::int32_t copies = 1;
  Bytes exported;
  for (auto _ : state) {
    check(TPJT_setNumberValue(session, settings, u"copies", ++copies % 100 + 1, 0));
    std::uint32_t length = 0;
    check(TPJT_exportJobTicket(session, nullptr, &length, TPJT_FORMAT_PERSISTENT));
    exported.assign(length, 0);
    check(TPJT_exportJobTicket(session, exported.data(), &length, TPJT_FORMAT_PERSISTENT));
    benchmark::DoNotOptimize(exported.data());
  }
  check(TPJT_closeSession(&session));
}
BENCHMARK(BM_ChangeAndExportPersistent)->Arg(0)->Arg(1)->ArgName("large")->Unit(benchmark::kMillisecond);

} // namespace
