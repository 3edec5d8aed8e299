/*
 * Windows file access for the library: reading a whole file up to a size cap, writing a file
 * atomically through a temporary beside it that is then moved over the target, creating folder
 * chains, and turning error codes into text. Results are Windows error codes or the library's
 * kError values, with 0 meaning success. While a write runs, its temporary is listed in
 * gTemporaries so that the break handler installed by removeTemporaryFilesOnSignals can delete it
 * if the console ends the process.
 */
#include "platform/files.h"

#include "platform/win32/widepath.h"

#include <windows.h>

#include "platform/utf.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

namespace {

using win32::wide;

// GetLastError can be 0 after some failures; ERROR_GEN_FAILURE then keeps the result from reading
// as success.
long lastError() {
  const DWORD error = ::GetLastError();
  return error != ERROR_SUCCESS ? static_cast<long>(error) : static_cast<long>(ERROR_GEN_FAILURE);
}

// Owns one handle and is empty at INVALID_HANDLE_VALUE; close reports whether CloseHandle
// succeeded, so the atomic write can refuse to move a file whose close failed.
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

// WriteFile takes a DWORD count, so the data goes in chunks of at most 2^30 bytes, each time
// advancing by what was actually written.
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
  // C:\x gives 3 and the drive-relative C:x gives 2; a path that starts with one separator gives
  // 1, and any other gives 0.
  if (path.size() >= 2 && path[1] == u':') return path.size() >= 3 && isSeparator(path[2]) ? 3 : 2;
  return !path.empty() && isSeparator(path[0]) ? 1 : 0;
}

bool isDirectory(const std::u16string& path) {
  const DWORD attributes = ::GetFileAttributesW(wide(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The longest file name that most file systems take, in UTF-16 units.
constexpr std::size_t kMaxNameUnits = 255;

// "<folder>\\.<name>.qm-": the name is cut (not inside a surrogate pair) so that the temporary
// name with its 11 added units still fits.
std::u16string temporaryPrefix(const std::u16string& target) {
  const std::size_t slash = target.find_last_of(u"\\/");
  const std::u16string folder = slash == std::u16string::npos ? std::u16string() : target.substr(0, slash + 1);
  std::u16string name = slash == std::u16string::npos ? target : target.substr(slash + 1);
  constexpr std::size_t kAdded = 11; // "..qm-XXXXXX"
  // Example: a 250-unit name is cut to 244 units, so the dot, the name, ".qm-" and six suffix
  // letters come to exactly 255.
  if (name.size() > kMaxNameUnits - kAdded) {
    std::size_t cut = kMaxNameUnits - kAdded;
    // If the cut lands on a low surrogate, one more unit is dropped so that the pair is not split.
    if (name[cut] >= 0xDC00 && name[cut] <= 0xDFFF) --cut;
    name.resize(cut);
  }
  return folder + u"." + name + u".qm-";
}

// Six base-36 characters, lowest digit first; only the number modulo 36^6 shows in the suffix.
std::u16string suffixOf(unsigned number) {
  constexpr char16_t kDigits[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::u16string suffix;
  for (int i = 0; i < 6; ++i) {
    suffix += kDigits[number % 36];
    number /= 36;
  }
  return suffix;
}

// The temporary files of the writes in progress, for the console's break handler (which runs
// on a thread of its own).
std::mutex gTemporariesMutex;
std::vector<std::u16string> gTemporaries;

// Lists one temporary path for the life of a write and unlists it on every return path, under the
// same mutex the break handler takes.
class Remembered {
public:
  explicit Remembered(std::u16string path) : path_(std::move(path)) {
    const std::lock_guard lock(gTemporariesMutex);
    gTemporaries.push_back(path_);
  }
  ~Remembered() {
    const std::lock_guard lock(gTemporariesMutex);
    gTemporaries.erase(std::find(gTemporaries.begin(), gTemporaries.end(), path_));
  }
  Remembered(const Remembered&) = delete;
  Remembered& operator=(const Remembered&) = delete;

private:
  std::u16string path_;
};

// Holds the mutex for the whole loop, so no write can add or remove an entry while it runs.
BOOL WINAPI removeTemporaries(DWORD /*event*/) {
  const std::lock_guard lock(gTemporariesMutex);
  // Opened for sharing deletion: each vanishes when the ending process closes its handle.
  for (const std::u16string& path : gTemporaries) ::DeleteFileW(wide(path));
  return FALSE; // the default handler ends the process
}

} // namespace

// Refuses folders, pipes and devices before reading, then reads in 64 KiB chunks until ReadFile
// returns 0 bytes; out is changed only on success.
long readWholeFile(const std::u16string& path, std::vector<std::uint8_t>& out) {
  if (win32::hasEmbeddedNul(path)) return ERROR_INVALID_NAME;
  if (isDirectory(path)) return kErrorIsFolder;
  Handle file(::CreateFileW(wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) return lastError();
  switch (::GetFileType(file.get())) {
  case FILE_TYPE_DISK:
    break;
  case FILE_TYPE_PIPE:
    return kErrorIsPipe;
  default:
    return kErrorIsDevice;
  }
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size)) return lastError();
  if (static_cast<std::uint64_t>(size.QuadPart) > kMaxInputFileSize) return kErrorTooLarge;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(size.QuadPart));
  std::vector<std::uint8_t> chunk(65536);
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr)) return lastError();
    if (got == 0) break;
    // The file may grow while it is read.
    if (bytes.size() + got > kMaxInputFileSize) return kErrorTooLarge;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  }
  out = std::move(bytes);
  return 0;
}

