#include "platform/userinfo.h"

#include "platform/utf.h"

#include <cstdlib>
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
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* result = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr) {
    return utf8ToUtf16(result->pw_name);
  }
  return fromEnvironment("USER");
}

std::u16string commonAppDataFolder() {
  std::u16string folder = fromEnvironment("QM_COMMON_APPDATA");
  return folder.empty() ? std::u16string(u"/var/lib") : folder;
}

std::u16string userConfigFolder() {
  std::u16string folder = fromEnvironment("XDG_CONFIG_HOME");
  return folder.empty() ? homeFolder() + u"/.config" : folder;
}

std::u16string tempFolder() {
  std::u16string folder = fromEnvironment("TMPDIR");
  return folder.empty() ? std::u16string(u"/tmp") : folder;
}

} // namespace platform
