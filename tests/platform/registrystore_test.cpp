/*
 * Checks the registry store kept in a file. Every operation goes to the file, so two stores over
 * one path see each other's writes. A missing or damaged file reads as empty and is replaced by
 * the next write. The serialized format rejects every truncation. On POSIX the file is private and
 * no temporary is left, and a failed write keeps the old contents. Two threads writing through
 * separate stores lose no values.
 */
#include "platform/fileregistrystore.h"
#include "platform/files.h"
#include "platform/registryfile.h"
#include "platform/utf.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace platform {
namespace {

namespace fs = std::filesystem;

class FileRegistryStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The folder name holds the random seed and the test name, so tests do not share a folder;
    // remove_all clears anything left by an earlier run with the same seed.
    dir_ = fs::temp_directory_path() /
           ("qm-registry-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    // The file sits in a folder that does not exist yet, so the first write has to create it.
    path_ = dir_ / "nested" / "registry.dat";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::u16string path() const { return utf8ToUtf16(path_.string()); }
  static RegistryValue value(std::uint32_t type, const std::string& bytes) {
    return RegistryValue{type, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
  }

  fs::path dir_;
  fs::path path_;
};

TEST_F(FileRegistryStoreTest, MissingFileReadsAsEmptyAndWritesCreateIt) {
  FileRegistryStore store(path());
  RegistryValue out;
  EXPECT_EQ(store.keyExists(u"Software\\Tarvo"), kRegistryNotFound);
  EXPECT_EQ(store.queryValue(u"Software\\Tarvo", u"v", out), kRegistryNotFound);
  // setValue on a missing key fails with not-found, so keys must be made with createKey first.
  EXPECT_EQ(store.setValue(u"Software\\Tarvo", u"v", value(kRegSz, "x")), kRegistryNotFound) << "key must exist first";
  ASSERT_EQ(store.createKey(u"Software\\Tarvo"), kRegistrySuccess);
  ASSERT_EQ(store.setValue(u"Software\\Tarvo", u"Value", value(kRegBinary, std::string("\0\1", 2))), kRegistrySuccess);
  // A second store over the same file sees it: it lives in the file, not in memory.
  FileRegistryStore other(path());
  // Key and value names match whatever their case.
  ASSERT_EQ(other.queryValue(u"SOFTWARE\\TARVO", u"value", out), kRegistrySuccess);
  EXPECT_EQ(out.type, kRegBinary);
  EXPECT_EQ(out.data, (std::vector<std::uint8_t>{0, 1}));
}

TEST_F(FileRegistryStoreTest, DamagedFileReadsAsAbsentAndIsReplacedOnWrite) {
  fs::create_directories(path_.parent_path());
  FileRegistryStore store(path());
  ASSERT_EQ(store.createKey(u"K"), kRegistrySuccess);
  ASSERT_EQ(store.setValue(u"K", u"a", value(kRegDword, "1234")), kRegistrySuccess);
  const std::string good = serializeRegistryFile(MemoryRegistryStore::Keys{});
  // The four damaged contents are plain text, an empty file, the first ten bytes of a good file,
  // and a twelve-byte one; each must read as absent.
  for (const std::string& damage :
       {std::string("garbage"), std::string(), good.substr(0, 10), std::string("QMREG\0\0\0\xFF\xFF\xFF\xFF", 12)}) {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << damage;
    RegistryValue out;
    EXPECT_EQ(store.queryValue(u"K", u"a", out), kRegistryNotFound);
    // After the damage the key is gone, so it is created again before a value is set.
    ASSERT_EQ(store.createKey(u"K"), kRegistrySuccess);
    ASSERT_EQ(store.setValue(u"K", u"b", value(kRegDword, "5678")), kRegistrySuccess);
    EXPECT_EQ(store.queryValue(u"K", u"b", out), kRegistrySuccess);
  }
}

TEST_F(FileRegistryStoreTest, EveryTruncationOfAStoreIsRejected) {
  MemoryRegistryStore::Keys keys;
  keys[u"a\\b"][u"v"] = value(kRegSz, "abc");
  const std::string bytes = serializeRegistryFile(keys);
  // The full serialization parses, so each failure below comes from the cut alone.
  ASSERT_TRUE(parseRegistryFile(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
  // Every length from zero up to one byte short of the whole is tried.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_FALSE(parseRegistryFile(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + length))) << length;
  }
}

#ifndef _WIN32
TEST_F(FileRegistryStoreTest, FileIsPrivateToTheUserAndNoTemporaryIsLeft) {
  FileRegistryStore store(path());
  ASSERT_EQ(store.createKey(u"K"), kRegistrySuccess);
  ASSERT_EQ(store.setValue(u"K", u"secret", value(kRegSz, "1234")), kRegistrySuccess);
  const auto perms = fs::status(path_).permissions();
  // No group or other permission bit may be set.
  EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  for (const auto& entry : fs::directory_iterator(path_.parent_path())) {
    const std::string name = entry.path().filename().string();
    // The lock file beside the store may remain; no other name may appear.
    EXPECT_TRUE(name == "registry.dat" || name == "registry.dat.lock") << name;
  }
}

TEST_F(FileRegistryStoreTest, UnwritableFolderReportsAnErrorAndKeepsTheOldFile) {
  // Root ignores folder permissions, so the write would succeed and the test would prove nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  FileRegistryStore store(path());
  ASSERT_EQ(store.createKey(u"K"), kRegistrySuccess);
  // With only read and execute, the owner can list and open entries but not create them.
  fs::permissions(path_.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_NE(store.createKey(u"L"), kRegistrySuccess);
  // Write permission is restored before the read, and it also lets TearDown remove the folder.
  fs::permissions(path_.parent_path(), fs::perms::owner_all);
  EXPECT_EQ(store.keyExists(u"K"), kRegistrySuccess);
}
#endif

TEST_F(FileRegistryStoreTest, ConcurrentWritersLoseNothing) {
  FileRegistryStore first(path());
  FileRegistryStore second(path()); // two stores over one file, as two processes would be
  ASSERT_EQ(first.createKey(u"K"), kRegistrySuccess);
  std::atomic<int> failures{0};
  // Each writer sets 20 values named by its prefix and the letters a to t; the DWORD data is the
  // four bytes of "1111".
  auto writer = [&](FileRegistryStore& store, const char16_t* prefix) {
    for (int i = 0; i < 20; ++i) {
      if (store.setValue(u"K", prefix + std::u16string(1, static_cast<char16_t>(u'a' + i)), value(kRegDword, "1111")) !=
          0) {
        ++failures;
      }
    }
  };
  std::thread a(writer, std::ref(first), u"x");
  std::thread b(writer, std::ref(second), u"y");
  a.join();
  b.join();
  EXPECT_EQ(failures.load(), 0);
  RegistryValue out;
  // All 40 names must be there, so neither store replaced the file with a copy that lacked the
  // other's values.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(first.queryValue(u"K", u"x" + std::u16string(1, static_cast<char16_t>(u'a' + i)), out), kRegistrySuccess);
    EXPECT_EQ(first.queryValue(u"K", u"y" + std::u16string(1, static_cast<char16_t>(u'a' + i)), out), kRegistrySuccess);
  }
}

} // namespace
} // namespace platform