long writeWholeFileAtomically(const std::u16string& path, const std::uint8_t* data, std::size_t size,
                              FileAccess /*access*/) {
  // A new file takes the access rules of its folder, as every file there; the registry keeps
  // the stores of user data, so no file needs to be private here.
  if (win32::hasEmbeddedNul(path)) return ERROR_INVALID_NAME;
  // The counter makes each name differ within one process, and the scaled process ID makes clashes
  // between processes unlikely; CREATE_NEW catches the rest.
  static std::atomic<unsigned> counter{0};
  const std::u16string prefix = temporaryPrefix(path);
  std::u16string temp;
  Handle file(INVALID_HANDLE_VALUE);
  // A fresh name per attempt; CREATE_NEW never opens another writer's temporary file. Others
  // may delete it (the break handler does), never open it.
  for (int attempt = 0; attempt < 100 && !file.valid(); ++attempt) {
    const unsigned number = static_cast<unsigned>(::GetCurrentProcessId()) * 2654435761u + counter.fetch_add(1);
    temp = prefix + suffixOf(number);
    file.reset(::CreateFileW(wide(temp), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    // Only a name clash is retried; any other failure, such as a missing folder, ends the write at
    // once, and after 100 clashes the result is ERROR_FILE_EXISTS.
    if (!file.valid() && ::GetLastError() != ERROR_FILE_EXISTS) return lastError();
  }
  if (!file.valid()) return ERROR_FILE_EXISTS;
  // Listed only once creation has succeeded, and unlisted when the function returns, after the
  // move or the delete.
  const Remembered remembered(temp);
  // The flush comes before the move, so the replacing file's data has been written out by the time
  // the rename happens.
  if (!writeAll(file.get(), data, size) || !::FlushFileBuffers(file.get())) {
    const long error = lastError();
    file.close();
    ::DeleteFileW(wide(temp));
    return error;
  }
  // MOVEFILE_REPLACE_EXISTING lets the temporary take the target's name in one step even when the
  // target already exists.
  if (!file.close() || !::MoveFileExW(wide(temp), wide(path), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const long error = lastError();
    ::DeleteFileW(wide(temp));
    return error;
  }
  return 0;
}

void removeTemporaryFilesOnSignals() { ::SetConsoleCtrlHandler(removeTemporaries, TRUE); }

// The library's own codes get fixed texts; any other code is looked up in the system's message
// table, with its trailing period, spaces and line breaks removed, and falls back to "Error" and
// the number.
std::string fileErrorText(long error) {
  switch (error) {
  case kErrorIsFolder:
    return "Is a folder";
  case kErrorIsDevice:
    return "Is a device, not a file";
  case kErrorIsPipe:
    return "Is a pipe or socket, not a file";
  case kErrorTooLarge:
    return "Is larger than 64 MiB, more than any input file holds";
  default:
    break;
  }
  wchar_t* text = nullptr;
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return "Error " + std::to_string(error);
  std::u16string message = win32::fromWide(text, length);
  ::LocalFree(text);
  // The system's texts end with a period and a line break.
  while (!message.empty() &&
         (message.back() == u'\r' || message.back() == u'\n' || message.back() == u' ' || message.back() == u'.')) {
    message.pop_back();
  }
  return utf16ToUtf8(message);
}

bool pathExists(const std::u16string& path) {
  return !win32::hasEmbeddedNul(path) && ::GetFileAttributesW(wide(path)) != INVALID_FILE_ATTRIBUTES;
}

// Walks the path part by part after the root and creates each missing folder: for C:\a\b it
// handles C:\a, then C:\a\b. Empty parts from doubled or trailing separators are skipped, and a
// final part that exists as a file gives ERROR_ALREADY_EXISTS.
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

// A name that fills the 32768-unit buffer may have been cut, so it gives an empty string instead.
std::u16string executablePath() {
  std::vector<wchar_t> buffer(32768);
  const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  if (length == 0 || length >= buffer.size()) return {};
  return win32::fromWide(buffer.data(), length);
}

} // namespace platform

namespace platform {

// Lists the codes counted as failures to open or create a path; every other code gives false.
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
