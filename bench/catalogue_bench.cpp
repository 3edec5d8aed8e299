// Catalogue lookups as the translators and feature settings make them: features by number,
// unique ID and abbreviation, values by feature and keyword (each lookup takes the value
// database's lock), capabilities by feature and type. Each iteration looks up one key, cycling
// through every key of the table.
#include "common/jobticket/featuresettings/capabilitydatabase.h"
#include "common/jobticket/featuresettings/featuredatabase.h"
#include "common/jobticket/featuresettings/featureitem.h"
#include "common/jobticket/featuresettings/featurevaluedatabase.h"
#include "common/jobticket/featuresettings/featurevaluetable.h"

#include <benchmark/benchmark.h>
#include <utility>
#include <vector>

namespace {

using namespace tarvo;

template <class Key, class Lookup>
void cycle(benchmark::State& state, const std::vector<Key>& keys, Lookup lookup) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lookup(keys[i]));
    if (++i == keys.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

std::vector<const FeatureInfo*> allFeatures() {
  const auto all = FeatureDataBase().getFeatureInfos();
  return {all.begin(), all.end()};
}

void BM_FeatureByNumber(benchmark::State& state) {
  std::vector<FeatureEnum> keys;
  for (const FeatureInfo* info : allFeatures()) keys.push_back(info->getFeatureEnum());
  const FeatureDataBase db;
  cycle(state, keys, [&](FeatureEnum key) { return &db.getFeatureInfo(key); });
}
BENCHMARK(BM_FeatureByNumber);

void BM_FeatureByUniqueId(benchmark::State& state) {
  std::vector<TString> keys;
  for (const FeatureInfo* info : allFeatures()) keys.push_back(info->getUniqueID());
  const FeatureDataBase db;
  cycle(state, keys, [&](const TString& key) { return &db.getFeatureInfo(TStringView(key)); });
}
BENCHMARK(BM_FeatureByUniqueId);

void BM_FeatureByAbbreviation(benchmark::State& state) {
  std::vector<TString> keys;
  for (const FeatureInfo* info : allFeatures()) keys.push_back(info->getAbbreviation());
  const FeatureDataBase db;
  cycle(state, keys, [&](const TString& key) { return &db.getFeatureInfoByAbbreviation(key); });
}
BENCHMARK(BM_FeatureByAbbreviation);

// A feature item answering a question: one lookup by number per call.
void BM_FeatureItemPath(benchmark::State& state) {
  std::vector<FeatureItem> keys;
  for (const FeatureInfo* info : allFeatures()) keys.emplace_back(info->getFeatureEnum());
  cycle(state, keys, [](const FeatureItem& item) { return &item.getPath(); });
}
BENCHMARK(BM_FeatureItemPath);

std::vector<std::pair<FeatureEnum, TString>> valueKeys() {
  std::vector<std::pair<FeatureEnum, TString>> keys;
  for (const featurevaluetable::ValueRow& row : featurevaluetable::kValues) {
    keys.emplace_back(row.features[0], TString(row.keyword));
  }
  return keys;
}

void BM_ValueByFeatureAndKeyword(benchmark::State& state) {
  static const auto keys = valueKeys();
  const FeatureValueDataBase db;
  cycle(state, keys, [&](const auto& key) { return &db.getFeatureValueInfo(key.first, key.second); });
}
BENCHMARK(BM_ValueByFeatureAndKeyword);
// The same with readers on both cores contending for the lock.
BENCHMARK(BM_ValueByFeatureAndKeyword)->Threads(2)->UseRealTime();

void BM_ValueByNumber(benchmark::State& state) {
  std::vector<ValueEnum> keys;
  for (const featurevaluetable::ValueRow& row : featurevaluetable::kValues) keys.push_back(row.value);
  const FeatureValueDataBase db;
  cycle(state, keys, [&](ValueEnum key) { return &db.getFeatureValueInfo(key); });
}
BENCHMARK(BM_ValueByNumber);

void BM_CapabilityByFeatureAndType(benchmark::State& state) {
  std::vector<std::pair<FeatureEnum, std::uint32_t>> keys;
  for (const CapabilityInfo* info : CapabilityDataBase().getCapabilityInfos()) {
    keys.emplace_back(info->getFeatureEnum(), info->getCapabilityType());
  }
  const CapabilityDataBase db;
  cycle(state, keys, [&](const auto& key) { return &db.getCapabilityInfo(key.first, key.second); });
}
BENCHMARK(BM_CapabilityByFeatureAndType);

} // namespace
