#include "platform/files.h"

#include "platform/utf.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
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

// Why a file of this kind cannot be read as a whole file, or 0 for a regular file.
long kindError(mode_t mode) {
  if (S_ISREG(mode)) return 0;
  if (S_ISDIR(mode)) return kErrorIsFolder;
  if (S_ISFIFO(mode) || S_ISSOCK(mode)) return kErrorIsPipe;
  return kErrorIsDevice;
}

class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, reporting whether the close succeeded (written data may fail only here).
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

private:
  int fd_;
};

// The temporary files of the writes in progress, where a signal handler can find them: fixed
// slots and atomics only, as a handler may use nothing else. A path too long for a slot is
// still removed on every failure, only not on a signal.
constexpr std::size_t kTemporarySlots = 16;
constexpr std::size_t kTemporaryPathBytes = 4096;
struct TemporarySlot {
  std::atomic<bool> taken{false};
  std::atomic<bool> live{false};
  char path[kTemporaryPathBytes];
};
std::array<TemporarySlot, kTemporarySlots> gTemporaries;

int rememberTemporary(const std::string& path) {
  if (path.size() >= kTemporaryPathBytes) return -1;
  for (std::size_t i = 0; i < gTemporaries.size(); ++i) {
    TemporarySlot& slot = gTemporaries[i];
    if (slot.taken.exchange(true)) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.live.store(true);
    return static_cast<int>(i);
  }
  return -1;
}

void forgetTemporary(int index) {
  if (index < 0) return;
  gTemporaries[static_cast<std::size_t>(index)].live.store(false);
  gTemporaries[static_cast<std::size_t>(index)].taken.store(false);
}

constexpr std::array<int, 3> kCleanupSignals = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removeTemporariesAndDie(int signal) {
  for (TemporarySlot& slot : gTemporaries) {
    if (slot.live.load()) ::unlink(slot.path);
  }
  // End as the signal would have ended the process, so that the caller sees it.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(signal, &fallback, nullptr);
  ::raise(signal);
}

// Holds back the cleanup signals while a temporary file is created and remembered, so that
// none can be left between the two.
class SignalsHeld {
public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kCleanupSignals) sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
  sigset_t previous_{};
};

// The longest file name that most file systems take.
constexpr std::size_t kMaxNameBytes = 255;

// "<folder>/.<name>.qm-": the name is cut (not inside a UTF-8 sequence) so that the temporary
// name with its 11 added bytes still fits.
std::string temporaryPrefix(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  constexpr std::size_t kAdded = std::char_traits<char>::length("..qm-XXXXXX");
  if (name.size() > kMaxNameBytes - kAdded) {
    std::size_t cut = kMaxNameBytes - kAdded;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return folder + "." + name + ".qm-";
}

// Six letters or digits, different for each call in this process and unlikely in another.
std::string uniqueSuffix() {
  static std::atomic<std::uint64_t> counter{0};
  constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::uint64_t mix = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  mix ^= (static_cast<std::uint64_t>(::getpid()) << 32) + counter.fetch_add(0x9E3779B97F4A7C15u);
  mix ^= mix >> 29;
  mix *= 0xBF58476D1CE4E5B9u;
  mix ^= mix >> 32;
  std::string suffix;
  for (int i = 0; i < 6; ++i) {
    suffix += kDigits[mix % (sizeof kDigits - 1)];
    mix /= sizeof kDigits - 1;
  }
  return suffix;
}

// strerror_r comes in two forms: the GNU one returns the text (not always in the buffer), the
// POSIX one fills the buffer and returns 0.
[[maybe_unused]] std::string errorTextOf(const char* text, const char* /*buffer*/, long error) {
  return text != nullptr ? std::string(text) : "Unknown error " + std::to_string(error);
}
[[maybe_unused]] std::string errorTextOf(int result, const char* buffer, long error) {
  return result == 0 ? std::string(buffer) : "Unknown error " + std::to_string(error);
}

} // namespace

