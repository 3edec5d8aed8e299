// tpjt convert IN --to tpif|stpif|tcap|persistent|ps|instructions -o OUT [--kind N] [--no-caps] [--dtd DIR]
// [--model N]: reads a TPIF, small TPIF or TCAP document (told apart by its root element) or a
// persistent settings state (told apart by its header) and writes it in the form asked for.
// A TPIF ticket or a persistent state written as TPIF, a persistent state, PostScript comments
// ("ps") or print instructions of kind N ("instructions") goes through a job ticket session of
// printer model N (default 1, the generic model), which applies the model's capabilities
// silently; --no-caps translates it as it stands instead. Then a persistent state written from a
// persistent state keeps its user context; from a document it gets the current one. OUT
// appears whole or not at all.
#include "commands.h"
#include "persistentform.h"
#include "terminaltext.h"
#include "ticketforms.h"

#include "common/jobticket/printer/printer.h"
#include "platform/files.h"
#include "platform/utf.h"

#include <charconv>
#include <cstdio>

#include <optional>

namespace tpjt {

namespace {

// The folder that "--dtd DIR" names, if any.
std::optional<std::string_view> dtdOf(Args args) {
  std::optional<std::string_view> dtd;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--dtd") dtd = args[i + 1];
  }
  return dtd;
}

} // namespace

int runConvert(Args args) {
  const std::vector<std::string_view> rest = takeDtdOption(args);
  std::optional<std::string_view> input;
  std::optional<std::string_view> output;
  std::optional<TicketForm> target;
  bool toPersistent = false;
  bool toPostScript = false;
  bool toInstructions = false;
  bool capabilities = true;
  std::uint32_t model = 1;
  std::optional<std::uint32_t> kind;
  const auto number = [&](std::size_t& i, std::string_view what) {
    std::uint32_t value = 0;
    if (i + 1 >= rest.size()) throw UsageError{what};
    const std::string_view text = rest[++i];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) throw UsageError{what};
    return value;
  };
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == "--model") {
      model = number(i, "--model needs a number");
    } else if (rest[i] == "--kind") {
      kind = number(i, "--kind needs a number");
    } else if (rest[i] == "--no-caps") {
      capabilities = false;
    } else if (rest[i] == "--to" || rest[i] == "-o") {
      if (i + 1 >= rest.size()) throw UsageError{"--to and -o need a value"};
      if (rest[i] == "--to" && rest[i + 1] == kPersistentFormName) {
        toPersistent = true;
        ++i;
      } else if (rest[i] == "--to" && rest[i + 1] == "ps") {
        toPostScript = true;
        ++i;
      } else if (rest[i] == "--to" && rest[i + 1] == "instructions") {
        toInstructions = true;
        ++i;
      } else if (rest[i] == "--to") {
        target = formNamed(rest[++i]);
      } else {
        output = rest[++i];
      }
    } else if (!input && !rest[i].starts_with("-")) {
      input = rest[i];
    } else {
      throw UsageError{"one input file, --to FORM and -o OUT"};
    }
  }
  if (!input || !output || !(target || toPersistent || toPostScript || toInstructions))
    throw UsageError{"one input file, --to FORM and -o OUT"};
  if (toInstructions != kind.has_value()) throw UsageError{"--kind N goes with --to instructions"};
  const std::vector<std::uint8_t> document = readTicketFile(*input);
  const bool stateInput = isPersistentState(document);
  const std::optional<TicketForm> form = stateInput ? std::nullopt : std::optional(detectForm(document));
  const bool sessionOutput = toPersistent || toPostScript || toInstructions || target == TicketForm::Tpif;
  tarvo::AttrNodeList nodes;
  std::optional<tarvo::PersistentSettings> persistent;
  if (stateInput) {
    persistent = readPersistentState(document);
    nodes = persistent->getSettings();
  } else {
    translatorFor(*form)->importFromBuffer(tarvo::ByteBuffer(document), nodes);
  }
  // Read first also when a session converts it: a ticket that cannot be read is reported in full.
  if (capabilities && sessionOutput && (stateInput || form == TicketForm::Tpif)) {
    std::int32_t format = 0;
    if (toPersistent) format = 2;
    if (target == TicketForm::Tpif) format = 1;
    const std::uint32_t instructionsKind = toPostScript ? tarvo::kInstructionsPostScript : kind.value_or(0);
    return convertThroughSession(*input, *output, format, static_cast<std::int32_t>(instructionsKind),
                                 static_cast<std::int32_t>(model), dtdOf(args));
  }
  if (toPersistent) {
    if (!persistent) persistent.emplace();
    return writePersistentState(*persistent, nodes, *output);
  }
  if (toPostScript || toInstructions) {
    const tarvo::NonDriverBasedPrinter printer(model, 1, tarvo::kProtocolFromModel, u"", true);
    tarvo::ByteBuffer comments;
    printer.getPrintInstructions(nodes, toPostScript ? tarvo::kInstructionsPostScript : *kind, comments);
    if (const long error =
            platform::writeWholeFileAtomically(platform::pathFromBytes(*output), comments.data(), comments.size());
        error != 0) {
      std::fprintf(stderr, "tpjt convert: cannot write '%s': %s\n", terminalText(*output).c_str(),
                   terminalMessage(platform::fileErrorText(error)).c_str());
      return 1;
    }
    return 0;
  }
  translatorFor(*target)->exportToFile(nodes, platform::pathFromBytes(*output));
  return 0;
}

} // namespace tpjt
