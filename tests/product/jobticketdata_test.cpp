/*
 * Tests JobTicketData through a subclass whose host storage is a fixed-capacity byte vector and an
 * optional decimal size text. Each TestJobTicketData reads the storage once, in its constructor.
 * After that, importFromBuffer replaces the in-memory block only if it fits the capacity, and
 * exportToStorage copies the block and writes its size text. A clone copies the block but shares
 * the same storage. A stored size that is absent, zero, unparsable or above the capacity reads as
 * an empty block.
 */
#include "common/product/jobticketdata.h"

#include "common/jobticket/utility/exceptions.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace tarvo {
namespace {

// A host's storage as the job ticket data sees it: a data area of fixed capacity and the size
// feature as decimal text (absent until written).
struct TestStorage {
  // Every byte starts as 0xEE, so a test can tell the bytes an export wrote from the bytes it left
  // alone.
  explicit TestStorage(std::size_t capacity) : area(capacity, 0xEE) {}
  std::vector<std::uint8_t> area; // exactly the capacity, so the sanitizer sees any access past it
  std::optional<TString> sizeText;
  // Counts getStorage() calls; a zero or absent size must leave this at 0.
  int storageRequests = 0;
};

class TestJobTicketData : public JobTicketData {
public:
  // The storage is read here and only here, so a change to TestStorage is seen only by objects
  // made after that change.
  explicit TestJobTicketData(TestStorage& storage) : storage_(storage) { readFromStorage(); }

