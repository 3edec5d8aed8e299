#pragma once
// The XML parser of the system, over libxml2.
//
// Outside documents are parsed with these rules, whatever their kind:
// - no network access, and no external document is loaded but the DTD named kTpifDtdName,
//   read from the directory of the parser's name when the parser validates (a name without a
//   directory means the DTD built into the library); a document that names another system
//   identifier, declares a parameter entity or an external entity, or declares elements or
//   attributes in its own DOCTYPE is rejected;
// - internal entities are expanded; libxml2's limits on entity amplification and nesting
//   depth stay in force (huge documents are never enabled), so a nested-entity document
//   fails fast;
// - a validating parse also fails when the document does not name the DTD;
// - an element with more than kMaxXmlAttributesPerElement XML attributes, or a document with
//   more than kMaxXmlElements elements, is rejected as the parser meets it, before its nodes
//   are built: our documents hold far less, and the work and memory of a parse stay bounded;
// - white-space-only text is dropped unless an enclosing element has xml:space="preserve";
//   comments and processing instructions are dropped and the text around them joined.
// The DTD's directory is resolved per parse; the process's current directory is never used
// or changed, so parses may run on several threads at once.
//
// A validating parse reads the DTD's bytes each time but parses them only once: the pool of
// parsed DTDs (dtdpool.h) lends the document a DTD parsed before from the same bytes under the
// same name, and the parse goes on as if it had just parsed the DTD itself, with the same
// validation, errors and tree. A DTD that cannot be lent so is parsed with each document.

#include "common/jobticket/xmlparser/dtdpool.h"
#include "common/jobticket/xmlparser/tarvoxmlparser.h"

#include <libxml/tree.h>

#include <cstddef>
#include <memory>
#include <string>

namespace tarvo {

// Elements of our documents carry at most five XML attributes (the root's version, DOVA version
// and language; an attribute's syntax and xml:space); the ceiling leaves room to spare.
inline constexpr std::size_t kMaxXmlAttributesPerElement = 32;
// The largest job ticket the product builds (250 inserts and 250 page exceptions) takes about
// 120 KB as small TPIF, some thousands of elements; the ceiling on the elements, and so on the
// attribute nodes, of a document leaves ample room above that.
inline constexpr std::size_t kMaxXmlElements = 32768;

// Where a validating parse takes the DTD from.
enum class DtdLoading {
  Pooled,    // the pool's parsed copy, when the DTD can be lent
  EachParse, // the DTD parsed with the document, every time
};

class LibXmlParser : public TarvoXmlParser {
public:
  LibXmlParser(TString name, bool validate, DtdLoading dtdLoading = DtdLoading::Pooled);
  ~LibXmlParser() override;

  // Throws TpifParseException code 1 with "LibXmlParser::parse(): %s" and the error text
  // (line, column, byte position, the source line, libxml2's error code and reason). The
  // document loaded before stays when the parse fails.
  void parse(const std::uint8_t* bytes, std::size_t length) override;
  // Serialises as UTF-8 without indentation; the serialiser's closing line break is dropped.
  TString parseRootElementName(const std::uint8_t* bytes, std::size_t length) override;
  void validateDocument() override;
  void convertToXmlStream(XmlOutputCallback& callback) override;
  std::unique_ptr<XmlDomDocument> getDocument() override;

private:
  // Parses the document; with rootOnly, reads no further than the root element's start tag,
  // keeps nothing and returns the root's name.
  std::string run(const std::uint8_t* bytes, std::size_t length, bool rootOnly);

  // Frees the document, but not a DTD it has from the pool.
  struct DocFree {
    void operator()(xmlDoc* doc) const;
  };
  DtdLoading dtdLoading_;
  // The DTD lent to doc_, returned after doc_ is freed (the members go in reverse order).
  DtdLease dtdLease_;
  std::unique_ptr<xmlDoc, DocFree> doc_;
};

} // namespace tarvo
