/*
 * Tests TarvoXmlDataStream, which writes AttrNodeLists as XML through an output callback and reads
 * XML back into AttrNodeLists for the kinds TPIF, small TPIF, tcap and media preferences.
 * everySyntax builds a reference list and withoutPrivate derives what a reader should return, so a
 * write followed by a read can be compared with it. Other tests pin the template roots, how TPIF
 * attributes group into category elements, the one-letter syntax codes of small TPIF, what reading
 * skips, white space rules, and the error code of each misuse and each conversion failure. The
 * last test checks the buffer and stream output callbacks.
 */
#include "common/jobticket/xmlparser/tarvoxmldatastream.h"

#include "common/jobticket/attributes/simplevalues.h"
#include "common/jobticket/xmlparser/stpifdomdoc.h"
#include "xmltest.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using namespace test;

// The prolog, DOCTYPE and root start tag every TPIF write begins with; expectations append the
// body and "</tpif>".
constexpr std::string_view kTpifHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                       "<!DOCTYPE tpif SYSTEM \"tpif-v02030a.dtd\">\n"
                                       "<tpif version=\"1.0\" dova-version=\"2.01\" xml:lang=\"en-US\">";

// Wrap the URI and MIME media type values as AttrValue for node(), beside the value helpers of
// xmltest.
std::unique_ptr<AttrValue> uri(TStringView value) { return std::make_unique<IppUri>(TString(value)); }
std::unique_ptr<AttrValue> mime(TStringView value) { return std::make_unique<IppMimeMediaType>(TString(value)); }

// One attribute of every syntax, in the categories of a TPIF job ticket, with a private node
// at the top and one inside a collection.
AttrNodeList everySyntax() {
  // Leading and trailing spaces, a negative integer, and text with a tab, newline, &, <, >,
  // non-ASCII and a character outside the BMP check escaping and encoding; the private values
  // "private" and "hidden" are searched for in the output.
  AttrNodeList nodes;
  nodes.addNode(node(u"job-name", name(u"  Quarterly report ")));
  nodes.addNode(node(u"document-uri", uri(u"file:///tmp/report.pdf")));
  nodes.addNode(node(u"document-format", mime(u"application/pdf")));
  nodes.addNode(node(u"copies", integer(-12)));
  nodes.addNode(node(u"job-secret", keyword(u"private"), true));
  nodes.addNode(node(u"job-message-to-operator", text(u"\tLine one\nline two & <three> \u00e9\u20ac\U0001F600 ")));
  nodes.addNode(node(u"x-image-auto-center", boolean(true)));
  nodes.addNode(node(u"sides", keyword(u"two-sided-long-edge")));
  std::vector<AttrNode> finishings;
  finishings.push_back(node(u"value", enumeration(4)));
  finishings.push_back(node(u"value", enumeration(28)));
  nodes.addNode(node(u"finishings", list(u"1setOf", std::move(finishings))));
  std::vector<AttrNode> ranges;
  ranges.push_back(node(u"value", range(1, 3)));
  ranges.push_back(node(u"value", range(7, 7)));
  nodes.addNode(node(u"page-ranges", list(u"1setOf", std::move(ranges))));
  nodes.addNode(node(u"printer-resolution", resolution(600, 600, 3)));
  std::vector<AttrNode> size;
  size.push_back(node(u"x-dimension", integer(21000)));
  size.push_back(node(u"y-dimension", integer(29700)));
  std::vector<AttrNode> media;
  media.push_back(node(u"media-type", keyword(u"plain")));
  media.push_back(node(u"media-note", text(u"hidden"), true));
  // A collection inside a collection, next to the private member media-note.
  media.push_back(node(u"media-size", list(u"collection", std::move(size))));
  media.push_back(node(u"media-description", name(u"Recycled 80 g")));
  nodes.addNode(node(u"media-col", list(u"collection", std::move(media))));
  return nodes;
}

