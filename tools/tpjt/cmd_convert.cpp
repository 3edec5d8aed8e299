// tpjt convert IN --to tpif|stpif|tcap -o OUT [--dtd DIR]: reads a TPIF, small TPIF or TCAP
// document (told apart by its root element) and writes its attributes in the form asked for.
// OUT appears whole or not at all.
#include "commands.h"
#include "ticketforms.h"

#include <optional>

namespace tpjt {

int runConvert(Args args) {
  const std::vector<std::string_view> rest = takeDtdOption(args);
  std::optional<std::string_view> input;
  std::optional<std::string_view> output;
  std::optional<TicketForm> target;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == "--to" || rest[i] == "-o") {
      if (i + 1 >= rest.size()) throw UsageError{"--to and -o need a value"};
      if (rest[i] == "--to") {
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
  if (!input || !output || !target) throw UsageError{"one input file, --to FORM and -o OUT"};
  const std::vector<std::uint8_t> document = readTicketFile(*input);
  tarvo::AttrNodeList nodes;
  translatorFor(detectForm(document))->importFromBuffer(tarvo::ByteBuffer(document), nodes);
  translatorFor(*target)->exportToFile(nodes, tarvo::fromUtf8(*output));
  return 0;
}

} // namespace tpjt
