// The print path through the flat API, as the rendering side takes it for every print job: a
// session is opened, the stored job ticket (persistent form) is imported, and the print
// instructions are asked for by size and then copied. Measured for the large ticket (250
// inserts and 250 page exceptions) and for an everyday one, in both kinds of instructions;
// beside it the same path without opening a session, and the persistent export of a changed
// ticket (the save path). Counters: the sizes of the state and of the instructions.

#include "common/jobticket/anlxlate/persistentsettings.h"
#include "largeticket.h"
#include "platform/memoryregistrystore.h"
#include "platform/platform.h"
#include "tpjt.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

using namespace tarvo;

struct Fixture {
  std::vector<std::uint8_t> largeState;
  std::vector<std::uint8_t> smallState;
};

std::vector<std::uint8_t> stateOf(const AttrNodeList& ticket) {
  PersistentSettings settings;
  settings.exportSettings(ticket);
  const ByteBuffer& state = settings.getState();
  return {state.data(), state.data() + state.size()};
}

AttrNodeList everydayTicket() {
  AttrNodeList ticket;
  ticket.addNode(bench::integer(u"copies", 2));
  ticket.addNode(bench::keyword(u"sides", u"two-sided-long-edge"));
  ticket.addNode(bench::keyword(u"media", u"iso-a4-white"));
  ticket.addNode(bench::rangeSet(u"page-ranges", 1, 12));
  return ticket;
}

const Fixture& fixture() {
  static const Fixture* const built = [] {
    platform::setRegistryStore(std::make_shared<platform::MemoryRegistryStore>());
#ifndef _WIN32
    // Sessions find the TPIF DTD in the common application data folder; the build has one.
    setenv("QM_COMMON_APPDATA", QM_BUILD_APPDATA, 0);
#endif
    auto* f = new Fixture;
    f->largeState = stateOf(bench::largeTicket());
    f->smallState = stateOf(everydayTicket());
    return f;
  }();
  return *built;
}

void check(TPJT_Result result) {
  if (result != TPJT_RC_SUCCESS) throw std::runtime_error("a call of the flat API failed");
}

TPJTSessionHandle openSession() {
  TPJTSessionHandle session = nullptr;
  check(TPJT_openSession(TPJT_API_VERSION, 1, 1, TPJT_PROTOCOL_DOVA, u"", 1, u"Bench", 1, &session));
  return session;
}

// Imports the state and copies the print instructions of a kind; returns their size.
std::size_t printPath(TPJTSessionHandle session, const std::vector<std::uint8_t>& state, std::int32_t kind,
                      std::vector<std::uint8_t>& instructions) {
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

const std::vector<std::uint8_t>& stateFor(const benchmark::State& state) {
  return state.range(0) != 0 ? fixture().largeState : fixture().smallState;
}

// Arguments: large ticket (1) or everyday ticket (0); kind of instructions (1 TPIF, 2 PostScript).
void BM_PrintPathWithSession(benchmark::State& state) {
  const std::vector<std::uint8_t>& stored = stateFor(state);
  std::vector<std::uint8_t> instructions;
  std::size_t size = 0;
  for (auto _ : state) {
    TPJTSessionHandle session = openSession();
    size = printPath(session, stored, static_cast<std::int32_t>(state.range(1)), instructions);
    check(TPJT_closeSession(&session));
    benchmark::DoNotOptimize(instructions.data());
  }
  state.counters["state_bytes"] = static_cast<double>(stored.size());
  state.counters["instruction_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_PrintPathWithSession)
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->ArgNames({"large", "kind"})
    ->Unit(benchmark::kMillisecond);

void BM_PrintPathInOpenSession(benchmark::State& state) {
  const std::vector<std::uint8_t>& stored = stateFor(state);
  TPJTSessionHandle session = openSession();
  std::vector<std::uint8_t> instructions;
  for (auto _ : state) {
    printPath(session, stored, static_cast<std::int32_t>(state.range(1)), instructions);
    benchmark::DoNotOptimize(instructions.data());
  }
  check(TPJT_closeSession(&session));
}
BENCHMARK(BM_PrintPathInOpenSession)
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->ArgNames({"large", "kind"})
    ->Unit(benchmark::kMillisecond);

// The save path: one setting changes, and the persistent form is exported anew.
void BM_ChangeAndExportPersistent(benchmark::State& state) {
  const std::vector<std::uint8_t>& stored = stateFor(state);
  TPJTSessionHandle session = openSession();
  std::vector<std::uint8_t> instructions;
  printPath(session, stored, 1, instructions);
  TarvoJtSettingsType settings = nullptr;
  check(TPJT_getTarvoJtSettingsFromSession(session, &settings));
  std::int32_t copies = 1;
  std::vector<std::uint8_t> exported;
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
