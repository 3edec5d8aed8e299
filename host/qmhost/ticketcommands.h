#pragma once
// qmhost ticket / qmhost apply: a host description's driver settings as a job ticket, and a job
// ticket imported into them.

#include <string>
#include <vector>

namespace qmhost {

int commandTicket(std::vector<std::string> args);
int commandApply(std::vector<std::string> args);

} // namespace qmhost
