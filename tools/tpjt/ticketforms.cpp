/*
 * Decides which XML ticket form a document or option names and supplies the matching translator.
 * It also reads ticket files whole and finds the TPIF DTD folder and the resource library on disk.
 * Commands call takeDtdOption first: it points the TPIF translator at the installed data folder
 * and then at any --dtd folder, before any translator is used. Next comes readTicketFile, then
 * detectForm or formNamed, then translatorFor to import or export. The environment variables
 * QM_COMMON_APPDATA and QM_RESOURCE_LIBRARY take precedence over the paths found beside the
 * program.
 */
#include "ticketforms.h"

#include "commands.h"
#include "common/jobticket/anlxlate/smalltpiftranslator.h"
#include "common/jobticket/anlxlate/tcaptranslator.h"
#include "common/jobticket/anlxlate/tpiftranslator.h"
#include "common/jobticket/xmlparser/tarvoxmlparser.h"
#include "common/jobticket/xmlparser/tpifdtd.h"
#include "common/jobticket/xmlparser/tpifparseexception.h"
#include "platform/files.h"
#include "platform/utf.h"

#include <cstdlib>

namespace tpjt {

// Any name other than the three exact lowercase ones is a usage error, so "TPIF" is rejected.
TicketForm formNamed(std::string_view name) {
  if (name == "tpif") return TicketForm::Tpif;
  if (name == "stpif") return TicketForm::SmallTpif;
  if (name == "tcap") return TicketForm::Tcap;
  throw UsageError{"the form is one of tpif, stpif, tcap"};
}

TicketForm detectForm(const std::vector<std::uint8_t>& document) {
  // Only the root's start tag is read: the translator parses (and validates) the whole document
  // once, when it reads it.
  const std::unique_ptr<tarvo::TarvoXmlParser> parser = tarvo::createXmlParser(u"XmlStream", false);
  const tarvo::TString root = parser->parseRootElementName(document.data(), document.size());
  if (root == u"tpif") return TicketForm::Tpif;
  if (root == u"stpif") return TicketForm::SmallTpif;
  if (root == u"tcap") return TicketForm::Tcap;
  // The macro throws, with the unrecognised root name in its message, so control never runs past
  // this point.
  TPIF_PARSE_THROW(tarvo::TYPE_OF_XML_DATA_NOT_SPECIFIED,
                   "tpjt: the root element '%s' is none of tpif, stpif and tcap.", root);
}

std::unique_ptr<tarvo::AnlTranslatorForXml> translatorFor(TicketForm form) {
  switch (form) {
  case TicketForm::Tpif:
    return std::make_unique<tarvo::TpifTranslator>();
  case TicketForm::SmallTpif:
    return std::make_unique<tarvo::SmallTpifTranslator>();
  case TicketForm::Tcap:
    // The Tcap case leaves the switch so that every path ends in the return below. Any value
    // outside the three enumerators also yields a TcapTranslator.
    break;
  }
  return std::make_unique<tarvo::TcapTranslator>();
}

std::vector<std::uint8_t> readTicketFile(std::string_view path) {
  std::vector<std::uint8_t> bytes;
  // readWholeFile reports failure as a non-zero code, which is turned into the parse exception
  // that main prints with its error code.
  if (const long error = platform::readWholeFile(platform::pathFromBytes(path), bytes); error != 0) {
    TPIF_PARSE_THROW(tarvo::FAILED_CREATFILE_DURING_READ, "TarvoXmlFile::read(): Failed to open file %s: %s.", path,
                     platform::fileErrorText(error));
  }
  return bytes;
}

namespace {

// An installed tpjt finds the DTD in the data folder beside its own (QM_DATA_FROM_BIN from its
// folder), so that it works wherever the tree is installed or moved. A folder named in the
// environment (QM_COMMON_APPDATA) or with --dtd wins.
void useInstalledData() {
  // A set, non-empty QM_COMMON_APPDATA leaves the DTD path alone; an empty value counts as unset.
  if (const char* named = std::getenv("QM_COMMON_APPDATA"); named != nullptr && *named != '\0') return;
  const std::u16string program = platform::executablePath();
  const std::size_t cut = program.find_last_of(u"\\/");
  if (cut == std::u16string::npos) return;
  // A program at /opt/q/bin/tpjt is cut after its last separator to /opt/q/bin/, and
  // QM_DATA_FROM_BIN is appended to that.
  std::u16string folder = program.substr(0, cut + 1) + platform::pathFromBytes(QM_DATA_FROM_BIN);
  // Forward slashes in the macro become the platform separator, so a Windows path comes out with
  // backslashes only.
  for (char16_t& c : folder) {
    if (c == u'/') c = platform::preferredPathSeparator();
  }
  // The translator is pointed here only when the DTD file really exists, so otherwise its own
  // default stays in force.
  if (platform::pathExists(folder + platform::preferredPathSeparator() + tarvo::TString(tarvo::kTpifDtdName))) {
    tarvo::TpifTranslator::setDtdPath(folder);
  }
}

// The folder of the running program, with its separator at the end; empty when unknown.
std::u16string programFolder() {
  const std::u16string program = platform::executablePath();
  const std::size_t cut = program.find_last_of(u"\\/");
  return cut == std::u16string::npos ? std::u16string() : program.substr(0, cut + 1);
}

} // namespace

std::string defaultResourceLibrary() {
  // Like QM_COMMON_APPDATA, an empty QM_RESOURCE_LIBRARY is ignored.
  if (const char* named = std::getenv("QM_RESOURCE_LIBRARY"); named != nullptr && *named != '\0') return named;
  if (const std::u16string folder = programFolder(); !folder.empty()) {
    std::u16string installed = folder + platform::pathFromBytes(QM_DATA_FROM_BIN "/" QM_RESOURCE_FILE_NAME);
    for (char16_t& c : installed) {
      if (c == u'/') c = platform::preferredPathSeparator();
    }
    // The found path is returned as bytes, the same form a --resources argument has.
    if (platform::pathExists(installed)) return platform::pathToBytes(installed);
  }
  // The build-tree library is the last fallback; an empty result makes validate ask for
  // --resources.
  if (platform::pathExists(platform::pathFromBytes(QM_BUILT_RESOURCE_FILE))) return QM_BUILT_RESOURCE_FILE;
  return {};
}

std::vector<std::string_view> takeDtdOption(std::span<const std::string_view> args) {
  // The installed data folder is set first so that a --dtd given on the command line, handled
  // below, overrides it. With several --dtd options, the last one wins.
  useInstalledData();
  std::vector<std::string_view> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--dtd") {
      rest.push_back(args[i]);
      continue;
    }
    // A trailing --dtd with no folder after it is a usage error rather than being passed on as an
    // ordinary argument.
    if (i + 1 >= args.size()) throw UsageError{"--dtd needs the folder of tpif-v02030a.dtd"};
    tarvo::TpifTranslator::setDtdPath(tarvo::fromUtf8(args[++i]));
  }
  return rest;
}

} // namespace tpjt
