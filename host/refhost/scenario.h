#pragma once
// Scenarios: a list of steps that the reference host runs against the plug-in, one per line,
// each printing what the host saw. The format is described in docs/HOST.md.

#include "refhost/referencehost.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qmhost {

// A step that cannot run: its line number and what is wrong.
class ScenarioError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Runs the steps of the text (UTF-8) and writes their output. Throws ScenarioError on a step
// that does not parse or names an export that the plug-in lacks.
void runScenario(std::string_view text, PluginLibrary& plugin, ReferenceHost& host, std::ostream& out);

// The words of a scenario line, split at blanks, tabs and carriage returns.
std::vector<std::string> words(std::string_view line);

} // namespace qmhost
