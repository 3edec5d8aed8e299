// The commands that work through a job ticket session of the flat API (include/tpjt.h), as
// the plug-in does:
//   tpjt new --format tpif|persistent -o OUT [--set FEATURE=VALUE]... [--range FEATURE=LOWER-UPPER]...
//                                                 (--to is the same option as --format)
//   tpjt get FILE FEATURE [--index N]
//   tpjt set FILE FEATURE=VALUE... [--index N] [--to tpif|persistent] [-o OUT]
//                                                 (--set and --range as for new)
//   tpjt instructions FILE [--kind tpif|ps] [-o OUT]
// FILE is a TPIF job ticket or a persistent settings state (told apart by its header); it is
// imported with the printer's capabilities applied silently. Common options: --model N
// --pdl N --protocol N (the printer; 1, 1, 1 by default), --resources FILE (the resource
// library; else $QM_RESOURCE_LIBRARY, the installed one or the build tree's) and --dtd DIR.
// Values are written and read as the feature's primary syntax has them: a number,
// "LOWER-UPPER" for a range, "CROSSxFEED,UNITS" for a resolution, text otherwise; "FEATURE=" unspecifies. Outputs
// appear whole or not at all; set without -o replaces FILE. tpjt convert goes through a session too (see
// convertThroughSession). Every value read from a ticket is printed through terminalText().
#include "commands.h"
#include "persistentform.h"
#include "terminaltext.h"
#include "ticketforms.h"

#include "common/jobticket/anlxlate/tpiftranslator.h"
#include "common/jobticket/featuresettings/featureitem.h"
#include "common/jobticket/xmlparser/tpifdtd.h"
#include "platform/files.h"
#include "platform/utf.h"
#include "tpjt.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

namespace tpjt {

namespace {

// A failed API call: its return code, the function and what was asked.
struct ApiFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void check(TPJT_Result result, const char* function) {
  if (result != TPJT_RC_SUCCESS) {
    throw ApiFailure(std::string("TPJT_") + function + "() returned " + std::to_string(result));
  }
}

std::int32_t parseNumber(std::string_view text, std::string_view what) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    throw UsageError{what};
  }
  return value;
}

// The options that every session command takes, and what is left.
struct SessionOptions {
  std::int32_t model = 1;
  std::int32_t pdl = 1;
  std::int32_t protocol = TPJT_PROTOCOL_DOVA;
  std::string resources;
  std::optional<std::string_view> dtd;
  std::optional<std::uint32_t> index;
  std::optional<std::string_view> to;
  std::optional<std::string_view> output;
  std::optional<std::string_view> kind;
  // FEATURE=VALUE of --set, and FEATURE=LOWER-UPPER of --range, in the order given.
  std::vector<std::pair<bool, std::string_view>> assignments;
  std::vector<std::string_view> rest;
};

SessionOptions parseOptions(Args args) {
  SessionOptions options;
  options.resources = defaultResourceLibrary();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool takesValue = arg == "--model" || arg == "--pdl" || arg == "--protocol" || arg == "--resources" ||
                            arg == "--dtd" || arg == "--index" || arg == "--to" || arg == "--format" || arg == "-o" ||
                            arg == "--kind" || arg == "--set" || arg == "--range";
    if (!takesValue) {
      if (arg.starts_with("-")) throw UsageError{"unknown option"};
      options.rest.push_back(arg);
      continue;
    }
    if (i + 1 >= args.size()) throw UsageError{"an option lacks its value"};
    const std::string_view value = args[++i];
    if (arg == "--model") options.model = parseNumber(value, "--model takes a number");
    if (arg == "--pdl") options.pdl = parseNumber(value, "--pdl takes a number");
    if (arg == "--protocol") options.protocol = parseNumber(value, "--protocol takes a number");
    if (arg == "--resources") options.resources = value;
    if (arg == "--dtd") options.dtd = value;
    if (arg == "--to" || arg == "--format") options.to = value;
    if (arg == "-o") options.output = value;
    if (arg == "--kind") options.kind = value;
    if (arg == "--set" || arg == "--range") options.assignments.emplace_back(arg == "--range", value);
    if (arg == "--index") {
      const std::int32_t index = parseNumber(value, "--index takes a number from 0");
      if (index < 0) throw UsageError{"--index takes a number from 0"};
      options.index = static_cast<std::uint32_t>(index);
    }
  }
  return options;
}

