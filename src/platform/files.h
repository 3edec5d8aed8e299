#pragma once
// Whole-file access. Paths are UTF-16 as everywhere in the system; the implementations
// convert them at the edge.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Reads the whole file. Returns 0 or the system's error number.
long readWholeFile(const std::u16string& path, std::vector<std::uint8_t>& out);

// Writes the whole file through a temporary file in the same directory that is renamed into
// place, so that the file appears whole or not at all. Returns 0 or the system's error number.
long writeWholeFileAtomically(const std::u16string& path, const std::uint8_t* data, std::size_t size);

// Whether a file or directory exists at the path.
bool pathExists(const std::u16string& path);

// Creates the directory and its parents. Returns 0 or the system's error number.
long createDirectories(const std::u16string& path);

// The separator that this platform prefers between path components.
char16_t preferredPathSeparator();

} // namespace platform

namespace platform {

// Whether an error number from readWholeFile or writeWholeFileAtomically means that the file
// could not be opened or created at all (missing, no access, a bad name, a folder that cannot
// be written), as opposed to a failure while its bytes were moved.
bool isFileOpenError(long error);

} // namespace platform
