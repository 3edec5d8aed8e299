// The rendering callbacks over document settings held in memory.
#include "platform/memoryrenderingcallbacks.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// The cases fix the parse rules. Leading whitespace and one sign are allowed, and digits are read
// up to the first non-digit. Values out of range clamp to the int32 limits. "0x10" reads as 0
// because the x stops the digits. A lone sign, or a sign followed by a space, has no number.
TEST(MemoryRenderingCallbacks, NumbersAreReadFromTheStartOfTheText) {
  const struct {
    std::u16string text;
    std::optional<std::int32_t> number;
  } cases[] = {
      {u"0", 0},
      {u"360", 360},
      {u"+7", 7},
      {u"-12", -12},
      {u" \t 5", 5},
      {u"12 bytes", 12},
      {u"0x10", 0},
      {u"2147483647", 2147483647},
      {u"-2147483648", -2147483647 - 1},
      {u"2147483648", 2147483647},
      {u"-2147483649", -2147483647 - 1},
      {u"99999999999999999999", 2147483647},
      {u"", std::nullopt},
      {u"-", std::nullopt},
      {u"- 5", std::nullopt},
      {u"abc", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    // The static parser and getNumber over a stored feature must agree.
    EXPECT_EQ(MemoryRenderingCallbacks::parseNumber(c.text), c.number);
    MemoryRenderingCallbacks document;
    document.addFeature(u"PKeyNumber", c.text);
    EXPECT_EQ(document.getNumber(u"PKeyNumber"), c.number);
  }
}

TEST(MemoryRenderingCallbacks, TheDocumentTakesNewValuesOnlyForItsFeatures) {
  MemoryRenderingCallbacks document;
  document.addFeature(u"PKeySize", u"4");
  // setNumber stores the number as its decimal text, so textOf then reads "-300".
  document.setNumber(u"PKeySize", -300);
  EXPECT_EQ(document.textOf(u"PKeySize"), u"-300");
  EXPECT_EQ(document.getNumber(u"PKeySize"), -300);
  document.setText(u"PKeySize", u"12");
  EXPECT_EQ(document.getNumber(u"PKeySize"), 12);

  // Setting a feature that was never added creates nothing, and every lookup stays empty.
  document.setNumber(u"PKeyAbsent", 5);
  document.setText(u"PKeyAbsent", u"x");
  EXPECT_FALSE(document.textOf(u"PKeyAbsent").has_value());
  EXPECT_FALSE(document.getNumber(u"PKeyAbsent").has_value());
  EXPECT_FALSE(document.featureRecord(u"PKeyAbsent").has_value());
  EXPECT_FALSE(document.isOn(u"PKeyAbsent"));
}

TEST(MemoryRenderingCallbacks, TextsAreReadOnlyIntoABufferThatHoldsThem) {
  MemoryRenderingCallbacks document;
  document.addFeature(u"PKeyName", u"abcd");
  EXPECT_EQ(document.getText(u"PKeyName", 5), u"abcd"); // four characters and the terminator
  // A buffer of 4 leaves no room for the terminator, so no value comes back at all, not even a cut
  // text.
  EXPECT_FALSE(document.getText(u"PKeyName", 4).has_value());
  document.setDriverSetting(u"PerDmPasscode", u"1");
  EXPECT_EQ(document.driverSetting(u"PerDmPasscode", u"0", 2), u"1");
  // Driver settings follow the same rule and return the given default when the value does not fit
  // or is absent.
  EXPECT_EQ(document.driverSetting(u"PerDmPasscode", u"0", 1), u"0");
  EXPECT_EQ(document.driverSetting(u"PKeyNoSetting", u"0", 2), u"0");
}

TEST(MemoryRenderingCallbacks, DataBlocksHaveTheCapacityTheyWereGiven) {
  MemoryRenderingCallbacks document;
  // A block with no capacity set has no data.
  EXPECT_EQ(document.dataBlock(u"PKeyBlock").data, nullptr);
  document.setBlockCapacity(u"PKeyBlock", 276);
  const RenderingCallbacks::DataBlock block = document.dataBlock(u"PKeyBlock");
  ASSERT_NE(block.data, nullptr);
  EXPECT_EQ(block.size, 276U);
  // The pointer writes into the document's own storage, as block() then shows.
  block.data[275] = 0x5A;
  EXPECT_EQ(document.block(u"PKeyBlock")->back(), 0x5A);
  // Both dataBlock calls count, including the first one that found no block.
  EXPECT_EQ(document.blockRequests(u"PKeyBlock"), 2U);

  // A capacity of zero gives a block of size zero.
  document.setBlockCapacity(u"PKeyBlock", 0);
  EXPECT_EQ(document.dataBlock(u"PKeyBlock").size, 0U);
}

TEST(MemoryRenderingCallbacks, RecordsSwitchesLanguageAndExtraData) {
  MemoryRenderingCallbacks document;
  MemoryRenderingCallbacks::Feature& media = document.addFeature(u"PKeyMediaType", u"OpKeyPreCutTab");
  media.recordValue = 12;
  media.on = true;
  // featureRecord pairs the feature's text with its recordValue.
  EXPECT_EQ(document.featureRecord(u"PKeyMediaType"), (RenderingCallbacks::FeatureRecord{u"OpKeyPreCutTab", 12}));
  EXPECT_TRUE(document.isOn(u"PKeyMediaType"));
  // The device language starts empty.
  EXPECT_EQ(document.deviceLanguage(), u"");
  document.setDeviceLanguage(u"PJL");
  EXPECT_EQ(document.deviceLanguage(), u"PJL");

  const std::uint8_t first[] = {36, 0, 0, 0};
  const std::uint8_t second[] = {1};
  // Each chunk is kept as its own entry, in the order added.
  document.addExtraData(first);
  document.addExtraData(second);
  ASSERT_EQ(document.extraData().size(), 2U);
  EXPECT_EQ(document.extraData()[0], std::vector<std::uint8_t>(std::begin(first), std::end(first)));
  EXPECT_EQ(document.extraData()[1], std::vector<std::uint8_t>{1});
}

} // namespace
} // namespace platform
