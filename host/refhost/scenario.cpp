/*
 * Runs a scenario text against the plug-in and the reference host, one step per line.
 * ScenarioSteps cuts the text into lines and words, and runScenario matches each step's first word
 * to an export call or a host query, writing one output line per result to out. Exports are looked
 * up through require, so a missing export fails only when a step uses it. Every error names the
 * step's line, and a guard object calls ProdCleanup on the way out whenever product state is still
 * alive, including when a step throws.
 */
#include "refhost/scenario.h"

#include "platform/files.h"
#include "platform/utf.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace qmhost {

// Runs of separators yield no empty words, so "get  Key\r" gives {"get", "Key"} and a blank line
// gives an empty vector.
std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
    if (at > start) out.emplace_back(line.substr(start, at - start));
  }
  return out;
}

bool ScenarioSteps::next(std::vector<std::string>& step) {
  while (!rest_.empty()) {
    // With no newline left, find gives npos, so the whole rest is the last line and rest_ becomes
    // empty; a final "\n" adds no extra line.
    const auto end = rest_.find('\n');
    const std::string_view line = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
    // Every line is counted, including blank and comment lines, so the number matches the line in
    // the file.
    ++number_;
    step = words(line);
    // words emits only nonempty words, so front() always has a character to read.
    if (!step.empty() && step[0].front() != '#') return true;
  }
  return false;
}

namespace {

std::string narrow(const std::u16string& text) { return platform::utf16ToUtf8(text); }

template <class Proc>
Proc require(Proc proc, const char* name, std::size_t line) {
  // A null export becomes a ScenarioError naming the export and the step's line; otherwise the
  // pointer is returned for an immediate call.
  if (proc == nullptr) {
    throw ScenarioError("line " + std::to_string(line) + ": the plug-in has no export " + name);
  }
  return proc;
}

} // namespace

void runScenario(std::string_view text, PluginLibrary& plugin, ReferenceHost& host, std::ostream& out) {
  // A host always cleans up: a scenario that ends, or fails, with the product state alive gets
  // ProdCleanup, silently.
  struct CleanUp {
    PluginLibrary& plugin;
    ReferenceHost& host;
    // Runs when the loop ends and when a step throws; a slot already cleared, as after a cleanup
    // step, is not cleaned again.
    ~CleanUp() {
      if (host.context()->productState != nullptr && plugin.prodCleanup != nullptr) plugin.prodCleanup(host.context());
    }
  } cleanUp{plugin, host};
  ScenarioSteps steps(text);
  std::vector<std::string> step;
  while (steps.next(step)) {
    const std::size_t number = steps.lineNumber();
    const std::string& name = step[0];
    const auto arguments = [&](std::size_t count) {
      // step holds the name too, so a step taking one argument must have exactly two words.
      if (step.size() != count + 1) {
        throw ScenarioError("line " + std::to_string(number) + ": " + name + " takes " + std::to_string(count) +
                            " argument(s)");
      }
    };
    if (name == "init") {
      arguments(0);
      out << "ProdInit -> " << require(plugin.prodInit, "ProdInit", number)(host.context()) << '\n';
    } else if (name == "startup") {
      arguments(0);
      out << "ProdStartup -> " << require(plugin.prodStartup, "ProdStartup", number)(host.context()) << '\n';
    } else if (name == "cleanup") {
      arguments(0);
      require(plugin.prodCleanup, "ProdCleanup", number)(host.context());
      out << "ProdCleanup\n";
    } else if (name == "config-update") {
      arguments(0);
      out << "ProdConfigUpdate -> " << require(plugin.prodConfigUpdate, "ProdConfigUpdate", number)(host.context())
          << '\n';
    } else if (name == "devprop") {
      arguments(1);
      // Zero-filled so the answer stays terminated even when the plug-in writes nothing.
      QMWCHAR answer[260] = {};
      const std::u16string feature = platform::utf8ToUtf16(step[1]);
      const int32_t result = require(plugin.prodGetDevPropSetting, "ProdGetDevPropSetting",
                                     number)(host.context(), feature.c_str(), answer);
      out << "ProdGetDevPropSetting " << step[1] << " -> " << result;
      // The answer is printed only for a nonzero result, so an unanswered query shows just the
      // number.
      if (result != 0) out << ' ' << narrow(answer);
      out << '\n';
    } else if (name == "opt-updated") {
      arguments(0);
      require(plugin.win32FeatureOptUpdated, "Win32FeatureOptUpdated", number)(host.context());
      out << "Win32FeatureOptUpdated\n";
    } else if (name == "state") {
      arguments(0);
      out << "product state: " << (host.context()->productState != nullptr ? "present" : "none") << '\n';
    } else if (name == "get") {
      arguments(1);
      const auto value = host.featureValue(platform::utf8ToUtf16(step[1]));
      // Prints, for example, "Key = value" or "Key absent".
      out << step[1] << (value ? " = " + narrow(*value) : std::string(" absent")) << '\n';
    } else if (name == "change") {
      arguments(2);
      host.changeFeature(platform::utf8ToUtf16(step[1]), platform::utf8ToUtf16(step[2]));
    } else if (name == "sets") {
      arguments(0);
      for (const SetCall& set : host.takeSets()) {
        out << "set " << narrow(set.key) << " = " << narrow(set.value) << " (flags " << set.flags << ")\n";
      }
    } else if (name == "requests") {
      arguments(0);
      for (const std::u16string& request : host.takeRequests()) out << "request " << narrow(request) << '\n';
    } else if (name == "bidi-log") {
      // The status library stand-in's log (TBD32_LOG), emptied after it is shown.
      arguments(0);
      const char* path = std::getenv("TBD32_LOG");
      if (path == nullptr) throw ScenarioError("line " + std::to_string(number) + ": TBD32_LOG is not set");
      const std::u16string file = platform::utf8ToUtf16(path);
      std::vector<std::uint8_t> bytes;
      // A log that cannot be read prints nothing and raises no error; after it is shown the file
      // is emptied, so the next bidi-log step shows only newer calls.
      if (platform::readWholeFile(file, bytes) == 0) {
        out << std::string(bytes.begin(), bytes.end());
        platform::writeWholeFileAtomically(file, nullptr, 0);
      }
    } else {
      // A step whose name matches no branch stops the whole scenario.
      throw ScenarioError("line " + std::to_string(number) + ": unknown step " + name);
    }
  }
}

} // namespace qmhost
