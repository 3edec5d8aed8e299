// tpjt: inspect and convert job tickets and stored blocks from the command line.
#include "commands.h"
#include "terminaltext.h"

#include "common/jobticket/utility/errorcode.h"
#include "common/jobticket/utility/tarvoexception.h"
#include "platform/files.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace tpjt {

namespace {

// Prints the synopsis of every table entry, then the shared options. It returns the exit status
// for the caller to pass on: 0 when help was asked for on stdout, 2 when the usage is shown on
// stderr as an error.
int printUsage(std::FILE* out) {
  std::fprintf(out, "usage: tpjt COMMAND [ARGS]\n\ncommands:\n");
  for (const Command& command : commands()) {
    // The synopsis is copied into a std::string because a string_view need not end in a null
    // character, which %s requires.
    std::fprintf(out, "  %-*s\n", 0, std::string(command.synopsis).c_str());
  }
  std::fprintf(out, "  --version\n  help\n\n"
                    "SESSION OPTIONS: --model N --pdl N --protocol N name the printer (1, 1 and 1 by default: the\n"
                    "generic production printer); --resources FILE the resource library (else the installed one);\n"
                    "--dtd DIR the folder of the TPIF DTD (else the installed or built-in one).\n"
                    "Values: a number, LOWER-UPPER for a range, CROSSxFEED,UNITS for a resolution, text otherwise;\n"
                    "FEATURE= unspecifies the feature.\n");
  return out == stdout ? 0 : 2;
}

} // namespace

} // namespace tpjt

int main(int argc, char** argv) {
  using namespace tpjt;
  // The views point into argv, whose strings live until the program exits, so the views never
  // dangle.
  const std::vector<std::string_view> all(argv + 1, argv + argc);
  if (all.empty()) return printUsage(stderr);
  const std::string_view name = all.front();
  // Version and help are checked before the table, so no command can take those names.
  if (name == "--version" || name == "version") {
    std::printf("tpjt %s\n", QM_VERSION);
    return 0;
  }
  if (name == "help" || name == "--help" || name == "-h") return printUsage(stdout);
  // An interrupted or terminated tpjt leaves no temporary file of its output behind.
  platform::removeTemporaryFilesOnSignals();
  // The first entry whose name matches runs, with the arguments that follow the command name.
  for (const Command& command : commands()) {
    if (command.name != name) continue;
    try {
      return command.run(Args(all).subspan(1));
    } catch (const UsageError& usage) {
      std::fprintf(stderr, "tpjt %s: %s\nusage: tpjt %s\n", std::string(name).c_str(),
                   std::string(usage.message).c_str(), std::string(command.synopsis).c_str());
      return 2;
    } catch (const tarvo::TarvoException& e) {
      std::fprintf(stderr, "%s\n%s\n", e.errorCode().c_str(), terminalMessage(e.what()).c_str());
      return 1;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n%s\n", tarvo::errorCodeOf(e).c_str(), terminalMessage(e.what()).c_str());
      return 1;
    }
  }
  // The unknown name comes straight from the command line, so it is escaped before it reaches the
  // terminal.
  std::fprintf(stderr, "tpjt: unknown command '%s'\n", terminalText(name).c_str());
  printUsage(stderr);
  return 2;
}
