// qmhost: the reference host on the command line. It loads the plug-in as the driver's core UI
// module would and drives it through its exports.
//
// Exit status: 0 on success, 1 when a step failed (message on stderr), 2 for a usage error.

#include "platform/dynamiclibrary.h"
#include "platform/files.h"
#include "platform/utf.h"
#include "qmhost/document.h"
#include "qmhost/resourcelibrary.h"
#include "qmhost/ticketcommands.h"
#include "refhost/referencehost.h"
#include "refhost/scenario.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Arguments = std::span<char* const>;

// Thrown for a malformed command line. main catches it ahead of std::exception and turns it into
// exit status 2 followed by the usage text; any other exception gives status 1 with no usage text.
struct Usage : std::runtime_error {
  using std::runtime_error::runtime_error;
};

#if defined(_WIN32)
constexpr const char16_t* kPluginFile = u"QMProdUi.dll";
#else
constexpr const char16_t* kPluginFile = u"libQMProdUi.so";
#endif

// The plug-in: --plugin PATH, else QMProdUi beside qmhost.
std::u16string pluginPath(std::vector<std::string>& args) {
  // Only the first --plugin is taken, and the pair is erased so that each command's count check
  // sees only positional arguments. For example, {"--plugin", "p.so", "d", "s"} leaves {"d", "s"},
  // while a second --plugin would stay behind and fail that check.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--plugin") {
      if (i + 1 == args.size()) throw Usage("--plugin needs a path");
      std::u16string path = platform::utf8ToUtf16(args[i + 1]);
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
      return path;
    }
  }
  // Without --plugin the path is the folder of the running module, then the platform separator,
  // then kPluginFile.
  return platform::moduleFolder() + platform::preferredPathSeparator() + kPluginFile;
}

std::string readText(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (platform::readWholeFile(platform::utf8ToUtf16(path), bytes) != 0) throw std::runtime_error("cannot read " + path);
  // The bytes are copied into the string as they are, with no check that they are UTF-8.
  return {bytes.begin(), bytes.end()};
}

int commandExports(std::vector<std::string> args) {
  const std::u16string path = pluginPath(args);
  if (!args.empty()) throw Usage("exports takes no arguments");
  const qmhost::PluginLibrary plugin(path);
  int missing = 0;
  for (const auto& [name, present] : plugin.exports()) {
    std::cout << name << (present ? "" : " (missing)") << '\n';
    missing += present ? 0 : 1;
  }
  // The status is 1 when at least one export is reported absent, so a script can test for it.
  return missing == 0 ? 0 : 1;
}

int commandRun(std::vector<std::string> args) {
  const std::u16string path = pluginPath(args);
  // pluginPath has already removed --plugin, so exactly the description and the scenario must
  // remain. The command returns 0 whenever runScenario returns; only an exception gives main
  // another status.
  if (args.size() != 2) throw Usage("run takes a host description and a scenario");
  qmhost::PluginLibrary plugin(path);
  qmhost::ReferenceHost host(qmhost::loadHostDescription(platform::utf8ToUtf16(args[0])));
  qmhost::runScenario(readText(args[1]), plugin, host, std::cout);
  return 0;
}

// --resources FILE: the job ticket library's resource library, else the one found by itself.
qmhost::DocumentOptions documentOptions(std::vector<std::string>& args) {
  qmhost::DocumentOptions options;
  // The default is set first so that --resources replaces it. defaultResourceLibrary may return an
  // empty string.
  options.resourceLibrary = qmhost::defaultResourceLibrary();
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--resources") continue;
    if (i + 1 == args.size()) throw Usage("--resources needs a file");
    options.resourceLibrary = platform::utf8ToUtf16(args[i + 1]);
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    // Only the first --resources is taken; a second one stays in args and makes the caller's count
    // check throw Usage.
    break;
  }
  return options;
}

// A stored document: its job ticket data block, read into the host (an absent file is a new
// document).
void openDocument(qmhost::ReferenceHost& host, const std::string& path) {
  std::vector<std::uint8_t> block;
  const std::u16string file = platform::utf8ToUtf16(path);
  std::error_code error;
  // Existence is checked before reading so that a missing file opens a new document rather than
  // failing. With an error_code, a path whose existence cannot be determined also counts as absent
  // instead of throwing.
  if (!std::filesystem::exists(std::filesystem::path(std::u8string(path.begin(), path.end())), error)) return;
  if (platform::readWholeFile(file, block) != 0) throw std::runtime_error("cannot read " + path);
  qmhost::restoreJobTicketData(host, block);
}