std::int32_t formatNamed(std::optional<std::string_view> name, std::int32_t otherwise) {
  if (!name) return otherwise;
  if (*name == "tpif") return TPJT_FORMAT_TPIF;
  if (*name == kPersistentFormName) return TPJT_FORMAT_PERSISTENT;
  throw UsageError{"--format (or --to) takes tpif or persistent"};
}

// One silent session, closed at the end.
class Session {
public:
  explicit Session(const SessionOptions& options) {
    const std::u16string resources = tarvo::fromUtf8(options.resources);
    const tarvo::TString before = tarvo::TpifTranslator::getDtdPath();
    check(TPJT_openSession(TPJT_API_VERSION, options.model, options.pdl, options.protocol, resources.c_str(), 1,
                           nullptr, 1, &handle_),
          "openSession");
    // Opening points the TPIF translator at the common job ticket folder; --dtd names another.
    // When that folder lacks the DTD, the one tpjt used before (the installed one beside it, or
    // else the copy built into the library) stays.
    if (options.dtd) {
      tarvo::TpifTranslator::setDtdPath(tarvo::fromUtf8(*options.dtd));
    } else if (!platform::pathExists(tarvo::TpifTranslator::getDtdPath())) {
      const std::size_t name = tarvo::TString(tarvo::kTpifDtdName).size();
      tarvo::TpifTranslator::setDtdPath(
          before.size() >= name ? tarvo::TStringView(before).substr(0, before.size() - name) : tarvo::TStringView());
    }
    check(TPJT_getTarvoJtSettingsFromSession(handle_, &settings_), "getTarvoJtSettingsFromSession");
  }
  ~Session() { TPJT_closeSession(&handle_); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  TPJTSessionHandle handle() const { return handle_; }
  TarvoJtSettingsType settings() const { return settings_; }

  // Imports a file's ticket; returns its format.
  std::int32_t importFile(std::string_view path) {
    const std::vector<std::uint8_t> bytes = readTicketFile(path);
    const std::int32_t format = isPersistentState(bytes) ? TPJT_FORMAT_PERSISTENT : TPJT_FORMAT_TPIF;
    TPJT_Bool ok = 0;
    check(TPJT_importJobTicket(handle_, settings_, format, bytes.data(), static_cast<std::uint32_t>(bytes.size()), 1,
                               nullptr, nullptr, &ok),
          "importJobTicket");
    if (ok == 0) throw ApiFailure("the printer's capabilities refused the job ticket");
    return format;
  }

  std::vector<std::uint8_t> exportTicket(std::int32_t format) {
    std::uint32_t length = 0;
    check(TPJT_exportJobTicket(handle_, nullptr, &length, format), "exportJobTicket");
    std::vector<std::uint8_t> bytes(length);
    check(TPJT_exportJobTicket(handle_, bytes.data(), &length, format), "exportJobTicket");
    return bytes;
  }

  std::vector<std::uint8_t> printInstructions(std::int32_t kind) {
    std::uint32_t length = 0;
    check(TPJT_getPrintInstructions(handle_, nullptr, &length, kind), "getPrintInstructions");
    std::vector<std::uint8_t> bytes(length);
    check(TPJT_getPrintInstructions(handle_, bytes.data(), &length, kind), "getPrintInstructions");
    return bytes;
  }

private:
  TPJTSessionHandle handle_ = nullptr;
  TarvoJtSettingsType settings_ = nullptr;
};

// How a feature's values are written and read.
enum class ValueForm { Number, Range, Resolution, Text, Collection };

ValueForm valueFormOf(const std::u16string& feature) {
  const tarvo::FeatureItem item(feature);
  const tarvo::AttrValueTypeEnum type = item.getSyntaxType(0);
  if (type == tarvo::AVTE_INTEGER || type == tarvo::AVTE_ENUM) return ValueForm::Number;
  if (type != tarvo::AVTE_LIST) return ValueForm::Text;
  const tarvo::TString& keyword = item.getSyntaxKeyword(0);
  if (keyword == u"rangeOfInteger") return ValueForm::Range;
  if (keyword == u"resolution") return ValueForm::Resolution;
  return ValueForm::Collection;
}

void setRange(Session& session, const std::u16string& feature, std::string_view value, std::uint32_t index) {
  const std::size_t dash = value.find('-', 1);
  if (dash == std::string_view::npos) throw UsageError{"a range is given as LOWER-UPPER"};
  check(TPJT_setRangeValues(session.handle(), session.settings(), feature.c_str(),
                            parseNumber(value.substr(0, dash), "LOWER-UPPER"),
                            parseNumber(value.substr(dash + 1), "LOWER-UPPER"), index),
        "setRangeValues");
}

// Sets FEATURE=VALUE in the value's form for the feature, or as a range when asRange.
void setValue(Session& session, std::string_view assignment, std::uint32_t index, bool asRange = false) {
  const std::size_t equals = assignment.find('=');
  if (equals == std::string_view::npos || equals == 0) throw UsageError{"values are given as FEATURE=VALUE"};
  const std::u16string feature = tarvo::fromUtf8(assignment.substr(0, equals));
  const std::string_view value = assignment.substr(equals + 1);
  const TPJTSessionHandle s = session.handle();
  const TarvoJtSettingsType settings = session.settings();
  if (value.empty() && !asRange) {
    check(TPJT_removePageLevelFeatureFromTarvoJtSettings(s, settings, feature.c_str(), index),
          "removePageLevelFeatureFromTarvoJtSettings");
    return;
  }
  if (asRange) {
    setRange(session, feature, value, index);
    return;
  }
  switch (valueFormOf(feature)) {
  case ValueForm::Number:
    check(TPJT_setNumberValue(s, settings, feature.c_str(), parseNumber(value, "the feature takes a number"), index),
          "setNumberValue");
    return;
  case ValueForm::Range:
    setRange(session, feature, value, index);
    return;
  case ValueForm::Resolution: {
    const std::size_t x = value.find('x');
    const std::size_t comma = value.find(',');
    if (x == std::string_view::npos || comma == std::string_view::npos || comma < x) {
      throw UsageError{"a resolution is given as CROSSxFEED,UNITS"};
    }
    check(TPJT_setResolutionValue(s, settings, feature.c_str(), parseNumber(value.substr(0, x), "CROSSxFEED,UNITS"),
                                  parseNumber(value.substr(x + 1, comma - x - 1), "CROSSxFEED,UNITS"),
                                  parseNumber(value.substr(comma + 1), "CROSSxFEED,UNITS"), index),
          "setResolutionValue");
    return;
  }
  case ValueForm::Text: {
    const std::u16string text = tarvo::fromUtf8(value);
    check(TPJT_setStringValue(s, settings, feature.c_str(), text.c_str(), index), "setStringValue");
    return;
  }
  case ValueForm::Collection:
    throw UsageError{"a collection is set through its members"};
  }
}

// The value as text; nullopt when it is not specified.
std::optional<std::string> getValue(Session& session, const std::u16string& feature, std::uint32_t index) {
  const TPJTSessionHandle s = session.handle();
  const TarvoJtSettingsType settings = session.settings();
  TPJT_Bool specified = 0;
  switch (valueFormOf(feature)) {
  case ValueForm::Number: {
    std::int32_t number = 0;
    check(TPJT_getNumberValue(s, settings, feature.c_str(), &number, index, &specified), "getNumberValue");
    if (specified == 0) return std::nullopt;
    return std::to_string(number);
  }
  case ValueForm::Range: {
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    check(TPJT_getRangeValues(s, settings, feature.c_str(), &lower, &upper, index, &specified), "getRangeValues");
    if (specified == 0) return std::nullopt;
    return std::to_string(lower) + "-" + std::to_string(upper);
  }
  case ValueForm::Resolution: {
    std::int32_t cross = 0;
    std::int32_t feed = 0;
    std::int32_t units = 0;
    check(TPJT_getResolutionValue(s, settings, feature.c_str(), &cross, &feed, &units, index, &specified),
          "getResolutionValue");
    if (specified == 0) return std::nullopt;
    return std::to_string(cross) + "x" + std::to_string(feed) + "," + std::to_string(units);
  }
  case ValueForm::Text: {
    std::uint32_t size = 0;
    check(TPJT_getStringValue(s, settings, feature.c_str(), nullptr, &size, index, &specified), "getStringValue");
    std::u16string text(size, u'\0');
    check(TPJT_getStringValue(s, settings, feature.c_str(), text.data(), &size, index, &specified), "getStringValue");
    if (specified == 0) return std::nullopt;
    text.resize(size - 1);
    return tarvo::toUtf8(text);
  }
  case ValueForm::Collection:
    break;
  }
  throw UsageError{"a collection is read through its members"};
}

int writeOutput(std::string_view path, const std::vector<std::uint8_t>& bytes) {
  const long result = platform::writeWholeFileAtomically(platform::pathFromBytes(path), bytes.data(), bytes.size());
  if (result != 0) {
    std::fprintf(stderr, "tpjt: cannot write '%s': %s\n", terminalText(path).c_str(),
                 terminalMessage(platform::fileErrorText(result)).c_str());
    return 1;
  }
  return 0;
}

// Reports a failed call like the other commands report exceptions: a code line and a message.
template <class Work>
int reportingFailures(Work&& work) {
  try {
    return work();
  } catch (const ApiFailure& failure) {
    std::fprintf(stderr, "tpjt: %s\n", failure.what());
    return 1;
  }
}

void setAssignments(Session& session, const SessionOptions& options) {
  for (const auto& [asRange, assignment] : options.assignments) {
    setValue(session, assignment, options.index.value_or(0), asRange);
  }
}

// The commands that only read refuse the options that change a ticket.
void refuseAssignments(const SessionOptions& options) {
  if (!options.assignments.empty()) throw UsageError{"--set and --range belong to new and set"};
}

} // namespace

