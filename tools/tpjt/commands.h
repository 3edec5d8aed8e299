#pragma once
// The commands of the tpjt tool. Each takes its arguments after the command name and returns
// the exit status: 0 success, 1 the operation failed, 2 a usage error.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tpjt {

using Args = std::span<const std::string_view>;

struct Command {
  std::string_view name;
  std::string_view synopsis;
  int (*run)(Args args);
};

// Thrown by a command for a usage error; main prints it with the usage and exits 2.
struct UsageError {
  std::string_view message;
};

std::span<const Command> commands();

// Imports a TPIF ticket or a persistent state through a silent session of printer model
// `model` (its capabilities applied) and writes, whole or not at all, the export in a format
// (1 TPIF, 2 persistent state) or, for format 0, the print instructions of a kind. DTD names
// the folder of the TPIF DTD, else the common one. Returns the exit status.
int convertThroughSession(std::string_view input, std::string_view output, std::int32_t format,
                          std::int32_t instructionsKind, std::int32_t model, std::optional<std::string_view> dtd);

} // namespace tpjt
