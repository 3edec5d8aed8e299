// The seams over the operating system's own services, as this platform implements them: the
// same expectations hold for the Linux and the Windows implementation.
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/resourcemodule.h"
#include "platform/userinfo.h"
#include "platform/utf.h"
#include "support/wine.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

// Builds "<prefix>-<process id>-<current test name>", for example
// "qm-files-1234-WholeFilesAreWrittenReplacedAndReadBack". This keeps folders, registry keys and
// store files apart between tests and between test processes running at once. It must be called
// while a test is running, because it reads the current test's info.
std::string uniqueName(const char* prefix) {
#ifdef _WIN32
  const unsigned long pid = ::GetCurrentProcessId();
#else
  const unsigned long pid = static_cast<unsigned long>(::getpid());
#endif
  return std::string(prefix) + "-" + std::to_string(pid) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// Sets (or with none, removes) an environment variable for the life of the object. Values are
// UTF-8; Windows keeps its environment in UTF-16.
class ScopedEnvironment {
public:
  // The old value is captured before set() changes anything, so the destructor can put back
  // exactly what was there, or remove the variable when there was none.
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
#ifdef _WIN32
    // Reads through the wide API so that non-ASCII values survive, then converts to UTF-8 so old_
    // holds the same form as in the POSIX branch.
    if (const wchar_t* old = ::_wgetenv(wideName().c_str())) {
      old_ = utf16ToUtf8(reinterpret_cast<const char16_t*>(old));
    }
#else
    if (const char* old = std::getenv(name)) old_ = old;
#endif
    set(value);
  }
  ~ScopedEnvironment() { set(old_); }
  // Copying is refused because each copy would restore the old value on destruction, and the
  // second restore would undo anything set in between.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
#ifdef _WIN32
  // Widens byte by byte, which gives the intended name for ASCII names such as QM_COMMON_APPDATA.
  std::wstring wideName() const { return std::wstring(name_.begin(), name_.end()); }
#endif
  // With nullopt the variable is removed; otherwise it is set, and setenv's overwrite argument of
  // 1 replaces any existing value.
  void set(const std::optional<std::string>& value) {
#ifdef _WIN32
    // An empty value removes the variable, here and in the process environment.
    const std::u16string wideValue = value ? utf8ToUtf16(*value) : std::u16string();
    ::_wputenv_s(wideName().c_str(), reinterpret_cast<const wchar_t*>(wideValue.c_str()));
#else
    if (value)
      ::setenv(name_.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
#endif
  }

  std::string name_;
  std::optional<std::string> old_;
};

// Joins two path parts with one platform separator: u"a" / u"b" gives "a\b" on Windows and "a/b"
// elsewhere. It relies on the left part not ending in a separator, which NamesTheUserAndFolders
// checks for tempFolder().
std::u16string operator/(const std::u16string& folder, const std::u16string& name) {
  return folder + preferredPathSeparator() + name;
}

class FilesTest : public ::testing::Test {
protected:
  // Only names the test's base folder and does not create it, so each test decides whether the
  // folder exists.
  void SetUp() override { base_ = tempFolder() / utf8ToUtf16(uniqueName("qm-files")); }
  // Removes everything a test left below base_, including base_ itself; remove_all does nothing
  // when base_ was never created.
  void TearDown() override { fs::remove_all(fs::path(base_)); }

  // Returns the platform's error code, with 0 meaning success, so tests compare it directly.
  static long write(const std::u16string& path, const std::string& bytes) {
    return writeWholeFileAtomically(path, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  // A failed read is recorded as a test failure, but the function still returns the bytes as they
  // stand, so the caller's comparison fails as well.
  static std::string read(const std::u16string& path) {
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(readWholeFile(path, bytes), 0);
    return std::string(bytes.begin(), bytes.end());
  }

  std::u16string base_;
};

TEST_F(FilesTest, WholeFilesAreWrittenReplacedAndReadBack) {
  // Two missing levels, one with a non-ASCII name, so createDirectories must create the parent and
  // pass UTF-16 names through.
  const std::u16string folder = base_ / u"a" / u"b\u00e9";
  ASSERT_EQ(createDirectories(folder), 0);
  EXPECT_EQ(createDirectories(folder), 0) << "an existing folder is no failure";
  EXPECT_TRUE(pathExists(folder));

  const std::u16string file = folder / u"data \u65e5.bin";
  EXPECT_FALSE(pathExists(file));
  // The writes go from a 9-byte payload to 300000 bytes and then to zero bytes, so replacing the
  // file must both grow it and truncate it.
  const std::string large(300000, '\xA5');
  // The explicit length of 9 keeps the embedded NUL: "one", NUL, "two", CR, LF.
  ASSERT_EQ(write(file, std::string("one\0two\r\n", 9)), 0);
  EXPECT_EQ(read(file), std::string("one\0two\r\n", 9)) << "bytes pass unchanged, line ends included";
  ASSERT_EQ(write(file, large), 0);
  EXPECT_EQ(read(file), large);
  ASSERT_EQ(write(file, ""), 0);
  EXPECT_EQ(read(file), "");

  // The temporary files are gone: the folder holds the one file.
  int entries = 0;
  // Counting every entry, rather than only looking for the target, catches any leftover helper
  // file from the atomic write.
  for (const auto& entry : fs::directory_iterator(fs::path(folder))) {
    ++entries;
    EXPECT_EQ(entry.path().filename().u16string(), u"data \u65e5.bin");
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, FailuresReportTheSystemsErrorAndChangeNothing) {
  ASSERT_EQ(createDirectories(base_), 0);
  const std::u16string file = base_ / u"file";
  ASSERT_EQ(write(file, "kept"), 0);

  // Pre-filled with 1, 2, 3 so that a failed read which cleared or resized the vector would show.
  std::vector<std::uint8_t> bytes{1, 2, 3};
  EXPECT_NE(readWholeFile(base_ / u"missing", bytes), 0);
  EXPECT_NE(readWholeFile(base_, bytes), 0) << "a folder is no file";
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3})) << "a failed read leaves the output alone";

  // Writing into a missing folder must fail without creating that folder on the way.
  EXPECT_NE(write(base_ / u"missing" / u"file", "x"), 0);
  EXPECT_FALSE(pathExists(base_ / u"missing"));
  // createDirectories must fail both when a file stands at the path itself and when a file stands
  // where a parent folder is needed.
  EXPECT_NE(createDirectories(file), 0) << "a file is in the way";
  EXPECT_NE(createDirectories(file / u"below"), 0);

  // A NUL inside a path would otherwise cut it short and name "file" itself.
  const std::u16string cut = file + std::u16string(1, u'\0') + u"tail";
  // cut is "<base>/file", then NUL, then "tail". Each call must reject it rather than act on
  // "<base>/file", whose content is checked at the end to still be "kept".
  EXPECT_NE(readWholeFile(cut, bytes), 0);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_NE(write(cut, "replaced"), 0);
  EXPECT_FALSE(pathExists(cut));
  // The / operator binds tighter than +, so the path is "<base>/sub" followed by a NUL; the call
  // must fail without creating "sub".
  EXPECT_NE(createDirectories(base_ / u"sub" + std::u16string(1, u'\0')), 0);
  EXPECT_FALSE(pathExists(base_ / u"sub"));
  EXPECT_EQ(read(file), "kept");
}

TEST(UserInfo, NamesTheUserAndFolders) {
  // Only non-emptiness is checked, since the actual values depend on the account running the
  // tests.
  EXPECT_FALSE(logonUserName().empty());
  EXPECT_FALSE(userConfigFolder().empty());

  const std::u16string temp = tempFolder();
  ASSERT_FALSE(temp.empty());
  EXPECT_TRUE(pathExists(temp));
  // The / helper above adds its own separator, so a trailing separator here would give a doubled
  // one.
  EXPECT_NE(temp.back(), preferredPathSeparator()) << "callers append the separator";

  {
    // With the override variable removed, commonAppDataFolder must name a folder that exists on
    // this system.
    ScopedEnvironment unset("QM_COMMON_APPDATA", std::nullopt);
    EXPECT_TRUE(pathExists(commonAppDataFolder()));
  }
  {
    // With the variable set, its UTF-8 value comes back converted to UTF-16, and there is no check
    // that the folder exists.
    ScopedEnvironment set("QM_COMMON_APPDATA", "/shared/\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(commonAppDataFolder(), u"/shared/\u00e9t\u00e9");
  }
}

// The current user's registry: the hive on Windows, the store file elsewhere (kept in a
// temporary folder here).
class SystemRegistryTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The key sits under a per-test, per-process name, so concurrent runs don't see each other's
    // values and TearDown can delete the whole tree.
    key_ = u"Software\\Tarvo\\QmTests\\" + utf8ToUtf16(uniqueName("registry"));
#ifndef _WIN32
    // Off Windows the store is a file named by QM_REGISTRY_FILE, and the variable is set here
    // before makeSystemRegistryStore() is called below.
    file_ = fs::temp_directory_path() / uniqueName("qm-registry");
    // Held in an optional so it can be constructed here, once file_ is known; it is destroyed with
    // the fixture, which puts the variable back.
    environment_.emplace("QM_REGISTRY_FILE", (file_ / "registry.dat").string());
#endif
    store_ = makeSystemRegistryStore();
  }
  void TearDown() override {
#ifdef _WIN32
    ::RegDeleteTreeW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(key_.c_str()));
#else
    // Removing the folder removes the store file with it; the variable itself is restored later,
    // when environment_ is destroyed.
    fs::remove_all(file_);
#endif
  }

  // Turns a byte string into a RegistryValue of the given type; the string's length sets the data
  // size, not any terminator.
  static RegistryValue value(std::uint32_t type, const std::string& bytes) {
    return RegistryValue{type, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
  }

  std::u16string key_;
  std::shared_ptr<RegistryStore> store_;
#ifndef _WIN32
  fs::path file_;
  std::optional<ScopedEnvironment> environment_;
#endif
};

