#pragma once
// Who runs the process and where its shared folders are.

#include <string>

namespace platform {

// The logon name of the current user; empty when it cannot be found. On POSIX the user
// database is read once per user ID.
std::u16string logonUserName();

// The folder of application data shared by all users. Overridden by the environment variable
// QM_COMMON_APPDATA where set.
std::u16string commonAppDataFolder();

// The per-user configuration folder (where the registry store of the Linux build lives).
std::u16string userConfigFolder();

// A folder for temporary files.
std::u16string tempFolder();

} // namespace platform
