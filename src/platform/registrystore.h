#pragma once
// The current user's registry hive, as the job ticket library and the plug-in use it:
// values addressed by a key path ("SOFTWARE\\Tarvo\\...") and a value name, each holding a
// type number and raw bytes. Key paths and value names compare without regard to ASCII case,
// as the registry does.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Registry value types (the numbering of the Windows registry).
enum RegistryType : std::uint32_t {
  kRegNone = 0,
  kRegSz = 1,
  kRegBinary = 3,
  kRegDword = 4,
};

struct RegistryValue {
  std::uint32_t type = kRegNone;
  std::vector<std::uint8_t> data;
};

// Result codes follow the registry's: 0 success, 2 not found, 5 access denied, others as
// the system reports them.
inline constexpr long kRegistrySuccess = 0;
inline constexpr long kRegistryNotFound = 2;

class RegistryStore {
public:
  virtual ~RegistryStore() = default;

  // Opens the key for reading. Returns kRegistryNotFound when the key does not exist.
  virtual long keyExists(const std::u16string& keyPath) = 0;
  // Reads a value of an existing key. Returns kRegistryNotFound when the value is absent,
  // another non-zero code when reading failed.
  virtual long queryValue(const std::u16string& keyPath, const std::u16string& valueName, RegistryValue& out) = 0;
  // Creates the key (and its parents) when missing.
  virtual long createKey(const std::u16string& keyPath) = 0;
  // Writes a value of an existing key.
  virtual long setValue(const std::u16string& keyPath, const std::u16string& valueName, const RegistryValue& value) = 0;
};

} // namespace platform
