/*
 * Tests StockSize, which looks up a stock size in the built-in size table either by identifier or
 * by its two sides in either orientation. Identifiers not in the table give the unspecified size,
 * and sides that match no row give the custom size with those sides. fitToRanges may turn a size
 * to fit width and height ranges and keeps the identifier. Display names are read from the default
 * resource library. A short Resolution test closes the file.
 */
#include "common/jobticket/featuresettings/stocksize.h"

#include "common/jobticket/featuresettings/resolution.h"
#include "common/jobticket/featuresettings/stocksizetable.h"
#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/resourcelibrary.h"
#include "platform/resourcepack.h"

#include "cataloguetest.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace tarvo {
namespace {

using namespace test;
using stocksizetable::kStockSizes;

TEST(StockSize, TableRowsAreDistinctStandardSizesAndTheCustomOne) {
  std::set<std::uint32_t> identifiers;
  std::set<std::pair<std::int32_t, std::int32_t>> sizes;
  // Each identifier must be unique, and so must each pair of sides in sorted order, so a row that
  // is another row turned would also fail.
  for (const auto& row : kStockSizes) {
    SCOPED_TRACE(row.identifier);
    EXPECT_TRUE(identifiers.insert(row.identifier).second);
    EXPECT_TRUE(sizes.insert(std::minmax(row.width, row.height)).second);
    EXPECT_NE(row.identifier, StockSize::kUnknownIdentifier);
    // Only the custom row may have sides that are not positive.
    if (row.identifier != StockSize::kCustomIdentifier) {
      EXPECT_GT(row.width, 0);
      EXPECT_GT(row.height, 0);
    }
  }
  EXPECT_TRUE(identifiers.contains(StockSize::kCustomIdentifier));
}

TEST(StockSize, EveryStandardRowIsFoundByIdentifierAndByItsSidesEitherWay) {
  for (const auto& row : kStockSizes) {
    SCOPED_TRACE(row.identifier);
    const StockSize byId = StockSize::byIdentifier(row.identifier);
    EXPECT_EQ(byId.getIdentifier(), row.identifier);
    EXPECT_EQ(byId.getWidth(), row.width);
    EXPECT_EQ(byId.getHeight(), row.height);
    EXPECT_EQ(byId.getDisplayTextId(), row.displayTextId);
    EXPECT_TRUE(byId.isSpecified());
    // Lookup by sides must work with the two sides swapped, giving the same size.
    EXPECT_EQ(StockSize::byDimensions(row.width, row.height), byId);
    EXPECT_EQ(StockSize::byDimensions(row.height, row.width), byId);
  }
}

TEST(StockSize, UnknownIdentifiersAndSizesFallBack) {
  const StockSize unspecified;
  EXPECT_FALSE(unspecified.isSpecified());
  // The unspecified size uses identifier 1, which is also the unknown identifier.
  EXPECT_EQ(unspecified.getIdentifier(), 1u);
  EXPECT_EQ(unspecified.getDisplayTextId(), 10042u);
  EXPECT_EQ(unspecified.getWidth(), 0);
  // 1 is the unknown identifier itself, and 10030 is a display text id (used for identifier 2
  // below), not an identifier.
  for (const std::uint32_t id : {0u, 1u, 16u, 10030u}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(StockSize::byIdentifier(id), unspecified);
  }
  // Sides that match no row give the custom identifier 15 and keep the given sides.
  const StockSize custom = StockSize::byDimensions(10000, 15000);
  EXPECT_EQ(custom.getIdentifier(), 15u);
  EXPECT_EQ(custom.getWidth(), 10000);
  EXPECT_EQ(custom.getHeight(), 15000);
  EXPECT_EQ(custom.getDisplayTextId(), 10041u);
  EXPECT_TRUE(custom.isSpecified());
  // One side of a standard size is not enough.
  EXPECT_EQ(StockSize::byDimensions(21600, 35599).getIdentifier(), 15u);
}

TEST(StockSize, MinimumMaximumAndFittingToRanges) {
  const StockSize ledger = StockSize::byIdentifier(4); // 43200 x 27900
  // The minimum and maximum are the shorter and longer side, whatever the orientation.
  EXPECT_EQ(ledger.getMinimumDimension(), 27900);
  EXPECT_EQ(ledger.getMaximumDimension(), 43200);
  struct Case {
    const char* name;
    std::int32_t minimumWidth, maximumWidth, minimumHeight, maximumHeight;
    std::int32_t width, height;
  };
  const Case cases[] = {
      {"fits as it is", 10000, 50000, 10000, 50000, 43200, 27900},
      {"fits on the bounds", 43200, 43200, 27900, 27900, 43200, 27900},
      {"fits turned", 20000, 30000, 40000, 45000, 27900, 43200},
      {"fits neither way", 10000, 20000, 10000, 20000, 43200, 27900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StockSize fitted = ledger.fitToRanges(c.minimumWidth, c.maximumWidth, c.minimumHeight, c.maximumHeight);
    EXPECT_EQ(fitted.getWidth(), c.width);
    EXPECT_EQ(fitted.getHeight(), c.height);
    // Fitting never changes which standard size it is.
    EXPECT_EQ(fitted.getIdentifier(), 4u);
  }
}

TEST(StockSize, DisplayNameComesFromTheResourceLibrary) {
  // Installs a one-string resource pack and removes it in its destructor, so the pack is gone
  // however the test leaves this scope.
  struct DefaultLibrary {
    DefaultLibrary() {
      ResourceLibrary::setDefaultResourceLibraryModule(std::make_shared<platform::ResourcePack>(
          platform::ResourcePack::Strings{{10030, u"Letter"}}, platform::ResourcePack::Items{}));
    }
    ~DefaultLibrary() { ResourceLibrary::setDefaultResourceLibraryModule(nullptr); }
  } library;
  // Identifier 2 has display text 10030, the only string in the pack.
  EXPECT_EQ(StockSize::byIdentifier(2).getDisplayName(), u"Letter");
  // Identifier 3 needs string 10031, which the pack lacks, so reading the name throws.
  expectThrows<ResourceAcquisitionException>([] { StockSize::byIdentifier(3).getDisplayName(); },
                                             "ResourceLibrary::getString(10031) failed - LoadString returned ZERO.");
}

TEST(Resolution, SettingAnyMemberMakesItSpecified) {
  constexpr Resolution unspecified;
  // A default Resolution can be built at compile time and has every member at zero.
  static_assert(unspecified.isUnspecified() && unspecified.getCrossFeed() == 0 && unspecified.getUnits() == 0);
  Resolution resolution;
  resolution.setUnits(3);
  EXPECT_FALSE(resolution.isUnspecified());
  // Equal to a resolution built with only the third argument set to 3.
  EXPECT_EQ(resolution, Resolution(0, 0, 3));
  Resolution crossFeed;
  crossFeed.setCrossFeed(600);
  EXPECT_FALSE(crossFeed.isUnspecified());
  Resolution feed;
  // Setting a member to 0 still counts: being specified is tracked apart from the values.
  feed.setFeedDirection(0);
  EXPECT_FALSE(feed.isUnspecified());
  EXPECT_FALSE(feed == unspecified);
}

} // namespace
} // namespace tarvo