int runNew(Args args) {
  const SessionOptions options = parseOptions(args);
  if (!options.output || !options.to || !options.rest.empty()) throw UsageError{"--format FORM and -o OUT"};
  const std::int32_t format = formatNamed(options.to, TPJT_FORMAT_TPIF);
  return reportingFailures([&] {
    Session session(options);
    setAssignments(session, options);
    return writeOutput(*options.output, session.exportTicket(format));
  });
}

int runGet(Args args) {
  const SessionOptions options = parseOptions(args);
  refuseAssignments(options);
  if (options.rest.size() != 2) throw UsageError{"one file and one feature"};
  return reportingFailures([&] {
    Session session(options);
    session.importFile(options.rest[0]);
    const std::u16string feature = tarvo::fromUtf8(options.rest[1]);
    const std::optional<std::string> value = getValue(session, feature, options.index.value_or(0));
    if (!value) {
      std::fprintf(stderr, "tpjt: %s is not specified\n", terminalText(options.rest[1]).c_str());
      return 1;
    }
    std::printf("%s\n", terminalText(*value).c_str());
    return 0;
  });
}

int runSet(Args args) {
  const SessionOptions options = parseOptions(args);
  if (options.rest.size() < 2) throw UsageError{"one file and at least one FEATURE=VALUE"};
  return reportingFailures([&] {
    Session session(options);
    const std::int32_t format = formatNamed(options.to, session.importFile(options.rest[0]));
    for (std::size_t i = 1; i < options.rest.size(); ++i) setValue(session, options.rest[i], options.index.value_or(0));
    setAssignments(session, options);
    return writeOutput(options.output.value_or(options.rest[0]), session.exportTicket(format));
  });
}

