#include "platform/files.h"

#include "platform/utf.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

long lastError() { return errno != 0 ? errno : EIO; }

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// A path holding a NUL would name another, shorter path to the system.
bool hasEmbeddedNul(const std::u16string& path) { return path.find(u'\0') != std::u16string::npos; }

} // namespace

long readWholeFile(const std::u16string& path, std::vector<std::uint8_t>& out) {
  if (hasEmbeddedNul(path)) return EINVAL;
  const int fd = ::open(utf16ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return lastError();
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const long error = S_ISDIR(info.st_mode) ? EISDIR : lastError();
    ::close(fd);
    return error;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      const long error = lastError();
      ::close(fd);
      return error;
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  ::close(fd);
  out = std::move(bytes);
  return 0;
}

long writeWholeFileAtomically(const std::u16string& path, const std::uint8_t* data, std::size_t size) {
  if (hasEmbeddedNul(path)) return EINVAL;
  const std::string target = utf16ToUtf8(path);
  std::string temp = target + ".tmpXXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return lastError();
  // mkstemp creates the file with mode 0600, which is also what the registry store needs.
  if (!writeAll(fd, data, size) || ::fsync(fd) != 0) {
    const long error = lastError();
    ::close(fd);
    ::unlink(temp.c_str());
    return error;
  }
  if (::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
    const long error = lastError();
    ::unlink(temp.c_str());
    return error;
  }
  return 0;
}

bool pathExists(const std::u16string& path) {
  struct stat info {};
  return !hasEmbeddedNul(path) && ::stat(utf16ToUtf8(path).c_str(), &info) == 0;
}

long createDirectories(const std::u16string& path) {
  if (hasEmbeddedNul(path)) return EINVAL;
  const std::string target = utf16ToUtf8(path);
  std::string partial;
  std::size_t pos = 0;
  while (pos <= target.size()) {
    const std::size_t slash = target.find('/', pos);
    const std::size_t end = slash == std::string::npos ? target.size() : slash;
    partial = target.substr(0, end);
    if (!partial.empty() && ::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return lastError();
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) return lastError();
  return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

char16_t preferredPathSeparator() { return u'/'; }

} // namespace platform

namespace platform {

bool isFileOpenError(long error) {
  switch (error) {
  case ENOENT:
  case EACCES:
  case EPERM:
  case ENOTDIR:
  case EISDIR:
  case EINVAL:
  case ENAMETOOLONG:
  case ELOOP:
  case EROFS:
  case EEXIST:
  case EMFILE:
  case ENFILE:
  case ENXIO:
    return true;
  default:
    return false;
  }
}

} // namespace platform
