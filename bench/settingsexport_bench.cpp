// The driver setting objects on the save and import paths: a job's whole settings (an
// everyday job: paper, size, duplex, copies, stapling, image shift) exported into a job
// ticket settings object and imported back, once into an in-memory object (the setting
// objects' own cost) and once into a session of the job ticket library (the cost the user
// waits for), and building the settings from the host.
#include "common/settings/jobticketsettingsref.h"
#include "common/settings/tpifjobticketsettings.h"
#include "platform/memoryregistrystore.h"
#include "platform/platform.h"
#include "support/fakehostdriver.h"
#include "support/memoryjobticketsettings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace tarvo;
using namespace tarvo::tpd;

struct Fixture {
  qmtest::FakeHostDriver host;
  std::unique_ptr<TpdTpifDataBase> db;
  std::unique_ptr<TpifJobTicketSettings> settings;
};

Fixture& fixture() {
  static Fixture* const built = [] {
    platform::setRegistryStore(std::make_shared<platform::MemoryRegistryStore>());
#ifndef _WIN32
    // Sessions find the TPIF DTD in the common application data folder; the build has one.
    setenv("QM_COMMON_APPDATA", QM_BUILD_APPDATA, 0);
#endif
    auto* f = new Fixture;
    for (const char16_t* key :
         {u"PKeyImageShiftSide1Xv2", u"PKeyImageShiftSide1Yv2", u"PKeyImageShiftSide2Xv2", u"PKeyImageShiftSide2Yv2"}) {
      f->host.addFeature(key, u"20");
    }
    f->host.addFeature(u"PKeyImageShiftOptionsDocBody", u"OpKeyISIndependent");
    f->host.addFeature(u"MSKEY_FORMNAME", u"A4 2100 2970");
    f->host.addFeature(u"PKeyMediaColor", u"OpKeyWhite");
    f->host.addFeature(u"PKeyCopies", u"OpKeyUseApp");
    f->host.addFeature(u"PKeyCopiesValue", u"2");
    f->host.addFeature(u"PKeyFinishing", u"OpKeyFinishing1Staple");
    f->host.addFeature(u"PKey1Staple", u"OpKey1StapleTLTR");
    f->db = std::make_unique<TpdTpifDataBase>(f->host);
    f->settings = std::make_unique<TpifJobTicketSettings>(f->host, *f->db);
    f->settings->getTpdSettingRef(FE_PLEX).setCurrentValue(TString(u"OpKeyDup2Sided"));
    f->settings->paper().getTpdSettingRef(FE_PAPER_TYPE).setCurrentValue(TString(u"OpKeyPlain"));
    return f;
  }();
  return *built;
}

void BM_BuildFromHost(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    TpifJobTicketSettings settings(f.host, *f.db);
    benchmark::DoNotOptimize(settings.parts().size());
  }
}
BENCHMARK(BM_BuildFromHost);

void BM_ExportToMemory(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    qmtest::MemoryJobTicketSettings ticket;
    f.settings->exportToTpif(ticket);
    benchmark::DoNotOptimize(ticket.attributes().size());
  }
}
BENCHMARK(BM_ExportToMemory);

void BM_ImportFromMemory(benchmark::State& state) {
  Fixture& f = fixture();
  qmtest::MemoryJobTicketSettings ticket;
  f.settings->exportToTpif(ticket);
  TpifJobTicketSettings copy(f.host, *f.db);
  for (auto _ : state) {
    copy.importAllFromTpif(ticket);
    benchmark::DoNotOptimize(copy.settings().size());
  }
}
BENCHMARK(BM_ImportFromMemory);

JobTicketSession::Printer benchPrinter() {
  JobTicketSession::Printer printer;
  printer.userPreferencesSubkey = u"Bench";
  printer.nonDriver = true;
  return printer;
}

void BM_ExportToSession(benchmark::State& state) {
  Fixture& f = fixture();
  JobTicketLibrary library;
  JobTicketSession session(library, benchPrinter());
  JobTicketSettingsRef settings(session);
  for (auto _ : state) {
    settings.unspecifyAllFeatures();
    f.settings->exportToTpif(settings);
  }
}
BENCHMARK(BM_ExportToSession);

void BM_ImportFromSession(benchmark::State& state) {
  Fixture& f = fixture();
  JobTicketLibrary library;
  JobTicketSession session(library, benchPrinter());
  JobTicketSettingsRef settings(session);
  f.settings->exportToTpif(settings);
  TpifJobTicketSettings copy(f.host, *f.db);
  for (auto _ : state) {
    copy.importAllFromTpif(settings);
    benchmark::DoNotOptimize(copy.settings().size());
  }
}
BENCHMARK(BM_ImportFromSession);

// The save path's whole round: export into a session and write it as TPIF text.
void BM_ExportAsTpif(benchmark::State& state) {
  Fixture& f = fixture();
  JobTicketLibrary library;
  JobTicketSession session(library, benchPrinter());
  JobTicketSettingsRef settings(session);
  for (auto _ : state) {
    settings.unspecifyAllFeatures();
    f.settings->exportToTpif(settings);
    benchmark::DoNotOptimize(session.exportJobTicket("bench", TPJT_FORMAT_TPIF).size());
  }
}
BENCHMARK(BM_ExportAsTpif);

} // namespace