TEST_F(SystemRegistryTest, KeysAndValuesRoundTrip) {
  RegistryValue out;
  // Before createKey nothing exists, so both a read and a write report kRegistryNotFound; setValue
  // does not create the key.
  EXPECT_EQ(store_->keyExists(key_), kRegistryNotFound);
  EXPECT_EQ(store_->queryValue(key_, u"v", out), kRegistryNotFound);
  EXPECT_EQ(store_->setValue(key_, u"v", value(kRegDword, "1234")), kRegistryNotFound) << "the key must exist";

  // Creating only the subkey must also create key_ as its parent.
  ASSERT_EQ(store_->createKey(key_ + u"\\Sub"), kRegistrySuccess);
  EXPECT_EQ(store_->keyExists(key_), kRegistrySuccess) << "parents are created";
  EXPECT_EQ(store_->createKey(key_), kRegistrySuccess) << "an existing key is no failure";

  const struct {
    const char16_t* name;
    RegistryValue value;
  } cases[] = {
      {u"Number", value(kRegDword, std::string("\x01\x00\x00\x80", 4))},
      {u"Text", value(kRegSz, std::string("T\0\xE9\0\0\0", 6))},
      {u"Bytes", value(kRegBinary, std::string(70000, '\x5A'))},
      {u"Empty", value(kRegBinary, "")},
      {u"", value(kRegSz, std::string("d\0\0\0", 4))}, // the key's default value
  };
  // All values are written before any is read back, so a write that clobbered another value of the
  // same key would show up.
  for (const auto& c : cases) ASSERT_EQ(store_->setValue(key_, c.name, c.value), kRegistrySuccess);
  for (const auto& c : cases) {
    SCOPED_TRACE(utf16ToUtf8(c.name));
    // Resetting out stops a value left from the previous case from passing for a read that filled
    // nothing.
    out = RegistryValue{};
    ASSERT_EQ(store_->queryValue(key_, c.name, out), kRegistrySuccess);
    EXPECT_EQ(out.type, c.value.type);
    EXPECT_EQ(out.data, c.value.data);
  }

  // Names compare without regard to ASCII case; a trailing backslash names the same key.
  std::u16string shouted = key_ + u"\\";
  // Only the letters a to z change; every other character stays as it is.
  for (char16_t& c : shouted) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  // The value is written under the uppercased key with a trailing backslash and an uppercased
  // name, then read through the original key in lowercase. So both the key path and the value name
  // must match without regard to case, and the write must replace the earlier "Number".
  ASSERT_EQ(store_->setValue(shouted, u"NUMBER", value(kRegDword, "4321")), kRegistrySuccess);
  ASSERT_EQ(store_->queryValue(key_, u"number", out), kRegistrySuccess);
  EXPECT_EQ(out.data, value(kRegDword, "4321").data);
  EXPECT_EQ(store_->queryValue(key_, u"Missing", out), kRegistryNotFound);
}

