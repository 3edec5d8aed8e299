/*
 * Tests the problem classes and their list without Capabilities. It covers how a value prints in
 * reports, what line each problem kind produces, how each fix edits a tree and what it returns,
 * and how the list's cursor ends.
 */
#include "common/jobticket/capabilities/settingsproblem.h"

#include "capabilitiestest.h"
#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/attributes/simplevalues.h"
#include "common/jobticket/capabilities/settingsproblemlist.h"
#include "common/jobticket/capabilities/settingsproblemreporter.h"
#include "common/jobticket/utility/exceptions.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using namespace test;

TEST(SettingsProblem, ValueTexts) {
  struct Case {
    std::string xml;
    std::string text;
  };
  // A range prints as (lower-upper) and a resolution as (cross x feed, units). A collection's x
  // and y dimensions are each divided by 100 with the remainder dropped, so 10050 gives 100 and
  // 15099 gives 150. A 1setOf prints nothing, and a simple value prints its text.
  const Case cases[] = {
      {range("a", 3, 7), "(3-7)"},
      {"<a syntax=\"resolution\"><cross-feed syntax=\"integer\">600</cross-feed><feed-direction "
       "syntax=\"integer\">300</feed-direction><units syntax=\"integer\">3</units></a>",
       "(600 x 300, 3)"},
      {"<a syntax=\"collection\"><x-dimension syntax=\"integer\">10050</x-dimension><y-dimension "
       "syntax=\"integer\">15099</y-dimension></a>",
       "(100 x 150)"},
      {keywords("a", {"x"}), ""},
      {value("a", "keyword", "one-sided"), "one-sided"},
      {value("a", "integer", "-4"), "-4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    const AttrNodeList nodes = attributes(c.xml);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(toUtf8(SettingsProblem::valueText(nodes[0].value())), c.text);
  }
}

TEST(SettingsProblem, ReportLinesNameTheFeatureAndTheLimits) {
  const AttrNodeList nodes = attributes(value("copies", "integer", "500") + value("x-unknown", "keyword", "y"));
  SettingsProblemList list;
  // The last flag picks the line form: false prints both limits, (1 - 99), true only the upper
  // one, (99).
  list.add(std::make_unique<FailedRangeCapability>(AttrPath{{u"copies", 0}}, nodes[0], 1, 99, false));
  list.add(std::make_unique<FailedRangeCapability>(AttrPath{{u"copies", 0}}, nodes[0], 0, 99, true));
  list.add(std::make_unique<UnsupportedAttribute>(AttrPath{{u"x-unknown", 0}}, nodes[1]));
  // UnsupportedValue with a null last argument adds the value after a colon; lines are joined with
  // CRLF.
  list.add(std::make_unique<UnsupportedValue>(AttrPath{{u"x-unknown", 0}}, nodes[1], nullptr));
  // Without a resource library the display name is the attribute's name.
  EXPECT_EQ(toUtf8(SettingsProblemReporter::reportText(list)),
            "copies (1 - 99)\r\ncopies (99)\r\nx-unknown\r\nx-unknown: y");
}

TEST(SettingsProblem, AFixAppliesOnlyToTheNodeItWasFoundOn) {
  AttrNodeList tree = attributes(value("copies", "integer", "500"));
  // The problem remembers the node it was made on. Once that value is replaced, the fix returns
  // NodeGone and leaves the tree as it was.
  const UnsupportedAttribute problem(AttrPath{{u"copies", 0}}, tree[0]);
  tree[0].setValue(std::make_unique<IppInteger>(2));
  EXPECT_EQ(problem.applyFix(tree), SettingsProblem::NodeGone);
  EXPECT_EQ(tree.size(), 1u);
  const UnsupportedAttribute current(AttrPath{{u"copies", 0}}, tree[0]);
  // A problem made on the current node removes it; running it again on the empty tree gives
  // NodeGone.
  EXPECT_EQ(current.applyFix(tree), SettingsProblem::RemoveNode);
  EXPECT_TRUE(tree.empty());
  EXPECT_EQ(current.applyFix(tree), SettingsProblem::NodeGone);
}

TEST(SettingsProblem, RemovingTheLastMemberRemovesTheEmptiedList) {
  AttrNodeList tree = attributes(keywords("finishings", {"50"}, "enum") + value("copies", "integer", "2"));
  const AttrNode& member = tree[0].value().asList()->getNodes()[0];
  const UnsupportedValue problem(AttrPath{{u"finishings", 0}, {u"value", 0}}, member, nullptr);
  // Removing the only member of finishings removes the whole attribute, leaving copies.
  EXPECT_EQ(problem.applyFix(tree), SettingsProblem::RemoveNode);
  EXPECT_EQ(tree, attributes(value("copies", "integer", "2")));
}

TEST(SettingsProblem, RangeFixesClampEitherForm) {
  AttrNodeList tree = attributes(range("page-ranges", -5, 300) + value("copies", "integer", "-3"));
  // A range is clamped bound by bound, -5 to 1 and 300 to 200; a single integer is raised from -3
  // to 1.
  FailedRangeCapability(AttrPath{{u"page-ranges", 0}}, tree[0], 1, 200, false).applyFix(tree);
  // tree[1] is still copies, because the range fix keeps page-ranges in place.
  FailedRangeCapability(AttrPath{{u"copies", 0}}, tree[1], 1, 200, false).applyFix(tree);
  EXPECT_EQ(tree, attributes(range("page-ranges", 1, 200) + value("copies", "integer", "1")));
}

TEST(SettingsProblem, ANonTextWithEmbeddedSpacesIsRemoved) {
  AttrNodeList tree = attributes(value("media-color", "integer", "4"));
  // When the value is not text, the fix removes the node rather than editing it.
  EXPECT_EQ(FailedEmbeddedSpacesCapability(AttrPath{{u"media-color", 0}}, tree[0]).applyFix(tree),
            SettingsProblem::RemoveNode);
  EXPECT_TRUE(tree.empty());
}

TEST(SettingsProblemList, CursorAndItsEnd) {
  const AttrNodeList nodes = attributes(value("copies", "integer", "5"));
  SettingsProblemList list;
  list.add(std::make_unique<UnsupportedAttribute>(AttrPath{{u"copies", 0}}, nodes[0]));
  // The copy is taken before reading, so its first problem can be compared with what the cursor
  // returns.
  const SettingsProblemList copy = list;
  ASSERT_TRUE(list.hasMoreSettingsProblems());
  EXPECT_TRUE(list.getNextSettingsProblem().isEqual(copy[0]));
  EXPECT_FALSE(list.hasMoreSettingsProblems());
  // Reading past the end throws NodeAccessOutOfBoundsException instead of returning a problem.
  try {
    (void)list.getNextSettingsProblem();
    ADD_FAILURE();
  } catch (const NodeAccessOutOfBoundsException& e) {
    EXPECT_EQ(toUtf8(e.message()), "SettingsProblemList::getNextSettingsProblem(): No more SettingsProblems to get. "
                                   "Caller failed to test with hasMoreSettingsProblems() first!");
  }
}

} // namespace
} // namespace tarvo
