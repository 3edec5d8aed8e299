/*
 * Answers who the user is and where the user's folders are. Environment variables come first, and
 * a variable that is empty counts as unset; the password database and fixed paths are the
 * fallbacks. logonUserName keeps the database's answer for one user ID behind a mutex.
 */
#include "platform/userinfo.h"

#include "platform/utf.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::u16string fromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? pathFromBytes(value) : std::u16string();
}

std::u16string homeFolder() {
  std::u16string home = fromEnvironment("HOME");
  if (!home.empty()) return home;
  // getpwuid_r stores the entry's strings in this 16384-byte buffer; a failed lookup, or an entry
  // too large for it, falls back to /tmp.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* result = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr) {
    return pathFromBytes(result->pw_dir);
  }
  return u"/tmp";
}

} // namespace

std::u16string logonUserName() {
  // Every session and every print job asks; the user database is read once per user ID (the
  // process may change its user). Never destroyed: another thread may still ask while the
  // process ends.
  struct Known {
    std::mutex mutex;
    bool found = false;
    uid_t uid = 0;
    std::u16string name;
  };
  static auto* const known = new Known;
  const uid_t uid = ::getuid();
  const std::lock_guard lock(known->mutex);
  // A changed user ID misses the cache and reads the database again.
  if (known->found && known->uid == uid) return known->name;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* result = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr) {
    known->found = true;
    known->uid = uid;
    known->name = utf8ToUtf16(result->pw_name);
    return known->name;
  }
  // A failed lookup is not cached, so the next call asks the database again before using USER.
  return fromEnvironment("USER");
}

std::u16string commonAppDataFolder() {
  // Without QM_COMMON_APPDATA the folder is /var/lib.
  std::u16string folder = fromEnvironment("QM_COMMON_APPDATA");
  return folder.empty() ? std::u16string(u"/var/lib") : folder;
}

std::u16string userConfigFolder() {
  std::u16string folder = fromEnvironment("XDG_CONFIG_HOME");
  // Without XDG_CONFIG_HOME the folder is HOME followed by /.config, for example /home/u/.config.
  return folder.empty() ? homeFolder() + u"/.config" : folder;
}

std::u16string tempFolder() {
  std::u16string folder = fromEnvironment("TMPDIR");
  return folder.empty() ? std::u16string(u"/tmp") : folder;
}

} // namespace platform
