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

// Walks the steps of a scenario text: the lines that hold words and are not comments ('#').
class ScenarioSteps {
public:
  explicit ScenarioSteps(std::string_view text) : rest_(text) {}
  // Reads the next step into step; false at the end of the text.
  bool next(std::vector<std::string>& step);
  // The number of the line of the step last read, counted from 1.
  std::size_t lineNumber() const { return number_; }

private:
  std::string_view rest_;
  std::size_t number_ = 0;
};

} // namespace qmhost
