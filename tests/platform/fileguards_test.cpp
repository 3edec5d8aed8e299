// What the whole-file functions refuse and how they leave the folder: only regular files of a
// bounded size are read, every failure says why, and a write leaves either the new file or the
// old one (never a temporary), with the mode that an ordinary document or a private store
// should have.
#include "platform/files.h"
#include "platform/memoryregistrystore.h"
#include "platform/platform.h"
#include "platform/userinterface.h"
#include "platform/utf.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

class TempFolder {
public:
  TempFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::temp_directory_path() /
            ("qm-guards-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
             test->name());
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }
  std::u16string operator/(const std::string& name) const { return (path_ / name).u16string(); }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

private:
  fs::path path_;
};

long write(const std::u16string& path, const std::string& bytes, FileAccess access = FileAccess::Ordinary) {
  return writeWholeFileAtomically(path, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), access);
}

TEST(FileGuards, OnlyRegularFilesOfBoundedSizeAreRead) {
  TempFolder folder;
  std::vector<std::uint8_t> bytes{7};
  fs::create_directory(folder.path() / "sub");
  EXPECT_EQ(readWholeFile(folder / "sub", bytes), kErrorIsFolder);

  // A sparse file just above the ceiling is refused before a byte of it is read.
  { std::ofstream(folder.path() / "large", std::ios::binary); }
  fs::resize_file(folder.path() / "large", kMaxInputFileSize + 1);
  EXPECT_EQ(readWholeFile(folder / "large", bytes), kErrorTooLarge);
  fs::resize_file(folder.path() / "large", 3);
  EXPECT_EQ(readWholeFile(folder / "large", bytes), 0);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 0, 0}));
  bytes = {7};

#ifndef _WIN32
  // A pipe with no writer would block open() for ever; a device may never end.
  ASSERT_EQ(::mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(readWholeFile(folder / "fifo", bytes), kErrorIsPipe);
  EXPECT_EQ(readWholeFile(u"/dev/zero", bytes), kErrorIsDevice);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (folder.path() / "sock").string();
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(readWholeFile(folder / "sock", bytes), kErrorIsPipe);
  ::close(listener);
#else
  EXPECT_EQ(readWholeFile(u"NUL", bytes), kErrorIsDevice);
#endif
  EXPECT_EQ(bytes, std::vector<std::uint8_t>{7}) << "a refused read leaves the output alone";
}

TEST(FileGuards, EveryFailureHasATextThatSaysWhy) {
  TempFolder folder;
  std::vector<std::uint8_t> bytes;
  const long missing = readWholeFile(folder / "missing", bytes);
  ASSERT_GT(missing, 0) << "a missing file is the system's own error";
#ifdef _WIN32
  EXPECT_EQ(missing, 2L) << "ERROR_FILE_NOT_FOUND";
  EXPECT_FALSE(fileErrorText(missing).empty());
  EXPECT_NE(fileErrorText(missing), "Error 2") << "the system's text, from FormatMessageW";
  EXPECT_NE(fileErrorText(missing).back(), '\n');
  EXPECT_NE(fileErrorText(missing).back(), '.');
#else
  EXPECT_EQ(fileErrorText(missing), "No such file or directory");
#endif
  EXPECT_EQ(fileErrorText(kErrorIsFolder), "Is a folder");
  EXPECT_EQ(fileErrorText(kErrorIsDevice), "Is a device, not a file");
  EXPECT_EQ(fileErrorText(kErrorIsPipe), "Is a pipe or socket, not a file");
  EXPECT_EQ(fileErrorText(kErrorTooLarge), "Is larger than 64 MiB, more than any input file holds");
}

TEST(FileGuards, TemporariesAreShortRecognisableAndNeverLeftBehind) {
  TempFolder folder;
  // The longest names a file system takes still work: the temporary's name is cut to fit.
  // (Windows paths without the long-path prefix end at 260 units, folder included.)
#ifdef _WIN32
  for (const std::size_t length : {1u, 100u}) {
#else
  for (const std::size_t length : {1u, 244u, 245u, 246u, 255u}) {
#endif
    const std::string name(length, 'n');
    ASSERT_EQ(write(folder / name, "x"), 0) << length;
    ASSERT_EQ(write(folder / name, "y"), 0) << length << " (replacing)";
    EXPECT_EQ(folder.entries(), std::vector<std::string>{name}) << length;
    fs::remove(folder.path() / name);
  }
  // A failed rename (a folder is in the way) removes the temporary.
  fs::create_directory(folder.path() / "taken");
  fs::create_directory(folder.path() / "taken" / "inner");
  EXPECT_NE(write(folder / "taken", "x"), 0);
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"taken"});
}

#ifndef _WIN32
// A name that is not UTF-8 is a valid name on POSIX: it is written under exactly its bytes.
TEST(FileGuards, NamesThatAreNotUtf8KeepTheirBytes) {
  TempFolder folder;
  const std::string name = "caf\xE9-\xFF\xFE.tpf";
  const std::u16string path = pathFromBytes(folder.path().string() + "/" + name);
  ASSERT_EQ(write(path, "latin-1 name"), 0);
  EXPECT_EQ(folder.entries(), std::vector<std::string>{name});
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(readWholeFile(path, bytes), 0);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "latin-1 name");
  EXPECT_TRUE(pathExists(path));
}

