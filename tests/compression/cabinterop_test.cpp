// Our cabinets against independent cabinet tools: cabextract and gcab extract what we write,
// and we read what gcab writes. The tools belong to the Linux host; without them the tests skip.
#include "common/jobticket/compression/cabcodec.h"
#include "common/jobticket/compression/cabcompressedbuffer.h"

#include "cabtestsupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace tarvo {
namespace {

using namespace cabtest;
namespace fs = std::filesystem;

struct Input {
  const char* name;
  Bytes bytes;
};

std::vector<Input> inputs() {
  // Random bytes that repeat 16 KiB later, so that blocks refer back into the ones before.
  Bytes repeated = randomBytes(16384, 21);
  for (int i = 0; i < 5; ++i) repeated.insert(repeated.end(), repeated.begin(), repeated.begin() + 16384);
  return {
      {"empty", {}},
      {"one block", ticketText(1000)},
      {"exactly one window", ticketText(32768)},
      {"multi-block", ticketText(250000)},
      {"incompressible", randomBytes(100000)},
      {"repeats across blocks", repeated},
  };
}

bool haveTool(const char* name) {
#ifdef _WIN32
  (void)name;
  return false;
#else
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
#endif
}

#define REQUIRE_TOOL(name)                                                                                             \
  if (!haveTool(name)) GTEST_SKIP() << name << " is not available here (it runs on the Linux host)"

// A fresh directory, removed with everything in it at the end of the test.
class ScratchDir {
public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ =
        fs::temp_directory_path() / ("qm_cabinterop_" + std::to_string(std::random_device{}()) + "_" + info->name());
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }
  const fs::path& path() const { return path_; }

private:
  fs::path path_;
};

void writeFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int run(const std::string& command) { return std::system(command.c_str()); }

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The body of our compressed buffer; for no bytes, which a buffer keeps without a cabinet, the
// codec's cabinet without data blocks.
Bytes ourCabinet(const Bytes& original) {
  if (original.empty()) {
    ByteBuffer cabinet;
    compressToCabinet(original, -1, cabinet);
    return cabinet.vector();
  }
  CabCompressedBuffer buffer;
  buffer.compress(toBuffer(original));
  return Bytes(buffer.body().begin(), buffer.body().end());
}

TEST(CabinetInterop, CabextractExtractsOurCabinets) {
  REQUIRE_TOOL("cabextract");
  const ScratchDir dir;
  for (const Input& input : inputs()) {
    SCOPED_TRACE(input.name);
    writeFile(dir / "our.cab", ourCabinet(input.bytes));
    ASSERT_EQ(run("cabextract -q -p " + quoted(dir / "our.cab") + " > " + quoted(dir / "out")), 0);
    EXPECT_EQ(readFile(dir / "out"), input.bytes);
    EXPECT_EQ(run("cabextract -q -t " + quoted(dir / "our.cab") + " > /dev/null"), 0);
  }
}

TEST(CabinetInterop, GcabExtractsOurCabinets) {
  REQUIRE_TOOL("gcab");
  const ScratchDir dir;
  for (const Input& input : inputs()) {
    SCOPED_TRACE(input.name);
    const fs::path out = dir / "out";
    fs::remove_all(out);
    fs::create_directory(out);
    writeFile(dir / "our.cab", ourCabinet(input.bytes));
    ASSERT_EQ(run("gcab -x -C " + quoted(out) + " " + quoted(dir / "our.cab")), 0);
    // gcab makes a relative name of "//Uncompressed-Data//"; the one file is what matters.
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(readFile(files[0]), input.bytes);
  }
}

TEST(CabinetInterop, ReadsCabinetsThatGcabWrites) {
  REQUIRE_TOOL("gcab");
  const ScratchDir dir;
  for (const Input& input : inputs()) {
    SCOPED_TRACE(input.name);
    writeFile(dir / "data.bin", input.bytes);
    fs::remove(dir / "their.cab");
    ASSERT_EQ(run("cd " + quoted(dir.path()) + " && gcab -c -z their.cab data.bin"), 0);
    const Bytes cabinet = readFile(dir / "their.cab");
    const auto size = static_cast<std::uint32_t>(input.bytes.size());
    // The cabinet itself, also when it holds no data block.
    ByteBuffer direct;
    decompressFromCabinet(cabinet, size, direct);
    EXPECT_EQ(direct.vector(), input.bytes);
    // Stored with a footer of either form that a cabinet may carry.
    for (const Bytes& stored : {withCom5(cabinet, 2, -1, size), withComp(cabinet, size)}) {
      CabCompressedBuffer buffer{toBuffer(stored)};
      ByteBuffer original;
      buffer.uncompress(original);
      EXPECT_EQ(original.vector(), input.bytes);
    }
  }
}

} // namespace
} // namespace tarvo
