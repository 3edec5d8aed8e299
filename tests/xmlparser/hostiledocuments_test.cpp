// Documents from outside may be written by anyone: the parser loads nothing but our own DTD,
// never reaches the network, refuses parameter and external entities and bounds entity
// expansion and nesting.

#include "xmltest.h"

#include "common/jobticket/xmlparser/libxmlparser.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sys/resource.h>
#endif

namespace tarvo {
namespace {

using namespace test;

// The fixed start of every parse failure message; it stops just before the line number, which
// differs from one document to the next, so each case checks this prefix and its own reason
// fragment apart.
constexpr std::string_view kParseFailure = "LibXmlParser::parse(): libxml2 Parse Error on line ";

// One document the parser must refuse: what labels the case in the failure trace, kind picks the
// document type and whether the DTD path is passed, and reason is a fragment that must appear in
// the error text.
struct HostileCase {
  const char* what;
  XmlDataType kind;
  std::string document;
  const char* reason; // a fragment of the error text
};

// Builds a tcap document whose DOCTYPE has an internal subset and no system identifier, with
// content placed inside the root element.
std::string tcapWithSubset(std::string_view subset, std::string_view content) {
  return "<?xml version=\"1.0\"?>\n<!DOCTYPE tcap [\n" + std::string(subset) + "\n]>\n<tcap>" + std::string(content) +
         "</tcap>";
}

// Names exactly the DTD file the parser allows, so a refusal in these cases can only come from the
// internal subset placed after it.
std::string tpifWithSubset(std::string_view subset, std::string_view content) {
  return "<?xml version=\"1.0\"?>\n<!DOCTYPE tpif SYSTEM \"tpif-v02030a.dtd\" [\n" + std::string(subset) +
         "\n]>\n<tpif version=\"1.0\" dova-version=\"2.01\">" + std::string(content) + "</tpif>";
}

// Level n declares an entity that references level n-1 ten times, so lol10 would expand to 10^10
// copies of "lol", about 3×10^10 characters, from a subset of about a kilobyte.
std::string billionLaughs() {
  std::string subset = "<!ENTITY lol0 \"lol\">\n";
  for (int level = 1; level <= 10; ++level) {
    subset += "<!ENTITY lol" + std::to_string(level) + " \"";
    for (int i = 0; i < 10; ++i) subset += "&lol" + std::to_string(level - 1) + ";";
    subset += "\">\n";
  }
  // The reference sits in an element's text, so it is only reached when the content is parsed.
  return tcapWithSubset(subset, "<job-name syntax=\"name\">&lol10;</job-name>");
}

// One entity of 100 kB referenced 50000 times: 5 GB if it were expanded.
std::string quadraticBlowup() {
  // 50000 references of five characters each make 250 kB; with the 100 kB entity value the
  // document is about 350 kB.
  std::string references;
  for (int i = 0; i < 50000; ++i) references += "&big;";
  return tcapWithSubset("<!ENTITY big \"" + std::string(100000, 'x') + "\">",
                        "<job-name syntax=\"name\">" + references + "</job-name>");
}

// 5000 nested collection values inside tcap give a depth of 5001; the expected error reports 256,
// so parsing stops long before the closing tags.
std::string deeplyNested() {
  std::string open;
  std::string close;
  for (int i = 0; i < 5000; ++i) {
    open += "<value syntax=\"collection\">";
    close += "</value>";
  }
  return "<tcap>" + open + close + "</tcap>";
}

// One element with count XML attributes.
std::string manyAttributes(int count) {
  std::string attributes;
  // Names a0, a1, … are all distinct, so no duplicate-attribute error can fire before the count
  // limit; with count 100000 the limit named in the reason is 32.
  for (int i = 0; i < count; ++i) attributes += " a" + std::to_string(i) + "=\"\"";
  return "<tcap><job-name syntax=\"name\"" + attributes + ">x</job-name></tcap>";
}

// The ASCII text as UTF-16LE with a byte order mark.
std::string utf16le(std::string_view ascii) {
  // FF FE is the little-endian byte order mark; each ASCII byte followed by a zero byte is its
  // UTF-16LE code unit, so the input must hold ASCII only.
  std::string out = "\xFF\xFE";
  for (const char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

// A root with count child elements: count + 1 elements.
std::string manyElements(std::size_t count) {
  std::string children;
  // Each child is "<a/>"; with count equal to kMaxXmlElements the root makes one element more than
  // the ceiling that TheCeilingsLeaveRoomForOurDocuments fills exactly.
  for (std::size_t i = 0; i < count; ++i) children += "<a/>";
  return "<tcap>" + children + "</tcap>";
}

std::vector<HostileCase> hostileCases() {
  // Content that references the entity x; the TPIF cases pass empty content instead, so their
  // refusal must come from the declaration alone.
  const char* entityContent = "<job-name syntax=\"name\">&x;</job-name>";
  // The cases cover system identifiers, external, parameter and unparsed entities, declarations in
  // the document's own subset, attribute and element counts, a validated document without DOCTYPE,
  // entity expansion and depth; the two expansion cases only require "entity" in the reason.
  return {
      {"a DTD on the network", XML_DATA_TPIF,
       "<?xml version=\"1.0\"?>\n<!DOCTYPE tpif SYSTEM \"http://127.0.0.1:9/tpif-v02030a.dtd\">\n<tpif/>",
       "The document names the DTD 'http://127.0.0.1:9/tpif-v02030a.dtd'; only 'tpif-v02030a.dtd' may be named"},
      {"a DTD elsewhere on disk", XML_DATA_TPIF,
       "<?xml version=\"1.0\"?>\n<!DOCTYPE tpif SYSTEM \"../tpif-v02030a.dtd\">\n<tpif/>",
       "The document names the DTD '../tpif-v02030a.dtd'"},
      {"another system identifier in an unvalidated document", XML_DATA_TCAP,
       "<?xml version=\"1.0\"?>\n<!DOCTYPE tcap SYSTEM \"file:///etc/passwd\">\n<tcap/>",
       "The document names the DTD 'file:///etc/passwd'"},
      {"an external general entity", XML_DATA_TCAP,
       tcapWithSubset("<!ENTITY x SYSTEM \"file:///etc/hostname\">", entityContent),
       "The external entity 'x' is not allowed"},
      {"an external entity in a validated document", XML_DATA_TPIF,
       tpifWithSubset("<!ENTITY x SYSTEM \"tpif-v02030a.dtd\">", ""), "The external entity 'x' is not allowed"},
      {"an internal parameter entity", XML_DATA_TCAP,
       tcapWithSubset("<!ENTITY % p \"<!ENTITY x 'y'>\"> %p;", entityContent),
       "The parameter entity 'p' is not allowed"},
      {"an external parameter entity", XML_DATA_TPIF,
       tpifWithSubset("<!ENTITY % p SYSTEM \"http://127.0.0.1:9/evil.dtd\"> %p;", ""),
       "The external entity 'p' is not allowed"},
      {"an unparsed entity", XML_DATA_TCAP,
       tcapWithSubset("<!NOTATION n SYSTEM \"n\"><!ENTITY u SYSTEM \"file:///etc/hostname\" NDATA n>", ""),
       "The external entity 'u' is not allowed"},
      {"a validated document with its own declarations only", XML_DATA_TPIF,
       "<?xml version=\"1.0\"?>\n<!DOCTYPE tpif [<!ELEMENT tpif ANY>]>\n<tpif/>",
       "The document declares the element 'tpif' in its own DOCTYPE; only the DTD may declare elements"},
      {"an attribute list that loosens the DTD", XML_DATA_TPIF,
       tpifWithSubset(
           "<!ATTLIST copies syntax CDATA #REQUIRED>",
           "<job-template-attributes><copies syntax=\"no-such-syntax\">3</copies></job-template-attributes>"),
       "The document declares the attribute 'syntax' of 'copies' in its own DOCTYPE; only the DTD may declare "
       "attributes"},
      {"an element declaration in an unvalidated document", XML_DATA_TCAP, tcapWithSubset("<!ELEMENT tcap ANY>", ""),
       "The document declares the element 'tcap' in its own DOCTYPE; only the DTD may declare elements"},
      {"too many XML attributes on one element", XML_DATA_TCAP, manyAttributes(100000),
       "An element carries more than 32 attributes"},
      {"too many XML attributes on one element, in UTF-16", XML_DATA_TCAP, utf16le(manyAttributes(100000)),
       "An element carries more than 32 attributes"},
      {"too many elements", XML_DATA_TCAP, manyElements(kMaxXmlElements),
       "The document holds more than 32768 elements"},
      {"a validated document without DOCTYPE", XML_DATA_TPIF, "<tpif version=\"1.0\" dova-version=\"2.01\"/>",
       "no DTD found"},
      {"nested entities", XML_DATA_TCAP, billionLaughs(), "entity"},
      {"a quadratic entity expansion", XML_DATA_TCAP, quadraticBlowup(), "entity"},
      {"deep nesting", XML_DATA_TCAP, deeplyNested(), "Excessive depth in document: 256"},
  };
}

// Every case must throw with XMLEXCEPTION_RAISED_DURING_PARSE and leave the target empty; on Linux
// the growth of peak memory over all cases is bounded too.
TEST(HostileDocuments, AreRejectedWithParseCodeOne) {
#if defined(__linux__)
  // ru_maxrss is the peak resident size so far, so the difference with the later reading counts
  // only growth of that peak during the cases.
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
#endif
  for (const HostileCase& c : hostileCases()) {
    SCOPED_TRACE(c.what);
    AttrNodeList target;
    // Only TPIF gets the DTD path; the other kinds are read unvalidated with an empty name.
    const TString dtd = c.kind == XML_DATA_TPIF ? kDtdPath : TString();
    expectParseErrorLike([&] { readDocument(c.kind, c.document, target, dtd); }, XMLEXCEPTION_RAISED_DURING_PARSE,
                         kParseFailure, c.reason);
    // A refused document adds nothing to the target, not even nodes read before the failure.
    EXPECT_TRUE(target.empty());
  }
#if defined(__linux__)
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  // The largest document above is 350 kB; expanding any entity bomb would take gigabytes. The
  // address sanitizer keeps freed memory aside, which raises the peak without any expansion.
#if defined(__SANITIZE_ADDRESS__)
  constexpr long kBoundKb = 1024L * 1024;
#else
  // 100 × 1024 kB is 100 MB, far below the gigabytes an expanded bomb would need.
  constexpr long kBoundKb = 100L * 1024;
#endif
  // On Linux ru_maxrss is in kilobytes, matching the unit of the bound.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, kBoundKb) << "kB of peak memory";
#endif
}

// The parser's name points into an empty folder, so the DTD named by tpif("") is missing and the
// error must give the full path it tried in that folder.
TEST(HostileDocuments, TheDtdMustBeReadableFromTheDtdFolder) {
  TempDir empty;
  AttrNodeList target;
  expectParseErrorLike([&] { readDocument(XML_DATA_TPIF, tpif(""), target, widePath(empty / "tpif-v02030a.dtd")); },
                       XMLEXCEPTION_RAISED_DURING_PARSE, kParseFailure,
                       "Reason=Cannot read the DTD '" + (empty / "tpif-v02030a.dtd").string() + "'");
}

TEST(HostileDocuments, InternalEntitiesAndCharacterReferencesAreExpanded) {
  // Internal general entities and character references stay allowed: co expands with its own
  // &amp;, &#x41; is A, &lt; is < and &#66; is B.
  const AttrNodeList nodes = readDocument(
      XML_DATA_TCAP,
      tcapWithSubset("<!ENTITY co \"Tarvo &amp; Co\">", "<job-name syntax=\"name\">&co; &#x41;&lt;&#66;</job-name>"),
      u"");
  ASSERT_EQ(nodes.size(), 1u);
  // "&co;" gives "Tarvo & Co", the space stays, then "A<B" follows.
  EXPECT_EQ(nodes[0].value().getValueString(), u"Tarvo & Co A<B");
}

TEST(HostileDocuments, TheCeilingsLeaveRoomForOurDocuments) {
  std::string attributes;
  // syntax plus a1 to a(max-1) gives exactly kMaxXmlAttributesPerElement attributes on job-name.
  for (std::size_t i = 1; i < kMaxXmlAttributesPerElement; ++i) attributes += " a" + std::to_string(i) + "=\"\"";
  std::string members;
  // tcap, job-name, list and max-3 members make exactly kMaxXmlElements elements; writing i + 3 <
  // max avoids computing max - 3 on an unsigned value.
  for (std::size_t i = 0; i + 3 < kMaxXmlElements; ++i) members += "<m syntax=\"integer\">1</m>";
  const AttrNodeList nodes = readDocument(XML_DATA_TCAP,
                                          "<tcap><job-name syntax=\"name\"" + attributes +
                                              ">x</job-name><list syntax=\"1setOf\">" + members + "</list></tcap>",
                                          u"");
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0].value().getValueString(), u"x");
  ASSERT_NE(nodes[1].value().asList(), nullptr);
  // The list holds each member, none dropped at the ceiling.
  EXPECT_EQ(nodes[1].value().asList()->getNodes().size(), kMaxXmlElements - 3);
}

TEST(HostileDocuments, MarkupInsideValuesAndCommentsIsNoAttribute) {
  // Many "=" in a quoted value, a comment and text do not count as attributes of a tag.
  const std::string many(200, '=');
  // 200 "=" signs appear in a comment, in a quoted attribute value and in text; the tag still has
  // only two attributes.
  const AttrNodeList nodes = readDocument(
      XML_DATA_TCAP,
      "<tcap><!-- <x " + many + " --><job-name syntax=\"name\" a='" + many + "'>" + many + "</job-name></tcap>", u"");
  ASSERT_EQ(nodes.size(), 1u);
  // The value is the element's text alone: the comment adds nothing and the attribute a does not
  // become part of it.
  EXPECT_EQ(toUtf8(nodes[0].value().getValueString()), many);
}

TEST(HostileDocuments, TextSplitByManyCommentsIsJoined) {
  // Joining each piece to all the text before it made this quadratic; the result is the same.
  std::string value;
  std::string expected;
  // 20000 pieces of "ab" each followed by a comment give 40000 characters of expected text.
  for (int i = 0; i < 20000; ++i) {
    value += "ab<!--c-->";
    expected += "ab";
  }
  const AttrNodeList nodes =
      readDocument(XML_DATA_TCAP, "<tcap><job-name syntax=\"name\">" + value + "z</job-name></tcap>", u"");
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(toUtf8(nodes[0].value().getValueString()), expected + "z");
}

TEST(HostileDocuments, XIncludeIsNotProcessed) {
  // The include element would pull in a file's text if processed; an empty result shows nothing
  // from the file became a node.
  const AttrNodeList nodes = readDocument(XML_DATA_TCAP,
                                          "<tcap xmlns:xi=\"http://www.w3.org/2001/XInclude\">"
                                          "<xi:include href=\"/etc/hostname\" parse=\"text\"/></tcap>",
                                          u"");
  EXPECT_TRUE(nodes.empty());
}

} // namespace
} // namespace tarvo

