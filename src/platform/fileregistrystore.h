#pragma once
// A registry store kept in one file, read on every access and replaced atomically on every
// write. A missing, unreadable or damaged file reads as an empty registry; a write then
// starts a new file.

#include "platform/memoryregistrystore.h"

namespace platform {

class FileRegistryStore final : public RegistryStore {
public:
  explicit FileRegistryStore(std::u16string path) : path_(std::move(path)) {}

  long keyExists(const std::u16string& keyPath) override;
  long queryValue(const std::u16string& keyPath, const std::u16string& valueName, RegistryValue& out) override;
  long createKey(const std::u16string& keyPath) override;
  long setValue(const std::u16string& keyPath, const std::u16string& valueName, const RegistryValue& value) override;

  const std::u16string& path() const { return path_; }

private:
  MemoryRegistryStore::Keys load() const;
  // Reads, changes and writes back the store under an exclusive lock of the process and of
  // the file's lock file, so that concurrent writers do not lose each other's values.
  template <class Change>
  long update(Change&& change);

  std::u16string path_;
  std::mutex mutex_;
};

// The store file of the current user: $QM_REGISTRY_FILE when set, otherwise
// "registry.dat" in the "tarvo" folder of the user's configuration folder.
std::u16string defaultRegistryFilePath();

} // namespace platform
