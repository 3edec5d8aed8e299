#pragma once
// The commands of the tpjt tool. Each takes its arguments after the command name and returns
// the exit status: 0 success, 1 the operation failed, 2 a usage error.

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

} // namespace tpjt
