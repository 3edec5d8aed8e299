/*
 * Tests the two kinds of SyntaxItem, FeatureItem and CapabilityItem, which name an entry in the
 * feature or capability catalogue and read everything else from that record. An item may be built
 * with an unknown number; the catalogue lookup, and so the exception, comes only when the record
 * is first used. Items compare equal only when their kind and key both match, and a clone compares
 * equal to its original. Display names come from the resource library, with one method that falls
 * back to the unique ID when a string is missing.
 */
#include "common/jobticket/featuresettings/capabilityitem.h"
#include "common/jobticket/featuresettings/featuredatabase.h"
#include "common/jobticket/featuresettings/featureitem.h"
#include "common/jobticket/featuresettings/featurevaluedatabase.h"
#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/resourcelibrary.h"
#include "platform/resourcepack.h"

#include "cataloguetest.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using namespace test;

TEST(FeatureItem, NamesAFeatureByNumberOrUniqueId) {
  // Three ways to name the same feature, which must all compare equal.
  const FeatureItem byNumber(2);
  const FeatureItem byId(u"copies");
  const FeatureItem byAttrId(AttrID(u"copies"));
  EXPECT_EQ(byId.getFeatureEnum(), 2u);
  EXPECT_EQ(byNumber, byId);
  EXPECT_EQ(byNumber, byAttrId);
  EXPECT_EQ(byNumber.getItemKind(), SyntaxItem::FeatureKind);
  EXPECT_NE(byNumber, FeatureItem(3));

  const FeatureItem pageRanges(6);
  // The identifier is the attribute ID inside the path, and it differs from the feature's unique
  // ID.
  EXPECT_EQ(pageRanges.getIdentifier(), AttrID(u"value"));
  EXPECT_EQ(pageRanges.getUniqueID(), u"page-ranges");
  // The path is a reference into the catalogue record and is not copied.
  EXPECT_EQ(&pageRanges.getPath(), &FeatureDataBase().getFeatureInfo(6).getPath());
  EXPECT_EQ(pageRanges.getCapabilityClass(), FeatureInfo::NeverReported);

  expectThrows<UnknownFeatureRequestException>(
      [] { FeatureItem item(u"Copies"); },
      "FeatureDataBase::getFeatureInfo( UniqueID ) could not find requested ID 'Copies'");
}

TEST(FeatureItem, AnUnknownNumberThrowsOnFirstUse) {
  // Unlike a unique ID, an unknown number is not checked by the constructor.
  const FeatureItem unknown(138);
  EXPECT_EQ(unknown.getFeatureEnum(), 138u);
  expectThrows<UnknownFeatureRequestException>(
      [&] { (void)unknown.getPath(); },
      "FeatureDataBase::getFeatureInfo( FeatureEnum ) could not find requested FeatureEnum 138");
  expectThrows<UnknownFeatureRequestException>(
      [&] { (void)unknown.acceptsFreeValue(); },
      "FeatureDataBase::getFeatureInfo( FeatureEnum ) could not find requested FeatureEnum 138");
}

TEST(FeatureItem, ClonesAreEqualAndIndependent) {
  const FeatureItem media(97);
  const std::unique_ptr<SyntaxItem> copy = media.clone();
  // The clone compares equal through the SyntaxItem interface and keeps the FeatureItem class.
  EXPECT_EQ(*copy, media);
  EXPECT_NE(dynamic_cast<const FeatureItem*>(copy.get()), nullptr);
  EXPECT_EQ(copy->getUniqueID(), u"media");
}

TEST(FeatureItem, FreeValuesFollowTheNameAndUriSyntaxes) {
  struct Case {
    FeatureEnum feature;
    bool accepts;
    TStringView syntax;
  };
  // In these cases a free value is accepted only when the feature has a name or uri syntax.
  const Case cases[] = {
      {2, false, u"integer"},       // copies
      {4, false, u"keyword"},       // sides
      {5, true, u"name"},           // imposition-template: keyword, name
      {10, true, u"uri"},           // save-location
      {21, true, u"name"},          // job-name
      {27, false, u"text"},         // job-sheet-message
      {8, false, u"mimeMediaType"}, // save-document-format
  };
  for (const Case& c : cases) {
    const FeatureItem item(c.feature);
    SCOPED_TRACE(utf8(item.getUniqueID()));
    EXPECT_EQ(item.acceptsFreeValue(), c.accepts);
    EXPECT_EQ(item.freeValueSyntax(), c.syntax);
  }
  const FeatureItem imposition(5);
  EXPECT_EQ(imposition.getNumberOfSyntaxes(), 2u);
  EXPECT_EQ(imposition.getSyntaxKeyword(1), u"name");
  // The syntax index follows the order in the feature record: keyword at 0, name at 1.
  EXPECT_EQ(imposition.getSyntaxType(0), AVTE_KEYWORD);
  EXPECT_TRUE(imposition.hasSyntaxType(AVTE_NAME));
  EXPECT_TRUE(imposition.hasSyntaxKeyword(u"keyword"));
  EXPECT_FALSE(imposition.hasSyntaxKeyword(u"uri"));
}