mode_t modeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

class Umask {
public:
  explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
  ~Umask() { ::umask(previous_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

private:
  mode_t previous_;
};

// An exported document is an ordinary file: the umask decides for a new one, a replaced one
// keeps its mode. Stores of user data stay the owner's alone.
TEST(FileGuards, ModesFollowTheUmaskOrThePreviousFile) {
  TempFolder folder;
  {
    const Umask mask(022);
    ASSERT_EQ(write(folder / "new", "x"), 0);
    EXPECT_EQ(modeOf(folder.path() / "new"), 0644u);
  }
  {
    const Umask mask(077);
    ASSERT_EQ(write(folder / "private", "x"), 0);
    EXPECT_EQ(modeOf(folder.path() / "private"), 0600u);
    fs::permissions(folder.path() / "new", static_cast<fs::perms>(0640));
    ASSERT_EQ(write(folder / "new", "replaced"), 0);
    EXPECT_EQ(modeOf(folder.path() / "new"), 0640u) << "a replaced file keeps its mode";
  }
  {
    const Umask mask(0);
    ASSERT_EQ(write(folder / "store", "x", FileAccess::Private), 0);
    EXPECT_EQ(modeOf(folder.path() / "store"), 0600u);
    fs::permissions(folder.path() / "store", static_cast<fs::perms>(0644));
    ASSERT_EQ(write(folder / "store", "y", FileAccess::Private), 0);
    EXPECT_EQ(modeOf(folder.path() / "store"), 0600u) << "a store is private whatever it was";
  }
}

// A writer killed by a signal removes its temporary file and dies of the signal. The child
// writes large files in a loop, so that a temporary almost always exists when it is killed.
TEST(FileGuards, ASignalRemovesTheTemporaryOfAWriteInProgress) {
  TempFolder folder;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      removeTemporaryFilesOnSignals();
      const std::string data(16u << 20, 'x');
      for (;;) write(folder / "out", data);
    }
    // Wait until a temporary is there, then interrupt the write.
    bool seen = false;
    for (int i = 0; i < 5000 && !seen; ++i) {
      for (const std::string& name : folder.entries()) seen = seen || name.starts_with(".out.qm-");
      if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(seen);
    ::kill(child, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "ends as the signal ends it";
    for (const std::string& name : folder.entries()) EXPECT_EQ(name, "out") << "signal " << signal;
  }
}
#endif

TEST(Utf, PathsKeepEveryByte) {
  const std::string bytes = std::string("a\xC3\xA9\xF0\x9F\x98\x80") + "\xFF\xC3(\xED\xA0\x80\x80";
  const std::u16string path = pathFromBytes(bytes);
  EXPECT_EQ(path.substr(0, 4), std::u16string(u"a\u00e9\U0001F600"));
  EXPECT_EQ(path.substr(4), (std::u16string{0xDCFF, 0xDCC3, u'(', 0xDCED, 0xDCA0, 0xDC80, 0xDC80}));
  EXPECT_EQ(pathToBytes(path), bytes);
  EXPECT_EQ(utf16ToUtf8(path), "a\xC3\xA9\xF0\x9F\x98\x80\xEF\xBF\xBD\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF"
                               "\xBD\xEF\xBF\xBD")
      << "as text, each kept byte is a replacement character";
}

// A caller keeps the service it was handed even when another thread replaces it meanwhile.
TEST(Services, AHandleOutlivesTheReplacementOfItsService) {
  auto first = std::make_shared<MemoryRegistryStore>();
  setRegistryStore(first);
  std::shared_ptr<RegistryStore> held = registryStore();
  first.reset();
  setRegistryStore(std::make_shared<MemoryRegistryStore>());
  EXPECT_EQ(held->createKey(u"Software\\Kept"), kRegistrySuccess);
  EXPECT_EQ(held->keyExists(u"Software\\Kept"), kRegistrySuccess);
  EXPECT_EQ(registryStore()->keyExists(u"Software\\Kept"), kRegistryNotFound);
  setRegistryStore(nullptr);

  auto ui = std::make_shared<HeadlessUserInterface>();
  setUserInterface(ui);
  std::shared_ptr<UserInterface> shown = userInterface();
  setUserInterface(nullptr);
  shown->messageBox(u"text", u"caption");
  ASSERT_EQ(ui->shown().size(), 1u);
  EXPECT_EQ(ui->shown()[0].first, u"text");
}

TEST(Services, TheHeadlessInterfaceRecordsFromManyThreads) {
  HeadlessUserInterface ui;
  constexpr int kThreads = 4;
  constexpr int kEach = 2000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&ui, t] {
      for (int i = 0; i < kEach; ++i) {
        ui.errorDialog(u"000:000:000", std::u16string(1, static_cast<char16_t>(u'a' + t)));
        if (i % 100 == 0) (void)ui.shown();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  const std::vector<HeadlessUserInterface::Shown> shown = ui.shown();
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(kThreads * kEach));
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(
        std::count_if(shown.begin(), shown.end(),
                      [t](const auto& s) { return s.second == std::u16string(1, static_cast<char16_t>(u'a' + t)); }),
        kEach);
  }
}

} // namespace
} // namespace platform
