#pragma once
// The folder of the job ticket library's shared data, such as the TPIF DTD: the subfolder
// "Tarvo/JobTicket" of the platform's common application data folder
// (platform::commonAppDataFolder(): $QM_COMMON_APPDATA, else /var/lib, on Linux). The build
// lays out the same folder under appdata/ in the build tree; an install puts the DTD under the
// prefix's data folder, where tpjt finds it from its own location.

#include "common/jobticket/utility/tstring.h"

namespace tarvo {

// The folder, ending with the platform's path separator.
TString jobTicketDataFolder();

} // namespace tarvo
