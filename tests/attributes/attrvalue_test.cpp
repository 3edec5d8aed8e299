/*
 * Checks the value classes behind AttrValue. IppInteger and IppEnum share a lenient 32-bit parser
 * that wraps on overflow, and both print signed decimal. IppBoolean's constructor accepts several
 * spellings of true, while its setIppValue accepts only the two literals. The tests also cover
 * each class's type enum, syntax keyword, value text and whitespace flag, deep cloning, and
 * equality that never crosses classes. List predicates depend only on the exact syntax string of
 * an IppList. Range and resolution members are read out of lists by member name.
 */
#include "common/jobticket/attributes/attrvalue.h"

#include "attributestest.h"
#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/attributes/simplevalues.h"
#include "common/jobticket/utility/exceptions.h"

#include <gtest/gtest.h>
#include <limits>
#include <typeinfo>

namespace tarvo {
namespace {

using namespace test;

// The int32 limits are used to show where parsing wraps around.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(PrimitiveInteger, ParsesLenientlyAndWrapsIn32Bits) {
  // Parsing skips leading ASCII whitespace, takes at most one sign, then reads decimal digits up
  // to the first non-digit; text with no digits gives 0. The result is reduced modulo 2^32:
  // "2147483648" (2^31) wraps to kMin, "4294967297" (2^32+1) gives 1, and "-4294967295" gives 1.
  struct Case {
    TStringView text;
    std::int32_t value;
  } const cases[] = {
      {u"-0042", -42},
      {u"", 0},
      {u" 12abc", 12},
      {u"abc", 0},
      {u"+7", 7},
      {u" \t\n\v\f\r9", 9},
      {u"- 5", 0},
      {u"--5", 0},
      {u"+", 0},
      {u"12 34", 12},
      {u"2147483647", kMax},
      {u"-2147483648", kMin},
      {u"2147483648", kMin},
      {u"4294967296", 0},
      {u"4294967297", 1},
      {u"-4294967295", 1},
      {u"\uff11\uff12", 0},
      {u"\u00a05", 0}, // full-width digits and a no-break space are not read
      {u"00000000000000000000000000007", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.text));
    EXPECT_EQ(PrimitiveInteger::parse(c.text), c.value);
    // The static parser, IppInteger's text constructor and IppEnum's setIppValue must all agree.
    EXPECT_EQ(IppInteger(c.text).getValue(), c.value);
    // The value starts at 99 so that every case, including the empty text giving 0, must overwrite
    // it.
    IppEnum value(99);
    value.setIppValue(c.text);
    EXPECT_EQ(value.getValue(), c.value);
  }
}

TEST(PrimitiveInteger, PrintsSignedDecimal) {
  struct Case {
    std::int32_t value;
    TStringView text;
  } const cases[] = {{0, u"0"}, {-42, u"-42"}, {7, u"7"}, {kMax, u"2147483647"}, {kMin, u"-2147483648"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(IppInteger(c.value).getValueString(), c.text);
    EXPECT_EQ(IppEnum(c.value).getValueString(), c.text);
  }
  // The text is stored as a number, so leading zeros do not survive printing.
  EXPECT_EQ(IppInteger(u"-0042").getValueString(), u"-42");
}

TEST(IppBoolean, ConstructorIsLenientButSetIppValueIsStrict) {
  // The constructor gives true only for exactly "true", "1" or "yes". Other case spellings,
  // surrounding spaces and the empty string give false, with no error.
  struct Case {
    TStringView text;
    bool value;
  } const cases[] = {{u"true", true},   {u"1", true},  {u"yes", true}, {u"TRUE", false},  {u"Yes", false},
                     {u"false", false}, {u"0", false}, {u"", false},   {u" true", false}, {u"no", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.text));
    EXPECT_EQ(IppBoolean(c.text).getValue(), c.value);
  }
  EXPECT_FALSE(IppBoolean(u"false").getValue()) << "a literal must not turn into the bool true";

  IppBoolean value(false);
  value.setIppValue(u"true");
  EXPECT_TRUE(value.getValue());
  value.setIppValue(u"false");
  EXPECT_FALSE(value.getValue());
  // setIppValue accepts only "true" and "false". The constructor's other true spellings and the
  // empty string throw UnknownCaseException, whose message quotes the text in parentheses.
  for (TStringView text : {TStringView(u"yes"), TStringView(u"TRUE"), TStringView(u"1"), TStringView(u"")}) {
    SCOPED_TRACE(toUtf8(text));
    IppBoolean unchanged(true);
    expectThrows<UnknownCaseException>(
        [&] { unchanged.setIppValue(text); },
        "IppBoolean::setIppValue(): illegal attribute value string specified for this class(" + toUtf8(text) + ").");
    // The refused call leaves the earlier true value in place.
    EXPECT_TRUE(unchanged.getValue());
  }
}

