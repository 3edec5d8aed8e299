// The job ticket data block of a job being printed, read and written through the rendering
// callbacks; and the same stored bytes seen from the user interface's side.
#include "common/jobticket/utility/exceptions.h"
#include "common/product/doceventjobticketdata.h"
#include "common/product/tpdjobticketdata.h"
#include "platform/memoryrenderingcallbacks.h"
#include "support/fakehostdriver.h"

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace tarvo {
namespace {

// Copies of the two setting keys, so the tests address the block and its size under the same keys
// DocEventJobTicketData uses.
const std::u16string kData(DocEventJobTicketData::kDataKey);
const std::u16string kSize(DocEventJobTicketData::kSizeKey);

// A job's document settings with a data block of this capacity and a stored size of 0.
class JobDocument : public platform::MemoryRenderingCallbacks {
public:
  // The size starts as the text "0" and the block gets the given capacity, so a new document holds
  // no data.
  explicit JobDocument(std::uint32_t capacity) {
    addFeature(kSize, u"0");
    setBlockCapacity(kData, capacity);
  }
  // Copies into the start of the block and records the length as the size; bytes must fit within
  // the capacity.
  void store(const std::vector<std::uint8_t>& bytes) {
    std::copy(bytes.begin(), bytes.end(), block(kData)->begin());
    setNumber(kSize, static_cast<std::int32_t>(bytes.size()));
  }
};

// For example, counting(5, 10) gives 10, 11, 12, 13, 14; values wrap past 255 because they are
// uint8_t.
std::vector<std::uint8_t> counting(std::size_t count, std::uint8_t first) {
  std::vector<std::uint8_t> out(count);
  std::iota(out.begin(), out.end(), first);
  return out;
}

TEST(DocEventJobTicketData, ASizeThatGivesNoBlockReadsEmptyWithoutAskingForTheArea) {
  const std::optional<std::u16string> sizes[] = {u"0", u"-5", u"no digits", u"", std::nullopt};
  // Each size that is zero, negative, not a number, empty or absent must give empty data without a
  // single request for the block.
  for (const auto& size : sizes) {
    SCOPED_TRACE(size ? toUtf8(*size) : "absent");
    JobDocument document(16);
    // Filling the area first means any read of it would show up in the data.
    document.store(counting(16, 1)); // bytes in the area that no size points to
    if (size) {
      document.addFeature(kSize, *size);
    } else {
      document.removeFeature(kSize);
    }
    const DocEventJobTicketData data(document);
    EXPECT_TRUE(data.data().empty());
    EXPECT_EQ(document.blockRequests(kData), 0U);
  }
}

TEST(DocEventJobTicketData, ReadsTheStoredBytesAndWritesThemBackWithTheSize) {
  JobDocument document(16);
  document.store(counting(5, 10));
  DocEventJobTicketData data(document);
  EXPECT_EQ(data.data().vector(), counting(5, 10));

  // Importing 12 bytes and exporting them writes the text "12" and the first 12 bytes of the
  // block; a fresh reader then sees those bytes.
  data.importFromBuffer(ByteBuffer(counting(12, 40)));
  data.exportToStorage();
  EXPECT_EQ(document.textOf(kSize), u"12");
  EXPECT_EQ(std::vector<std::uint8_t>(document.block(kData)->begin(), document.block(kData)->begin() + 12),
            counting(12, 40));
  EXPECT_EQ(DocEventJobTicketData(document).data().vector(), counting(12, 40));

  // A clone writes to the same storage, but its block is its own.
  const auto clone = data.clone();
  data.importFromBuffer(ByteBuffer(counting(3, 90)));
  data.exportToStorage();
  EXPECT_EQ(document.textOf(kSize), u"3");
  EXPECT_EQ(clone->data().vector(), counting(12, 40));
  clone->exportToStorage();
  EXPECT_EQ(document.textOf(kSize), u"12");
  EXPECT_EQ(DocEventJobTicketData(document).data().vector(), counting(12, 40));
}

TEST(DocEventJobTicketData, ImportTakesExactlyTheCapacityAndRefusesOneByteMore) {
  JobDocument document(64);
  DocEventJobTicketData data(document);
  // 64 bytes fill the capacity exactly and are accepted.
  data.importFromBuffer(ByteBuffer(counting(64, 7)));
  data.exportToStorage();
  const std::vector<std::uint8_t> stored = *document.block(kData);
  try {
    // 65 bytes, one past the capacity, throw the overflow exception naming both sizes, with
    // location "042:000".
    data.importFromBuffer(ByteBuffer(counting(65, 9)));
    ADD_FAILURE() << "no exception";
  } catch (const JobTicketDataOverflowException& e) {
    EXPECT_EQ(e.message(),
              u"JobTicketData::importFromBuffer(): Specified data size (65) is larger than can be stored (64)!");
    EXPECT_EQ(e.locationCode(), "042:000");
  }
  // The failed import leaves the object's data, the stored block and the stored size "64" as they
  // were.
  EXPECT_EQ(data.data().vector(), counting(64, 7));
  EXPECT_EQ(*document.block(kData), stored);
  EXPECT_EQ(document.textOf(kSize), u"64");

  // A job without the block stores nothing but the empty block.
  document.removeBlock(kData);
  DocEventJobTicketData without(document);
  EXPECT_THROW(without.importFromBuffer(ByteBuffer(counting(1, 0))), JobTicketDataOverflowException);
}

TEST(DocEventJobTicketData, ExportingAnEmptyBlockSetsTheSizeToZeroAndCopiesNothing) {
  JobDocument document(8);
  document.store(counting(8, 1));
  DocEventJobTicketData data(document);
  // Exporting an empty import writes the size "0" and leaves the old block bytes, which no size
  // now points to.
  data.importFromBuffer(ByteBuffer());
  data.exportToStorage();
  EXPECT_EQ(document.textOf(kSize), u"0");
  EXPECT_EQ(*document.block(kData), counting(8, 1));
  EXPECT_TRUE(DocEventJobTicketData(document).data().empty());
}

TEST(DocEventJobTicketData, DataIsPresentWhenTheStoredSizeReadsAsANumber) {
  const struct {
    std::optional<std::u16string> size;
    bool present;
  } cases[] = {
      {std::nullopt, false},
      {u"not a number", false},
      {u"0", true},
      {u"360", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size ? toUtf8(*c.size) : "absent");
    platform::MemoryRenderingCallbacks document;
    if (c.size) document.addFeature(kSize, *c.size);
    // Presence depends only on the size text reading as a number, so "0" counts as present, while
    // an absent or non-numeric size does not.
    EXPECT_EQ(DocEventJobTicketData::isJobTicketDataPresent(document), c.present);
  }
}

// The user interface's host over the same document settings: the size feature's driver value
// is the document's text, and the storage area is the document's data block.
class SameDocumentHost : public qmtest::FakeHostDriver {
public:
  explicit SameDocumentHost(platform::MemoryRenderingCallbacks& document) : document_(document) {}
  // Keeps the fake's own record and mirrors the value into the document's text, so the print side
  // sees what the user interface sets.
  void setFeature(const std::u16string& key, const std::u16string& value, std::uint32_t flags = 0) override {
    FakeHostDriver::setFeature(key, value, flags);
    document_.setText(key, value);
  }
  std::optional<std::u16string> defaultValue(const std::u16string& key, FeatureForm form) override {
    // The driver value form reads the document's current text; other forms fall back to the fake.
    if (form == kDriverValue) return document_.textOf(key);
    return FakeHostDriver::defaultValue(key, form);
  }
  ByteBlock byteBlockStorage(const std::u16string& key) override {
    std::vector<std::uint8_t>* area = document_.block(key);
    // A missing block gives an empty storage area, matching a document that has no data block.
    if (area == nullptr) return {};
    return {area->data(), static_cast<std::uint32_t>(area->size())};
  }

private:
  platform::MemoryRenderingCallbacks& document_;
};

TEST(DocEventJobTicketData, ReadsWhatTheUserInterfaceSavedAndTheOtherWayRound) {
  JobDocument document(300);
  SameDocumentHost host(document);
  // Sizes 0, 1, 299 and 300 cover empty, the smallest, one below and exactly the 300-byte
  // capacity. Each side must read what the other exported.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{299}, std::size_t{300}}) {
    SCOPED_TRACE(size);
    TpdJobTicketData saved(host);
    saved.importFromBuffer(ByteBuffer(counting(size, static_cast<std::uint8_t>(size))));
    saved.exportToStorage();
    EXPECT_EQ(DocEventJobTicketData(document).data(), saved.data());

    DocEventJobTicketData printed(document);
    printed.importFromBuffer(ByteBuffer(counting(size, 3)));
    printed.exportToStorage();
    EXPECT_EQ(TpdJobTicketData(host).data(), printed.data());
  }
}

TEST(DocEventJobTicketData, BothSidesReadTheSameBlockWhateverTheStoredSizeText) {
  JobDocument document(16);
  document.store(counting(16, 1));
  SameDocumentHost host(document);
  // Size texts with a leading space, trailing words, a sign, one past capacity (17), a negative
  // value, empty, non-numeric and beyond 32 bits. Whatever each side makes of them, both must read
  // the same data.
  for (const char16_t* size : {u"7", u" 7", u"7 bytes", u"+16", u"17", u"-3", u"", u"x", u"99999999999"}) {
    SCOPED_TRACE(toUtf8(size));
    document.setText(kSize, size);
    const TpdJobTicketData saved(host);
    EXPECT_EQ(DocEventJobTicketData(document).data(), saved.data());
  }
  document.setText(kSize, u" 7");
  // " 7" reads as 7 here, so a leading space is accepted, giving the bytes 1 to 7.
  EXPECT_EQ(DocEventJobTicketData(document).data().vector(), counting(7, 1));
}

} // namespace
} // namespace tarvo
