#include "commands.h"

namespace tpjt {

// Commands join this table as the library grows; each lives in a file of its own.
std::span<const Command> commands() { return {}; }

} // namespace tpjt
