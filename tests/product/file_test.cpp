// Whole-file reading and writing: contents, the four failures with their codes and messages,
// and a failed write that leaves the earlier file as it was.
#include "common/jobticket/utility/exceptions.h"
#include "common/product/file.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace tarvo {
namespace {

namespace fs = std::filesystem;

class FileTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("qm-file-test-" + std::to_string(random()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  TString path(const std::string& name) const { return (dir_ / name).u16string(); }
  std::string contentsOf(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {})); }

  fs::path dir_;
};

ByteBuffer bytesOf(std::string_view text) { return {text.data(), text.size()}; }

TEST_F(FileTest, WriteThenReadGivesTheSameBytes) {
  const std::string text("<job>\0\xff\x01</job>", 13);
  File file(path("ticket.tpif"));
  file.write(bytesOf(text));
  EXPECT_EQ(contentsOf("ticket.tpif"), text);
  EXPECT_EQ(file.read(), bytesOf(text));

  // Writing again replaces the whole file.
  file.write(bytesOf("short"));
  EXPECT_EQ(contentsOf("ticket.tpif"), "short");
  EXPECT_EQ(entries(), 1U);
}

TEST_F(FileTest, AnEmptyFileReadsAsAnEmptyBuffer) {
  std::ofstream(dir_ / "empty.tpif").close();
  EXPECT_EQ(File(path("empty.tpif")).read().size(), 0U);
}

template <class Exception, class Call>
void expectFileFailure(Call&& call, std::string_view code, std::string_view messageStart) {
  try {
    call();
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.locationCode(), code);
    EXPECT_EQ(std::string(e.what()).substr(0, messageStart.size()), messageStart) << e.what();
    EXPECT_EQ(e.file(), u"file.cpp");
    EXPECT_NE(dynamic_cast<const FileException*>(&e), nullptr);
  }
}

TEST_F(FileTest, AMissingFileCannotBeOpened) {
  const File file(path("missing.tpif"));
  expectFileFailure<CreateFileForReadingException>([&] { (void)file.read(); }, "022:001",
                                                   "File::read(): CreateFile() failed to open file " +
                                                       toUtf8(file.name()) + " with GetLastError()=0x");
}

// Names that are no file to read: a folder is never opened, a file above the input limit is
// refused before its bytes are read. The codes read the same on every platform.
TEST_F(FileTest, AFolderCannotBeOpenedAndAHugeFileIsNotRead) {
  fs::create_directories(dir_ / "folder.tpif");
  expectFileFailure<CreateFileForReadingException>([&] { (void)File(path("folder.tpif")).read(); }, "022:001",
                                                   "File::read(): CreateFile() failed to open file " +
                                                       toUtf8(path("folder.tpif")) +
                                                       " with GetLastError()=0xffffffff.");

  std::ofstream(dir_ / "huge.tpif").close();
  fs::resize_file(dir_ / "huge.tpif", platform::kMaxInputFileSize + 1);
  expectFileFailure<ReadFileException>([&] { (void)File(path("huge.tpif")).read(); }, "022:003",
                                       "File::read(): ReadFile() failed or didn't read the expected number of bytes "
                                       "for file " +
                                           toUtf8(path("huge.tpif")) + " with handle 0x");
  try {
    (void)File(path("huge.tpif")).read();
  } catch (const ReadFileException& e) {
    EXPECT_TRUE(std::string(e.what()).ends_with(" and GetLastError()=0xfffffffc.")) << e.what();
  }
}

TEST_F(FileTest, AFileInAMissingFolderCannotBeCreatedAndNothingIsLeft) {
  const File file(path("no-such-folder/out.tpif"));
  expectFileFailure<CreateFileForWritingException>([&] { file.write(bytesOf("data")); }, "022:002",
                                                   "File::write(): CreateFile() failed to open/create file " +
                                                       toUtf8(file.name()) + " with GetLastError()=0x");
  EXPECT_EQ(entries(), 0U);
}

#ifndef _WIN32
// A file size limit below the buffer makes the system refuse part of the write, as a full disk
// does. The earlier file keeps its contents and no temporary file stays behind.
TEST_F(FileTest, AShortWriteFailsAndKeepsTheEarlierFile) {
  File file(path("ticket.tpif"));
  file.write(bytesOf("earlier contents"));

  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  limited.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const std::string big(1000, 'x');
  expectFileFailure<WriteFileException>(
      [&] { file.write(bytesOf(big)); }, "022:004",
      "File::write(): WriteFile() failed or didn't write the expected number of bytes (0 written, expected 1000) "
      "for file " +
          toUtf8(file.name()));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(contentsOf("ticket.tpif"), "earlier contents");
  EXPECT_EQ(entries(), 1U);
}
#endif

} // namespace
} // namespace tarvo
