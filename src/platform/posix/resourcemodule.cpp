/*
 * Loads a resource library by reading the whole file and parsing it as a resource pack. The read's
 * error passes out through lastError, and bytes that do not parse report ENOEXEC.
 */
#include "platform/resourcemodule.h"

#include "platform/files.h"
#include "platform/resourcepack.h"

#include <cerrno>

namespace platform {

std::unique_ptr<ResourceModule> loadResourceModule(const std::u16string& path, long& lastError) {
  std::vector<std::uint8_t> bytes;
  lastError = readWholeFile(path, bytes);
  if (lastError != 0) return nullptr;
  auto pack = ResourcePack::parse(bytes);
  if (!pack) lastError = ENOEXEC; // not a resource file
  return pack;
}

} // namespace platform
