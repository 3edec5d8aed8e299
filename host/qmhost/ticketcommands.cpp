// qmhost ticket DESCRIPTION -o OUT [--format tpif|stpif]
//   reads the driver settings of the description, as the job's settings read them from a host,
//   and writes them as a job ticket.
// qmhost apply DESCRIPTION TICKET [-o DESCRIPTION2]
//   imports a job ticket (TPIF or small TPIF) into the description's driver settings, prints
//   each feature key whose value changed ("KEY: OLD -> NEW") and writes the description with
//   the new values to DESCRIPTION2 (without -o, over DESCRIPTION). A ticket that cannot be
//   imported changes nothing and writes nothing. When the printer's capabilities had to fix
//   the ticket, a note on stderr says so.
// The job ticket session uses the resource library of $QM_RESOURCE_LIBRARY, else the build tree's. Outputs
// appear whole or not at all.
#include "qmhost/ticketcommands.h"

#include "qmhost/resourcelibrary.h"

#include "common/jobticket/anlxlate/smalltpiftranslator.h"
#include "common/jobticket/anlxlate/tpiftranslator.h"
#include "common/jobticket/xmlparser/tarvoxmlparser.h"
#include "common/settings/jobticketlibrary.h"
#include "common/settings/jobticketsession.h"
#include "common/settings/jobticketsettingsref.h"
#include "common/settings/tpdtpifdatabase.h"
#include "common/settings/tpifjobticketsettings.h"
#include "platform/files.h"
#include "platform/utf.h"
#include "refhost/descriptiondriver.h"
#include "refhost/hostdescription.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace qmhost {
namespace {

struct Usage : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

std::vector<std::uint8_t> readBytes(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (const long error = platform::readWholeFile(platform::utf8ToUtf16(path), bytes); error != 0) {
    throw std::runtime_error("cannot read " + path + ": " + platform::fileErrorText(error));
  }
  return bytes;
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (const long error = platform::writeWholeFileAtomically(platform::utf8ToUtf16(path), bytes.data(), bytes.size());
      error != 0) {
    throw std::runtime_error("cannot write " + path + ": " + platform::fileErrorText(error));
  }
}

// Takes "NAME VALUE" out of args; none when absent.
std::optional<std::string> takeOption(std::vector<std::string>& args, const std::string& name) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != name) continue;
    if (i + 1 == args.size()) throw Usage(name + " needs a value");
    std::string value = args[i + 1];
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    return value;
  }
  return std::nullopt;
}

tarvo::tpd::JobTicketSession::Printer printer() {
  tarvo::tpd::JobTicketSession::Printer printer;
  printer.resourceLibraryPath = qmhost::defaultResourceLibrary();
  return printer;
}

void requireSession(const tarvo::tpd::JobTicketSession& session) {
  if (!session.isValid()) {
    throw std::runtime_error("no job ticket session (return code " + std::to_string(session.lastReturnCode()) + ")");
  }
}

bool isSmallTpif(const std::vector<std::uint8_t>& document) {
  const std::unique_ptr<tarvo::TarvoXmlParser> parser = tarvo::createXmlParser(u"XmlStream", false);
  return parser->parseRootElementName(document.data(), document.size()) == u"stpif";
}

// The document converted from one XML job ticket form into the other.
std::vector<std::uint8_t> convert(const std::vector<std::uint8_t>& document, tarvo::AnlTranslatorForXml& from,
                                  tarvo::AnlTranslatorForXml& to) {
  tarvo::AttrNodeList nodes;
  from.importFromBuffer(tarvo::ByteBuffer(document), nodes);
  tarvo::ByteBuffer out;
  to.exportToBuffer(nodes, out);
  return {out.data(), out.data() + out.size()};
}

} // namespace

int commandTicket(std::vector<std::string> args) {
  const std::optional<std::string> output = takeOption(args, "-o");
  const std::string format = takeOption(args, "--format").value_or("tpif");
  if (format != "tpif" && format != "stpif") throw Usage("--format is tpif or stpif");
  if (args.size() != 1 || !output) throw Usage("ticket takes a host description and -o OUT");
  HostDescription description = loadHostDescription(platform::utf8ToUtf16(args[0]));
  DescriptionHostDriver driver(description);
  const tarvo::tpd::TpdTpifDataBase db(driver);
  tarvo::tpd::TpifJobTicketSettings settings(driver, db);
  settings.readFromHost(driver);

  tarvo::tpd::JobTicketLibrary library;
  tarvo::tpd::JobTicketSession session(library, printer());
  requireSession(session);
  std::vector<std::uint8_t> ticket;
  {
    tarvo::tpd::JobTicketSettingsRef ref(session);
    ref.unspecifyAllFeatures();
    settings.exportToTpif(ref);
  }
  ticket = session.exportJobTicket("exportJobTicket", TPJT_FORMAT_TPIF);
  if (format == "stpif") {
    tarvo::TpifTranslator tpif;
    tarvo::SmallTpifTranslator small;
    ticket = convert(ticket, tpif, small);
  }
  writeBytes(*output, ticket);
  return 0;
}

int commandApply(std::vector<std::string> args) {
  const std::optional<std::string> output = takeOption(args, "-o");
  if (args.size() != 2) throw Usage("apply takes a host description and a job ticket");
  const std::vector<std::uint8_t> text = readBytes(args[0]);
  const HostDescription before = loadHostDescription(platform::utf8ToUtf16(args[0]));
  std::vector<std::uint8_t> ticket = readBytes(args[1]);
  if (isSmallTpif(ticket)) {
    tarvo::SmallTpifTranslator small;
    tarvo::TpifTranslator tpif;
    ticket = convert(ticket, small, tpif);
  }

  // The import works on a copy: when a step fails, the description stays as it was.
  HostDescription after = before;
  DescriptionHostDriver driver(after);
  const tarvo::tpd::TpdTpifDataBase db(driver);
  tarvo::tpd::JobTicketLibrary library;
  tarvo::tpd::JobTicketSession session(library, printer());
  requireSession(session);
  bool fixed = false;
  if (!session.importJobTicket("importJobTicket", TPJT_FORMAT_TPIF, ticket, 1, &fixed)) {
    throw std::runtime_error("the printer's capabilities refused the job ticket");
  }
  // The capabilities fix what the printer cannot do (a count out of range, an unknown size):
  // say so, as the dialog of the plug-in asks about it.
  if (fixed) std::cerr << "qmhost apply: the printer's capabilities changed the job ticket\n";
  {
    tarvo::tpd::JobTicketSettingsRef ref(session);
    tarvo::tpd::TpifJobTicketSettings imported(driver, db);
    imported.importAllFromTpif(ref);
    imported.writeToHost(driver);
  }

  const std::string rewritten =
      rewriteFeatureValues(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), after);
  for (const auto& [key, feature] : after.features) {
    const HostFeature& old = before.features.at(key);
    if (old.value == feature.value) continue;
    std::cout << platform::utf16ToUtf8(key) << ": " << platform::utf16ToUtf8(old.value) << " -> "
              << platform::utf16ToUtf8(feature.value) << '\n';
  }
  writeBytes(output.value_or(args[0]), {rewritten.begin(), rewritten.end()});
  return 0;
}

} // namespace qmhost
