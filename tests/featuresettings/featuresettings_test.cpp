/*
 * Tests FeatureSettings, which stores feature values in an AttrNodeList tree laid out by each
 * feature's catalogue path. Setters create the containers along a feature's path. unspecify
 * removes the value and prunes containers left empty. An occurrence index picks either a
 * collection inside a "1setOf" on the path or a member of the feature's own list. The cases also
 * cover typed getters, values resolved through FeatureValueDataBase, sub-settings that view part
 * of a parent tree, copying single features, errors on malformed trees and normalizePageSelection.
 * shape turns a tree into one comparable string.
 */
#include "common/jobticket/featuresettings/featuresettings.h"

#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/attributes/simplevalues.h"
#include "common/jobticket/featuresettings/featurevaluedatabase.h"
#include "common/jobticket/utility/exceptions.h"

#include "cataloguetest.h"

#include <gtest/gtest.h>
#include <string>

namespace tarvo {
namespace {

using namespace test;

// The features the cases use, by number.
const FeatureItem kCopies(2);
const FeatureItem kSides(4);
const FeatureItem kPageRanges(6);
const FeatureItem kSaveDisposition(7);
const FeatureItem kSaveName(9);
const FeatureItem kSaveLocation(10);
const FeatureItem kJobSheetMessage(27);
const FeatureItem kPrinterResolution(37);
const FeatureItem kMedia(97);
const FeatureItem kMediaType(102);
const FeatureItem kXDimension(99);
const FeatureItem kYDimension(100);
const FeatureItem kInputDocuments(115);
const FeatureItem kPages(116);
const FeatureItem kInsertSheet(123);
const FeatureItem kJobSaveDisposition(125);
const FeatureItem kSaveInfo(126);

// A tree written compactly: id:syntax=text for simple values, id:syntax{members} for lists.
std::string shape(const AttrNodeList& list) {
  // Siblings are joined by single spaces and nested lists recurse inside braces, so an empty
  // collection prints as "{}".
  std::string text;
  for (const AttrNode& node : list) {
    if (!text.empty()) text += ' ';
    text += utf8(node.id().str()) + ':' + utf8(node.value().getTypeKeyword());
    // Any list-valued node takes this branch, including collections, ranges and resolutions.
    if (const IppList* nested = node.value().asList()) {
      text += '{' + shape(nested->getNodes()) + '}';
    } else {
      text += '=' + utf8(node.value().getValueString());
    }
  }
  return text;
}

ValueEnum valueOf(FeatureEnum feature, TStringView keyword) {
  // Builds a fresh value database handle and throws if the keyword is unknown for the feature.
  return FeatureValueDataBase().getFeatureValueInfo(feature, keyword).getValueEnum();
}

TEST(FeatureSettings, SaveNameCreatesItsContainersAndUnspecifyingRemovesThem) {
  FeatureSettings settings;
  settings.setString(kSaveName, u"Quarterly report");
  // One setString creates all three containers on save-name's path.
  EXPECT_EQ(shape(settings.getTree()),
            "job-save-disposition:collection{save-info:1setOf{value:collection{save-name:name=Quarterly report}}}");
  EXPECT_TRUE(settings.isSpecified(kSaveName));
  TString name;
  EXPECT_TRUE(settings.getString(kSaveName, name));
  EXPECT_EQ(name, u"Quarterly report");

  // Without an occurrence every value goes, and every container emptied by that is pruned up to
  // the root.
  settings.unspecify(kSaveName);
  EXPECT_TRUE(settings.isEmpty());
  EXPECT_FALSE(settings.isSpecified(kSaveName));
}

// A feature inside a collection of a "1setOf" takes its occurrence from that collection.
TEST(FeatureSettings, OccurrenceOfAFeatureInsideASetChoosesTheCollection) {
  FeatureSettings settings;
  settings.setString(kSaveName, u"first");
  // Occurrence 1 creates a second collection in the save-info set; save-location then joins that
  // same collection.
  settings.setString(kSaveName, u"second", 1);
  settings.setString(kSaveLocation, u"file:///second", 1);
  // save-disposition sits directly in job-save-disposition, so it follows save-info as its
  // sibling.
  settings.setValue(kSaveDisposition, FeatureValue(valueOf(7, u"save-only")));
  EXPECT_EQ(shape(settings.getTree()), "job-save-disposition:collection{save-info:1setOf{"
                                       "value:collection{save-name:name=first} "
                                       "value:collection{save-name:name=second save-location:uri=file:///second}} "
                                       "save-disposition:keyword=save-only}");
  TString text;
  ASSERT_TRUE(settings.getString(kSaveName, text, 1));
  EXPECT_EQ(text, u"second");
  // The first collection has no save-location, so the getter reports absence.
  EXPECT_FALSE(settings.getString(kSaveLocation, text, 0));
  // save-info is the list itself: its occurrences are the collections.
  EXPECT_EQ(settings.getNumberOfValues(kSaveInfo), 2u);

  // Unspecifying prunes only the collection that became empty.
  settings.unspecify(kSaveName, 0);
  // The remaining collection moves to occurrence 0, as the next read shows.
  EXPECT_EQ(shape(settings.getTree()), "job-save-disposition:collection{save-info:1setOf{"
                                       "value:collection{save-name:name=second save-location:uri=file:///second}} "
                                       "save-disposition:keyword=save-only}");
  ASSERT_TRUE(settings.getString(kSaveName, text, 0));
  EXPECT_EQ(text, u"second");
  settings.unspecify(kSaveName);
  settings.unspecify(kSaveLocation);
  // save-info is gone once its last collection empties, but job-save-disposition stays because
  // save-disposition is still inside it.
  EXPECT_EQ(shape(settings.getTree()), "job-save-disposition:collection{save-disposition:keyword=save-only}");
  settings.unspecify(kSaveDisposition);
  EXPECT_TRUE(settings.isEmpty());
}

// A feature that is itself a "1setOf" has one list; its occurrences are the members.
TEST(FeatureSettings, PageRangesKeepsItsValuesAsMembersOfOneList) {
  FeatureSettings settings;
  // Occurrences 0 and 1 become the first and second members of the single page-ranges list.
  settings.setRange(kPageRanges, 1, 3, 0);
  settings.setRange(kPageRanges, 7, 9, 1);
  EXPECT_EQ(shape(settings.getTree()), "page-ranges:1setOf{"
                                       "value:rangeOfInteger{lower-bound:integer=1 upper-bound:integer=3} "
                                       "value:rangeOfInteger{lower-bound:integer=7 upper-bound:integer=9}}");
  EXPECT_EQ(settings.getNumberOfValues(kPageRanges), 2u);
  std::int32_t lower = 0;
  std::int32_t upper = 0;
  ASSERT_TRUE(settings.getRange(kPageRanges, lower, upper, 1));
  EXPECT_EQ(lower, 7);
  EXPECT_EQ(upper, 9);
  // Occurrence 2 is past the last member, so the read fails.
  EXPECT_FALSE(settings.getRange(kPageRanges, lower, upper, 2));

  // Setting an existing occurrence replaces that member; the count stays 2.
  settings.setRange(kPageRanges, 5, 6, 1);
  ASSERT_TRUE(settings.getRange(kPageRanges, lower, upper, 1));
  EXPECT_EQ(lower, 5);
  EXPECT_EQ(settings.getNumberOfValues(kPageRanges), 2u);

  // Removing member 0 shifts 5–6 down to index 0. The second removal empties the list, which is
  // then removed with its node.
  settings.unspecify(kPageRanges, 0);
  EXPECT_EQ(shape(settings.getTree()),
            "page-ranges:1setOf{value:rangeOfInteger{lower-bound:integer=5 upper-bound:integer=6}}");
  settings.unspecify(kPageRanges, 0);
  EXPECT_TRUE(settings.isEmpty());
  EXPECT_EQ(settings.getNumberOfValues(kPageRanges), 0u);
}

TEST(FeatureSettings, TypedValuesReadBackAndAbsentOnesReportSo) {
  FeatureSettings settings;
  std::int32_t number = -1;
  bool flag = false;
  TString text = u"unchanged";
  // Failed reads return false and leave the output variables untouched.
  EXPECT_FALSE(settings.getNumber(kCopies, number));
  EXPECT_FALSE(settings.getString(kJobSheetMessage, text));
  EXPECT_EQ(number, -1);
  EXPECT_EQ(text, u"unchanged");
  // An absent keyword feature reads back as a default FeatureValue.
  EXPECT_EQ(settings.getValue(kSides), FeatureValue());
  EXPECT_EQ(settings.getNode(kCopies), nullptr);

  settings.setNumber(kCopies, -12);
  // Text is stored verbatim. In the shape string the value's trailing space is followed by the
  // separator space, hence the two spaces before "media-col".
  settings.setString(kJobSheetMessage, u"  keep  spaces ");
  // media-type lives inside media-col, so setting it creates that collection.
  settings.setBoolean(kMediaType, true);
  settings.setValue(kSides, FeatureValue(valueOf(4, u"two-sided-long-edge")));
  // Top-level nodes appear in the order they were first set.
  EXPECT_EQ(shape(settings.getTree()), "copies:integer=-12 job-sheet-message:text=  keep  spaces  "
                                       "media-col:collection{media-type:boolean=true} "
                                       "sides:keyword=two-sided-long-edge");
  ASSERT_TRUE(settings.getNumber(kCopies, number));
  EXPECT_EQ(number, -12);
  ASSERT_TRUE(settings.getString(kJobSheetMessage, text));
  EXPECT_EQ(text, u"  keep  spaces ");
  ASSERT_TRUE(settings.getBoolean(kMediaType, flag));
  EXPECT_TRUE(flag);
  EXPECT_EQ(settings.getValue(kSides).getValueEnum(), valueOf(4, u"two-sided-long-edge"));
  // Integers are looked up by their text.
  settings.setNumber(kCopies, 3);
  const auto node = settings.getNode(kCopies);
  ASSERT_NE(node, nullptr);
  // The returned node equals one built from the feature's ID and an integer value.
  EXPECT_EQ(*node, AttrNode(AttrID(u"copies"), std::make_unique<IppInteger>(3)));
  // The copy is independent of the tree.
  settings.clear();
  EXPECT_EQ(node->value().getValueString(), u"3");
}

TEST(FeatureSettings, ResolutionIsAListOfThreeNumbers) {
  FeatureSettings settings;
  Resolution resolution(1, 2, 3);
  // A failed read resets the passed resolution to unspecified instead of leaving 1, 2, 3.
  EXPECT_FALSE(settings.getResolution(kPrinterResolution, resolution));
  EXPECT_TRUE(resolution.isUnspecified());

  settings.setResolution(kPrinterResolution, Resolution(600, 1200, 3));
  EXPECT_EQ(shape(settings.getTree()), "printer-resolution:resolution{cross-feed:integer=600 "
                                       "feed-direction:integer=1200 units:integer=3}");
  ASSERT_TRUE(settings.getResolution(kPrinterResolution, resolution));
  EXPECT_EQ(resolution, Resolution(600, 1200, 3));

  // Storing an unspecified resolution removes the node, leaving the tree empty.
  settings.setResolution(kPrinterResolution, Resolution());
  EXPECT_TRUE(settings.isEmpty());
}

TEST(FeatureSettings, UnknownNameOfMediaBecomesANewValueOnce) {
  FeatureSettings settings;
  // Written directly into the tree, this media name is not one of the registered values.
  settings.getTree().setNode(u"media", std::make_unique<IppName>(u"Blue card 300 g (settings test)"));
  const FeatureValue created = settings.getValue(kMedia);
  // Reading it creates a value whose number is at least kFirstCreatedValue, with the name as
  // keyword and name syntax.
  EXPECT_GE(created.getValueEnum(), kFirstCreatedValue);
  EXPECT_EQ(created.getKeyword(), u"Blue card 300 g (settings test)");
  EXPECT_EQ(created.getSyntaxType(), AVTE_NAME);
  // A second read returns an equal value, so the name is not created twice.
  EXPECT_EQ(settings.getValue(kMedia), created);
  // Stored back, the value is a name again.
  FeatureSettings copy;
  // Writing the created value stores a name node, so the two settings compare equal.
  copy.setValue(kMedia, created);
  EXPECT_EQ(copy, settings);
}

TEST(FeatureSettings, UnknownTextThatIsNoFreeValueThrows) {
  FeatureSettings settings;
  // A keyword is never registered, even for a feature that takes names.
  settings.setString(kMedia, u"no-such-media");
  // getValue rethrows the value database's miss with the feature's number and ID.
  expectThrows<UnknownFeatureRequestException>(
      [&] { settings.getValue(kMedia); },
      "FeatureValueDataBase::getFeatureValueInfo( Feature, Value ) could not find requested value 'no-such-media' "
      "for feature '97' (media).");
  // A name for a feature without the name syntax is not registered either.
  settings.getTree().setNode(u"sides", std::make_unique<IppName>(u"three-sided"));
  expectThrows<UnknownFeatureRequestException>(
      [&] { settings.getValue(kSides); },
      "FeatureValueDataBase::getFeatureValueInfo( Feature, Value ) could not find requested value 'three-sided' "
      "for feature '4' (sides).");
  // The failed lookup did not register the name.
  EXPECT_FALSE(FeatureValueDataBase().isFeatureValue(4, u"three-sided"));
}

TEST(FeatureSettings, StockSizeStoresShorterSideFirstAndReadsBackTheStandardSize) {
  FeatureSettings settings;
  EXPECT_FALSE(settings.getStockSize().isSpecified());

  // Given 27900 by 21600, the tree stores x-dimension 21600 and y-dimension 27900, the shorter
  // side first.
  settings.setStockSize(StockSize::byDimensions(27900, 21600));
  EXPECT_EQ(shape(settings.getTree()),
            "media-col:collection{media-size:collection{x-dimension:integer=21600 y-dimension:integer=27900}}");
  StockSize size = settings.getStockSize();
  // These dimensions read back as a stock size with identifier 2, not as custom.
  EXPECT_EQ(size.getIdentifier(), 2u);
  EXPECT_EQ(size.getWidth(), 21600);
  EXPECT_EQ(size.getHeight(), 27900);

  settings.setStockSize(StockSize::byDimensions(10000, 15000));
  size = settings.getStockSize();
  // No stock size has these dimensions, so the identifier is the custom one and the dimensions are
  // kept as given.
  EXPECT_EQ(size.getIdentifier(), StockSize::kCustomIdentifier);
  EXPECT_EQ(size.getWidth(), 10000);
  EXPECT_EQ(size.getHeight(), 15000);

  // Only one dimension is no stock size.
  settings.unspecify(kYDimension);
  EXPECT_FALSE(settings.getStockSize().isSpecified());

  // An unspecified stock size removes both dimensions and their media-col and media-size
  // containers.
  settings.setStockSize(StockSize());
  EXPECT_TRUE(settings.isEmpty());
}

// A view over a list-valued feature and its parent share the nodes.
TEST(FeatureSettings, SubSettingsViewTheParentsList) {
  FeatureSettings parent;
  FeatureSettings insert;
  insert.setNumber(kCopies, 2);
  // Each call copies insert's tree into the collection at that occurrence of insert-sheet.
  parent.setSubSettings(kInsertSheet, insert, 0);
  parent.setSubSettings(kInsertSheet, insert, 1);
  EXPECT_EQ(shape(parent.getTree()), "insert-sheet:1setOf{value:collection{copies:integer=2} "
                                     "value:collection{copies:integer=2}}");
  {
    const auto view = parent.createSubSettings(kInsertSheet, 1);
    // The view works on the parent's collection, so its writes appear in the parent tree.
    EXPECT_FALSE(view->ownsTree());
    view->setValue(kSides, FeatureValue(valueOf(4, u"one-sided")));
    EXPECT_EQ(shape(parent.getTree()), "insert-sheet:1setOf{value:collection{copies:integer=2} "
                                       "value:collection{copies:integer=2 sides:keyword=one-sided}}");
    // Replacing the members through the parent keeps the view's list.
    FeatureSettings other;
    other.setNumber(kCopies, 5);
    parent.setSubSettings(kInsertSheet, other, 1);
    std::int32_t copies = 0;
    // The view reads the replaced members: copies is 5 and the sides it set are gone.
    ASSERT_TRUE(view->getNumber(kCopies, copies));
    EXPECT_EQ(copies, 5);
    EXPECT_FALSE(view->isSpecified(kSides));
    // A view may be set from itself.
    parent.setSubSettings(kInsertSheet, *view, 1);
    // Setting an occurrence from its own view leaves the content unchanged.
    EXPECT_EQ(view->getTree(), other.getTree());
  }
  // The parent keeps what the view wrote after the view is destroyed.
  EXPECT_EQ(shape(parent.getTree()), "insert-sheet:1setOf{value:collection{copies:integer=2} "
                                     "value:collection{copies:integer=5}}");

  // An absent occurrence gives a new empty settings object of its own.
  const auto fresh = parent.createSubSettings(kInsertSheet, 2);
  // Occurrence 2 does not exist, so the result owns a new tree and writing to it does not change
  // the parent.
  EXPECT_TRUE(fresh->ownsTree());
  EXPECT_TRUE(fresh->isEmpty());
  fresh->setNumber(kCopies, 9);
  EXPECT_EQ(parent.getNumberOfValues(kInsertSheet), 2u);
}

TEST(FeatureSettings, NodesOfTheWrongTypeThrowAndLeaveTheTreeAsItWas) {
  FeatureSettings settings;
  // A keyword where save-name's path needs a collection.
  settings.getTree().setNode(u"job-save-disposition", std::make_unique<IppKeyword>(u"oops"));
  settings.getTree().setNode(u"insert-sheet", std::make_unique<IppList>(u"1setOf"));
  // Index 1 is insert-sheet, the second node added; its member is a keyword where a collection is
  // expected.
  settings.getTree()[1].value().asList()->getNodes().setNode(u"value", std::make_unique<IppKeyword>(u"flat"));
  // A list of the wrong type for a resolution.
  settings.getTree().setNode(u"printer-resolution", std::make_unique<IppList>(u"rangeOfInteger"));
  settings.getTree().setNode(u"copies", std::make_unique<IppKeyword>(u"two"));
  // Snapshot taken to check that no failing call below changed the tree.
  const AttrNodeList before = settings.getTree();

  // Message template; notAListFor puts the offending attribute ID in place of %s.
  const std::string notAList = "AttrNodeList::TpifAttrToList(): Specified attribute '%s' is not derived from IppList!";
  const auto notAListFor = [&](const char* id) {
    std::string message = notAList;
    message.replace(message.find("%s"), 2, id);
    return message;
  };
  expectThrows<AttributeTypeMismatchException>([&] { settings.setString(kSaveName, u"x"); },
                                               notAListFor("job-save-disposition"));
  // Even a query throws on a malformed path instead of returning false.
  expectThrows<AttributeTypeMismatchException>([&] { settings.isSpecified(kSaveName); },
                                               notAListFor("job-save-disposition"));
  // The failure names the member "value", which is a keyword and not a collection.
  expectThrows<AttributeTypeMismatchException>([&] { settings.createSubSettings(kInsertSheet, 0); },
                                               notAListFor("value"));
  expectThrows<AttributeTypeMismatchException>([&] { settings.setRange(kInsertSheet, 1, 2, 0); }, notAListFor("value"));
  expectThrows<AttributeTypeMismatchException>([&] { settings.setSubSettings(kInsertSheet, FeatureSettings(), 0); },
                                               notAListFor("value"));
  Resolution resolution;
  expectThrows<AttributeTypeMismatchException>(
      [&] { settings.getResolution(kPrinterResolution, resolution); },
      "AttrValue::getResolutionValues: This AttrValue is not a resolution list!!");
  std::int32_t number = 0;
  expectThrows<AttributeTypeMismatchException>(
      [&] { settings.getNumber(kCopies, number); },
      "AttrNodeList::TpifAttrToLong(): Specified attribute 'copies' is not derived from PrimitiveInteger or IppEnum!");
  bool flag = false;
  expectThrows<AttributeTypeMismatchException>(
      [&] { settings.getBoolean(kCopies, flag); },
      "AttrNodeList::TpifAttrToBool(): Specified attribute 'copies' is not IppBoolean!");
  // A list syntax cannot be built from text; nothing is created for it.
  expectThrows<UnknownCaseException>(
      [&] { settings.setString(kPageRanges, u"1-3"); },
      "AttrValueFactory::createSimpleAttrValue(AVTE): unhandled attribute value enumeration (10).");
  expectThrows<UnknownFeatureRequestException>(
      [&] { settings.setValue(kSides, FeatureValue(100000)); },
      "FeatureValueDataBase::getFeatureValueInfo( ValueEnum ) could not find requested ValueEnum 100000");
  expectThrows<UnknownFeatureRequestException>(
      [&] { settings.setNumber(FeatureItem(500), 1); },
      "FeatureDataBase::getFeatureInfo( FeatureEnum ) could not find requested FeatureEnum 500");
  // None of the failing calls above changed the tree.
  EXPECT_EQ(settings.getTree(), before);
}

TEST(FeatureSettings, CopyFeatureCopiesOrRemovesTheFirstOccurrence) {
  FeatureSettings source;
  source.setString(kSaveName, u"from source");
  // A second occurrence, which copyFeature leaves behind.
  source.setString(kSaveName, u"second", 1);

  FeatureSettings target;
  target.setString(kSaveLocation, u"file:///kept");
  // Only the first save-name is copied, and it joins the target's existing collection after
  // save-location.
  target.copyFeature(kSaveName, source, true);
  EXPECT_EQ(shape(target.getTree()), "job-save-disposition:collection{save-info:1setOf{value:collection{"
                                     "save-location:uri=file:///kept save-name:name=from source}}}");
  // Private nodes stay private.
  source.getTree().setNode(u"copies", std::make_unique<IppInteger>(4)).setPrivate(true);
  target.copyFeature(kCopies, source, true);
  // The private node is copied with its flag, so the two nodes compare equal.
  EXPECT_EQ(*target.getNode(kCopies), *source.getNode(kCopies));

  // The source lacks it: removed here, containers pruned only when asked.
  FeatureSettings empty;
  target.unspecify(kSaveLocation);
  // A copy, so the unpruned and pruned results start from the same tree.
  FeatureSettings withoutPrune = target;
  withoutPrune.copyFeature(kSaveName, empty, false);
  // Without pruning the emptied containers stay; copies follows them because it was added later.
  EXPECT_EQ(shape(withoutPrune.getTree()),
            "job-save-disposition:collection{save-info:1setOf{value:collection{}}} copies:integer=4");
  target.copyFeature(kSaveName, empty, true);
  EXPECT_EQ(shape(target.getTree()), "copies:integer=4");

  // From a view of a part of this very tree.
  FeatureSettings self;
  self.setString(kSaveName, u"inner");
  // A second settings object over self's tree, used as the copy source.
  FeatureSettings view(self.getTree());
  self.copyFeature(kSaveName, view, true);
  // Copying save-name from the same tree leaves a single save-name, not a duplicate.
  EXPECT_EQ(shape(self.getTree()),
            "job-save-disposition:collection{save-info:1setOf{value:collection{save-name:name=inner}}}");
}

TEST(FeatureSettings, ContainersAreFoundMadeAndPrunedAlongThePath) {
  FeatureSettings settings;
  // No container exists until something creates save-name's path; a top-level feature's container
  // is the tree itself.
  EXPECT_EQ(settings.findContainer(kSaveName), nullptr);
  EXPECT_EQ(settings.findContainer(kCopies), &settings.getTree());
  AttrNodeList& made = settings.makeContainer(kSaveName);
  EXPECT_EQ(shape(settings.getTree()), "job-save-disposition:collection{save-info:1setOf{value:collection{}}}");
  EXPECT_EQ(settings.findContainer(kSaveName), &made);
  // A second makeContainer returns the existing collection instead of making another.
  EXPECT_EQ(&settings.makeContainer(kSaveName), &made);
  // Occurrence 1 of a feature inside the set is a second collection.
  AttrNodeList& second = settings.makeContainer(kSaveName, 1);
  EXPECT_NE(&second, &made);
  EXPECT_EQ(settings.findContainer(kSaveName, 1), &second);
  second.setNode(u"save-name", std::make_unique<IppName>(u"x"));
  // Pruning removes the emptied containers of its own occurrence only.
  settings.pruneContainers(kSaveName, 0);
  EXPECT_EQ(shape(settings.getTree()),
            "job-save-disposition:collection{save-info:1setOf{value:collection{save-name:name=x}}}");
  settings.pruneContainers(kSaveName, 0);
  // The second prune finds a non-empty collection at occurrence 0 and keeps it.
  EXPECT_NE(settings.findContainer(kSaveName), nullptr);
  // The list of a list feature is its container for every occurrence.
  settings.setRange(kPageRanges, 1, 1);
  // A list feature's container is its one list for every occurrence, even 5, which is past its
  // last member.
  EXPECT_EQ(settings.findContainer(kPageRanges, 5), settings.findContainer(kPageRanges, 0));
}

TEST(FeatureSettings, PageSelectionIsMovedToTheFront) {
  // Builds settings in the given ID order. Any ID other than "copies" or "pages" means
  // input-documents, and ranges are 2–4.
  const auto tree = [](std::initializer_list<const char16_t*> ids) {
    FeatureSettings settings;
    for (const char16_t* id : ids) {
      if (TStringView(id) == u"copies") {
        settings.setNumber(kCopies, 1);
      } else {
        settings.setRange(TStringView(id) == u"pages" ? kPages : kInputDocuments, 2, 4);
      }
    }
    return settings;
  };
  struct Case {
    const char* name;
    FeatureSettings settings;
    bool changed;
    std::string after;
  };
  const std::string input = "input-documents:1setOf{value:rangeOfInteger{lower-bound:integer=2 upper-bound:integer=4}}";
  const std::string pages = "pages:1setOf{value:rangeOfInteger{lower-bound:integer=2 upper-bound:integer=4}}";
  const std::string defaultInput =
      "input-documents:1setOf{value:rangeOfInteger{lower-bound:integer=1 upper-bound:integer=1}}";
  // When input-documents is missing, a default range 1–1 is added. input-documents always ends up
  // first with pages right after it, and other nodes keep their order behind them. The result is
  // true only if the tree changed.
  Case cases[] = {
      {"empty", tree({}), true, defaultInput},
      {"only pages", tree({u"pages"}), true, defaultInput + " " + pages},
      {"already in order", tree({u"input-documents", u"pages", u"copies"}), false,
       input + " " + pages + " copies:integer=1"},
      {"reversed", tree({u"copies", u"pages", u"input-documents"}), true, input + " " + pages + " copies:integer=1"},
      {"input first, no pages", tree({u"input-documents", u"copies"}), false, input + " copies:integer=1"},
      {"input later, no pages", tree({u"copies", u"input-documents"}), true, input + " copies:integer=1"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.settings.normalizePageSelection(), c.changed);
    EXPECT_EQ(shape(c.settings.getTree()), c.after);
    // A second call finds the tree normalized and reports no change.
    EXPECT_FALSE(c.settings.normalizePageSelection());
  }
}

} // namespace
} // namespace tarvo
