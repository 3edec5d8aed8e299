// The job ticket data block in the host's document settings: the byte block and its size key.
#include "common/jobticket/utility/exceptions.h"
#include "common/product/tpdjobticketdata.h"
#include "support/fakehostdriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tarvo {
namespace {

const std::u16string kData(TpdJobTicketData::kDataKey);
const std::u16string kSize(TpdJobTicketData::kSizeKey);

// The driver value of the size key is the value last set, as document settings keep it.
class DocumentHost : public qmtest::FakeHostDriver {
public:
  explicit DocumentHost(std::uint32_t capacity) {
    addFeature(kSize, u"0");
    addByteBlock(kData, capacity);
  }
  std::optional<std::u16string> defaultValue(const std::u16string& key, FeatureForm form) override {
    if (form == kDriverValue && key == kSize) return valueOf(key);
    return FakeHostDriver::defaultValue(key, form);
  }
  void store(const std::string& bytes) {
    std::copy(bytes.begin(), bytes.end(), byteBlock(kData).begin());
    addFeature(kSize, fromUtf8(std::to_string(bytes.size())));
  }
  bool asked(const char* operation) const {
    return std::any_of(calls().begin(), calls().end(), [&](const Call& call) { return call.operation == operation; });
  }
};

ByteBuffer bytesOf(std::string_view text) { return {text.data(), text.size()}; }

TEST(TpdJobTicketData, AStoredSizeOfZeroReadsEmptyWithoutAskingForTheArea) {
  DocumentHost host(16);
  const TpdJobTicketData data(host);
  EXPECT_TRUE(data.data().empty());
  EXPECT_FALSE(host.asked("byteBlockStorage"));
}

TEST(TpdJobTicketData, ReadsTheStoredBytesAndWritesBackWithTheSize) {
  DocumentHost host(16);
  host.store("abcde");
  TpdJobTicketData data(host);
  EXPECT_EQ(data.data(), bytesOf("abcde"));

  data.importFromBuffer(bytesOf("0123456789abcdef"));
  data.exportToStorage();
  EXPECT_EQ(host.valueOf(kSize), u"16");
  EXPECT_EQ(TpdJobTicketData(host).data(), bytesOf("0123456789abcdef"));

  // One byte more than the area holds: refused, the block and the host keep their contents.
  EXPECT_THROW(data.importFromBuffer(bytesOf("0123456789abcdefX")), JobTicketDataOverflowException);
  EXPECT_EQ(data.data(), bytesOf("0123456789abcdef"));

  data.importFromBuffer({});
  data.exportToStorage();
  EXPECT_EQ(host.valueOf(kSize), u"0");
  EXPECT_TRUE(TpdJobTicketData(host).data().empty());
}

TEST(TpdJobTicketData, ReloadReadsTheCurrentValuesAgain) {
  DocumentHost host(16);
  TpdJobTicketData data(host);
  host.store("fresh");
  host.clearCalls();
  data.reload();
  EXPECT_EQ(data.data(), bytesOf("fresh"));
  EXPECT_TRUE(host.asked("byteBlockCurrent"));

  // A size beyond the area is damage: the block reads empty.
  host.addFeature(kSize, u"4000");
  data.reload();
  EXPECT_TRUE(data.data().empty());
}

TEST(TpdJobTicketData, AHostWithoutTheBlockStoresNothing) {
  qmtest::FakeHostDriver host;
  TpdJobTicketData data(host);
  EXPECT_TRUE(data.data().empty());
  EXPECT_THROW(data.importFromBuffer(bytesOf("x")), JobTicketDataOverflowException);
  data.importFromBuffer({});
  EXPECT_NO_THROW(data.exportToStorage());
}

} // namespace
} // namespace tarvo
