/*
 * Tests FeaturePath and SyntaxList, the value types a feature record carries. A path starts
 * top-level from its leaf and grows with addStep. A list step, of the FeatureList or
 * CapabilityList kind, makes its name the unique ID, while a container step leaves the ID
 * unchanged. A SyntaxList always keeps its first syntax and keeps later ones only under the
 * conditions the cases show. Its indexed getters throw IndexOutOfBoundsException past the end.
 */
#include "common/jobticket/featuresettings/featurepath.h"
#include "common/jobticket/featuresettings/syntaxlist.h"
#include "common/jobticket/utility/exceptions.h"

#include "cataloguetest.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using namespace test;

TEST(FeaturePath, StartsTopLevelWithTheLeafAsUniqueId) {
  const FeaturePath path(AttrID(u"copies"));
  EXPECT_TRUE(path.isTopLevel());
  EXPECT_EQ(path.getLeaf(), AttrID(u"copies"));
  EXPECT_EQ(path.getUniqueID(), u"copies");
  EXPECT_TRUE(path.getSteps().empty());
}

TEST(FeaturePath, ListStepsNameTheUniqueIdAndContainerStepsDoNot) {
  FeaturePath path(AttrID(u"value"));
  // A container step makes the path non-top-level but keeps the leaf as the unique ID.
  path.addStep(AttrID(u"job-save-disposition"), u"collection", PathStep::Container);
  EXPECT_FALSE(path.isTopLevel());
  EXPECT_EQ(path.getUniqueID(), u"value");
  path.addStep(AttrID(u"save-info"), u"1setOf", PathStep::FeatureList);
  EXPECT_EQ(path.getUniqueID(), u"save-info");
  ASSERT_EQ(path.getSteps().size(), 2u);
  // Steps are kept in the order they were added.
  EXPECT_EQ(path.getSteps()[0], (PathStep{AttrID(u"job-save-disposition"), u"collection", PathStep::Container}));
  EXPECT_EQ(path.getSteps()[1], (PathStep{AttrID(u"save-info"), u"1setOf", PathStep::FeatureList}));

  FeaturePath capability(AttrID(u"value"));
  // A capability list step names the unique ID in the same way, and the leaf stays "value".
  capability.addStep(AttrID(u"sides-supported"), u"1setOf", PathStep::CapabilityList);
  EXPECT_EQ(capability.getUniqueID(), u"sides-supported");
  EXPECT_EQ(capability.getLeaf(), AttrID(u"value"));
}

TEST(SyntaxList, KeepsTheOtherCandidatesOnlyWithAKeywordAndAKnownType) {
  struct Case {
    const char* name;
    SyntaxList list;
    std::size_t count;
  };
  // An empty keyword or an unknown type drops only that candidate: in "empty second keyword" the
  // third candidate survives, giving 2. The first candidate stays even when empty and unknown.
  const Case cases[] = {
      {"one", SyntaxList(u"integer", AVTE_INTEGER), 1},
      {"two", SyntaxList(u"keyword", AVTE_KEYWORD, u"name", AVTE_NAME), 2},
      {"three", SyntaxList(u"keyword", AVTE_KEYWORD, u"name", AVTE_NAME, u"uri", AVTE_URI), 3},
      {"empty second keyword", SyntaxList(u"keyword", AVTE_KEYWORD, u"", AVTE_NAME, u"uri", AVTE_URI), 2},
      {"unknown third type", SyntaxList(u"keyword", AVTE_KEYWORD, u"name", AVTE_NAME, u"Name", AVTE_UNKNOWN), 2},
      {"primary is always kept", SyntaxList(u"", AVTE_UNKNOWN), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.list.getNumberOfSyntaxes(), c.count);
    EXPECT_EQ(c.list.hasMultipleSyntaxes(), c.count > 1);
  }
  // cases[3] drops its empty-keyword candidate, so "uri" moves up to index 1 and the name type is
  // gone.
  const SyntaxList& mixed = cases[3].list;
  EXPECT_EQ(mixed.getSyntaxKeyword(1), u"uri");
  EXPECT_EQ(mixed.getSyntaxType(1), AVTE_URI);
  EXPECT_TRUE(mixed.hasSyntaxType(AVTE_URI));
  EXPECT_FALSE(mixed.hasSyntaxType(AVTE_NAME));
  EXPECT_TRUE(mixed.hasSyntaxKeyword(u"keyword"));
  // Keyword matching is case-sensitive.
  EXPECT_FALSE(mixed.hasSyntaxKeyword(u"Keyword"));
}

TEST(SyntaxList, AnIndexPastTheEndThrows) {
  const SyntaxList list(u"keyword", AVTE_KEYWORD, u"name", AVTE_NAME);
  // With two syntaxes, index 2 is the first one past the end; the message gives the index and the
  // count.
  expectThrows<IndexOutOfBoundsException>([&] { (void)list.getSyntaxKeyword(2); },
                                          "SyntaxList::getSyntaxKeyword(): index 2 is out of range; the list has 2 "
                                          "syntaxes.");
  expectThrows<IndexOutOfBoundsException>([&] { (void)list.getSyntaxType(3); },
                                          "SyntaxList::getSyntaxType(): index 3 is out of range; the list has 2 "
                                          "syntaxes.");
}

} // namespace
} // namespace tarvo