  std::unique_ptr<JobTicketData> clone() const override { return std::make_unique<TestJobTicketData>(*this); }

protected:
  // Absent text reads as 0. Present text goes through sizeFromDecimalText, so u"none" gives 0 and
  // so does u"-1".
  std::uint32_t getStoredSize() override { return storage_.sizeText ? sizeFromDecimalText(*storage_.sizeText) : 0; }
  void setStoredSize(std::uint32_t size) override { storage_.sizeText = sizeToDecimalText(size); }
  // The span covers the whole vector, so its size is the capacity checked on import and export;
  // shrinking area shrinks it.
  std::span<std::uint8_t> getStorage() override {
    ++storage_.storageRequests;
    return storage_.area;
  }

private:
  // A reference, so a clone made by the copy constructor writes to the same TestStorage.
  TestStorage& storage_;
};

ByteBuffer bytes(std::initializer_list<std::uint8_t> list) { return ByteBuffer(std::vector<std::uint8_t>(list)); }

TEST(JobTicketData, ReadsTheStoredBlock) {
  TestStorage storage(8);
  storage.area = {1, 2, 3, 4, 5, 6, 7, 8};
  storage.sizeText = u"3";
  EXPECT_EQ(TestJobTicketData(storage).data(), bytes({1, 2, 3}));
  storage.sizeText = u"8";
  EXPECT_EQ(TestJobTicketData(storage).data(), bytes({1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(JobTicketData, SizeZeroOrAbsentIsAnEmptyBlockWithoutAskingForTheArea) {
  TestStorage storage(8);
  EXPECT_TRUE(TestJobTicketData(storage).data().empty());
  storage.sizeText = u"0";
  EXPECT_TRUE(TestJobTicketData(storage).data().empty());
  storage.sizeText = u"none";
  EXPECT_TRUE(TestJobTicketData(storage).data().empty());
  EXPECT_EQ(storage.storageRequests, 0);
}

TEST(JobTicketData, AStoredSizeBeyondTheCapacityIsDamageAndReadsAsEmpty) {
  // With capacity 8: u"9" is one past it, u"4294967295" is the largest size, the twenty-digit text
  // saturates to that largest size, and u"-1" parses to 0.
  for (const char16_t* size : {u"9", u"4294967295", u"99999999999999999999", u"-1"}) {
    SCOPED_TRACE(toUtf8(size));
    TestStorage storage(8);
    storage.sizeText = size;
    EXPECT_TRUE(TestJobTicketData(storage).data().empty());
  }
}

TEST(JobTicketData, ImportChecksTheCapacityAndKeepsThePreviousBlockOnOverflow) {
  TestStorage storage(4);
  TestJobTicketData data(storage);
  data.importFromBuffer(bytes({1, 2, 3, 4}));
  EXPECT_EQ(data.data(), bytes({1, 2, 3, 4}));
  try {
    data.importFromBuffer(bytes({9, 9, 9, 9, 9}));
    ADD_FAILURE() << "no exception";
  } catch (const JobTicketDataOverflowException& e) {
    EXPECT_EQ(e.message(),
              u"JobTicketData::importFromBuffer(): Specified data size (5) is larger than can be stored (4)!");
    EXPECT_EQ(e.locationCode(), "042:000");
    EXPECT_EQ(e.file(), u"jobticketdata.cpp");
  }
  // The rejected five-byte import left the previous four bytes in place.
  EXPECT_EQ(data.data(), bytes({1, 2, 3, 4}));
  data.importFromBuffer(ByteBuffer());
  EXPECT_TRUE(data.data().empty());
}

TEST(JobTicketData, ExportWritesTheBytesAndTheSizeTextAndReadsBack) {
  TestStorage storage(6);
  TestJobTicketData data(storage);
  data.importFromBuffer(bytes({1, 2, 3}));
  data.exportToStorage();
  EXPECT_EQ(storage.sizeText, u"3");
  // Only the first three bytes are copied; the remaining three keep their 0xEE fill.
  EXPECT_EQ(storage.area, (std::vector<std::uint8_t>{1, 2, 3, 0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(TestJobTicketData(storage).data(), bytes({1, 2, 3}));
}

TEST(JobTicketData, ExportingAnEmptyBlockSetsSizeZeroAndCopiesNothing) {
  TestStorage storage(4);
  storage.area = {5, 6, 7, 8};
  storage.sizeText = u"4";
  TestJobTicketData data(storage);
  data.importFromBuffer(ByteBuffer());
  data.exportToStorage();
  EXPECT_EQ(storage.sizeText, u"0");
  EXPECT_EQ(storage.area, (std::vector<std::uint8_t>{5, 6, 7, 8}));
}

TEST(JobTicketData, ExportRefusesABlockTheAreaNoLongerHolds) {
  TestStorage storage(4);
  TestJobTicketData data(storage);
  data.importFromBuffer(bytes({1, 2, 3, 4}));
  // Export checks the block against the span it gets now, not against the capacity seen on import.
  storage.area.resize(2); // the host handed out a smaller area since
  try {
    data.exportToStorage();
    ADD_FAILURE() << "no exception";
  } catch (const JobTicketDataOverflowException& e) {
    EXPECT_EQ(e.message(),
              u"JobTicketData::exportToStorage(): Specified data size (4) is larger than can be stored (2)!");
  }
  // A refused export writes neither the size text nor any byte.
  EXPECT_FALSE(storage.sizeText.has_value());
  EXPECT_EQ(storage.area, (std::vector<std::uint8_t>{0xEE, 0xEE}));
}

TEST(JobTicketData, ACloneSharesTheStorageButNotTheBlock) {
  TestStorage storage(4);
  storage.area = {1, 2, 0, 0};
  storage.sizeText = u"2";
  TestJobTicketData original(storage);
  storage.area = {7, 7, 7, 7}; // a clone copies the block; it does not read the storage again
  const std::unique_ptr<JobTicketData> copy = original.clone();
  EXPECT_EQ(copy->data(), bytes({1, 2}));
  copy->importFromBuffer(bytes({3}));
  EXPECT_EQ(original.data(), bytes({1, 2}));
  copy->exportToStorage();
  EXPECT_EQ(storage.sizeText, u"1");
  EXPECT_EQ(storage.area[0], 3);
}

TEST(JobTicketData, SizeTextConversion) {
  // From the table: leading whitespace is skipped and one '+' is allowed. Digits are read up to
  // the first other character, and a leading '-' gives 0. A value above 4294967295 saturates, so
  // "4294967296" gives 4294967295.
  const struct {
    std::u16string_view text;
    std::uint32_t size;
  } cases[] = {
      {u"", 0},
      {u"0", 0},
      {u"1234", 1234},
      {u" \t\r\n42", 42},
      {u"+7", 7},
      {u"12abc", 12},
      {u"abc", 0},
      {u"- 5", 0},
      {u"-5", 0},
      {u"007", 7},
      {u"4294967295", 4294967295u},
      {u"4294967296", 4294967295u},
      {u"123456789012345678901234567890", 4294967295u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toUtf8(c.text));
    EXPECT_EQ(JobTicketData::sizeFromDecimalText(c.text), c.size);
  }
  EXPECT_EQ(JobTicketData::sizeToDecimalText(0), u"0");
  EXPECT_EQ(JobTicketData::sizeToDecimalText(4294967295u), u"4294967295");
}

} // namespace
} // namespace tarvo