// The nodes without the private ones, as a reader gives them back.
AttrNodeList withoutPrivate(AttrNodeList nodes) {
  // Walks from the end so that removing index i does not shift entries not yet visited; "i-- > 0"
  // lets the unsigned index stop at 0 without wrapping.
  for (std::size_t i = nodes.size(); i-- > 0;) {
    if (nodes[i].isPrivate()) {
      nodes.removeNode(&nodes[i]);
    } else if (IppList* members = nodes[i].value().asList()) {
      // Collections are filtered at every depth by replacing their members with a filtered copy.
      members->getNodes() = withoutPrivate(members->getNodes());
    }
  }
  return nodes;
}

TEST(TarvoXmlDataStream, EmptyListWritesTheTemplateRootOnly) {
  // With no attributes the template root is still written: only TPIF gets a DOCTYPE, tcap and
  // tmediapref carry version attributes, and stpif carries xml:lang alone.
  EXPECT_EQ(writeDocument(XML_DATA_TPIF, AttrNodeList()),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tpif SYSTEM \"tpif-v02030a.dtd\">\n"
            "<tpif version=\"1.0\" dova-version=\"2.01\" xml:lang=\"en-US\"/>");
  EXPECT_EQ(writeDocument(XML_DATA_TCAP, AttrNodeList(), u""),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tcap version=\"1.0\" dova-version=\"2.01\" "
            "xml:lang=\"en-US\"/>");
  EXPECT_EQ(writeDocument(XML_DATA_MEDIA_PREF, AttrNodeList(), u""),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmediapref version=\"1.0\" dova-version=\"2.01\" "
            "xml:lang=\"en-US\"/>");
  EXPECT_EQ(writeDocument(XML_DATA_SMALL_TPIF, AttrNodeList(), u""),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<stpif xml:lang=\"en-US\"/>");
}

TEST(TarvoXmlDataStream, CategoryElementsFollowTheFirstAttributeOfEach) {
  AttrNodeList operationFirst;
  operationFirst.addNode(node(u"job-name", name(u"J")));
  operationFirst.addNode(node(u"copies", integer(2)));
  operationFirst.addNode(node(u"requesting-user-name", name(u"U")));
  const std::string written = writeDocument(XML_DATA_TPIF, operationFirst);
  // Each category element opens where its first attribute appears and gathers all of that
  // category, so copies goes to job-template-attributes after both operation attributes; name
  // values are written under xml:space="preserve".
  EXPECT_EQ(written, std::string(kTpifHead) +
                         "<tpif-operation-attributes><job-name syntax=\"name\" xml:space=\"preserve\">J</job-name>"
                         "<requesting-user-name syntax=\"name\" xml:space=\"preserve\">U</requesting-user-name>"
                         "</tpif-operation-attributes><job-template-attributes><copies syntax=\"integer\">2</copies>"
                         "</job-template-attributes></tpif>");
  AttrNodeList templateFirst;
  templateFirst.addNode(node(u"copies", integer(2)));
  templateFirst.addNode(node(u"job-name", name(u"J")));
  EXPECT_EQ(writeDocument(XML_DATA_TPIF, templateFirst),
            std::string(kTpifHead) +
                "<job-template-attributes><copies syntax=\"integer\">2</copies></job-template-attributes>"
                "<tpif-operation-attributes><job-name syntax=\"name\" xml:space=\"preserve\">J</job-name>"
                "</tpif-operation-attributes></tpif>");
  // The DTD check runs only where xmllint is installed.
  if (haveXmllint()) {
    EXPECT_TRUE(xmllintValid(written));
  }
}

