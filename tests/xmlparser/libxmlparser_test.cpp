/*
 * Tests LibXmlParser and its DOM wrappers directly, without the attribute layer. The parse tests
 * check the full error text with line, column, byte offset, source line, code and reason, and that
 * a failed parse or a root-name query keeps the document loaded before. DTD tests show the DTD is
 * taken from the folder of the parser's name, not the current directory, independently on several
 * threads. Further tests cover white space and comment handling, serialisation through output
 * callbacks with callback failures mapped to codes, and the DOM wrappers' character checks and
 * attribute lookup by qualified name.
 */
#include "common/jobticket/xmlparser/libxmlparser.h"

#include "common/jobticket/utility/exceptions.h"
#include "xmltest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tarvo {
namespace {

using namespace test;

// The pointer is only valid while the viewed text lives; each caller passes a literal or a local
// string that outlives the call.
const std::uint8_t* bytesOf(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

// Collects what convertToXmlStream hands to a buffer callback and returns it as text, so tests can
// compare the whole serialised document.
std::string serialise(TarvoXmlParser& parser) {
  ByteBuffer buffer;
  XmlOutputBufferCallback callback(buffer);
  parser.convertToXmlStream(callback);
  return asString(buffer);
}

// The names of the root's children, "#text" for text, with the text in brackets.
std::vector<std::string> rootChildren(TarvoXmlParser& parser) {
  std::vector<std::string> result;
  const auto root = parser.getDocument()->getDocumentElement()->asNode();
  // The wrappers mark the end with an invalid node rather than null, so a root without children
  // yields an empty vector.
  for (auto child = root->getFirstChild(); child->isValid(); child = child->getNextSibling()) {
    std::string entry = toUtf8(child->getNodeName());
    if (!child->isElement()) entry += "[" + toUtf8(child->getNodeValue()) + "]";
    result.push_back(entry);
  }
  return result;
}

TEST(LibXmlParser, ReportsLineColumnPositionSourceAndReason) {
  LibXmlParser parser(u"XmlStream", false);
  const std::string_view document = "<tcap>\n  <copies syntax=\"integer\">2</copie>\n</tcap>";
  expectParseError([&] { parser.parse(bytesOf(document), document.size()); }, XMLEXCEPTION_RAISED_DURING_PARSE,
                   "LibXmlParser::parse(): libxml2 Parse Error on line 2 and column 37 (43 from start of file)\r\n"
                   "\t  <copies syntax=\"integer\">2</copie>\r\n"
                   "Error Code 76/0x4c: Reason=Opening and ending tag mismatch: copies line 2 and copie");
}

TEST(LibXmlParser, EmptyInputIsAnError) {
  LibXmlParser parser(u"XmlStream", false);
  // A null pointer with length 0 is accepted as input and reported as libxml2's empty-document
  // error, code 4, with an empty source line and offset 0.
  expectParseError([&] { parser.parse(nullptr, 0); }, XMLEXCEPTION_RAISED_DURING_PARSE,
                   "LibXmlParser::parse(): libxml2 Parse Error on line 1 and column 1 (0 from start of file)\r\n"
                   "\t\r\nError Code 4/0x4: Reason=Document is empty");
}

TEST(LibXmlParser, ValidationErrorNamesTheElement) {
  LibXmlParser parser(kDtdPath, true);
  const std::string document = tpif("<job-template-attributes><colour syntax=\"keyword\">red</colour>"
                                    "</job-template-attributes>");
  // Only the start of the message and the reason are fixed; the column depends on where tpif()
  // places the content.
  expectParseErrorLike([&] { parser.parse(bytesOf(document), document.size()); }, XMLEXCEPTION_RAISED_DURING_PARSE,
                       "LibXmlParser::parse(): libxml2 Parse Error on line 3 and column ",
                       "Reason=No declaration for attribute syntax of element colour");
}

// After a failed parse the tree of the earlier successful parse is still the one returned, here
// the single child a.
TEST(LibXmlParser, AFailedParseKeepsTheDocumentLoadedBefore) {
  LibXmlParser parser(u"XmlStream", false);
  const std::string_view good = "<tcap><a/></tcap>";
  parser.parse(bytesOf(good), good.size());
  const std::string_view bad = "<tcap><a></tcap>";
  EXPECT_THROW(parser.parse(bytesOf(bad), bad.size()), TpifParseException);
  EXPECT_EQ(rootChildren(parser), (std::vector<std::string>{"a"}));
}

TEST(LibXmlParser, TheRootNameIsReadFromTheStartTagAlone) {
  // This parser validates but has no document; the other holds one, and both must answer the same
  // for every case.
  LibXmlParser parser(u"XmlStream", true);
  const std::string_view good = "<tcap><a/></tcap>";
  LibXmlParser loaded(u"XmlStream", false);
  loaded.parse(bytesOf(good), good.size());
  struct Case {
    std::string_view document;
    const char* root;
  };
  // What follows the root's start tag is not read: not even a broken document, or one that
  // names no DTD although the parser validates.
  const Case cases[] = {
      {"<?xml version=\"1.0\"?>\n<!-- c --><stpif xml:lang=\"en-US\"><a s=\"k\">x</a>", "stpif"},
      {"<tpif version=\"1.0\"><unclosed>", "tpif"},
      {"\xEF\xBB\xBF<tcap/>", "tcap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    EXPECT_EQ(toUtf8(parser.parseRootElementName(bytesOf(c.document), c.document.size())), c.root);
    EXPECT_EQ(toUtf8(loaded.parseRootElementName(bytesOf(c.document), c.document.size())), c.root);
  }
  // The document loaded before stays.
  EXPECT_EQ(rootChildren(loaded), (std::vector<std::string>{"a"}));
  // What breaks before the root is the parse's error.
  const std::string_view broken = "<?xml version=\"1.0\"?><!-- unclosed";
  // A comment left open before the root is a parse error, as is empty input.
  EXPECT_THROW(parser.parseRootElementName(bytesOf(broken), broken.size()), TpifParseException);
  EXPECT_THROW(parser.parseRootElementName(nullptr, 0), TpifParseException);
}

// The DTD comes from the folder of the parser's name: a DTD of the same name in the current
// directory is not used, and the current directory stays as it was.
TEST(LibXmlParser, ResolvesTheDtdAgainstTheNameNotTheCurrentDirectory) {
  TempDir dtdFolder;
  TempDir workFolder;
  std::filesystem::copy_file(kDtdFile, dtdFolder / "tpif-v02030a.dtd");
  // This copy declares tpif EMPTY with no attributes, so any document with attributes or children
  // fails against it.
  writeFile(workFolder / "tpif-v02030a.dtd", "<!ELEMENT tpif EMPTY>");
  const std::filesystem::path before = std::filesystem::current_path();
  // With the work folder current, a lookup relative to the current directory would find the strict
  // copy.
  std::filesystem::current_path(workFolder.path());
  const std::string document = tpif("<job-template-attributes><copies syntax=\"integer\">2</copies>"
                                    "</job-template-attributes>");
  // Only the folder of the name counts; the file name any-name.dtd is never read, and the
  // document's own DTD name is looked up in that folder.
  LibXmlParser parser(widePath(dtdFolder / "any-name.dtd"), true);
  EXPECT_NO_THROW(parser.parse(bytesOf(document), document.size()));
  // Parsing must not change the current directory.
  EXPECT_EQ(std::filesystem::current_path(), workFolder.path());
  LibXmlParser strict(widePath(workFolder / "tpif-v02030a.dtd"), true);
  // Named into the work folder, this parser gets the EMPTY declaration, so the tpif version
  // attribute is undeclared.
  expectParseErrorLike([&] { strict.parse(bytesOf(document), document.size()); }, XMLEXCEPTION_RAISED_DURING_PARSE,
                       "LibXmlParser::parse(): libxml2 Parse Error",
                       "Reason=No declaration for attribute version of element tpif");
  // Restores the directory for the tests that run after this one.
  std::filesystem::current_path(before);
}

// Parses with different DTD folders run at once on several threads, each against its own DTD.
TEST(LibXmlParser, ParsesOnSeveralThreadsEachWithItsOwnDtd) {
  TempDir permissive;
  TempDir strict;
  std::filesystem::copy_file(kDtdFile, permissive / "tpif-v02030a.dtd");
  writeFile(strict / "tpif-v02030a.dtd", "<!ELEMENT tpif EMPTY>");
  const std::string document = tpif("<tpif-operation-attributes><job-name syntax=\"name\">j</job-name>"
                                    "</tpif-operation-attributes>");
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      // Even threads use the full DTD and expect success; odd threads use the EMPTY one and expect
      // failure.
      const bool expectValid = t % 2 == 0;
      const TString name = widePath((expectValid ? permissive : strict) / "dtd");
      for (int i = 0; i < 25; ++i) {
        // A fresh parser each time: 4 threads × 25 give 100 parses interleaved across both
        // folders.
        LibXmlParser parser(name, true);
        bool valid = true;
        try {
          parser.parse(bytesOf(document), document.size());
        } catch (const TpifParseException&) {
          valid = false;
        }
        // Counted atomically because all threads increment it at once.
        if (valid != expectValid) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(LibXmlParser, DropsBlankTextButUnderPreserveAndJoinsTextAroundComments) {
  LibXmlParser parser(u"XmlStream", false);
  const std::string_view document = "<tcap>\n  <a/>\n  <b xml:space=\"preserve\">  </b>\n  x<!-- c -->y<?pi?>z\n"
                                    "  <c xml:space=\"preserve\"><d>  </d><e xml:space=\"default\"> </e></c></tcap>";
  parser.parse(bytesOf(document), document.size());
  // Blank text between elements is dropped; "\n  x", "y" and "z\n  " around the comment and
  // processing instruction join into one text node that keeps its outer white space.
  EXPECT_EQ(rootChildren(parser), (std::vector<std::string>{"a", "b", "#text[\n  xyz\n  ]", "c"}));
  // d inherits preserve from c and keeps its spaces; e resets to default, loses its single space
  // and is written self-closing.
  EXPECT_EQ(serialise(parser),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tcap><a/><b xml:space=\"preserve\">  </b>\n  xyz\n  "
            "<c xml:space=\"preserve\"><d>  </d><e xml:space=\"default\"/></c></tcap>");
}

TEST(LibXmlParser, SerialisesWithoutTheClosingLineBreak) {
  LibXmlParser parser(kDtdPath, true);
  const std::string_view document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE tpif SYSTEM "
                                    "\"tpif-v02030a.dtd\">\r\n<tpif version=\"1.0\" dova-version=\"2.01\" "
                                    "xml:lang=\"en-US\"></tpif>";
  parser.parse(bytesOf(document), document.size());
  // The \r\n line ends come out as \n, the empty root is written self-closing and nothing follows
  // it.
  EXPECT_EQ(serialise(parser), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tpif SYSTEM "
                               "\"tpif-v02030a.dtd\">\n<tpif version=\"1.0\" dova-version=\"2.01\" "
                               "xml:lang=\"en-US\"/>");
}

// Refuses every chunk by returning false instead of throwing.
class RefusingCallback : public XmlOutputCallback {
public:
  bool handleOutput(const std::uint8_t*, std::size_t) override { return false; }
};

// Throws on every chunk: own_ picks a ReadFileException thrown through TARVO_THROW, otherwise a
// plain std::runtime_error.
class ThrowingCallback : public XmlOutputCallback {
public:
  explicit ThrowingCallback(bool own) : own_(own) {}
  bool handleOutput(const std::uint8_t*, std::size_t) override {
    if (own_) TARVO_THROW(ReadFileException, "Sink::write(): full");
    throw std::runtime_error("full");
  }

private:
  bool own_;
};

TEST(LibXmlParser, CallbackFailuresBecomeParseCodes) {
  LibXmlParser parser(u"XmlStream", false);
  const std::string_view document = "<tcap/>";
  parser.parse(bytesOf(document), document.size());
  RefusingCallback refusing;
  // Each way a callback can fail maps to its own code: a false return, an exception the message
  // names by derived type, and any other exception.
  expectParseError([&] { parser.convertToXmlStream(refusing); }, HANDLEOUTPUT_METHOD_FAILED_IN_WRITECHARS,
                   "LibXmlParser::convertToXmlStream(): Failed the call to handleOutput() in special callback object!");
  ThrowingCallback own(true);
  expectParseError([&] { parser.convertToXmlStream(own); }, XMLEXCEPTION_RAISED_DURING_XML_GENERATION,
                   "LibXmlParser::convertToXmlStream() TarvoException caught. Derived type is 'ReadFileException'.");
  ThrowingCallback other(false);
  expectParseError([&] { parser.convertToXmlStream(other); }, XMLEXCEPTION_RAISED_DURING_XML_GENERATION,
                   "LibXmlParser::convertToXmlStream() This not a parser exception.");
}

TEST(LibXmlParser, ConvertingWithoutADocumentFails) {
  LibXmlParser parser(u"XmlStream", false);
  ByteBuffer buffer;
  XmlOutputBufferCallback callback(buffer);
  expectParseError([&] { parser.convertToXmlStream(callback); }, XMLEXCEPTION_RAISED_DURING_XML_GENERATION,
                   "LibXmlParser::convertToXmlStream(): XML creation Error 0 : No document was loaded.");
  // getDocument still returns a wrapper, and its element is invalid rather than null.
  EXPECT_FALSE(parser.getDocument()->getDocumentElement()->isValid());
}

TEST(LibXmlDom, WrappersRefuseWhatXmlCannotHold) {
  LibXmlParser parser(u"XmlStream", false);
  const std::string_view document = "<tcap/>";
  parser.parse(bytesOf(document), document.size());
  auto dom = parser.getDocument();
  // Names with a space or a colon are refused when created, before they could reach a document.
  EXPECT_THROW(dom->createElement(u"a b"), XmlDomError);
  EXPECT_THROW(dom->createElement(u"x:y"), XmlDomError);
  // U+0007, a lone surrogate and U+FFFF cannot appear in XML text, while a tab and a character
  // outside the BMP, written as a valid surrogate pair, can.
  EXPECT_THROW(dom->createTextNode(u"bell\u0007"), XmlDomError);
  EXPECT_THROW(dom->createTextNode(TString(1, char16_t(0xD800))), XmlDomError);
  auto element = dom->createElement(u"ok");
  EXPECT_THROW(element->setAttribute(u"s", u"\uFFFF"), XmlDomError);
  EXPECT_NO_THROW(dom->createTextNode(u"tab\there \U0001F600"));
  // An element that is never appended is freed with its wrapper (the sanitizer run checks).
  auto orphan = dom->createElement(u"orphan");
  // The orphan owns a child, so freeing it must release that text node as well.
  orphan->appendChild(*dom->createTextNode(u"t"));
}

TEST(LibXmlDom, AttributesAreFoundByTheirQualifiedName) {
  LibXmlParser parser(u"XmlStream", false);
  const std::string_view document = "<tcap xmlns:p=\"urn:p\" s=\"k\" syntax=\"integer\" xml:space=\"preserve\" "
                                    "p:s=\"prefixed\" gr\xC3\xB6\xC3\x9F"
                                    "e=\"10\"/>";
  parser.parse(bytesOf(document), document.size());
  const auto root = parser.getDocument()->getDocumentElement()->asNode();
  const auto attributes = root->getAttributes();
  const auto valueOf = [&](TStringView name) {
    const auto item = attributes->getNamedItem(name);
    return item->isValid() ? toUtf8(item->getNodeValue()) : std::string("(none)");
  };
  EXPECT_EQ(valueOf(u"s"), "k");
  EXPECT_EQ(valueOf(u"syntax"), "integer");
  EXPECT_EQ(valueOf(u"xml:space"), "preserve");
  EXPECT_EQ(valueOf(u"p:s"), "prefixed");
  EXPECT_EQ(valueOf(u"gr\u00f6\u00dfe"), "10");
  // Lookup takes the exact qualified name: no case folding, no prefix or extension match, no match
  // on a local part or a prefix alone, and one changed character misses.
  for (const TStringView missing : {u"", u"S", u"syn", u"syntaxes", u"space", u"xml:", u":space", u"xml:spac", u"p:",
                                    u"gr\u00f6\u00df", u"gro\u00dfe"}) {
    EXPECT_EQ(valueOf(missing), "(none)") << toUtf8(missing);
  }
}

} // namespace
} // namespace tarvo
