#pragma once
// Scenarios: a list of steps that the reference host runs against the plug-in, one per line,
// each printing what the host saw. The format is described in docs/HOST.md.

#include "refhost/referencehost.h"

#include <ostream>
#include <stdexcept>
#include <string_view>

namespace qmhost {

// A step that cannot run: its line number and what is wrong.
class ScenarioError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Runs the steps of the text (UTF-8) and writes their output. Throws ScenarioError on a step
// that does not parse or names an export that the plug-in lacks.
void runScenario(std::string_view text, PluginLibrary& plugin, ReferenceHost& host, std::ostream& out);

} // namespace qmhost
