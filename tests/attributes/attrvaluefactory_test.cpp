/*
 * Tests how syntax keywords map to value types and how the factory builds simple attribute values
 * from a keyword or a type number plus text. An unknown keyword builds an IppNull that keeps the
 * keyword. A type number with no simple class throws UnknownCaseException, and the message carries
 * that number.
 */
#include "common/jobticket/attributes/attrvaluefactory.h"

#include "attributestest.h"
#include "common/jobticket/attributes/attrvaluetype.h"
#include "common/jobticket/attributes/simplevalues.h"
#include "common/jobticket/utility/exceptions.h"

#include <gtest/gtest.h>
#include <set>
#include <typeinfo>

namespace tarvo {
namespace {

using test::expectThrows;

TEST(AttrValueType, KeywordTableIsCompleteAndItsKeywordsUnique) {
  // The table has 12 rows but only 9 distinct types, because 1setOf, collection, rangeOfInteger
  // and resolution all share AVTE_LIST.
  ASSERT_EQ(std::size(kSyntaxKeywordTypes), 12u);
  std::set<TStringView> keywords;
  std::set<AttrValueTypeEnum> types;
  for (const SyntaxKeywordType& row : kSyntaxKeywordTypes) {
    EXPECT_TRUE(keywords.insert(row.keyword).second) << toUtf8(row.keyword);
    types.insert(row.type);
  }
  EXPECT_EQ(types.size(), 9u) << "every type but AVTE_UNKNOWN has a keyword";
  EXPECT_EQ(types.count(AVTE_UNKNOWN), 0u);
}

TEST(AttrValueType, KeywordsMapExactly) {
  // The lookup works in a constant expression, so this row is checked at compile time.
  static_assert(attrValueTypeOfSyntax(u"resolution") == AVTE_LIST);
  // Matching is exact and case-sensitive: changed case, a trailing space, an empty string or a
  // one-letter prefix all give AVTE_UNKNOWN.
  struct Case {
    TStringView keyword;
    AttrValueTypeEnum type;
  } const cases[] = {
      {u"integer", AVTE_INTEGER},
      {u"keyword", AVTE_KEYWORD},
      {u"name", AVTE_NAME},
      {u"enum", AVTE_ENUM},
      {u"boolean", AVTE_BOOLEAN},
      {u"text", AVTE_TEXT},
      {u"mimeMediaType", AVTE_MIME_MEDIA_TYPE},
      {u"uri", AVTE_URI},
      {u"1setOf", AVTE_LIST},
      {u"collection", AVTE_LIST},
      {u"rangeOfInteger", AVTE_LIST},
      {u"resolution", AVTE_LIST},
      {u"Integer", AVTE_UNKNOWN},
      {u"INTEGER", AVTE_UNKNOWN},
      {u"1setof", AVTE_UNKNOWN},
      {u"integer ", AVTE_UNKNOWN},
      {u"", AVTE_UNKNOWN},
      {u"i", AVTE_UNKNOWN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.keyword));
    EXPECT_EQ(attrValueTypeOfSyntax(c.keyword), c.type);
  }
}

TEST(AttrValueFactory, BuildsEachSimpleClassFromItsKeywordAndText) {
  // Each row names the class that must be built and the text it must print. The integer parse
  // skips a leading space and zeros and stops at the trailing x. A name keeps its spaces. yes
  // reads as true while TRUE reads as false.
  struct Case {
    TStringView keyword;
    TStringView text;
    const std::type_info& cls;
    TStringView printed;
  } const cases[] = {
      {u"integer", u" -0042x", typeid(IppInteger), u"-42"},
      {u"enum", u"7", typeid(IppEnum), u"7"},
      {u"name", u" a name ", typeid(IppName), u" a name "},
      {u"keyword", u"iso-a4", typeid(IppKeyword), u"iso-a4"},
      {u"boolean", u"yes", typeid(IppBoolean), u"true"},
      {u"boolean", u"TRUE", typeid(IppBoolean), u"false"},
      {u"text", u"", typeid(IppText), u""},
      {u"mimeMediaType", u"application/pdf", typeid(IppMimeMediaType), u"application/pdf"},
      {u"uri", u"ipp://host/printer", typeid(IppUri), u"ipp://host/printer"},
      {u"Integer", u"5", typeid(IppNull), u""},
      {u"", u"5", typeid(IppNull), u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.keyword) + " " + toUtf8(c.text));
    const auto value = AttrValueFactory::createAttrValue(c.keyword, c.text);
    ASSERT_NE(value, nullptr);
    const AttrValue& built = *value;
    // typeid on the dereferenced reference gives the dynamic class rather than AttrValue.
    EXPECT_EQ(typeid(built), c.cls);
    EXPECT_EQ(value->getTypeKeyword(), c.keyword) << "the keyword survives, an unknown one included";
    EXPECT_EQ(value->getValueString(), c.printed);
  }
}

TEST(AttrValueFactory, SimpleValueByTypeNumber) {
  // The factory also takes a type number directly; 12 becomes an enum and 1 a true boolean.
  const auto value = AttrValueFactory::createSimpleAttrValue(AVTE_ENUM, u"12");
  EXPECT_TRUE(value->isEqual(IppEnum(12)));
  EXPECT_TRUE(AttrValueFactory::createSimpleAttrValue(AVTE_BOOLEAN, u"1")->isEqual(IppBoolean(true)));
}

TEST(AttrValueFactory, TypesWithoutASimpleClassAreRefused) {
  struct Case {
    AttrValueTypeEnum type;
    // The expected decimal text of the enumerator in the exception message: 1 for AVTE_UNKNOWN and
    // 10 for AVTE_LIST.
    const char* number;
  } const cases[] = {{AVTE_UNKNOWN, "1"},
                     {AVTE_LIST, "10"},
                     {static_cast<AttrValueTypeEnum>(0), "0"},
                     {static_cast<AttrValueTypeEnum>(11), "11"},
                     {static_cast<AttrValueTypeEnum>(4294967295u), "4294967295"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    expectThrows<UnknownCaseException>(
        [&] { AttrValueFactory::createSimpleAttrValue(c.type, u"1"); },
        std::string("AttrValueFactory::createSimpleAttrValue(AVTE): unhandled attribute value enumeration (") +
            c.number + ").");
  }
  // Building from any list keyword goes through the same simple-value path and fails with
  // AVTE_LIST's number 10.
  for (TStringView listKeyword : {kSyntax1setOf, kSyntaxCollection, kSyntaxRangeOfInteger, kSyntaxResolution}) {
    SCOPED_TRACE(toUtf8(listKeyword));
    expectThrows<UnknownCaseException>(
        [&] { AttrValueFactory::createAttrValue(listKeyword, u""); },
        "AttrValueFactory::createSimpleAttrValue(AVTE): unhandled attribute value enumeration (10).");
  }
}

} // namespace
} // namespace tarvo