TEST(TarvoXmlDataStream, AnAttributeOfNoCategoryFailsTheTpifWrite) {
  AttrNodeList nodes;
  nodes.addNode(node(u"copies", integer(2)));
  nodes.addNode(node(u"foo", integer(1)));
  TarvoXmlDataStream stream(XML_DATA_TPIF, kDtdPath);
  ByteBuffer buffer;
  XmlOutputBufferCallback callback(buffer);
  stream.setOutputCallback(&callback);
  // foo belongs to no TPIF category, so the write fails even though copies before it is valid.
  expectParseError([&] { stream.write(nodes); }, NO_CATEGORY_FOR_TPIF_ATTRIBUTE,
                   "TpifDomDoc::getParentNode(): No TPIF category for foo!");
  // Nothing reaches the callback when the write fails, not even the part already converted.
  EXPECT_TRUE(buffer.empty());
  // Other kinds have no categories and write any name.
  EXPECT_NE(writeDocument(XML_DATA_TCAP, nodes, u"").find("<foo syntax=\"integer\">1</foo>"), std::string::npos);
}

TEST(TarvoXmlDataStream, StreamMisuseFailsWithItsCode) {
  TarvoXmlDataStream noDtd(XML_DATA_TPIF);
  const std::string_view garbage = "not xml at all";
  noDtd.setInput(reinterpret_cast<const std::uint8_t*>(garbage.data()), garbage.size());
  AttrNodeList target;
  // A TPIF stream without a DTD name fails before its input is parsed, so the garbage is never
  // read.
  expectParseError(
      [&] { noDtd.read(target); }, REQUIRED_DTD_NOT_SPECIFIED,
      "TarvoXmlDataStream::createDomDocument(): Validation required for TpifDomDoc, but it is not set. Did "
      "you specify a DTD?");
  // 5 is outside the handled data types, and createDomDocument reports it.
  TarvoXmlDataStream unknown(static_cast<XmlDataType>(5), kDtdPath);
  expectParseError([&] { unknown.createDomDocument(); }, TYPE_OF_XML_DATA_NOT_SPECIFIED,
                   "TarvoXmlDataStream::createDomDocument(): Unknown or unsupported data type!");
  TarvoXmlDataStream noInput(XML_DATA_TCAP);
  expectParseError([&] { noInput.read(target); }, NO_XML_SOURCE_BUFFER_SPECIFIED,
                   "TarvoXmlDataStream::read(): No buffer to read from!");
  // A zero length counts as no input, the same as never calling setInput.
  noInput.setInput(reinterpret_cast<const std::uint8_t*>(garbage.data()), 0);
  expectParseError([&] { noInput.read(target); }, NO_XML_SOURCE_BUFFER_SPECIFIED,
                   "TarvoXmlDataStream::read(): No buffer to read from!");
  expectParseError([&] { noInput.write(target); }, NO_XML_OUTPUT_RECEIVER_SPECIFIED,
                   "TarvoXmlDataStream::write(): No output callback object to receive XML data.");
  // Without a DTD name the stream is named "XmlStream"; with one, the name is that path.
  EXPECT_EQ(noInput.getName(), u"XmlStream");
  EXPECT_EQ(TarvoXmlDataStream(XML_DATA_TPIF, u"/x/y.dtd").getName(), u"/x/y.dtd");
}

TEST(TarvoXmlDataStream, EverySyntaxRoundTripsWithoutPrivateNodes) {
  const AttrNodeList source = everySyntax();
  const AttrNodeList expected = withoutPrivate(source);
  for (const XmlDataType kind : {XML_DATA_TPIF, XML_DATA_SMALL_TPIF, XML_DATA_TCAP, XML_DATA_MEDIA_PREF}) {
    SCOPED_TRACE(kind);
    const TString dtd = kind == XML_DATA_TPIF ? kDtdPath : TString();
    const std::string written = writeDocument(kind, source, dtd);
    // Neither private value may appear anywhere in the written text.
    EXPECT_EQ(written.find("private"), std::string::npos);
    EXPECT_EQ(written.find("hidden"), std::string::npos);
    const AttrNodeList read = readDocument(kind, written, dtd);
    // entries gives a readable difference on failure; operator== then compares the full nodes,
    // types included.
    EXPECT_EQ(entries(read), entries(expected));
    EXPECT_TRUE(read == expected);
    if (kind == XML_DATA_TPIF && haveXmllint()) {
      EXPECT_TRUE(xmllintValid(written));
    }
  }
}

