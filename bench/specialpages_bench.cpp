// The largest special pages ticket: 250 inserts and 250 exceptions, each with a paper of its
// own. Saving it into the job ticket data block and loading it back through the job ticket
// manager, and adding an exception to a full list. The "block bytes" counter is the size of
// the stored block, which the document settings must hold (65,535 bytes at most).
//
// Figures (release build, CPU medians of 5 repetitions on the shared 2-core machine at load 6
// to 8; the branch's parent and this tree run back to back), before -> after:
//   BM_SaveLargestTicket   10.2 ms -> 11.9 ms (unchanged within the noise; the brief measured
//                          9.8 ms before): half of it is the manager importing the stored block
//                          into a new session before it exports (parse, capabilities, write
//                          back, compress); aim < 10 ms
//   BM_LoadLargestTicket   20.3 ms -> 13.2 ms (19.8 ms in the brief): adding the 250
//                          exceptions no longer copies the whole list each time; aim < 10 ms
//   BM_AddLastException    94 us -> 40 us
//   block bytes            2,411 (of 65,535)
// Later (release build, CPU medians of 5 repetitions at load 1.5 to 2.5, parent and this tree
// back to back), before -> after:
//   BM_SaveLargestTicket   9.2 ms -> 6.5 ms: with every component made, the stored block is only
//                          read (still failing the save when it is damaged) and no longer
//                          imported into the session, whose settings were cleared before
//                          anything read them; the saved bytes are those of the importing order
//   BM_LoadLargestTicket   8.4 ms -> 6.3 ms: a session importing a stored state that the
//                          capabilities leave unchanged writes it back (small TPIF and
//                          compression) only when the state is next read, never for a session
//                          that only reads the settings
#include "common/product/jobticketmanager.h"
#include "platform/memoryregistrystore.h"
#include "platform/platform.h"
#include "platform/userinterface.h"
#include "support/fakehostdriver.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tarvo;
using namespace tarvo::tpd;

class DocumentHost : public qmtest::FakeHostDriver {
public:
  DocumentHost() {
    addFeature(u"PKeyInsertsDefined", u"OpKeyNoneDefined");
    addFeature(u"PKeyExceptionsDefined", u"OpKeyNoneDefined");
    addFeature(std::u16string(TpdJobTicketData::kSizeKey), u"0");
    addByteBlock(std::u16string(TpdJobTicketData::kDataKey), 1U << 20);
  }
  std::optional<std::u16string> defaultValue(const std::u16string& key, FeatureForm form) override {
    if (form == kDriverValue && key == TpdJobTicketData::kSizeKey) return valueOf(key);
    return FakeHostDriver::defaultValue(key, form);
  }
};

constexpr const char16_t* kColors[] = {u"OpKeyBlue", u"OpKeyYellow", u"OpKeyGreen", u"OpKeyPink", u"OpKeyWhite"};

struct Fixture {
  Fixture() {
    platform::setRegistryStore(std::make_shared<platform::MemoryRegistryStore>());
    platform::setUserInterface(std::make_shared<platform::HeadlessUserInterface>());
    printer.resourceLibraryPath = u"" QM_RESOURCE_LIBRARY_FILE;
    printer.userPreferencesSubkey = u"TP Settings Bench";
  }
  // 250 inserts after pages 1, 3, 5, ... and 250 one-page exceptions on pages 2, 4, 6, ..., each
  // with its own paper color.
  void fill(JobTicketManager& manager) {
    SpecialPages& pages = *manager.getSpecialPages();
    for (std::uint32_t i = 0; i < 250; ++i) {
      InsertSettings insert(host, manager.getDataBase(), 2 * i + 1);
      insert.getTpdSettingRef(FE_PAPER_COLOR).setCurrentValue(kColors[i % 5]);
      pages.getInsertList().addItem(insert);
      ExceptionSettings exception(host, manager.getDataBase(), PageRange(2 * i + 2, 2 * i + 2));
      exception.getTpdSettingRef(FE_PAPER_COLOR).setCurrentValue(kColors[(i + 1) % 5]);
      pages.getExceptionList().addItem(exception);
    }
  }

  DocumentHost host;
  JobTicketLibrary library;
  JobTicketSession::Printer printer;
};

void BM_SaveLargestTicket(benchmark::State& state) {
  Fixture fixture;
  JobTicketManager manager(fixture.host, fixture.library, fixture.printer);
  fixture.fill(manager);
  for (auto _ : state) manager.saveToJobTicketData();
  state.counters["block bytes"] = static_cast<double>(manager.getJobTicketData().data().size());
}
BENCHMARK(BM_SaveLargestTicket)->Unit(benchmark::kMillisecond);

void BM_LoadLargestTicket(benchmark::State& state) {
  Fixture fixture;
  {
    JobTicketManager writer(fixture.host, fixture.library, fixture.printer);
    fixture.fill(writer);
    writer.saveToJobTicketData();
  }
  std::size_t exceptions = 0;
  for (auto _ : state) {
    JobTicketManager reader(fixture.host, fixture.library, fixture.printer);
    exceptions = reader.getSpecialPages()->getExceptionList().getCount();
    benchmark::DoNotOptimize(exceptions);
  }
  if (exceptions != 250) state.SkipWithError("the loaded ticket lost exceptions");
}
BENCHMARK(BM_LoadLargestTicket)->Unit(benchmark::kMillisecond);

// The 250th exception, splitting nothing, added to a list of 249.
void BM_AddLastException(benchmark::State& state) {
  Fixture fixture;
  TpdTpifDataBase db(fixture.host);
  ExceptionList full(fixture.host, db);
  for (std::uint32_t i = 0; i < 249; ++i) {
    ExceptionSettings exception(fixture.host, db, PageRange(2 * i + 1, 2 * i + 1));
    exception.getTpdSettingRef(FE_PAPER_COLOR).setCurrentValue(kColors[i % 5]);
    full.addItem(exception);
  }
  const ExceptionSettings last(fixture.host, db, PageRange(1000, 1000));
  for (auto _ : state) {
    state.PauseTiming();
    ExceptionList list(fixture.host, db);
    list.copyFrom(full);
    state.ResumeTiming();
    list.addItem(last);
    benchmark::DoNotOptimize(list.getCount());
  }
}
BENCHMARK(BM_AddLastException)->Unit(benchmark::kMicrosecond);

} // namespace
