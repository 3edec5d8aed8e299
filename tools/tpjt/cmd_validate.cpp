// tpjt validate FILE (--capabilities TCAP | --resources LIBRARY [--model N]) [--fix -o OUT]
// [--dtd DIR]: compares a job ticket (TPIF, small TPIF or a persistent state) with a printer's
// capabilities: those of a TCAP document, or the built-in ones of printer model N (default 1)
// from the resource library (by default the one tpjt finds by itself). Prints one line per
// problem ("kind path: report line") and exits 3 when there is any, 0 otherwise. With --fix the
// problems are fixed and the ticket written to OUT in its own form; the exit status is then 0.
#include "commands.h"
#include "persistentform.h"
#include "terminaltext.h"
#include "ticketforms.h"

#include "common/jobticket/capabilities/capabilities.h"
#include "common/jobticket/printer/printer.h"
#include "common/jobticket/utility/resourcelibrary.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <typeinfo>

namespace tpjt {

namespace {

const char* kindOf(const tarvo::SettingsProblem& problem) {
  if (dynamic_cast<const tarvo::UnsupportedAttribute*>(&problem) != nullptr) return "UnsupportedAttribute";
  if (dynamic_cast<const tarvo::UnsupportedValue*>(&problem) != nullptr) return "UnsupportedValue";
  if (dynamic_cast<const tarvo::FailedRangeCapability*>(&problem) != nullptr) return "FailedRangeCapability";
  if (dynamic_cast<const tarvo::FailedEmbeddedSpacesCapability*>(&problem) != nullptr)
    return "FailedEmbeddedSpacesCapability";
  if (dynamic_cast<const tarvo::MissingFeatureProblem*>(&problem) != nullptr) return "MissingFeatureProblem";
  return "SettingsProblem";
}

std::string pathOf(const tarvo::AttrPath& path) {
  std::string out;
  for (const auto& step : path) out += "/" + tarvo::toUtf8(step.id) + "[" + std::to_string(step.occurrence) + "]";
  return out;
}

std::uint32_t number(std::string_view text) {
  std::uint32_t value = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), value).ptr != text.data() + text.size())
    throw UsageError{"--model needs a number"};
  return value;
}

constexpr UsageError kUsage{"one input file, and --capabilities TCAP or --resources LIBRARY or neither"};

// Problems found: not a failure of the command, but not a clean ticket either.
constexpr int kProblemsFound = 3;

} // namespace

int runValidate(Args args) {
  const std::vector<std::string_view> rest = takeDtdOption(args);
  std::optional<std::string_view> input;
  std::optional<std::string_view> capabilitiesFile;
  std::optional<std::string_view> resources;
  std::optional<std::string_view> output;
  std::uint32_t model = 1;
  bool fix = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const bool hasValue = i + 1 < rest.size();
    if ((rest[i] == "--capabilities" || rest[i] == "--caps") && hasValue) {
      capabilitiesFile = rest[++i];
    } else if (rest[i] == "--resources" && hasValue) {
      resources = rest[++i];
    } else if (rest[i] == "--model" && hasValue) {
      model = number(rest[++i]);
    } else if (rest[i] == "-o" && hasValue) {
      output = rest[++i];
    } else if (rest[i] == "--fix") {
      fix = true;
    } else if (!input && !rest[i].starts_with("-")) {
      input = rest[i];
    } else {
      throw kUsage;
    }
  }
  if (!input || (capabilitiesFile && resources) || fix != output.has_value()) throw kUsage;
  std::string foundResources;
  if (!capabilitiesFile && !resources) {
    foundResources = defaultResourceLibrary();
    if (foundResources.empty()) throw UsageError{"no resource library found: name one with --resources LIBRARY"};
    resources = foundResources;
  }

  tarvo::AttrNodeList capabilityNodes;
  if (capabilitiesFile) {
    const std::vector<std::uint8_t> document = readTicketFile(*capabilitiesFile);
    translatorFor(TicketForm::Tcap)->importFromBuffer(tarvo::ByteBuffer(document), capabilityNodes);
  } else {
    tarvo::ResourceLibrary::setDefaultResourceLibraryPathAndFileName(tarvo::fromUtf8(*resources));
    tarvo::NonDriverBasedPrinter(model, 1, tarvo::kProtocolFromModel, u"", true).fillCapabilities(capabilityNodes);
  }
  const tarvo::Capabilities capabilities(std::move(capabilityNodes));

  const std::vector<std::uint8_t> document = readTicketFile(*input);
  tarvo::FeatureSettings settings;
  std::optional<tarvo::PersistentSettings> persistent;
  std::optional<TicketForm> form;
  if (isPersistentState(document)) {
    persistent = readPersistentState(document);
    settings.getTree() = persistent->getSettings();
  } else {
    form = detectForm(document);
    translatorFor(*form)->importFromBuffer(tarvo::ByteBuffer(document), settings.getTree());
  }

  tarvo::SettingsProblemList problems;
  const bool clean = capabilities.applyCapabilitiesToSettings(settings, problems);
  for (std::size_t i = 0; i < problems.size(); ++i) {
    std::printf("%s %s: %s\n", kindOf(problems[i]), terminalText(pathOf(problems[i].getPath())).c_str(),
                terminalText(tarvo::toUtf8(problems[i].getReportLine())).c_str());
  }
  if (!fix) return clean ? 0 : kProblemsFound;
  for (std::size_t i = problems.size(); i-- > 0;) problems[i].applyFix(settings.getTree());
  if (persistent) return writePersistentState(*persistent, settings.getTree(), *output);
  translatorFor(*form)->exportToFile(settings.getTree(), tarvo::fromUtf8(*output));
  return 0;
}

} // namespace tpjt
