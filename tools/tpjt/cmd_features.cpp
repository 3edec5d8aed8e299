// tpjt features: the feature catalogue, one feature per line: number, unique ID, abbreviation
// and syntaxes, separated by tabs.
// tpjt values FEATURE: the built-in and registered values of one feature (a unique ID or a
// number), one per line: number, keyword and abbreviation, separated by tabs.
#include "commands.h"
#include "terminaltext.h"

#include "common/jobticket/featuresettings/featuredatabase.h"
#include "common/jobticket/featuresettings/featurevaluedatabase.h"
#include "common/jobticket/utility/tstring.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace tpjt {

namespace {

// Registered values come from the registry: shown escaped like all stored text.
std::string utf8(tarvo::TStringView text) { return terminalText(tarvo::toUtf8(text)); }

std::string syntaxesOf(const tarvo::SyntaxList& syntaxes) {
  std::string text;
  for (const tarvo::SyntaxList::Syntax& syntax : syntaxes.getSyntaxes()) {
    if (!text.empty()) text += ',';
    text += utf8(syntax.keyword);
  }
  return text;
}

// A feature named on the command line: all digits is a number, anything else a unique ID.
// Throws the database's UnknownFeatureRequestException when there is no such feature.
const tarvo::FeatureInfo& featureNamed(std::string_view name) {
  const tarvo::FeatureDataBase features;
  if (!name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos) {
    tarvo::FeatureEnum number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error != std::errc() || end != name.data() + name.size()) {
      throw UsageError{"a feature number is at most 4294967295"};
    }
    return features.getFeatureInfo(number);
  }
  return features.getFeatureInfo(tarvo::fromUtf8(name));
}

} // namespace

int runFeatures(Args args) {
  if (!args.empty()) throw UsageError{"takes no arguments"};
  for (const tarvo::FeatureInfo* info : tarvo::FeatureDataBase().getFeatureInfos()) {
    std::printf("%lu\t%s\t%s\t%s\n", static_cast<unsigned long>(info->getFeatureEnum()),
                utf8(info->getUniqueID()).c_str(), utf8(info->getAbbreviation()).c_str(),
                syntaxesOf(info->getSyntaxes()).c_str());
  }
  return 0;
}

int runValues(Args args) {
  if (args.size() != 1) throw UsageError{"one feature, by unique ID or number"};
  const tarvo::FeatureInfo& feature = featureNamed(args[0]);
  const auto values = tarvo::FeatureValueDataBase().getFeatureValueInfos(feature.getFeatureEnum());
  if (values.empty()) {
    std::fprintf(stderr, "tpjt values: %s has no listed values; it takes %s\n", utf8(feature.getUniqueID()).c_str(),
                 syntaxesOf(feature.getSyntaxes()).c_str());
  }
  for (const tarvo::FeatureValueInfo* value : values) {
    std::printf("%lu\t%s\t%s\n", static_cast<unsigned long>(value->getValueEnum()), utf8(value->getKeyword()).c_str(),
                utf8(value->getAbbreviation()).c_str());
  }
  return 0;
}

} // namespace tpjt
