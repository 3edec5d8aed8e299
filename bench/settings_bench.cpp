// The mapping database as the driver setting objects use it on every save: a feature's record,
// an option by driver name and by job ticket text, an option by number, the unspecified option,
// and a paper size from a job ticket matched in portrait order. Each iteration looks up one key,
// cycling through every option of the tables. Building a database (once per job ticket manager)
// is measured too.
#include "common/settings/mediadimensions.h"
#include "common/settings/tpdtpifdatabase.h"
#include "common/settings/valuetable.h"
#include "support/fakehostdriver.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace tarvo;
using namespace tarvo::tpd;

template <class Key, class Lookup>
void cycle(benchmark::State& state, const std::vector<Key>& keys, Lookup lookup) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lookup(keys[i]));
    if (++i == keys.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

struct NamedOption {
  FeatureEnum feature;
  TString name;
};

std::vector<NamedOption> optionsBy(bool tpif) {
  std::vector<NamedOption> keys;
  for (const ValueRow& row : valuetable::kValues) {
    const TStringView name = tpif ? row.tpifName : row.tpdName;
    if (!name.empty()) keys.push_back({row.feature, TString(name)});
  }
  return keys;
}

void BM_BuildDatabase(benchmark::State& state) {
  qmtest::FakeHostDriver host;
  for (auto _ : state) {
    const TpdTpifDataBase db(host);
    benchmark::DoNotOptimize(&db);
  }
}
BENCHMARK(BM_BuildDatabase);

void BM_FeatureInfo(benchmark::State& state) {
  qmtest::FakeHostDriver host;
  const TpdTpifDataBase db(host);
  std::vector<FeatureEnum> keys;
  for (int feature = kFirstFeature; feature <= kLastFeature; ++feature)
    keys.push_back(static_cast<FeatureEnum>(feature));
  cycle(state, keys, [&](FeatureEnum feature) { return &db.getFeatureInfo(feature); });
}
BENCHMARK(BM_FeatureInfo);

void BM_ValueByTpdName(benchmark::State& state) {
  qmtest::FakeHostDriver host;
  const TpdTpifDataBase db(host);
  cycle(state, optionsBy(false),
        [&](const NamedOption& key) { return &db.getValueInfoFromTpdName(key.feature, key.name); });
}
BENCHMARK(BM_ValueByTpdName);

void BM_ValueByTpifName(benchmark::State& state) {
  qmtest::FakeHostDriver host;
  const TpdTpifDataBase db(host);
  cycle(state, optionsBy(true),
        [&](const NamedOption& key) { return &db.getValueInfoFromTpifName(key.feature, key.name); });
}
BENCHMARK(BM_ValueByTpifName);

// The presence test that guards an ordinary conversion, for a text that is no option.
void BM_HasValueMiss(benchmark::State& state) {
  qmtest::FakeHostDriver host;
  const TpdTpifDataBase db(host);
  std::vector<NamedOption> keys = optionsBy(false);
  for (NamedOption& key : keys) key.name += u"-unknown";
  cycle(state, keys, [&](const NamedOption& key) { return db.hasValueInfoFromTpdName(key.feature, key.name); });
}
BENCHMARK(BM_HasValueMiss);

void BM_ValueByNumber(benchmark::State& state) {
  qmtest::FakeHostDriver host;
  const TpdTpifDataBase db(host);
  std::vector<ValueEnum> keys;
  for (std::uint32_t value = 0; value < kValueCount; ++value) keys.push_back(ValueEnum{value});
  cycle(state, keys, [&](ValueEnum value) { return &db.getValueInfoFromValueEnum(value); });
}
BENCHMARK(BM_ValueByNumber);

void BM_UnspecifiedValue(benchmark::State& state) {
  qmtest::FakeHostDriver host;
  const TpdTpifDataBase db(host);
  std::vector<FeatureEnum> keys;
  for (int feature = kFirstFeature; feature <= kLastFeature; ++feature) {
    if (db.findUnspecifiedValueInfo(static_cast<FeatureEnum>(feature)) != nullptr) {
      keys.push_back(static_cast<FeatureEnum>(feature));
    }
  }
  cycle(state, keys, [&](FeatureEnum feature) { return &db.getUnspecifiedValueInfo(feature); });
}
BENCHMARK(BM_UnspecifiedValue);

// A stock size from a job ticket, in landscape, written in portrait order and looked up.
void BM_PaperSizeFromJobTicket(benchmark::State& state) {
  qmtest::FakeHostDriver host;
  const TpdTpifDataBase db(host);
  std::vector<MediaDimensions> keys;
  for (std::uint32_t value = 1; value <= 71; ++value) {
    if (const auto size = db.getValueInfoFromValueEnum(ValueEnum{value}).getMediaDimensions()) {
      keys.push_back({size->y, size->x});
    }
  }
  cycle(state, keys,
        [&](const MediaDimensions& size) { return db.findValueInfoFromTpifName(FE_PAPER_SIZE, size.toText()); });
}
BENCHMARK(BM_PaperSizeFromJobTicket);

} // namespace
