// Setting and reading back 100 features of a FeatureSettings, as a translator fills a job
// ticket and the session reads it: the first 100 features of the catalogue that take a single
// value, each written and read with the operation its primary syntax calls for (enumerated
// values through the value database, numbers, texts, ranges, resolutions). Items are features.
#include "common/jobticket/featuresettings/featuredatabase.h"
#include "common/jobticket/featuresettings/featuresettings.h"
#include "common/jobticket/featuresettings/featurevaluedatabase.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

namespace {

using namespace tarvo;

struct Planned {
  enum Kind { Value, Number, Text, Range, Resolution };
  FeatureItem item;
  Kind kind;
  FeatureValue value;
};

std::vector<Planned> plan() {
  std::vector<Planned> features;
  const FeatureValueDataBase values;
  for (const FeatureInfo* info : FeatureDataBase().getFeatureInfos()) {
    if (features.size() == 100) break;
    const SyntaxList& syntaxes = info->getSyntaxes();
    const TString& keyword = syntaxes.getSyntaxKeyword(0);
    const FeatureItem item(info->getFeatureEnum());
    const auto offered = values.getFeatureValueInfos(info->getFeatureEnum());
    if (keyword == u"rangeOfInteger") {
      features.push_back({item, Planned::Range, {}});
    } else if (keyword == u"resolution") {
      features.push_back({item, Planned::Resolution, {}});
    } else if (syntaxes.getSyntaxType(0) == AVTE_LIST) {
      continue; // collections are set as sub-settings
    } else if (!offered.empty()) {
      features.push_back({item, Planned::Value, FeatureValue(offered.back()->getValueEnum())});
    } else if (syntaxes.getSyntaxType(0) == AVTE_INTEGER || syntaxes.getSyntaxType(0) == AVTE_ENUM) {
      features.push_back({item, Planned::Number, {}});
    } else {
      features.push_back({item, Planned::Text, {}});
    }
  }
  if (features.size() != 100) std::abort();
  return features;
}

void setAll(FeatureSettings& settings, const std::vector<Planned>& features) {
  std::int32_t n = 0;
  for (const Planned& feature : features) {
    switch (feature.kind) {
    case Planned::Value:
      settings.setValue(feature.item, feature.value);
      break;
    case Planned::Number:
      settings.setNumber(feature.item, ++n);
      break;
    case Planned::Text:
      settings.setString(feature.item, u"A benchmark's text");
      break;
    case Planned::Range:
      settings.setRange(feature.item, 1, ++n);
      break;
    case Planned::Resolution:
      settings.setResolution(feature.item, tarvo::Resolution(600, 600, 3));
      break;
    }
  }
}

// Returns how many features were found, so that nothing is optimised away.
std::size_t readAll(const FeatureSettings& settings, const std::vector<Planned>& features) {
  std::size_t found = 0;
  TString text;
  std::int32_t lower = 0;
  std::int32_t upper = 0;
  tarvo::Resolution resolution;
  for (const Planned& feature : features) {
    switch (feature.kind) {
    case Planned::Value:
      found += settings.getValue(feature.item) == feature.value;
      break;
    case Planned::Number:
      found += settings.getNumber(feature.item, lower);
      break;
    case Planned::Text:
      found += settings.getString(feature.item, text);
      break;
    case Planned::Range:
      found += settings.getRange(feature.item, lower, upper);
      break;
    case Planned::Resolution:
      found += settings.getResolution(feature.item, resolution);
      break;
    }
  }
  return found;
}

void BM_SetAndReadBack100Features(benchmark::State& state) {
  const std::vector<Planned> features = plan();
  for (auto _ : state) {
    FeatureSettings settings;
    setAll(settings, features);
    if (readAll(settings, features) != features.size()) state.SkipWithError("a feature did not read back");
    benchmark::DoNotOptimize(settings.getTree().size());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(features.size()));
}
BENCHMARK(BM_SetAndReadBack100Features);

void BM_Read100Features(benchmark::State& state) {
  const std::vector<Planned> features = plan();
  FeatureSettings settings;
  setAll(settings, features);
  for (auto _ : state) benchmark::DoNotOptimize(readAll(settings, features));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(features.size()));
}
BENCHMARK(BM_Read100Features);

// Replacing the values of features that are already set: no container is created.
void BM_Overwrite100Features(benchmark::State& state) {
  const std::vector<Planned> features = plan();
  FeatureSettings settings;
  setAll(settings, features);
  for (auto _ : state) {
    setAll(settings, features);
    benchmark::DoNotOptimize(settings.getTree().size());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(features.size()));
}
BENCHMARK(BM_Overwrite100Features);

} // namespace
