/*
 * Every read loads and parses the whole file afresh. Every write goes through update, which holds
 * the process mutex and an exclusive flock on "<path>.lock", reloads the store, applies the change
 * and writes the result with owner-only access. A change that fails leaves the file untouched.
 * Reads take only the mutex; the atomic rename means they see either the old file or the new one,
 * whole.
 */
#include "platform/fileregistrystore.h"

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/registryfile.h"
#include "platform/userinfo.h"
#include "platform/utf.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

// 16 MiB: a store file larger than this reads as empty, like a damaged one.
constexpr std::size_t kMaxStoreSize = 16u << 20;

class FileLock {
public:
  // The lock file is created for the owner only. flock waits until no other process holds the
  // lock. If the lock fails, the descriptor is closed and locked() reports false. The lock is
  // released when the descriptor closes.
  explicit FileLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool locked() const { return fd_ >= 0; }

private:
  int fd_;
};

std::u16string parentOf(const std::u16string& path) {
  const auto slash = path.find_last_of(u'/');
  // A path with no slash ("registry.dat") has the current folder as its parent.
  return slash == std::u16string::npos ? std::u16string(u".") : path.substr(0, slash);
}

} // namespace

MemoryRegistryStore::Keys FileRegistryStore::load() const {
  std::vector<std::uint8_t> bytes;
  // A read failure, an oversized file and a file that does not parse all give an empty store, so
  // the next write starts a new file.
  if (readWholeFile(path_, bytes) != 0 || bytes.size() > kMaxStoreSize) return {};
  auto keys = parseRegistryFile(bytes);
  return keys ? std::move(*keys) : MemoryRegistryStore::Keys{};
}

template <class Change>
long FileRegistryStore::update(Change&& change) {
  std::lock_guard guard(mutex_);
  // The folder must exist before the lock file can be created in it.
  const long dirResult = createDirectories(parentOf(path_));
  if (dirResult != 0) return dirResult;
  FileLock lock(pathToBytes(path_) + ".lock");
  // errno still holds the failure of the open or the flock; EIO is used if it is zero.
  if (!lock.locked()) return errno != 0 ? errno : EIO;
  auto keys = load();
  const long result = change(keys);
  // The change's code is returned before anything is serialized, so a failed change writes
  // nothing.
  if (result != kRegistrySuccess) return result;
  const std::string bytes = serializeRegistryFile(keys);
  return writeWholeFileAtomically(path_, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                  FileAccess::Private);
}

long FileRegistryStore::keyExists(const std::u16string& keyPath) {
  std::lock_guard guard(mutex_);
  return load().count(foldRegistryKeyPath(keyPath)) ? kRegistrySuccess : kRegistryNotFound;
}

long FileRegistryStore::queryValue(const std::u16string& keyPath, const std::u16string& valueName, RegistryValue& out) {
  std::lock_guard guard(mutex_);
  const auto keys = load();
  const auto key = keys.find(foldRegistryKeyPath(keyPath));
  if (key == keys.end()) return kRegistryNotFound;
  const auto value = key->second.find(foldRegistryName(valueName));
  if (value == key->second.end()) return kRegistryNotFound;
  out = value->second;
  return kRegistrySuccess;
}

long FileRegistryStore::createKey(const std::u16string& keyPath) {
  return update([&](MemoryRegistryStore::Keys& keys) {
    MemoryRegistryStore::insertKey(keys, keyPath);
    return kRegistrySuccess;
  });
}

long FileRegistryStore::setValue(const std::u16string& keyPath, const std::u16string& valueName,
                                 const RegistryValue& value) {
  return update([&](MemoryRegistryStore::Keys& keys) {
    const auto key = keys.find(foldRegistryKeyPath(keyPath));
    if (key == keys.end()) return kRegistryNotFound;
    key->second[foldRegistryName(valueName)] = value;
    return kRegistrySuccess;
  });
}

std::u16string defaultRegistryFilePath() {
  // An empty variable counts as unset.
  if (const char* file = std::getenv("QM_REGISTRY_FILE"); file != nullptr && *file != '\0') {
    return pathFromBytes(file);
  }
  return userConfigFolder() + u"/tarvo/registry.dat";
}

std::shared_ptr<RegistryStore> makeSystemRegistryStore() {
  return std::make_shared<FileRegistryStore>(defaultRegistryFilePath());
}

} // namespace platform