int runInstructions(Args args) {
  const SessionOptions options = parseOptions(args);
  refuseAssignments(options);
  if (options.rest.size() != 1) throw UsageError{"one file"};
  std::int32_t kind = TPJT_PRINT_INSTRUCTIONS_POSTSCRIPT;
  if (options.kind && *options.kind == "tpif") {
    kind = TPJT_PRINT_INSTRUCTIONS_TPIF;
  } else if (options.kind && *options.kind != "ps") {
    throw UsageError{"--kind takes tpif or ps"};
  }
  return reportingFailures([&] {
    Session session(options);
    session.importFile(options.rest[0]);
    const std::vector<std::uint8_t> instructions = session.printInstructions(kind);
    if (options.output) return writeOutput(*options.output, instructions);
    // On the terminal the values in the instructions show their control characters escaped.
    const std::string shown =
        terminalMessage(std::string_view(reinterpret_cast<const char*>(instructions.data()), instructions.size()));
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    return 0;
  });
}

int convertThroughSession(std::string_view input, std::string_view output, std::int32_t format,
                          std::int32_t instructionsKind, std::int32_t model, std::optional<std::string_view> dtd) {
  SessionOptions options;
  options.resources = defaultResourceLibrary();
  options.model = model;
  options.dtd = dtd;
  return reportingFailures([&] {
    Session session(options);
    session.importFile(input);
    if (format != 0) return writeOutput(output, session.exportTicket(format));
    return writeOutput(output, session.printInstructions(instructionsKind));
  });
}

} // namespace tpjt