namespace tarvo {
namespace {

// The message must end right after the depth number, so any hint that libxml2 appends to this
// error must not reach the user.
TEST(HostileDocuments, TheDepthErrorGivesNoAdviceAUserCannotFollow) {
  AttrNodeList target;
  try {
    test::readDocument(XML_DATA_TCAP, deeplyNested(), target, u"");
    // Reached only if nothing is thrown; an exception of another type leaves the test and fails
    // it.
    ADD_FAILURE() << "no exception";
  } catch (const TpifParseException& e) {
    EXPECT_TRUE(std::string_view(e.what()).ends_with("Reason=Excessive depth in document: 256")) << e.what();
  }
}

TEST(HostileDocuments, MalformedUtf16IsReportedWholeAndNothingReachesStderr) {
  // UTF-16LE with an unpaired high surrogate in a value.
  std::string document = "\xFF\xFE";
  for (const char c : std::string_view("<tcap><job-name syntax=\"name\">a")) {
    document += c;
    document += '\0';
  }
  // The bytes 00 D8 form the code unit 0xD800, a high surrogate, and the next unit is 'b', not a
  // low surrogate.
  document.append("\x00\xD8", 2);
  for (const char c : std::string_view("b</job-name></tcap>")) {
    document += c;
    document += '\0';
  }
  AttrNodeList target;
  ::testing::internal::CaptureStderr();
  std::string message;
  try {
    // If nothing is thrown, message stays empty and the "Reason=" check fails.
    test::readDocument(XML_DATA_TCAP, document, target, u"");
  } catch (const TpifParseException& e) {
    message = e.what();
  }
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed, "");
  // A message built from UTF-16 input must not carry zero bytes, which would cut it short when
  // read as a C string.
  EXPECT_EQ(message.find('\0'), std::string::npos);
  EXPECT_NE(message.find("Reason="), std::string::npos) << message;
  EXPECT_TRUE(target.empty());
}

} // namespace
} // namespace tarvo
