/*
 * Keeps the registry in a map from folded key path to a map from folded value name to value, so
 * lookups ignore ASCII case and a trailing backslash. Each method holds the mutex for its whole
 * run. Both writes return the code set by failWritesWith before changing anything. setValue needs
 * a key that createKey has made.
 */
#include "platform/memoryregistrystore.h"

namespace platform {

std::u16string foldRegistryName(const std::u16string& name) {
  std::u16string folded = name;
  for (char16_t& c : folded) {
    // Only A to Z fold; any other character, accented letters included, keeps its case, so two
    // names that differ only there stay two names.
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return folded;
}

std::u16string foldRegistryKeyPath(const std::u16string& keyPath) {
  std::u16string folded = foldRegistryName(keyPath);
  // "A\\B\\" and "A\\B" name the same key.
  while (!folded.empty() && folded.back() == u'\\') folded.pop_back();
  return folded;
}

void MemoryRegistryStore::insertKey(Keys& keys, const std::u16string& keyPath) {
  const std::u16string folded = foldRegistryKeyPath(keyPath);
  // Each backslash marks the end of a parent: "a\\b\\c" adds "a", then "a\\b", then the key
  // itself. Each parent is folded again so that a doubled separator ("a\\\\b") yields "a" and not
  // "a\\". A leading backslash yields an empty parent, which is skipped.
  for (std::size_t cut = folded.find(u'\\'); cut != std::u16string::npos; cut = folded.find(u'\\', cut + 1)) {
    std::u16string parent = foldRegistryKeyPath(folded.substr(0, cut));
    if (!parent.empty()) keys[std::move(parent)];
  }
  // operator[] leaves an existing key and its values as they are, so creating a key twice changes
  // nothing.
  keys[folded];
}

long MemoryRegistryStore::keyExists(const std::u16string& keyPath) {
  std::lock_guard lock(mutex_);
  return keys_.count(foldRegistryKeyPath(keyPath)) ? kRegistrySuccess : kRegistryNotFound;
}

long MemoryRegistryStore::queryValue(const std::u16string& keyPath, const std::u16string& valueName,
                                     RegistryValue& out) {
  std::lock_guard lock(mutex_);
  const auto key = keys_.find(foldRegistryKeyPath(keyPath));
  if (key == keys_.end()) return kRegistryNotFound;
  const auto value = key->second.find(foldRegistryName(valueName));
  if (value == key->second.end()) return kRegistryNotFound;
  out = value->second;
  return kRegistrySuccess;
}

long MemoryRegistryStore::createKey(const std::u16string& keyPath) {
  std::lock_guard lock(mutex_);
  if (failWrites_ != 0) return failWrites_;
  insertKey(keys_, keyPath);
  return kRegistrySuccess;
}

long MemoryRegistryStore::setValue(const std::u16string& keyPath, const std::u16string& valueName,
                                   const RegistryValue& value) {
  std::lock_guard lock(mutex_);
  if (failWrites_ != 0) return failWrites_;
  const auto key = keys_.find(foldRegistryKeyPath(keyPath));
  // A value is never stored under a key that does not exist yet; the caller must create the key
  // first.
  if (key == keys_.end()) return kRegistryNotFound;
  key->second[foldRegistryName(valueName)] = value;
  return kRegistrySuccess;
}

} // namespace platform
