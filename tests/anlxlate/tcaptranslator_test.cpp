/*
 * Tests the tcap translator, which reads and writes attributes as elements directly under a tcap
 * root, each with a syntax attribute. On import it turns a 1setOf of keywords into one list node
 * and skips elements without a syntax attribute, and on a malformed document it fails with the
 * parser's text. On export it writes any attribute name and reads its own output back to an equal
 * list.
 */
#include "common/jobticket/anlxlate/tcaptranslator.h"

#include "anlxlatetest.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using namespace test;

TEST(TcapTranslator, ASetOfKeywordsBecomesOneListOfKeywords) {
  TcapTranslator translator;
  // The comment element has no syntax attribute, so it is skipped together with its child, which
  // does carry one; that is why exactly one node is read.
  const AttrNodeList nodes =
      imported(translator, "<tcap version=\"1.0\" dova-version=\"2.01\" xml:lang=\"en-US\">\n"
                           "  <sides syntax=\"1setOf\">\n"
                           "    <value syntax=\"keyword\">one-sided</value>\n"
                           "    <value syntax=\"keyword\">two-sided-long-edge</value>\n"
                           "    <value syntax=\"keyword\">two-sided-short-edge</value>\n"
                           "  </sides>\n  <comment>skipped<x syntax=\"integer\">1</x></comment>\n"
                           "</tcap>");
  ASSERT_EQ(nodes.size(), 1u);
  // The three values become members of one list node, each keeping the keyword type, not three
  // separate sides nodes.
  const IppList* set = nodes[0].value().asList();
  ASSERT_NE(set, nullptr);
  EXPECT_TRUE(nodes[0].value().is1setOf());
  ASSERT_EQ(set->getNodes().size(), 3u);
  for (const AttrNode& member : set->getNodes()) EXPECT_EQ(member.value().getType(), AVTE_KEYWORD);
  EXPECT_EQ(entries(set->getNodes()),
            (std::vector<std::string>{"value=one-sided", "value=two-sided-long-edge", "value=two-sided-short-edge"}));
}

TEST(TcapTranslator, AMalformedDocumentFailsAndLeavesNothing) {
  TcapTranslator translator;
  AttrNodeList target;
  // The sides element is never closed; copies comes before the error in the document.
  const std::string_view bad = "<tcap><copies syntax=\"integer\">2</copies><sides syntax=\"keyword\">x</tcap>";
  expectParseErrorLike([&] { translator.importFromBuffer(ByteBuffer(bad.data(), bad.size()), target); },
                       XMLEXCEPTION_RAISED_DURING_PARSE, "LibXmlParser::parse(): libxml2 Parse Error on line 1",
                       "Reason=Opening and ending tag mismatch: sides line 1 and tcap");
  // Unlike the TPIF import, a failed tcap import appends nothing, not even copies, which came
  // before the error.
  EXPECT_TRUE(target.empty());
}

TEST(TcapTranslator, ExportsAnyNameDirectlyUnderTheRoot) {
  AttrNodeList nodes;
  // foo is no known attribute yet is still exported; the range is written with lower-bound and
  // upper-bound members.
  nodes.addNode(node(u"foo", integer(1)));
  nodes.addNode(node(u"copies-supported", range(1, 999)));
  TcapTranslator translator;
  const std::string written = exported(translator, nodes);
  EXPECT_EQ(written, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tcap version=\"1.0\" dova-version=\"2.01\" "
                     "xml:lang=\"en-US\"><foo syntax=\"integer\">1</foo><copies-supported syntax=\"rangeOfInteger\">"
                     "<lower-bound syntax=\"integer\">1</lower-bound><upper-bound syntax=\"integer\">999</upper-bound>"
                     "</copies-supported></tcap>");
  EXPECT_TRUE(imported(translator, written) == nodes);
}

} // namespace
} // namespace tarvo
