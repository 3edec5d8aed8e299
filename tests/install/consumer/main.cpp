// Reads a small TPIF document through the installed library: exit 0 when it holds one node,
// copies = 3.
#include "common/jobticket/anlxlate/smalltpiftranslator.h"

#include <cstdio>
#include <string_view>

int main() {
  constexpr std::string_view document = R"(<stpif><f s="i" n="copies">3</f></stpif>)";
  tarvo::AttrNodeList nodes;
  tarvo::SmallTpifTranslator().importFromBuffer(
      tarvo::ByteBuffer(reinterpret_cast<const std::uint8_t*>(document.data()), document.size()), nodes);
  int count = 0;
  for (const tarvo::AttrNode& node : nodes) {
    ++count;
    std::printf("%s = %s\n", tarvo::toUtf8(node.id().str()).c_str(),
                tarvo::toUtf8(node.value().getValueString()).c_str());
  }
  return count == 1 ? 0 : 1;
}
