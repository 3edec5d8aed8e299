/*
 * Tests the small TPIF translator, which writes attribute nodes as compact XML under an stpif
 * root. Feature names, syntaxes, keywords and collection member names are replaced by short codes,
 * and texts that could be mistaken for a code are escaped. Each export test also reads its output
 * back and requires a list equal to the source. Further tests check that private nodes are
 * skipped, that import expands only the nodes it appends, and that member-name codes stay apart
 * from feature codes.
 */
#include "common/jobticket/anlxlate/smalltpiftranslator.h"

#include "anlxlatetest.h"
#include "common/jobticket/featuresettings/featuredatabase.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using namespace test;

// Prefix of every expected document; smallTpif adds the content and the closing root tag.
constexpr std::string_view kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<stpif xml:lang=\"en-US\">";

std::string smallTpif(std::string_view content) { return std::string(kHead) + std::string(content) + "</stpif>"; }

TEST(SmallTpifTranslator, AbbreviatesNamesKeywordsAndEscapesLookAlikes) {
  AttrNodeList nodes;
  nodes.addNode(node(u"sides", keyword(u"two-sided-long-edge")));  // a keyword of the feature: its abbreviation
  nodes.addNode(node(u"job-name", name(u"ab")));                   // a value abbreviation: escaped
  nodes.addNode(node(u"job-message-to-operator", text(u"*note"))); // a leading "*": doubled
  nodes.addNode(node(u"sheet-collate", keyword(u"shuffled")));     // no value of the feature: as it is
  nodes.addNode(node(u"no-feature", keyword(u"collated")));        // context of the feature before
  SmallTpifTranslator translator;
  // Traced: sides becomes a and its keyword d; job-name becomes f and its value "ab" gets one
  // leading star. Names and texts also carry xml:space="preserve". Because no-feature is not a
  // feature, its keyword is coded against sheet-collate, the feature before it, so "collated"
  // becomes a.
  const std::string written = exported(translator, nodes);
  EXPECT_EQ(written, smallTpif("<a s=\"k\">d</a><f s=\"n\" xml:space=\"preserve\">*ab</f>"
                               "<X s=\"t\" xml:space=\"preserve\">**note</X><B s=\"k\">shuffled</B>"
                               "<no-feature s=\"k\">a</no-feature>"));
  // Reading the output back must undo every escape and code, giving the same entries and an equal
  // list.
  const AttrNodeList read = imported(translator, written);
  EXPECT_EQ(entries(read), entries(nodes));
  EXPECT_TRUE(read == nodes);
}

TEST(SmallTpifTranslator, RangeMembersUseShortNames) {
  AttrNodeList nodes;
  std::vector<AttrNode> ranges;
  ranges.push_back(node(u"value", range(2, 5)));
  nodes.addNode(node(u"page-ranges", list(u"1setOf", std::move(ranges))));
  nodes.addNode(node(u"printer-resolution", resolution(600, 300, 3)));
  SmallTpifTranslator translator;
  const std::string written = exported(translator, nodes);
  // Member names get short names too: value V, lower-bound L and upper-bound U, and 600, 300 and 3
  // go under C, F and T. The syntaxes 1setOf, rangeOfInteger and the resolution syntax become s, r
  // and o.
  EXPECT_EQ(written, smallTpif("<E s=\"s\"><V s=\"r\"><L s=\"i\">2</L><U s=\"i\">5</U></V></E><ay s=\"o\">"
                               "<C s=\"i\">600</C><F s=\"i\">300</F><T s=\"e\">3</T></ay>"));
  EXPECT_TRUE(imported(translator, written) == nodes);
}

// Every escape, in every position where the walk meets a value.
TEST(SmallTpifTranslator, TextsThatLookLikeCodesSurviveTheRoundTrip) {
  const TStringView texts[] = {u"*", u"**",   u"*a",    u"a",  u"ab",    u"*ab", u"**ab", u"d",
                               u"A", u"none", u"*none", u"x*", u"plain", u"q",   u"zz",   u"stationery"};
  AttrNodeList nodes;
  std::vector<AttrNode> media;
  // Each text is used as a name value, as a sides keyword and as a keyword member of a collection,
  // so every escape is exercised at the top level and inside a collection.
  for (TStringView t : texts) {
    nodes.addNode(node(u"job-name", name(t)));
    nodes.addNode(node(u"sides", keyword(t)));
    media.push_back(node(u"media-type", keyword(t)));
  }
  nodes.addNode(node(u"media-col", list(u"collection", std::move(media))));
  SmallTpifTranslator translator;
  const AttrNodeList read = imported(translator, exported(translator, nodes));
  EXPECT_EQ(entries(read), entries(nodes));
  EXPECT_TRUE(read == nodes);
}

TEST(SmallTpifTranslator, ExportLeavesTheSourceAndSkipsPrivateNodes) {
  AttrNodeList nodes;
  nodes.addNode(node(u"sides", keyword(u"one-sided")));
  // The node added with the third argument true is left out of the export; the source is compared
  // with a copy taken before the export.
  nodes.addNode(node(u"copies", integer(2), true));
  const AttrNodeList before = nodes;
  SmallTpifTranslator translator;
  EXPECT_EQ(exported(translator, nodes), smallTpif("<a s=\"k\">c</a>"));
  EXPECT_TRUE(nodes == before);
}

TEST(SmallTpifTranslator, ExpansionTouchesOnlyTheNodesJustRead) {
  AttrNodeList target;
  // The target already holds a node whose name and keyword look like codes; after import it must
  // stay A=d, while the appended node is expanded.
  target.addNode(node(u"A", keyword(u"d")));
  SmallTpifTranslator translator;
  const std::string document = smallTpif("<a s=\"k\">d</a>");
  translator.importFromBuffer(ByteBuffer(document.data(), document.size()), target);
  EXPECT_EQ(entries(target), (std::vector<std::string>{"A=d", "sides=two-sided-long-edge"}));
}

TEST(SmallTpifTranslator, FeatureAbbreviationsAreUniqueAndApartFromMemberNames) {
  const FeatureDataBase features;
  // No member short name may be a feature abbreviation and no member full name may be a feature,
  // so each code in a document can be read only one way.
  for (const MemberNameAbbreviation& member : kSmallTpifMemberNames) {
    SCOPED_TRACE(toUtf8(member.name));
    EXPECT_FALSE(features.isAbbreviation(member.shortName));
    EXPECT_FALSE(features.isFeature(member.name));
  }
  // The count is pinned, so a new member name makes this test fail until it is reviewed.
  EXPECT_EQ(std::size(kSmallTpifMemberNames), 6u);
}

} // namespace
} // namespace tarvo