TEST(ResourceModule, StringsAndItemsOfABuiltLibrary) {
  long error = -1;
  // QM_TEST_RESOURCE_FILE is a path supplied by the build. error starts at -1, so the check below
  // proves that a successful load sets it to 0.
  const auto module = loadResourceModule(utf8ToUtf16(QM_TEST_RESOURCE_FILE), error);
  ASSERT_TRUE(module) << "error " << error;
  EXPECT_EQ(error, 0);

  EXPECT_EQ(module->loadString(1), u"Plain text");
  EXPECT_EQ(module->loadString(2), u"Gr\u00fc\u00dfe, \u65e5\u672c\u8a9e, \U0001F600, \"quoted\" and a\ttab")
      << "the script is UTF-8";
  EXPECT_EQ(module->loadString(65535), u"The last number");
  // An id with no string reads as nullopt, not as an empty string.
  EXPECT_EQ(module->loadString(3), std::nullopt);

  const std::vector<std::uint8_t> item{'a', 'b', 'c', 0, 'd', 'e', 'f', 0xFF};
  // The same bytes are stored under a named type with id 7 and under the type u"#10" with id 8.
  // Each pair must find them, including the NUL and the 0xFF byte.
  for (const auto& [type, id] : {std::pair{u"TCAP", 7u}, std::pair{u"#10", 8u}}) {
    SCOPED_TRACE(utf16ToUtf8(type));
    const auto bytes = module->findResource(type, id);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes->begin(), bytes->end()), item);
  }
  // Swapping the ids or naming an absent type finds nothing, so type and id must both match.
  EXPECT_FALSE(module->findResource(u"TCAP", 8));
  EXPECT_FALSE(module->findResource(u"#10", 7));
  EXPECT_FALSE(module->findResource(u"GIF", 7));
}

