// The print-time side of the reference host's document settings: the rendering callbacks (the
// document event table) as the plug-in's rendering code reads them, and the job ticket data
// block that the user interface's side saved into the same settings.
#include "common/jobticket/utility/exceptions.h"
#include "common/product/doceventjobticketdata.h"
#include "common/product/tpdjobticketdata.h"
#include "qmui/contexthostdriver.h"
#include "qmui/hostrenderingcallbacks.h"
#include "refhost/referencehost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

namespace qmhost {
namespace {

// kData is the job ticket data block, and kSize is the feature that records how many of its bytes
// are in use.
constexpr char16_t kData[] = u"PKeyTpjtManagedData";
constexpr char16_t kSize[] = u"PKeyTpjtManagedDataSize";

// The byte block is allocated with the given capacity, while the size feature starts at 0, so no
// ticket data is present yet. The other features feed the table test's getters.
HostDescription document(std::uint32_t capacity) {
  return parseHostDescription("feature PKeyTpjtManagedDataSize = 0\n"
                              "byte-block PKeyTpjtManagedData = " +
                                  std::to_string(capacity) +
                                  "\n"
                                  "feature PKeyMediaType = OpKeyPreCutTab : OpKeyPlain OpKeyPreCutTab\n"
                                  "feature PKeyAcctSetup = OpKeyOn : OpKeyOff OpKeyOn\n"
                                  "feature PKeyAcctUsage = OpKeyOff : OpKeyOff OpKeyOn\n"
                                  "feature PKeyDocPrecutNumInSeq = 5\n"
                                  "feature PKeySecPwd = 12345\n"
                                  "feature PerDmPasscode = 1\n",
                              u".");
}

// The bytes count up from first in uint8_t and wrap past 255, so counting(3, 254) gives 254, 255,
// 0.
tarvo::ByteBuffer counting(std::size_t count, std::uint8_t first) {
  std::vector<std::uint8_t> out(count);
  std::iota(out.begin(), out.end(), first);
  return tarvo::ByteBuffer(std::move(out));
}

TEST(RenderingCallbacks, ThePrintTimeSideReadsTheBlockTheUserInterfaceSaved) {
  ReferenceHost host(document(300));
  qmui::ContextHostDriver driver(*host.context());
  qmui::HostRenderingCallbacks rendering(host.renderHandle(), host.renderingCallbacks());
  // The block exists, but with a recorded size of 0 it reads as empty.
  EXPECT_TRUE(tarvo::DocEventJobTicketData::isJobTicketDataPresent(rendering));
  EXPECT_TRUE(tarvo::DocEventJobTicketData(rendering).data().empty());

  tarvo::TpdJobTicketData saved(driver);
  saved.importFromBuffer(counting(300, 1));
  // The UI side's export is what the print-time reader below must see byte for byte.
  saved.exportToStorage();
  const tarvo::DocEventJobTicketData printed(rendering);
  EXPECT_EQ(printed.data(), saved.data());

  // And back: a block written at print time is what the user interface reads next.
  tarvo::DocEventJobTicketData rewritten(rendering);
  rewritten.importFromBuffer(counting(17, 200));
  rewritten.exportToStorage();
  // Writing at print time also updates the size feature, which is how the UI side learns the new
  // length.
  EXPECT_EQ(host.featureValue(kSize), u"17");
  EXPECT_EQ(tarvo::TpdJobTicketData(driver).data(), counting(17, 200));
  // 301 bytes exceed the block's 300-byte capacity.
  EXPECT_THROW(rewritten.importFromBuffer(counting(301, 0)), tarvo::JobTicketDataOverflowException);
  // A failed import leaves the earlier data in place.
  EXPECT_EQ(rewritten.data(), counting(17, 200));
}

TEST(RenderingCallbacks, TheTableReadsAndWritesTheHostsDocument) {
  ReferenceHost host(document(276));
  qmui::HostRenderingCallbacks rendering(host.renderHandle(), host.renderingCallbacks());

  const auto block = rendering.dataBlock(kData);
  ASSERT_NE(block.data, nullptr);
  EXPECT_EQ(block.size, 276U);
  // The pointer refers directly into the host's storage, so a write through it appears in the
  // host's block with no separate set.
  block.data[275] = 0x42;
  EXPECT_EQ(host.byteBlock(kData)->back(), 0x42);
  // A key with no byte block gives a null pointer.
  EXPECT_EQ(rendering.dataBlock(u"PKeyAcctId").data, nullptr);

  EXPECT_EQ(rendering.getText(u"PKeySecPwd", 26), u"12345");
  EXPECT_FALSE(rendering.getText(u"PKeySecPwd", 5).has_value()); // five characters need six
  EXPECT_FALSE(rendering.getText(u"PKeyNone", 26).has_value());
  rendering.setText(u"PKeySecPwd", u"5678");
  EXPECT_EQ(host.featureValue(u"PKeySecPwd"), u"5678");

  EXPECT_EQ(rendering.getNumber(u"PKeyDocPrecutNumInSeq"), 5);
  // A feature whose value is an option keyword has no number.
  EXPECT_FALSE(rendering.getNumber(u"PKeyMediaType").has_value());
  rendering.setNumber(kSize, 276);
  EXPECT_EQ(host.featureValue(kSize), u"276");
  EXPECT_EQ(rendering.getNumber(kSize), 276);

  EXPECT_TRUE(rendering.isOn(u"PKeyAcctSetup"));
  EXPECT_FALSE(rendering.isOn(u"PKeyAcctUsage"));
  EXPECT_FALSE(rendering.isOn(u"PKeyNone"));

  using Record = platform::RenderingCallbacks::FeatureRecord;
  // The record holds the current value and a number. For an option, the number is its index in the
  // option list ("OpKeyPlain OpKeyPreCutTab" gives 1); for a numeric feature, it is the value
  // itself.
  EXPECT_EQ(rendering.featureRecord(u"PKeyMediaType"), (Record{u"OpKeyPreCutTab", 1}));
  EXPECT_EQ(rendering.featureRecord(u"PKeyDocPrecutNumInSeq"), (Record{u"5", 5}));
  EXPECT_FALSE(rendering.featureRecord(u"PKeyDocNumInSeq").has_value());

  // The third argument limits the length, so "1" fits, while "12345" is replaced by the default.
  EXPECT_EQ(rendering.driverSetting(u"PerDmPasscode", u"0", 2), u"1");
  EXPECT_EQ(rendering.driverSetting(u"PKeySecPwd", u"0", 2), u"0"); // does not fit: the default
  EXPECT_EQ(rendering.driverSetting(u"PKeyNone", u"0", 2), u"0");
  EXPECT_EQ(rendering.deviceLanguage(), u"");

  // An extra data record: the host copies the header's size plus the payload's length.
  std::vector<std::uint8_t> record(36 + 3, 0);
  // The host copies 36 header bytes plus the 3 payload bytes, 39 in all, which is the whole
  // record.
  const std::uint32_t header[] = {36, 2, 3};
  std::memcpy(record.data(), header, sizeof header);
  record[36] = 'a';
  record[37] = 'b';
  record[38] = 'c';
  rendering.addExtraData(record);
  EXPECT_EQ(host.takeExtraData(), std::vector<std::vector<std::uint8_t>>{record});
}

TEST(RenderingCallbacks, SlotsTheHostDoesNotOfferAnswerAsAbsent) {
  // A null table and a table with every slot empty must behave alike.
  const QMRENDERCALLBACKS empty{};
  for (const QMRENDERCALLBACKS* table : {static_cast<const QMRENDERCALLBACKS*>(nullptr), &empty}) {
    qmui::HostRenderingCallbacks rendering(nullptr, table);
    EXPECT_EQ(rendering.dataBlock(kData).data, nullptr);
    EXPECT_FALSE(rendering.getText(kSize, 26).has_value());
    EXPECT_FALSE(rendering.getNumber(kSize).has_value());
    EXPECT_FALSE(rendering.isOn(kSize));
    EXPECT_FALSE(rendering.featureRecord(kSize).has_value());
    // A missing slot gives the caller's default back.
    EXPECT_EQ(rendering.driverSetting(kSize, u"dflt", 26), u"dflt");
    EXPECT_EQ(rendering.deviceLanguage(), u"");
    rendering.setNumber(kSize, 1);
    rendering.setText(kSize, u"1");
    rendering.addExtraData(std::vector<std::uint8_t>(36, 0));
    EXPECT_FALSE(tarvo::DocEventJobTicketData::isJobTicketDataPresent(rendering));
    tarvo::DocEventJobTicketData data(rendering);
    EXPECT_TRUE(data.data().empty());
    // Without a block, even one byte overflows, while an export of nothing does not throw.
    EXPECT_THROW(data.importFromBuffer(counting(1, 0)), tarvo::JobTicketDataOverflowException);
    EXPECT_NO_THROW(data.exportToStorage());
  }
}

} // namespace
} // namespace qmhost