// Keyword, value text and white space handling of every class.
TEST(AttrValue, EachClassNamesItsSyntaxAndPrintsItsValue) {
  struct Case {
    const char* name;
    std::unique_ptr<AttrValue> value;
    AttrValueTypeEnum type;
    TStringView keyword;
    TStringView text;
    // Only IppName and IppText report that they keep surrounding whitespace.
    bool preserves;
  };
  // IppNull reports its constructor text as its syntax keyword, with type AVTE_UNKNOWN and empty
  // value text. A list prints no value text and takes its keyword from its syntax.
  Case cases[] = {
      {"IppNull", std::make_unique<IppNull>(u"Integer"), AVTE_UNKNOWN, u"Integer", u"", false},
      {"IppInteger", integer(-3), AVTE_INTEGER, u"integer", u"-3", false},
      {"IppEnum", enumeration(4), AVTE_ENUM, u"enum", u"4", false},
      {"IppName", std::make_unique<IppName>(u" My Job "), AVTE_NAME, u"name", u" My Job ", true},
      {"IppKeyword", keyword(u"iso-a4"), AVTE_KEYWORD, u"keyword", u"iso-a4", false},
      {"IppBoolean", boolean(true), AVTE_BOOLEAN, u"boolean", u"true", false},
      {"IppText", std::make_unique<IppText>(u"a\nb"), AVTE_TEXT, u"text", u"a\nb", true},
      {"IppMimeMediaType", std::make_unique<IppMimeMediaType>(u"text/plain"), AVTE_MIME_MEDIA_TYPE, u"mimeMediaType",
       u"text/plain", false},
      {"IppUri", std::make_unique<IppUri>(u"file:///x"), AVTE_URI, u"uri", u"file:///x", false},
      {"IppList", range(1, 5), AVTE_LIST, u"rangeOfInteger", u"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value->getType(), c.type);
    EXPECT_EQ(c.value->getTypeKeyword(), c.keyword);
    EXPECT_EQ(c.value->getValueString(), c.text);
    EXPECT_EQ(c.value->preservesWhitespace(), c.preserves);
  }
  // The false case prints "false".
  EXPECT_EQ(IppBoolean(false).getValueString(), u"false");
}

TEST(AttrValue, SetIppValueTakesStringsUnchangedAndListsIgnoreIt) {
  IppText text(u"old");
  // A string class stores the text exactly as given, whitespace included.
  text.setIppValue(u"  new \t");
  EXPECT_EQ(text.getValue(), u"  new \t");

  IppNull null(u"fancy");
  // IppNull ignores setIppValue: its syntax keyword is unchanged and its value text stays empty.
  null.setIppValue(u"5");
  EXPECT_EQ(null.getTypeKeyword(), u"fancy");
  EXPECT_EQ(null.getValueString(), u"");

  auto value = range(1, 2);
  const auto before = value->clone();
  // A list ignores setIppValue too. The clone taken beforehand is compared deeply.
  value->setIppValue(u"7");
  EXPECT_TRUE(value->isEqual(*before));
}

TEST(AttrValue, CloneKeepsTheClassAndCopiesListsDeeply) {
  std::vector<AttrNode> members;
  members.push_back(node(u"media-type", keyword(u"plain")));
  members.push_back(node(u"media-size", list(u"collection", [] {
                           std::vector<AttrNode> size;
                           size.push_back(node(u"x-dimension", integer(21000)));
                           return size;
                         }())));
  // One instance of every class. The last is a collection with a nested collection, reached below
  // as index 9.
  const std::unique_ptr<AttrValue> originals[] = {std::make_unique<IppNull>(u"x"),
                                                  integer(1),
                                                  enumeration(1),
                                                  std::make_unique<IppName>(u"n"),
                                                  keyword(u"k"),
                                                  boolean(true),
                                                  std::make_unique<IppText>(u"t"),
                                                  std::make_unique<IppMimeMediaType>(u"m"),
                                                  std::make_unique<IppUri>(u"u"),
                                                  list(u"collection", std::move(members))};
  for (const auto& original : originals) {
    const AttrValue& source = *original;
    SCOPED_TRACE(typeid(source).name());
    const auto copy = original->clone();
    const AttrValue& cloned = *copy;
    // typeid of a reference to a polymorphic object gives its dynamic class, so this proves clone
    // keeps the class.
    EXPECT_EQ(typeid(cloned), typeid(source));
    EXPECT_NE(copy.get(), original.get());
    EXPECT_TRUE(copy->isEqual(*original));
    // Equality is checked both ways round, so it must hold symmetrically.
    EXPECT_TRUE(original->isEqual(*copy));
  }

  // Changing a nested member of the copy leaves the original alone.
  const AttrValue& collection = *originals[9];
  auto copy = collection.clone();
  AttrNodeList* size = nullptr;
  ASSERT_TRUE(copy->asList()->getNodes().TpifAttrToList(size, u"media-size"));
  // Changing the nested size in the copy makes the two values differ. The original's member is
  // still 21000, which proves the clone is deep.
  size->setNode(u"x-dimension", IppInteger(29700));
  EXPECT_FALSE(copy->isEqual(collection));
  const AttrNodeList* originalSize = nullptr;
  ASSERT_TRUE(collection.asList()->getNodes().TpifAttrToList(originalSize, u"media-size"));
  EXPECT_EQ(entries(*originalSize), std::vector<std::string>{"x-dimension=21000"});
}

TEST(AttrValue, EqualityNeedsTheSameTypeAndEqualContents) {
  // Builds a 1setOf of "value" keyword nodes in the given order, for the set cases below.
  auto setOf = [](const std::vector<TStringView>& keywords) {
    std::vector<AttrNode> members;
    members.reserve(keywords.size());
    for (TStringView k : keywords) members.push_back(node(u"value", keyword(k)));
    return list(u"1setOf", std::move(members));
  };
  struct Case {
    const char* name;
    std::unique_ptr<AttrValue> a;
    std::unique_ptr<AttrValue> b;
    bool equal;
  };
  // The same number in integer and enum, or the same text in keyword and name, is unequal because
  // the classes differ. Keyword comparison is case-sensitive. Lists compare their syntax and their
  // members in order. IppNull compares its syntax text.
  Case cases[] = {
      {"integer and enum of one number", integer(3), enumeration(3), false},
      {"equal integers", integer(3), integer(3), true},
      {"different integers", integer(3), integer(4), false},
      {"case matters", keyword(u"A4"), keyword(u"a4"), false},
      {"equal keywords", keyword(u"a4"), keyword(u"a4"), true},
      {"keyword and name of one text", keyword(u"a4"), std::make_unique<IppName>(u"a4"), false},
      {"booleans", boolean(true), boolean(false), false},
      {"equal booleans", boolean(false), boolean(false), true},
      {"nulls of one syntax", std::make_unique<IppNull>(u"x"), std::make_unique<IppNull>(u"x"), true},
      {"nulls of other syntaxes", std::make_unique<IppNull>(u"x"), std::make_unique<IppNull>(u"X"), false},
      {"null and keyword", std::make_unique<IppNull>(u"keyword"), keyword(u""), false},
      {"sets in one order", setOf({u"a", u"b"}), setOf({u"a", u"b"}), true},
      {"sets in other orders", setOf({u"a", u"b"}), setOf({u"b", u"a"}), false},
      {"set and its prefix", setOf({u"a", u"b"}), setOf({u"a"}), false},
      {"empty lists of other syntaxes", list(u"1setOf"), list(u"collection"), false},
      {"empty lists of one syntax", list(u"collection"), list(u"collection"), true},
      {"ranges", range(1, 5), range(1, 6), false},
      {"list and integer", range(1, 5), integer(1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a->isEqual(*c.b), c.equal);
    EXPECT_EQ(c.b->isEqual(*c.a), c.equal);
  }

  auto privateMember = list(u"collection");
  privateMember->asList()->getNodes().addNode(node(u"x", integer(1), true));
  auto publicMember = list(u"collection");
  publicMember->asList()->getNodes().addNode(node(u"x", integer(1)));
  // Members that differ only in the private flag make two lists unequal.
  EXPECT_FALSE(privateMember->isEqual(*publicMember)) << "the private flag counts";
}

TEST(AttrValue, PredicatesFollowTypeAndSyntax) {
  struct Case {
    const char* name;
    std::unique_ptr<AttrValue> value;
    bool list, setOf, collection, range, resolution, integer, string;
  };
  // Predicates follow the class and the exact syntax string. "Collection" with a capital is a list
  // of no specific kind. An IppNull or keyword spelled "1setOf" is not a list. Integer and enum
  // count as integers, and the five text classes count as strings, while a boolean is neither.
  Case cases[] = {
      {"integer", integer(1), false, false, false, false, false, true, false},
      {"enum", enumeration(1), false, false, false, false, false, true, false},
      {"keyword", keyword(u"1setOf"), false, false, false, false, false, false, true},
      {"name", std::make_unique<IppName>(u""), false, false, false, false, false, false, true},
      {"text", std::make_unique<IppText>(u""), false, false, false, false, false, false, true},
      {"mime", std::make_unique<IppMimeMediaType>(u""), false, false, false, false, false, false, true},
      {"uri", std::make_unique<IppUri>(u""), false, false, false, false, false, false, true},
      {"boolean", boolean(true), false, false, false, false, false, false, false},
      {"null named like a list", std::make_unique<IppNull>(u"1setOf"), false, false, false, false, false, false, false},
      {"1setOf", list(u"1setOf"), true, true, false, false, false, false, false},
      {"collection", list(u"collection"), true, false, true, false, false, false, false},
      {"rangeOfInteger", list(u"rangeOfInteger"), true, false, false, true, false, false, false},
      {"resolution", list(u"resolution"), true, false, false, false, true, false, false},
      {"list of an odd syntax", list(u"Collection"), true, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value->isList(), c.list);
    // asList returns non-null exactly for list values.
    EXPECT_EQ(c.value->asList() != nullptr, c.list);
    EXPECT_EQ(c.value->is1setOf(), c.setOf);
    EXPECT_EQ(c.value->isCollection(), c.collection);
    EXPECT_EQ(c.value->isRangeOfInteger(), c.range);
    EXPECT_EQ(c.value->isResolution(), c.resolution);
    EXPECT_EQ(c.value->isPrimitiveInteger(), c.integer);
    EXPECT_EQ(c.value->isPrimitiveString(), c.string);
  }
}

TEST(AttrValue, RangeOfIntegerValues) {
  std::int32_t lower = -1;
  std::int32_t upper = -1;
  ASSERT_TRUE(range(3, 9)->getRangeOfIntegerValues(lower, upper));
  EXPECT_EQ(lower, 3);
  EXPECT_EQ(upper, 9);

  // Enum bounds given in reverse order are still read: lower 2, upper 8.
  std::vector<AttrNode> enumBounds;
  enumBounds.push_back(node(u"upper-bound", enumeration(8)));
  enumBounds.push_back(node(u"lower-bound", enumeration(2)));
  ASSERT_TRUE(list(u"rangeOfInteger", std::move(enumBounds))->getRangeOfIntegerValues(lower, upper));
  EXPECT_EQ(lower, 2);
  EXPECT_EQ(upper, 8);

  lower = upper = -1;
  std::vector<AttrNode> lowerOnly;
  lowerOnly.push_back(node(u"lower-bound", integer(4)));
  // Without an upper-bound the read returns false and neither output is written.
  EXPECT_FALSE(list(u"rangeOfInteger", std::move(lowerOnly))->getRangeOfIntegerValues(lower, upper));
  EXPECT_EQ(lower, -1) << "a failed read leaves both outputs unchanged";
  EXPECT_EQ(upper, -1);

  const std::string notRange = "AttrValue::getRangeOfIntegerValues: This AttrValue is not a rangeOfInteger list!!";
  // Only the rangeOfInteger syntax is accepted. A resolution list and an integer both throw the
  // same mismatch.
  expectThrows<AttributeTypeMismatchException>([&] { resolution(1, 1, 3)->getRangeOfIntegerValues(lower, upper); },
                                               notRange);
  expectThrows<AttributeTypeMismatchException>([&] { integer(1)->getRangeOfIntegerValues(lower, upper); }, notRange);

  // A keyword bound throws from TpifAttrToLong, naming the member "lower-bound".
  std::vector<AttrNode> textBound;
  textBound.push_back(node(u"lower-bound", keyword(u"1")));
  textBound.push_back(node(u"upper-bound", integer(2)));
  expectThrows<AttributeTypeMismatchException>(
      [&] { list(u"rangeOfInteger", std::move(textBound))->getRangeOfIntegerValues(lower, upper); },
      "AttrNodeList::TpifAttrToLong(): Specified attribute 'lower-bound' is not derived from PrimitiveInteger or "
      "IppEnum!");
}

TEST(AttrValue, ResolutionValuesAndResolutionEquality) {
  std::int32_t x = -1, y = -1, units = -1;
  // The cross-feed, feed-direction and units members go to x, y and units respectively.
  ASSERT_TRUE(resolution(600, 300, 3)->getResolutionValues(x, y, units));
  EXPECT_EQ(x, 600);
  EXPECT_EQ(y, 300);
  EXPECT_EQ(units, 3);

  // Builds a fresh 600x300, units 3 resolution and removes one named member from it.
  auto incomplete = [](TStringView missing) {
    auto value = resolution(600, 300, 3);
    value->asList()->getNodes().removeNode(missing);
    return value;
  };
  // Whichever member is missing, the read returns false and writes none of the three outputs.
  for (TStringView missing : {kMemberCrossFeed, kMemberFeedDirection, kMemberUnits}) {
    SCOPED_TRACE(toUtf8(missing));
    x = y = units = -1;
    EXPECT_FALSE(incomplete(missing)->getResolutionValues(x, y, units));
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(units, -1);
  }
  // A range list is not a resolution, so reading it as one throws.
  expectThrows<AttributeTypeMismatchException>([&] { range(1, 2)->getResolutionValues(x, y, units); },
                                               "AttrValue::getResolutionValues: This AttrValue is not a resolution "
                                               "list!!");

  struct Case {
    const char* name;
    std::unique_ptr<AttrValue> a;
    std::unique_ptr<AttrValue> b;
    bool equal;
  };
  // isEqualResolution compares the three numbers. Two incomplete resolutions compare equal even
  // when different members are missing, while a complete one never equals an incomplete one.
  // Non-resolution values return false, without throwing, in both directions.
  Case cases[] = {
      {"same numbers", resolution(600, 600, 3), resolution(600, 600, 3), true},
      {"other units", resolution(600, 600, 3), resolution(600, 600, 4), false},
      {"other direction", resolution(600, 600, 3), resolution(600, 300, 3), false},
      {"both incomplete", incomplete(kMemberUnits), incomplete(kMemberCrossFeed), true},
      {"one incomplete", resolution(600, 300, 3), incomplete(kMemberUnits), false},
      {"not a resolution", resolution(1, 2, 3), range(1, 2), false},
      {"integer", integer(600), integer(600), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a->isEqualResolution(*c.b), c.equal);
    EXPECT_EQ(c.b->isEqualResolution(*c.a), c.equal);
  }
}

} // namespace
} // namespace tarvo
