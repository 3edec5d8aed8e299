// Persistent settings of a large job ticket (250 inserts and 250 page exceptions, each with a
// media collection): export into the state, import of the state (with its checks) and reading
// the settings back, each beside the small TPIF translation alone, so that the cost of the
// data structure and the compression shows as the difference. The counters report the sizes
// of the state and of the small TPIF payload it holds.

#include "common/jobticket/anlxlate/persistentsettings.h"
#include "common/jobticket/anlxlate/smalltpiftranslator.h"
#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/attributes/simplevalues.h"
#include "platform/memoryregistrystore.h"
#include "platform/platform.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace tarvo;

AttrNode simple(TStringView id, std::unique_ptr<AttrValue> value) { return AttrNode(AttrID(id), std::move(value)); }

AttrNode integer(TStringView id, std::int32_t value) { return simple(id, std::make_unique<IppInteger>(value)); }

AttrNode keyword(TStringView id, TStringView value) { return simple(id, std::make_unique<IppKeyword>(TString(value))); }

AttrNode rangeSet(TStringView id, std::int32_t lower, std::int32_t upper) {
  auto range = std::make_unique<IppList>(u"rangeOfInteger");
  range->getNodes().addNode(integer(u"lower-bound", lower));
  range->getNodes().addNode(integer(u"upper-bound", upper));
  auto set = std::make_unique<IppList>(u"1setOf");
  set->getNodes().addNode(AttrNode(AttrID(u"value"), std::move(range)));
  return AttrNode(AttrID(id), std::move(set));
}

AttrNode mediaCol(int i) {
  auto size = std::make_unique<IppList>(u"collection");
  size->getNodes().addNode(integer(u"x-dimension", 21000));
  size->getNodes().addNode(integer(u"y-dimension", 29700));
  auto media = std::make_unique<IppList>(u"collection");
  media->getNodes().addNode(keyword(u"media-type", i % 2 == 0 ? u"tab-stock" : u"heavyweight"));
  media->getNodes().addNode(keyword(u"media-color", i % 3 == 0 ? u"yellow" : u"blue"));
  media->getNodes().addNode(integer(u"media-weight-metric", 80 + i % 200));
  media->getNodes().addNode(
      simple(u"media-description", std::make_unique<IppName>(u"Card " + fromUtf8(std::to_string(i)))));
  media->getNodes().addNode(AttrNode(AttrID(u"media-size"), std::move(size)));
  return AttrNode(AttrID(u"media-col"), std::move(media));
}

AttrNodeList largeTicket() {
  AttrNodeList ticket;
  ticket.addNode(simple(u"job-name", std::make_unique<IppName>(u"Large report")));
  ticket.addNode(integer(u"copies", 10));
  ticket.addNode(keyword(u"sides", u"two-sided-long-edge"));
  auto inserts = std::make_unique<IppList>(u"1setOf");
  auto overrides = std::make_unique<IppList>(u"1setOf");
  for (int i = 0; i < 250; ++i) {
    auto insert = std::make_unique<IppList>(u"collection");
    insert->getNodes().addNode(integer(u"insert-after-page-number", 4 * i + 1));
    insert->getNodes().addNode(integer(u"insert-count", 1 + i % 3));
    insert->getNodes().addNode(mediaCol(i));
    inserts->getNodes().addNode(AttrNode(AttrID(u"value"), std::move(insert)));
    auto exception = std::make_unique<IppList>(u"collection");
    exception->getNodes().addNode(rangeSet(u"input-documents", 1, 1));
    exception->getNodes().addNode(rangeSet(u"pages", 4 * i + 2, 4 * i + 3));
    exception->getNodes().addNode(keyword(u"sides", u"one-sided"));
    exception->getNodes().addNode(mediaCol(i));
    overrides->getNodes().addNode(AttrNode(AttrID(u"value"), std::move(exception)));
  }
  ticket.addNode(AttrNode(AttrID(u"insert-sheet"), std::move(inserts)));
  ticket.addNode(AttrNode(AttrID(u"page-overrides"), std::move(overrides)));
  return ticket;
}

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