long readWholeFile(const std::u16string& path, std::vector<std::uint8_t>& out) {
  if (hasEmbeddedNul(path)) return EINVAL;
  const std::string name = pathToBytes(path);
  // Looked at before it is opened: opening a pipe waits for a writer, opening a device may act.
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) return lastError();
  if (const long error = kindError(info.st_mode); error != 0) return error;
  if (static_cast<std::uint64_t>(info.st_size) > kMaxInputFileSize) return kErrorTooLarge;
  // The path may have been replaced since: never wait in open(), and look again at what opened.
  const Descriptor file(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) return lastError();
  if (::fstat(file.get(), &info) != 0) return lastError();
  if (const long error = kindError(info.st_mode); error != 0) return error;
  if (static_cast<std::uint64_t>(info.st_size) > kMaxInputFileSize) return kErrorTooLarge;

  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t chunk[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    if (got == 0) break;
    // The file may grow while it is read.
    if (bytes.size() + static_cast<std::size_t>(got) > kMaxInputFileSize) return kErrorTooLarge;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  out = std::move(bytes);
  return 0;
}

long writeWholeFileAtomically(const std::u16string& path, const std::uint8_t* data, std::size_t size,
                              FileAccess access) {
  if (hasEmbeddedNul(path)) return EINVAL;
  const std::string target = pathToBytes(path);
  const std::string prefix = temporaryPrefix(target);

  // A file being replaced keeps its mode (and, where the user may, its owner); a new one gets
  // what the umask leaves of 0666, which open() applies.
  struct stat previous {};
  const bool replacing = ::stat(target.c_str(), &previous) == 0 && S_ISREG(previous.st_mode);
  const mode_t createMode = access == FileAccess::Private || replacing ? 0600 : 0666;

  std::string temp;
  int fd = -1;
  int slot = -1;
  {
    const SignalsHeld held;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
      temp = prefix + uniqueSuffix();
      fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, createMode);
      if (fd < 0 && errno != EEXIST) return lastError();
    }
    if (fd < 0) return EEXIST;
    slot = rememberTemporary(temp);
  }
  Descriptor file(fd);
  const auto fail = [&] {
    const long error = lastError();
    ::unlink(temp.c_str());
    forgetTemporary(slot);
    return error;
  };
  if (access == FileAccess::Ordinary && replacing) {
    if (previous.st_uid != ::geteuid() || previous.st_gid != ::getegid()) {
      // Only where the user may; a file of another owner becomes the user's, as editors do.
      (void)::fchown(file.get(), previous.st_uid, previous.st_gid);
    }
    if (::fchmod(file.get(), previous.st_mode & 07777) != 0) return fail();
  }
  if (!writeAll(file.get(), data, size) || ::fsync(file.get()) != 0) return fail();
  if (!file.close() || ::rename(temp.c_str(), target.c_str()) != 0) return fail();
  forgetTemporary(slot);
  return 0;
}

void removeTemporaryFilesOnSignals() {
  for (const int signal : kCleanupSignals) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue; // nohup stays
    struct sigaction cleanup {};
    cleanup.sa_handler = removeTemporariesAndDie;
    sigemptyset(&cleanup.sa_mask);
    for (const int other : kCleanupSignals) sigaddset(&cleanup.sa_mask, other);
    ::sigaction(signal, &cleanup, nullptr);
  }
}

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
  char buffer[256] = {};
  return errorTextOf(::strerror_r(static_cast<int>(error), buffer, sizeof buffer), buffer, error);
}

bool pathExists(const std::u16string& path) {
  struct stat info {};
  return !hasEmbeddedNul(path) && ::stat(pathToBytes(path).c_str(), &info) == 0;
}

long createDirectories(const std::u16string& path) {
  if (hasEmbeddedNul(path)) return EINVAL;
  const std::string target = pathToBytes(path);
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

std::u16string executablePath() {
  std::string buffer(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return {};
  buffer.resize(static_cast<std::size_t>(length));
  return pathFromBytes(buffer);
}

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
