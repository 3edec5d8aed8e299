// Persistent settings of a large job ticket (250 inserts and 250 page exceptions, each with a
// media collection): export into the state, import of the state (with its checks) and reading
// the settings back, each beside the small TPIF translation alone, so that the cost of the
// data structure and the compression shows as the difference. The counters report the sizes
// of the state and of the small TPIF payload it holds.

#include "common/jobticket/anlxlate/persistentsettings.h"
#include "common/jobticket/anlxlate/smalltpiftranslator.h"
#include "largeticket.h"
#include "platform/memoryregistrystore.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace tarvo;

using bench::largeTicket;

struct Fixture {
  AttrNodeList ticket = largeTicket();
  ByteBuffer payload;
  ByteBuffer state;
};

const Fixture& fixture() {
  static const Fixture* const built = [] {
    platform::setRegistryStore(std::make_shared<platform::MemoryRegistryStore>());
    auto* f = new Fixture;
    SmallTpifTranslator().exportToBuffer(f->ticket, f->payload);
    PersistentSettings settings;
    settings.exportSettings(f->ticket);
    f->state = settings.getState();
    return f;
  }();
  return *built;
}

void sizes(benchmark::State& state) {
  state.counters["state_bytes"] = static_cast<double>(fixture().state.size());
  state.counters["payload_bytes"] = static_cast<double>(fixture().payload.size());
}

void BM_PersistentExport(benchmark::State& state) {
  PersistentSettings settings;
  for (auto _ : state) {
    settings.exportSettings(fixture().ticket);
    benchmark::DoNotOptimize(settings.getState().data());
  }
  sizes(state);
}
BENCHMARK(BM_PersistentExport)->Unit(benchmark::kMillisecond);

void BM_SmallTpifExportAlone(benchmark::State& state) {
  SmallTpifTranslator translator;
  for (auto _ : state) {
    ByteBuffer payload;
    translator.exportToBuffer(fixture().ticket, payload);
    benchmark::DoNotOptimize(payload.data());
  }
  sizes(state);
}
BENCHMARK(BM_SmallTpifExportAlone)->Unit(benchmark::kMillisecond);

// The checked import: decompression, the split and a full read of the payload.
void BM_PersistentImport(benchmark::State& state) {
  PersistentSettings settings;
  for (auto _ : state) {
    settings.importPersistentSettingsState(fixture().state, false, true);
    benchmark::DoNotOptimize(settings.getState().data());
  }
  sizes(state);
}
BENCHMARK(BM_PersistentImport)->Unit(benchmark::kMillisecond);

void BM_PersistentGetSettings(benchmark::State& state) {
  const PersistentSettings settings(fixture().state, true);
  for (auto _ : state) {
    AttrNodeList read = settings.getSettings();
    benchmark::DoNotOptimize(read.size());
  }
  sizes(state);
}
BENCHMARK(BM_PersistentGetSettings)->Unit(benchmark::kMillisecond);

void BM_SmallTpifImportAlone(benchmark::State& state) {
  SmallTpifTranslator translator;
  for (auto _ : state) {
    AttrNodeList read;
    translator.importFromBuffer(fixture().payload, read);
    benchmark::DoNotOptimize(read.size());
  }
  sizes(state);
}
BENCHMARK(BM_SmallTpifImportAlone)->Unit(benchmark::kMillisecond);

} // namespace
