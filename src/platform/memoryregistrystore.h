#pragma once
// A registry held in memory, for tests. Keys and value names ignore ASCII case.

#include "platform/registrystore.h"

#include <map>
#include <mutex>

namespace platform {

// Value names compare without regard to ASCII case.
std::u16string foldRegistryName(const std::u16string& name);
// Key paths likewise, and a trailing backslash names the same key.
std::u16string foldRegistryKeyPath(const std::u16string& keyPath);

class MemoryRegistryStore : public RegistryStore {
public:
  using Values = std::map<std::u16string, RegistryValue>; // by folded value name
  using Keys = std::map<std::u16string, Values>;          // by folded key path

  // Adds the key and every parent that is missing, as the registry creates them.
  static void insertKey(Keys& keys, const std::u16string& keyPath);

  long keyExists(const std::u16string& keyPath) override;
  long queryValue(const std::u16string& keyPath, const std::u16string& valueName, RegistryValue& out) override;
  long createKey(const std::u16string& keyPath) override;
  long setValue(const std::u16string& keyPath, const std::u16string& valueName, const RegistryValue& value) override;

  // Fails every write with this code when not zero.
  void failWritesWith(long code) { failWrites_ = code; }

protected:
  Keys keys_;
  std::mutex mutex_;
  long failWrites_ = 0;
};

} // namespace platform
