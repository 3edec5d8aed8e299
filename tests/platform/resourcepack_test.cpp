/*
 * Checks that a resource pack serializes strings by number and binary items by type and number,
 * and parses back to the same content. Parsing rejects every truncation, a trailing byte, and a
 * string count larger than the data holds.
 */
#include "platform/resourcepack.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

TEST(ResourcePack, RoundTripsStringsAndItems) {
  ResourcePack::Items items;
  items[{u"TCAP", 5}] = {9, 8, 7};
  const ResourcePack pack({{12007, u"Tarvo \u00e9"}, {1, u""}}, items);
  const auto parsed = ResourcePack::parse(bytesOf(pack.serialize()));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->loadString(12007), u"Tarvo \u00e9");
  // A number absent from the pack gives no value, which differs from the empty string stored under
  // 1.
  EXPECT_EQ(parsed->loadString(2), std::nullopt);
  const auto item = parsed->findResource(u"TCAP", 5);
  ASSERT_TRUE(item);
  EXPECT_EQ(std::vector<std::uint8_t>(item->begin(), item->end()), (std::vector<std::uint8_t>{9, 8, 7}));
  EXPECT_FALSE(parsed->findResource(u"TCAP", 6));
}

TEST(ResourcePack, EveryTruncationOrDamageIsRejected) {
  ResourcePack::Items items;
  items[{u"GIF", 1}] = std::vector<std::uint8_t>(10, 1);
  const std::string good = ResourcePack({{3, u"abc"}}, items).serialize();
  for (std::size_t length = 0; length < good.size(); ++length) {
    EXPECT_FALSE(ResourcePack::parse(bytesOf(good.substr(0, length)))) << length;
  }
  // Extra bytes after a complete pack are rejected as well.
  EXPECT_FALSE(ResourcePack::parse(bytesOf(good + "x")));
  std::string hugeCount = good;
  hugeCount[8] = '\xFF'; // a string count far beyond the bytes present
  hugeCount[9] = '\xFF';
  hugeCount[10] = '\xFF';
  EXPECT_FALSE(ResourcePack::parse(bytesOf(hugeCount)));
}

} // namespace
} // namespace platform
