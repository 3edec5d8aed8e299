// The reference host's document settings: the byte-block feature slots (25 and 29) as the
// plug-in's host driver reads them, and the job ticket data block kept in them.
#include "common/jobticket/utility/exceptions.h"
#include "common/product/tpdjobticketdata.h"
#include "qmui/contexthostdriver.h"
#include "refhost/referencehost.h"

#include <gtest/gtest.h>

#include <numeric>

namespace qmhost {
namespace {

// The size key holds the stored byte count as decimal text, and the data key names the byte block
// that holds the bytes.
constexpr char16_t kData[] = u"PKeyTpjtManagedData";
constexpr char16_t kSize[] = u"PKeyTpjtManagedDataSize";

// Describes a host with the size feature at 0 and a zero-filled block of the given capacity. The
// second argument is the base directory that relative paths are resolved against.
HostDescription document(std::uint32_t capacity) {
  return parseHostDescription(
      "feature PKeyTpjtManagedDataSize = 0\nbyte-block PKeyTpjtManagedData = " + std::to_string(capacity) + "\n", u".");
}

// Counts up from first, so bytes(3, 7) gives 7, 8, 9. Distinct values let a shifted or truncated
// copy show up in the comparisons.
tarvo::ByteBuffer bytes(std::size_t count, std::uint8_t first) {
  std::vector<std::uint8_t> out(count);
  std::iota(out.begin(), out.end(), first);
  return tarvo::ByteBuffer(std::move(out));
}

TEST(DocumentSettings, BothSlotsGiveTheBlocksAreaWithItsCapacity) {
  ReferenceHost host(document(64));
  qmui::ContextHostDriver driver(*host.context());
  // The storage slot and the current slot return the same pointer and capacity. Writes through
  // that pointer land in the host's kept block, which is checked at both ends. An unknown key
  // gives a null pointer with capacity 0.
  const auto storage = driver.byteBlockStorage(kData);
  const auto current = driver.byteBlockCurrent(kData);
  ASSERT_NE(storage.data, nullptr);
  EXPECT_EQ(storage.capacity, 64U);
  EXPECT_EQ(current.data, storage.data);
  EXPECT_EQ(current.capacity, 64U);
  storage.data[0] = 0xAB;
  storage.data[63] = 0xCD;
  const auto kept = host.byteBlock(kData);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->front(), 0xAB);
  EXPECT_EQ(kept->back(), 0xCD);

  const auto absent = driver.byteBlockStorage(u"PKeyNoSuchBlock");
  EXPECT_EQ(absent.data, nullptr);
  EXPECT_EQ(absent.capacity, 0U);
  EXPECT_FALSE(host.byteBlock(u"PKeyNoSuchBlock").has_value());
}

TEST(DocumentSettings, TheJobTicketDataBlockIsStoredAndReadBack) {
  ReferenceHost host(document(64));
  qmui::ContextHostDriver driver(*host.context());
  tarvo::TpdJobTicketData data(driver);
  EXPECT_EQ(data.data().size(), 0U);
  data.importFromBuffer(bytes(40, 1));
  // The export writes the size feature as decimal text, "40" here, and copies the first 40 bytes
  // into the block; a new reader on the same driver gets them back.
  data.exportToStorage();
  EXPECT_EQ(host.featureValue(kSize), u"40");
  const auto kept = host.byteBlock(kData);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(std::vector<std::uint8_t>(kept->begin(), kept->begin() + 40), bytes(40, 1).vector());

  tarvo::TpdJobTicketData again(driver);
  EXPECT_EQ(again.data().vector(), bytes(40, 1).vector());
}

TEST(DocumentSettings, ABlockLargerThanTheCapacityLeavesTheStoredBlockAsItWas) {
  ReferenceHost host(document(64));
  qmui::ContextHostDriver driver(*host.context());
  tarvo::TpdJobTicketData data(driver);
  data.importFromBuffer(bytes(64, 7)); // exactly the capacity fits
  data.exportToStorage();
  const auto before = host.byteBlock(kData);
  // At 64 bytes the block fits exactly. One byte more throws before anything changes, so the
  // in-memory bytes, the host's block and the size text "64" all stay as they were.
  EXPECT_THROW(data.importFromBuffer(bytes(65, 9)), tarvo::JobTicketDataOverflowException);
  EXPECT_EQ(data.data().vector(), bytes(64, 7).vector());
  EXPECT_EQ(host.byteBlock(kData), before);
  EXPECT_EQ(host.featureValue(kSize), u"64");
}

TEST(DocumentSettings, FillingABlockChecksItsCapacity) {
  ReferenceHost host(document(4));
  // The fill copies from the start and leaves the rest zero. A source over the capacity, or an
  // unknown key, returns false and changes nothing.
  EXPECT_TRUE(host.fillByteBlock(kData, {1, 2}));
  EXPECT_EQ(host.byteBlock(kData), (std::vector<std::uint8_t>{1, 2, 0, 0}));
  EXPECT_FALSE(host.fillByteBlock(kData, {1, 2, 3, 4, 5}));
  EXPECT_EQ(host.byteBlock(kData), (std::vector<std::uint8_t>{1, 2, 0, 0}));
  EXPECT_FALSE(host.fillByteBlock(u"PKeyNoSuchBlock", {1}));
}

} // namespace
} // namespace qmhost