TEST(ResourceModule, MissingOrDamagedLibraryReportsTheSystemsError) {
  const std::u16string folder = tempFolder() / utf8ToUtf16(uniqueName("qm-resources"));
  // error starts at 0, so only a load that reports a system error code passes.
  long error = 0;
  EXPECT_FALSE(loadResourceModule(folder / u"QMProdUiRes.dll", error));
  EXPECT_NE(error, 0);

  ASSERT_EQ(createDirectories(folder), 0);
  // A file holding only text bytes, not a loadable library, must also fail to load and report an
  // error.
  const std::string text = "MZ but no library";
  const std::u16string damaged = folder / u"damaged.dll";
  ASSERT_EQ(writeWholeFileAtomically(damaged, reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), 0);
  error = 0;
  EXPECT_FALSE(loadResourceModule(damaged, error));
  EXPECT_NE(error, 0);
  fs::remove_all(fs::path(folder));
}

// On Windows builds the check runs only when WINEPREFIX is set; on other builds runningUnderWine
// must report false.
TEST(TestRuntime, WineIsRecognised) {
#ifdef _WIN32
  // Wine hands the Unix environment on; the Windows stage always names its Wine prefix.
  if (std::getenv("WINEPREFIX") == nullptr) GTEST_SKIP() << "no Wine prefix in the environment";
  EXPECT_TRUE(qmtest::runningUnderWine());
#else
  EXPECT_FALSE(qmtest::runningUnderWine());
#endif
}

} // namespace
} // namespace platform
