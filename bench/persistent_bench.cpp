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

namespace {

// Stored states that fit in the document settings but claim a costly payload: the import of
// each (refused, or read with its text joined) stays within milliseconds. Argument 0: 70,000
// elements; 1: 20,000 XML attributes on one element; 2: text split by 200,000 comments.
ByteBuffer hostileState(std::int64_t shape) {
  std::string payload;
  if (shape == 0) {
    payload = "<A s=\"1setOf\">";
    for (int i = 0; i < 70000; ++i) payload += "<i s=\"i\">1</i>";
    payload += "</A>";
  } else if (shape == 1) {
    payload = "<a s=\"k\"";
    for (int i = 0; i < 20000; ++i) payload += " b" + std::to_string(i) + "=\"\"";
    payload += ">d</a>";
  } else {
    payload = "<a s=\"k\">";
    for (int i = 0; i < 200000; ++i) payload += "x<!---->";
    payload += "</a>";
  }
  PersistentSettings settings;
  const PersistentSettings::MajorComponents major =
      PersistentSettings::getMajorComponentsFromStateDataBuffer(settings.getState());
  const PersistentSettings::Components components =
      PersistentSettings::getComponentsFromCompressedDataBuffer(major.compressedBlock);
  const std::string document =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<stpif xml:lang=\"en-US\">" + payload + "</stpif>";
  return PersistentSettings::rebuildState(major.header, components.dataStructure,
                                          ByteBuffer(document.data(), document.size()));
}

void BM_PersistentImportHostile(benchmark::State& state) {
  (void)fixture(); // the registry store
  const ByteBuffer hostile = hostileState(state.range(0));
  PersistentSettings settings;
  for (auto _ : state) {
    settings.importPersistentSettingsState(hostile, false, false);
    benchmark::DoNotOptimize(settings.getState().size());
  }
  state.counters["state_bytes"] = static_cast<double>(hostile.size());
}
BENCHMARK(BM_PersistentImportHostile)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
