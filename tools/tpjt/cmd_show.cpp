// tpjt show FILE [--dtd DIR]: the attribute tree of a TPIF, small TPIF or TCAP document (told
// apart by its root element), one node per line, indented two spaces per level:
// "name (syntax) = value" for a simple value, "name (syntax)" for a list, then its members.
// A persistent settings state (told apart by its header) prints its header size, version and
// user context first. Control characters in names and values are shown escaped.
#include "commands.h"
#include "persistentform.h"
#include "terminaltext.h"
#include "ticketforms.h"

#include "common/jobticket/attributes/ipplist.h"

#include <cstdio>
#include <string>

namespace tpjt {

namespace {

void printNodes(const tarvo::AttrNodeList& nodes, int depth) {
  for (const tarvo::AttrNode& node : nodes) {
    const tarvo::AttrValue& value = node.value();
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    line +=
        terminalText(tarvo::toUtf8(node.id().str())) + " (" + terminalText(tarvo::toUtf8(value.getTypeKeyword())) + ")";
    if (const tarvo::IppList* members = value.asList()) {
      std::printf("%s\n", line.c_str());
      printNodes(members->getNodes(), depth + 1);
    } else {
      std::printf("%s = %s\n", line.c_str(), terminalText(tarvo::toUtf8(value.getValueString())).c_str());
    }
  }
}

} // namespace

int runShow(Args args) {
  const std::vector<std::string_view> rest = takeDtdOption(args);
  if (rest.size() != 1) throw UsageError{"one job ticket file"};
  const std::vector<std::uint8_t> document = readTicketFile(rest[0]);
  if (isPersistentState(document)) {
    const tarvo::PersistentSettings settings = readPersistentState(document);
    printPersistentHeader(document, settings);
    printNodes(settings.getSettings(), 0);
    return 0;
  }
  tarvo::AttrNodeList nodes;
  translatorFor(detectForm(document))->importFromBuffer(tarvo::ByteBuffer(document), nodes);
  printNodes(nodes, 0);
  return 0;
}

} // namespace tpjt