TEST(TarvoXmlDataStream, SmallTpifWritesOneLetterSyntaxCodes) {
  AttrNodeList nodes;
  nodes.addNode(node(u"copies", integer(2)));
  nodes.addNode(node(u"job-name", name(u"J")));
  nodes.addNode(node(u"page-ranges", list(u"1setOf", [] {
                       std::vector<AttrNode> members;
                       members.push_back(node(u"value", range(1, 2)));
                       return members;
                     }())));
  // Small TPIF writes s with one-letter codes instead of syntax; a range becomes a value with
  // lower-bound and upper-bound integer children.
  EXPECT_EQ(writeDocument(XML_DATA_SMALL_TPIF, nodes, u""),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<stpif xml:lang=\"en-US\"><copies s=\"i\">2</copies>"
            "<job-name s=\"n\" xml:space=\"preserve\">J</job-name><page-ranges s=\"s\"><value s=\"r\">"
            "<lower-bound s=\"i\">1</lower-bound><upper-bound s=\"i\">2</upper-bound></value></page-ranges></stpif>");
  EXPECT_EQ(std::size(kSmallTpifSyntaxCodes), 12u);
}

TEST(TarvoXmlDataStream, SmallTpifReadsCodesAndKeepsUnknownOnes) {
  // An unknown code z is kept as AVTE_UNKNOWN with its keyword, while an element that carries
  // syntax instead of s gives no node in small TPIF.
  const AttrNodeList nodes = readDocument(XML_DATA_SMALL_TPIF,
                                          "<stpif><copies s=\"i\">2</copies><sides s=\"z\">one</sides>"
                                          "<job-name syntax=\"name\">ignored: no type attribute</job-name></stpif>",
                                          u"");
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0].value().getType(), AVTE_INTEGER);
  EXPECT_EQ(nodes[0].value().getValueString(), u"2");
  EXPECT_EQ(nodes[1].value().getType(), AVTE_UNKNOWN);
  EXPECT_EQ(nodes[1].value().getTypeKeyword(), u"z");
}

TEST(TarvoXmlDataStream, ReadingSkipsWhatIsNoAttribute) {
  const AttrNodeList nodes = readDocument(
      XML_DATA_TPIF,
      tpif("<job-template-attributes><copies syntax=\"integer\">3</copies><sides syntax=\"keyword\"/>"
           "<media-col syntax=\"collection\">\n  <media-type syntax=\"keyword\"> plain </media-type>\n</media-col>"
           "</job-template-attributes>"));
  // The empty sides element gives no node, the blank text inside media-col is dropped and " plain
  // " without preserve is trimmed to "plain".
  EXPECT_EQ(ids(nodes), (std::vector<std::string>{"copies", "media-col"}));
  EXPECT_EQ(entries(nodes[1].value().asList()->getNodes()), (std::vector<std::string>{"media-type=plain"}));
  const AttrNodeList tcap = readDocument(
      XML_DATA_TCAP,
      "<tcap><group><copies syntax=\"integer\">1</copies></group><tpif-operation-attributes>"
      "<job-name syntax=\"name\">n</job-name></tpif-operation-attributes><copies syntax=\"integer\">2</copies></tcap>",
      u"");
  // In tcap only direct children of the root with syntax are read, so copies inside group and
  // job-name inside a category element are skipped.
  EXPECT_EQ(entries(tcap), (std::vector<std::string>{"copies=2"}));
}

TEST(TarvoXmlDataStream, WhiteSpaceIsKeptOnlyUnderPreserve) {
  const AttrNodeList nodes =
      readDocument(XML_DATA_TCAP,
                   "<tcap><a syntax=\" text \" xml:space=\"preserve\">  x  </a><b syntax=\"text\">  x  </b>"
                   "<c syntax=\"text\" xml:space=\"default\">  x  </c><d syntax=\"name\" xml:space=\"preserve\">   </d>"
                   "<e syntax=\"integer\"><!-- two -->2</e><f syntax=\"text\">a<![CDATA[<b>]]>c</f></tcap>",
                   u"");
  // b and c are trimmed, d keeps its spaces under preserve, the comment in e is dropped and the
  // CDATA section in f joins its neighbours.
  EXPECT_EQ(entries(nodes), (std::vector<std::string>{"a=  x  ", "b=x", "c=x", "d=   ", "e=2", "f=a<b>c"}));
  // The syntax value " text " with surrounding spaces is still read as text.
  EXPECT_EQ(nodes[0].value().getType(), AVTE_TEXT);
}

