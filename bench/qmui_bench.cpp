// The plug-in's paths that run on every page change: a feature read through the host's
// callback table (a heap copy made by the host, copied and freed by the plug-in), and the
// status text and light of a status block.

#include "qmui/bidistatus.h"
#include "qmui/contexthostdriver.h"
#include "refhost/referencehost.h"

#include <benchmark/benchmark.h>

namespace {

qmhost::HostDescription description() {
  qmhost::HostDescription d;
  d.features[u"PKeyServerBidi"] = qmhost::HostFeature{u"On", {u"Off", u"On"}};
  d.features[u"PKeySNMPNameEdit"] = qmhost::HostFeature{u"community-name-of-some-length", {}};
  for (int i = 0; i < 200; ++i) {
    const std::string key = "PKeyFeature" + std::to_string(i);
    d.features[std::u16string(key.begin(), key.end())] = qmhost::HostFeature{u"OpKeyYes", {u"OpKeyNo", u"OpKeyYes"}};
  }
  return d;
}

void BM_GetFeatureThroughCallbacks(benchmark::State& state) {
  qmhost::ReferenceHost host(description());
  qmui::ContextHostDriver driver(*host.context());
  const auto form = state.range(0) == 0 ? platform::HostDriver::kValueText : platform::HostDriver::kOptionKeyword;
  for (auto _ : state) benchmark::DoNotOptimize(driver.getFeature(u"PKeyFeature117", form));
}
BENCHMARK(BM_GetFeatureThroughCallbacks)->Arg(0)->Arg(1);

void BM_AbsentFeature(benchmark::State& state) {
  qmhost::ReferenceHost host(description());
  qmui::ContextHostDriver driver(*host.context());
  for (auto _ : state) benchmark::DoNotOptimize(driver.hasFeature(u"PKeyNotThere"));
}
BENCHMARK(BM_AbsentFeature);

void BM_StatusTextAndLight(benchmark::State& state) {
  qmui::BidiStatusBlock block{};
  block[4] = 4;     // not ready
  block[8] = 0x7F;  // every warning
  block[12] = 0x7F; // every error
  for (auto _ : state) {
    benchmark::DoNotOptimize(qmui::statusText(block));
    benchmark::DoNotOptimize(qmui::stateLight(block));
  }
}
BENCHMARK(BM_StatusTextAndLight);

} // namespace
