#pragma once
// Whole-file access. Paths are UTF-16 as everywhere in the system; the implementations
// convert them at the edge (on POSIX with pathToBytes(), so that a name that is not UTF-8 is
// kept byte for byte).

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The most bytes readWholeFile() reads: input files (job tickets, stored states, the registry
// store, the resource pack) are far smaller, and a larger one is refused before it is read.
inline constexpr std::uint64_t kMaxInputFileSize = std::uint64_t{64} * 1024 * 1024;

// Failures of the file functions that are no error of the system: the path names something
// other than a regular file, or a file above kMaxInputFileSize. System error numbers are
// positive, so these never meet one.
inline constexpr long kErrorIsFolder = -1;
inline constexpr long kErrorIsDevice = -2;
inline constexpr long kErrorIsPipe = -3; // a pipe or a socket
inline constexpr long kErrorTooLarge = -4;

// Reads the whole of a regular file. Anything else (a folder, a device, a pipe, which could
// block or never end) is refused without reading, as is a file above kMaxInputFileSize.
// Returns 0, one of the codes above or the system's error number; out is untouched on failure.
long readWholeFile(const std::u16string& path, std::vector<std::uint8_t>& out);

// Who may read a file that writeWholeFileAtomically() creates.
enum class FileAccess {
  Ordinary, // as the user's umask allows; a replaced file keeps its mode
  Private,  // the owner only (0600), whatever the file had before: stores of user data
};

// Writes the whole file through a temporary file in the same folder that is renamed into
// place, so that the file appears whole or not at all. The temporary is named
// ".NAME.qm-XXXXXX" (NAME cut so that the name fits where NAME fits) and is removed on every
// failure, and on the signals that removeTemporaryFilesOnSignals() covers. Returns 0 or the
// system's error number.
long writeWholeFileAtomically(const std::u16string& path, const std::uint8_t* data, std::size_t size,
                              FileAccess access = FileAccess::Ordinary);

// Lets a program remove the temporary files of writes in progress when it is interrupted or
// terminated (SIGINT, SIGTERM, SIGHUP on POSIX; the console's break events on Windows) and
// then end as the signal would have ended it. A library never installs this by itself: the
// signals belong to the program that hosts it.
void removeTemporaryFilesOnSignals();

// What went wrong, for a message: the system's own text for its error numbers (strerror on
// POSIX, FormatMessageW on Windows) and a text for the codes above, without a final period.
std::string fileErrorText(long error);

// Whether a file or directory exists at the path.
bool pathExists(const std::u16string& path);

// Creates the directory and its parents. Returns 0 or the system's error number.
long createDirectories(const std::u16string& path);

// The separator that this platform prefers between path components.
char16_t preferredPathSeparator();

// The full path of the running program, empty when the system cannot tell.
std::u16string executablePath();

} // namespace platform

namespace platform {

// Whether an error number from readWholeFile or writeWholeFileAtomically means that the file
// could not be opened or created at all (missing, no access, a bad name, a folder that cannot
// be written), as opposed to a failure while its bytes were moved.
bool isFileOpenError(long error);

} // namespace platform