TEST(FeatureItem, LinkedFeaturesByIndex) {
  const FeatureItem media(97);
  ASSERT_EQ(media.getNumberOfLinkedFeatures(), 2u);
  EXPECT_EQ(media.getLinkedFeature(0), 98u);
  EXPECT_EQ(media.getLinkedFeature(1), 104u);
  // An index past the end throws, and the message gives both the index and the count.
  expectThrows<IndexOutOfBoundsException>(
      [&] { (void)media.getLinkedFeature(2); },
      "FeatureItem::getLinkedFeature(): index 2 is out of range; feature 97 has 2.");
  EXPECT_EQ(FeatureItem(2).getNumberOfLinkedFeatures(), 0u);
}

class DisplayNames : public ::testing::Test {
protected:
  // Points every test of this fixture at the built resource library, and TearDown clears the path
  // so that later tests start without one.
  void SetUp() override { ResourceLibrary::setDefaultResourceLibraryPathAndFileName(builtResourceLibrary()); }
  void TearDown() override { ResourceLibrary::setDefaultResourceLibraryPathAndFileName(u""); }
};

TEST_F(DisplayNames, EveryFeatureAndBuiltInValueHasItsText) {
  EXPECT_EQ(FeatureItem(2).getDisplayName(), u"Copies");
  // Every feature in the catalogue must have a display string in the built library.
  for (const FeatureInfo* info : FeatureDataBase().getFeatureInfos()) {
    SCOPED_TRACE(utf8(info->getUniqueID()));
    EXPECT_FALSE(FeatureItem(info->getFeatureEnum()).getDisplayName().empty());
  }
  const ResourceLibrary library;
  const FeatureValueDataBase values;
  int texts = 0;
  // Walks the built-in value numbers; findFeatureValueInfo returns null for gaps such as 114
  // instead of throwing.
  for (ValueEnum value = 1; value < kFirstCreatedValue; ++value) {
    const FeatureValueInfo* info = values.findFeatureValueInfo(value);
    // A display text id of 0 means the value has no text, so it is skipped.
    if (info == nullptr || info->getDisplayTextId() == 0) continue;
    SCOPED_TRACE(utf8(info->getKeyword()));
    ++texts;
    EXPECT_FALSE(library.getString(info->getDisplayTextId()).empty());
  }
  EXPECT_EQ(texts, 605); // every built-in value but the placeholder 1
}

TEST(FeatureItemDisplayName, AMissingStringFallsBackToTheUniqueId) {
  // A pack holding only the string for feature 2.
  ResourceLibrary::setDefaultResourceLibraryModule(std::make_shared<platform::ResourcePack>(
      platform::ResourcePack::Strings{{6554, u"Copies"}}, platform::ResourcePack::Items{}));
  EXPECT_EQ(FeatureItem(2).getDisplayNameOrUniqueID(), u"Copies");
  // The missing string for feature 6 falls back to its unique ID here, while getDisplayName below
  // throws.
  EXPECT_EQ(FeatureItem(6).getDisplayNameOrUniqueID(), u"page-ranges");
  expectThrows<ResourceAcquisitionException>([] { (void)FeatureItem(6).getDisplayName(); },
                                             "ResourceLibrary::getString(6558) failed - LoadString returned ZERO.");
  // With neither a module nor a path set, no library can be built at all.
  ResourceLibrary::setDefaultResourceLibraryModule(nullptr);
  ResourceLibrary::setDefaultResourceLibraryPathAndFileName(u"");
  EXPECT_THROW((void)FeatureItem(2).getDisplayName(), ResourceLibraryConstructionException);
  // The fallback covers only a missing string, not a library that cannot be built.
  EXPECT_THROW((void)FeatureItem(2).getDisplayNameOrUniqueID(), ResourceLibraryConstructionException);
}

TEST(CapabilityItem, NamesACapabilityByFeatureAndType) {
  const CapabilityItem sides(4, CapabilityInfo::SupportedValues);
  EXPECT_EQ(sides.getItemKind(), SyntaxItem::CapabilityKind);
  // The unique ID is the capability's own name, not the feature's.
  EXPECT_EQ(sides.getUniqueID(), u"sides-supported");
  EXPECT_EQ(sides.getIdentifier(), AttrID(u"value"));
  EXPECT_EQ(sides.getSyntaxKeyword(0), u"keyword");
  EXPECT_EQ(*sides.clone(), sides);
  // Same feature, other type; same number as a feature item: all different items.
  EXPECT_NE(sides, CapabilityItem(4, CapabilityInfo::SupportedRange));
  // A capability item and a feature item with the same number differ, checked in both directions
  // so the comparison is symmetric across kinds.
  EXPECT_NE(static_cast<const SyntaxItem&>(sides), static_cast<const SyntaxItem&>(FeatureItem(4)));
  EXPECT_NE(static_cast<const SyntaxItem&>(FeatureItem(4)), static_cast<const SyntaxItem&>(sides));

  // Feature 22 has no capability of this type, yet construction succeeds; the catalogue lookup
  // fails only when getPath is called.
  const CapabilityItem missing(22, CapabilityInfo::CharacterLimit);
  expectThrows<UnknownFeatureRequestException>(
      [&] { (void)missing.getPath(); },
      "CapabilityDataBase::getCapabilityInfo( Feature, Capability type ) could not find requested capability type "
      "'5' for feature '22' (job-account-id).");
}

} // namespace
} // namespace tarvo
