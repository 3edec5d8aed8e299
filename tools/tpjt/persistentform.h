#pragma once
// Persistent settings states as a job ticket form of tpjt: recognised by their header (any
// layout that an import accepts), read with conversion to the current layout, and written
// through a temporary file so that the output appears whole or not at all.

#include "common/jobticket/anlxlate/persistentsettings.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tpjt {

// The name of the form on the command line.
inline constexpr std::string_view kPersistentFormName = "persistent";

// Whether bytes begin with a header of persistent settings: (8, 0x03080001),
// (8, 0x04000001) or (10, 0x03070001).
bool isPersistentState(std::span<const std::uint8_t> bytes);

// The persistent settings of a state of any layout, converted to the current one. Throws what
// PersistentSettings(buffer, raw = false) throws.
tarvo::PersistentSettings readPersistentState(const std::vector<std::uint8_t>& bytes);

// Writes the state of settings after exporting nodes into it. Returns 0, or 1 with a message
// on stderr when the file cannot be written (it is then left as it was).
int writePersistentState(tarvo::PersistentSettings& settings, const tarvo::AttrNodeList& nodes, std::string_view path);

// Prints the stored header (size and version), then the user context of settings, one
// "name: value" line each.
void printPersistentHeader(std::span<const std::uint8_t> bytes, const tarvo::PersistentSettings& settings);

} // namespace tpjt