TEST(TarvoXmlDataStream, AnElementThatCannotBecomeANodeFailsWithCodeFive) {
  AttrNodeList target;
  expectParseError(
      [&] {
        readDocument(XML_DATA_TCAP,
                     "<tcap><copies syntax=\"integer\">1</copies><media-col syntax=\"collection\">x</media-col></tcap>",
                     target, u"");
      },
      DOMEXCEPTION_DURING_NODE_CONVERSION,
      "TarvoDomDoc::addDomNodeToAttrNodeList(): During DOM tree parsing. TarvoException caught. Derived type is "
      "'UnknownCaseException'.");
  // Unlike a parse failure, a conversion failure leaves the nodes added before it in the target.
  EXPECT_EQ(entries(target), (std::vector<std::string>{"copies=1"})) << "nodes read before the failure stay";
}

TEST(TarvoXmlDataStream, ANodeThatCannotBecomeAnElementFailsWithCodeSix) {
  AttrNodeList badName;
  // The space makes a name no XML element can have, so creating the element fails.
  badName.addNode(node(u"a b", integer(1)));
  expectParseError([&] { writeDocument(XML_DATA_TCAP, badName, u""); }, DOMEXCEPTION_DURING_NODE_CREATION,
                   "TarvoDomDoc::addAttrNodeToDOMTree(): During DOM node creation. DOM Exception caught. invalid "
                   "element name 'a b'");
  AttrNodeList badText;
  std::vector<AttrNode> members;
  // The form feed inside a nested collection member still fails the whole write.
  members.push_back(node(u"media-type", text(u"form\ffeed")));
  badText.addNode(node(u"media-col", list(u"collection", std::move(members))));
  expectParseError([&] { writeDocument(XML_DATA_TPIF, badText); }, DOMEXCEPTION_DURING_NODE_CREATION,
                   "TarvoDomDoc::addAttrNodeToDOMTree(): During DOM node creation. DOM Exception caught. text with "
                   "characters that XML cannot hold");
}

class CollectingStream : public Stream {
public:
  // Counts the calls and keeps every byte, so the test can check the document arrives in one
  // write.
  void write(const std::uint8_t* bytes, std::size_t length) override {
    ++calls;
    collected.append(reinterpret_cast<const char*>(bytes), length);
  }
  int calls = 0;
  std::string collected;
};

TEST(XmlOutputCallback, BufferAppendsAndStreamWritesTheWholeDocument) {
  AttrNodeList nodes;
  nodes.addNode(node(u"copies", integer(2)));
  TarvoXmlDataStream stream(XML_DATA_TCAP);
  // The buffer starts with "old:" to show the buffer callback appends rather than replaces.
  ByteBuffer buffer(reinterpret_cast<const std::uint8_t*>("old:"), 4);
  XmlOutputBufferCallback toBuffer(buffer);
  stream.setOutputCallback(&toBuffer);
  stream.write(nodes);
  CollectingStream sink;
  XmlOutputStreamCallback toStream(sink);
  stream.setOutputCallback(&toStream);
  stream.write(nodes);
  // The stream callback receives the whole document in a single write.
  EXPECT_EQ(sink.calls, 1);
  // Both callbacks receive the same bytes, after the 4-byte prefix already in the buffer.
  EXPECT_EQ(asString(buffer), "old:" + sink.collected);
  EXPECT_NE(sink.collected.find("<copies syntax=\"integer\">2</copies>"), std::string::npos);
}

} // namespace
} // namespace tarvo