int commandDocument(std::vector<std::string> args) {
  const qmhost::DocumentOptions options = documentOptions(args);
  if (args.size() != 2 && args.size() != 3) throw Usage("document takes a host description, a scenario and a document");
  qmhost::ReferenceHost host(qmhost::loadHostDescription(platform::utf8ToUtf16(args[0])));
  // The stored block is restored before the scenario so that its steps act on the saved settings.
  if (args.size() == 3) openDocument(host, args[2]);
  const bool allTaken = qmhost::runDocumentScenario(readText(args[1]), host, options, std::cout);
  // The block is written back even when a step was refused; that case only changes the exit status
  // to 1. When the scenario throws, nothing is written.
  if (args.size() == 3) {
    const std::vector<std::uint8_t> block = qmhost::storedJobTicketData(host);
    if (platform::writeWholeFileAtomically(platform::utf8ToUtf16(args[2]), block.data(), block.size()) != 0) {
      throw std::runtime_error("cannot write " + args[2]);
    }
  }
  return allTaken ? 0 : 1;
}

int commandPages(std::vector<std::string> args) {
  const qmhost::DocumentOptions options = documentOptions(args);
  // Unlike document, pages needs the file to exist, and a read failure gives status 1.
  if (args.size() != 2) throw Usage("pages takes a host description and a document");
  qmhost::ReferenceHost host(qmhost::loadHostDescription(platform::utf8ToUtf16(args[0])));
  std::vector<std::uint8_t> block;
  if (platform::readWholeFile(platform::utf8ToUtf16(args[1]), block) != 0)
    throw std::runtime_error("cannot read " + args[1]);
  qmhost::restoreJobTicketData(host, block);
  qmhost::printSpecialPages(host, options, std::cout);
  return 0;
}

// The subcommands; a new one is a row here.
struct Command {
  // main compares argv[1] with this name by strcmp.
  const char* name;
  // Receives a copy of the arguments after the command name, which it may edit freely.
  int (*run)(std::vector<std::string> args);
  const char* usage;
};
constexpr Command kCommands[] = {
    {"run", commandRun, "run [--plugin PATH] DESCRIPTION SCENARIO   run a scenario against the plug-in"},
    {"exports", commandExports, "exports [--plugin PATH]                     list the plug-in's exports"},
    {"document", commandDocument,
     "document [--resources FILE] DESCRIPTION SCENARIO [DOCUMENT]   run a job ticket scenario on a document"},
    {"pages", commandPages, "pages [--resources FILE] DESCRIPTION DOCUMENT   print a stored document's special pages"},
    {"ticket", qmhost::commandTicket,
     "ticket DESCRIPTION -o OUT [--format tpif|stpif]   the driver settings as a job ticket"},
    {"apply", qmhost::commandApply,
     "apply DESCRIPTION TICKET [-o DESCRIPTION2]  a job ticket into the driver settings"},
};

void printUsage(std::ostream& out) {
  out << "usage: qmhost COMMAND ...\n";
  // Usage lines print in table order.
  for (const Command& command : kCommands) out << "  qmhost " << command.usage << '\n';
}

} // namespace

int main(int argc, char** argv) {
  // all[0] is the program name and all[1] the command.
  const Arguments all(argv, static_cast<std::size_t>(argc));
  if (all.size() < 2) {
    printUsage(std::cerr);
    return 2;
  }
  // The help words are checked before the table and go to stdout with status 0. A missing command
  // goes to stderr with status 2.
  if (std::strcmp(all[1], "--help") == 0 || std::strcmp(all[1], "-h") == 0 || std::strcmp(all[1], "help") == 0) {
    printUsage(std::cout);
    return 0;
  }
  for (const Command& command : kCommands) {
    if (std::strcmp(all[1], command.name) != 0) continue;
    try {
      return command.run(std::vector<std::string>(all.begin() + 2, all.end()));
    } catch (const Usage& e) {
      std::cerr << "qmhost " << command.name << ": " << e.what() << '\n';
      printUsage(std::cerr);
      return 2;
    } catch (const std::invalid_argument& e) { // the usage errors of the commands in other files
      std::cerr << "qmhost " << command.name << ": " << e.what() << '\n';
      printUsage(std::cerr);
      return 2;
    } catch (const std::exception& e) {
      // Any other failure prints its message without usage text and gives status 1.
      std::cerr << "qmhost " << command.name << ": " << e.what() << '\n';
      return 1;
    }
  }
  // No table row matched argv[1].
  std::cerr << "qmhost: unknown command " << all[1] << '\n';
  printUsage(std::cerr);
  return 2;
}
