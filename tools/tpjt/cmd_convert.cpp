// tpjt convert IN --to tpif|stpif|tcap|persistent|ps -o OUT [--dtd DIR] [--model N]: reads a TPIF, small TPIF or
// TCAP document (told apart by its root element) or a persistent settings state (told apart by
// its header) and writes its attributes in the form asked for. A persistent state written from
// a persistent state keeps its user context; from a document it gets the current one.
// "ps" writes the PostScript job ticket comments with the traits of printer model N (default 1,
// the generic model). OUT appears whole or not at all.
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

int runConvert(Args args) {
  const std::vector<std::string_view> rest = takeDtdOption(args);
  std::optional<std::string_view> input;
  std::optional<std::string_view> output;
  std::optional<TicketForm> target;
  bool toPersistent = false;
  bool toPostScript = false;
  std::uint32_t model = 1;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == "--model") {
      if (i + 1 >= rest.size()) throw UsageError{"--model needs a number"};
      const std::string_view number = rest[++i];
      if (std::from_chars(number.data(), number.data() + number.size(), model).ptr != number.data() + number.size())
        throw UsageError{"--model needs a number"};
    } else if (rest[i] == "--to" || rest[i] == "-o") {
      if (i + 1 >= rest.size()) throw UsageError{"--to and -o need a value"};
      if (rest[i] == "--to" && rest[i + 1] == kPersistentFormName) {
        toPersistent = true;
        ++i;
      } else if (rest[i] == "--to" && rest[i + 1] == "ps") {
        toPostScript = true;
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
  if (!input || !output || !(target || toPersistent || toPostScript))
    throw UsageError{"one input file, --to FORM and -o OUT"};
  const std::vector<std::uint8_t> document = readTicketFile(*input);
  tarvo::AttrNodeList nodes;
  std::optional<tarvo::PersistentSettings> persistent;
  if (isPersistentState(document)) {
    persistent = readPersistentState(document);
    nodes = persistent->getSettings();
  } else {
    translatorFor(detectForm(document))->importFromBuffer(tarvo::ByteBuffer(document), nodes);
  }
  if (toPersistent) {
    if (!persistent) persistent.emplace();
    return writePersistentState(*persistent, nodes, *output);
  }
  if (toPostScript) {
    const tarvo::NonDriverBasedPrinter printer(model, 1, tarvo::kProtocolFromModel, u"", true);
    tarvo::ByteBuffer comments;
    printer.getPrintInstructions(nodes, tarvo::kInstructionsPostScript, comments);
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
