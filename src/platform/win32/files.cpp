#include "platform/files.h"

#include "platform/win32/widepath.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

namespace platform {

namespace {

using win32::wide;

long lastError() {
  const DWORD error = ::GetLastError();
  return error != ERROR_SUCCESS ? static_cast<long>(error) : static_cast<long>(ERROR_GEN_FAILURE);
}

class Handle {
public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  void reset(HANDLE handle) {
    close();
    handle_ = handle;
  }
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool close() {
    if (!valid()) return true;
    const bool closed = ::CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

private:
  HANDLE handle_;
};

bool writeAll(HANDLE file, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, data, chunk, &written, nullptr)) return false;
    data += written;
    size -= written;
  }
  return true;
}

bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The length of the part of the path that cannot be created: "C:\", "\\server\share\", "\".
std::size_t rootLength(const std::u16string& path) {
  if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
    std::size_t pos = 2;
    for (int part = 0; part < 2 && pos < path.size(); ++part) {
      while (pos < path.size() && !isSeparator(path[pos])) ++pos;
      if (pos < path.size()) ++pos;
    }
    return pos;
  }
  if (path.size() >= 2 && path[1] == u':') return path.size() >= 3 && isSeparator(path[2]) ? 3 : 2;
  return !path.empty() && isSeparator(path[0]) ? 1 : 0;
}

bool isDirectory(const std::u16string& path) {
  const DWORD attributes = ::GetFileAttributesW(wide(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

long readWholeFile(const std::u16string& path, std::vector<std::uint8_t>& out) {
  if (win32::hasEmbeddedNul(path)) return ERROR_INVALID_NAME;
  Handle file(::CreateFileW(wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) return lastError();
  std::vector<std::uint8_t> bytes;
  LARGE_INTEGER size{};
  // The size only sizes the first allocation; the file may change while it is read.
  if (::GetFileSizeEx(file.get(), &size) && size.QuadPart > 0 && size.QuadPart < (1LL << 30)) {
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
  }
  std::vector<std::uint8_t> chunk(65536);
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr)) return lastError();
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  }
  out = std::move(bytes);
  return 0;
}

long writeWholeFileAtomically(const std::u16string& path, const std::uint8_t* data, std::size_t size) {
  if (win32::hasEmbeddedNul(path)) return ERROR_INVALID_NAME;
  static std::atomic<unsigned> counter{0};
  std::u16string temp;
  Handle file(INVALID_HANDLE_VALUE);
  // A fresh name per attempt; CREATE_NEW never opens another writer's temporary file.
  for (int attempt = 0; attempt < 100 && !file.valid(); ++attempt) {
    const std::string suffix =
        ".tmp" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(counter.fetch_add(1));
    temp = path + std::u16string(suffix.begin(), suffix.end());
    file.reset(::CreateFileW(wide(temp), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid() && ::GetLastError() != ERROR_FILE_EXISTS) return lastError();
  }
  if (!file.valid()) return ERROR_FILE_EXISTS;
  if (!writeAll(file.get(), data, size) || !::FlushFileBuffers(file.get())) {
    const long error = lastError();
    file.close();
    ::DeleteFileW(wide(temp));
    return error;
  }
  if (!file.close() || !::MoveFileExW(wide(temp), wide(path), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const long error = lastError();
    ::DeleteFileW(wide(temp));
    return error;
  }
  return 0;
}

bool pathExists(const std::u16string& path) {
  return !win32::hasEmbeddedNul(path) && ::GetFileAttributesW(wide(path)) != INVALID_FILE_ATTRIBUTES;
}

long createDirectories(const std::u16string& path) {
  if (win32::hasEmbeddedNul(path)) return ERROR_INVALID_NAME;
  std::size_t pos = rootLength(path);
  while (pos <= path.size()) {
    std::size_t end = pos;
    while (end < path.size() && !isSeparator(path[end])) ++end;
    if (end > pos) {
      const std::u16string partial = path.substr(0, end);
      if (!isDirectory(partial) && !::CreateDirectoryW(wide(partial), nullptr) &&
          ::GetLastError() != ERROR_ALREADY_EXISTS) {
        return lastError();
      }
    }
    pos = end + 1;
  }
  if (isDirectory(path)) return 0;
  return pathExists(path) ? static_cast<long>(ERROR_ALREADY_EXISTS) : lastError();
}

char16_t preferredPathSeparator() { return u'\\'; }

} // namespace platform

namespace platform {

bool isFileOpenError(long error) {
  switch (static_cast<DWORD>(error)) {
  case ERROR_FILE_NOT_FOUND:
  case ERROR_PATH_NOT_FOUND:
  case ERROR_ACCESS_DENIED:
  case ERROR_INVALID_NAME:
  case ERROR_SHARING_VIOLATION:
  case ERROR_FILE_EXISTS:
  case ERROR_ALREADY_EXISTS:
  case ERROR_DIRECTORY:
  case ERROR_BAD_PATHNAME:
  case ERROR_WRITE_PROTECT:
  case ERROR_TOO_MANY_OPEN_FILES:
  case ERROR_INVALID_DRIVE:
  case ERROR_BAD_NETPATH:
  case ERROR_FILENAME_EXCED_RANGE:
    return true;
  default:
    return false;
  }
}

} // namespace platform
