/*
 * Checks that the linked libxml2 validates against an inline DTD and decodes the encodings that
 * tickets arrive in. A helper parses a byte string with DTD validation on and network access off.
 * It reports whether the document was well formed, whether it was valid, and the text content of
 * its root element. One test puts a shared inline DTD in front of bodies that each break it in a
 * different way. The other feeds the same ticket in UTF-8, ISO-8859-1 and UTF-16LE and expects the
 * same UTF-8 text back.
 */
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlversion.h>

#include <memory>
#include <string>

namespace {

struct Parsed {
  bool wellFormed = false;
  bool valid = false;
  std::string rootText; // the UTF-8 text of the root element
};

// Parses with DTD validation and no network, as the job ticket reader does.
Parsed parse(const std::string& bytes) {
  Parsed result;
  // The context, not just the document, is kept because its wellFormed and valid flags are read
  // after the parse.
  std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> context(xmlNewParserCtxt(), xmlFreeParserCtxt);
  if (!context) return result;
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
      xmlCtxtReadMemory(context.get(), bytes.data(), static_cast<int>(bytes.size()), "memory.xml", nullptr,
                        XML_PARSE_DTDVALID | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
      xmlFreeDoc);
  result.wellFormed = doc != nullptr && context->wellFormed != 0;
  // Validity counts only for a well-formed document, so a broken one reports false for both.
  result.valid = result.wellFormed && context->valid != 0;
  if (doc) {
    // xmlNodeGetContent joins the text of every descendant, so copies 2 and note x read as "2x".
    xmlChar* text = xmlNodeGetContent(xmlDocGetRootElement(doc.get()));
    if (text != nullptr) result.rootText = reinterpret_cast<const char*>(text);
    xmlFree(text);
  }
  return result;
}

// The DTD wants copies, then an optional note, and a version attribute on ticket. Each failing
// case below breaks one of these rules, except the last, which is not well formed at all.
const std::string kDtd = "<!DOCTYPE ticket [\n"
                         "<!ELEMENT ticket (copies, note?)>\n"
                         "<!ATTLIST ticket version CDATA #REQUIRED>\n"
                         "<!ELEMENT copies (#PCDATA)>\n"
                         "<!ELEMENT note (#PCDATA)>\n"
                         "]>\n";

TEST(LibXml2, ValidatesAgainstAnInlineDtd) {
  // LIBXML_TEST_VERSION checks that the compiled headers match the library the test runs against.
  LIBXML_TEST_VERSION;
  const struct {
    const char* name;
    std::string body;
    bool wellFormed;
    bool valid;
  } cases[] = {
      {"valid", "<ticket version=\"1\"><copies>2</copies><note>x</note></ticket>", true, true},
      {"missing required attribute", "<ticket><copies>2</copies></ticket>", true, false},
      {"element out of order", "<ticket version=\"1\"><note>x</note><copies>2</copies></ticket>", true, false},
      {"undeclared element", "<ticket version=\"1\"><copies>2</copies><staple/></ticket>", true, false},
      {"not well formed", "<ticket version=\"1\"><copies>2</ticket>", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The XML declaration must come first, then the DTD, then the body.
    const Parsed parsed = parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + kDtd + c.body);
    EXPECT_EQ(parsed.wellFormed, c.wellFormed);
    EXPECT_EQ(parsed.valid, c.valid);
  }
}

TEST(LibXml2, ReadsTheEncodingsItKnowsWithoutIconv) {
  // The note is é, t, é in two-byte UTF-8 form; the ISO-8859-1 and UTF-16 cases spell each é as
  // the single byte E9.
  const std::string body = "<ticket version=\"1\"><copies>2</copies><note>\xC3\xA9t\xC3\xA9</note></ticket>";
  // UTF-16LE with a byte order mark.
  std::string utf16 = "\xFF\xFE";
  // A zero after each byte widens it to a UTF-16LE unit, since ASCII and Latin-1 code points equal
  // their byte values. The loop walks the characters of a temporary string whose life lasts the
  // whole loop.
  for (const char c : "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + kDtd +
                          "<ticket version=\"1\"><copies>2</copies><note>\xE9t\xE9</note></ticket>") {
    utf16 += c;
    utf16 += '\0';
  }
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + kDtd + body},
      {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + kDtd +
                         "<ticket version=\"1\"><copies>2</copies><note>\xE9t\xE9</note></ticket>"},
      {"UTF-16LE", utf16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Parsed parsed = parse(c.bytes);
    // Each encoding must pass validation, not just parsing.
    EXPECT_TRUE(parsed.valid);
    // The root text, copies then note, comes back as UTF-8 whatever the input encoding.
    EXPECT_EQ(parsed.rootText, "2\xC3\xA9t\xC3\xA9");
  }
}

} // namespace
