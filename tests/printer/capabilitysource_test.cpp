/*
 * Checks how printer capabilities come out of the resource library. A stored item is a cabinet
 * that uncompresses to a capability document, a printer fills its attribute list from it, and
 * damaged or missing items throw. SetUp points the default resource library at the built file and
 * TearDown clears the path again, so every test here runs against the same library and later tests
 * inherit nothing.
 */
#include "common/jobticket/printer/capabilitysource.h"

#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/compression/cabcodec.h"
#include "common/jobticket/printer/printer.h"
#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/resourcelibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace tarvo {
namespace {

// Returns an empty string when the file cannot be opened, which the caller's non-empty assertion
// catches.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CapabilitySourceTest : public testing::Test {
protected:
  void SetUp() override {
    ResourceLibrary::setDefaultResourceLibraryPathAndFileName(fromUtf8(QM_RESOURCE_LIBRARY_FILE));
  }
  void TearDown() override { ResourceLibrary::setDefaultResourceLibraryPathAndFileName(u""); }
};

TEST_F(CapabilitySourceTest, TheBuiltInCabinetHoldsTheGenericDocument) {
  // Item 1 of type "TCAP" must uncompress byte for byte to the checked-in source document.
  const ByteBuffer item = ResourceLibrary().loadResData(u"TCAP", 1);
  const ByteBuffer document = ResourceCapabilities::uncompressCapabilities({item.data(), item.size()});
  const std::string expected = readFile(QM_SOURCE_DIR "/resources/tcap/generic.tcap");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(document.data()), document.size()), expected)
      << "resources/tcap/generic.cab is out of date: gcab -c -z tcap/generic.cab tcap/generic.tcap";
}

TEST_F(CapabilitySourceTest, AGenericPrinterReadsItsFactoryCapabilities) {
  const NonDriverBasedPrinter printer(1, 1, 3, u"", true);
  AttrNodeList capabilities;
  printer.fillCapabilities(capabilities);
  const AttrNode* sides = capabilities.findNode(u"sides-supported");
  ASSERT_NE(sides, nullptr);
  ASSERT_TRUE(sides->value().is1setOf());
  // sides-supported must be a set of three values, and copies-supported a range whose upper bound
  // is 9999.
  EXPECT_EQ(sides->value().asList()->getNodes().size(), 3u);
  std::int32_t lower = 0;
  std::int32_t upper = 0;
  EXPECT_TRUE(capabilities.TpifAttrToRange(lower, upper, u"copies-supported"));
  EXPECT_EQ(upper, 9999);
}

TEST_F(CapabilitySourceTest, OurCabinetWriterAndTheReaderAgree) {
  const std::string text = "<tcap><copies-supported syntax=\"integer\">5</copies-supported></tcap>";
  ByteBuffer cabinet;
  // A round trip through the project's own compressor, with the argument 6, and back through the
  // reader must return the text unchanged.
  compressToCabinet({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, 6, cabinet);
  const ByteBuffer document = ResourceCapabilities::uncompressCapabilities({cabinet.data(), cabinet.size()});
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(document.data()), document.size()), text);
}

TEST_F(CapabilitySourceTest, DamagedOrMissingItemsFail) {
  // An empty item, a bare four-byte "MSCF" and 64 bytes of 0xFF must each fail with
  // CompressionException.
  for (const std::string& bytes : {std::string(), std::string("MSCF"), std::string(64, '\xff')}) {
    SCOPED_TRACE(bytes.size());
    EXPECT_THROW(ResourceCapabilities::uncompressCapabilities(
                     {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}),
                 CompressionException);
  }
  AttrNodeList target;
  // An id with no item throws ResourceAcquisitionException and leaves the target list empty.
  EXPECT_THROW(ResourceCapabilities(99).fillCapabilities(target), ResourceAcquisitionException);
  EXPECT_TRUE(target.empty());
}

} // namespace
} // namespace tarvo
