#pragma once
// The parser abstraction of the document layer: it loads bytes of XML into a document,
// serialises the document back to bytes and hands out the document's DOM wrappers.

#include "common/jobticket/utility/tstring.h"
#include "common/jobticket/xmlparser/xmldom.h"
#include "common/jobticket/xmlparser/xmloutputcallback.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tarvo {

class TarvoXmlParser {
public:
  // name: a path whose directory holds the DTD that a validated document names (the DTD
  // path), or any other name when nothing is validated. validate: whether documents are
  // validated against their DTD.
  TarvoXmlParser(TString name, bool validate) : name_(std::move(name)), validate_(validate) {}
  virtual ~TarvoXmlParser() = default;
  TarvoXmlParser(const TarvoXmlParser&) = delete;
  TarvoXmlParser& operator=(const TarvoXmlParser&) = delete;

  // Loads the document from length bytes, replacing any document loaded before. Throws
  // TpifParseException code 1 when the bytes are no acceptable document; the message carries
  // the parser's line, column and reason.
  virtual void parse(const std::uint8_t* bytes, std::size_t length) = 0;
  // The name of the document's root element, read without validation and no further than the
  // root's start tag; nothing is loaded and the document loaded before stays. Throws as parse()
  // does for what it reads (a document that breaks down later is found by the full parse).
  virtual TString parseRootElementName(const std::uint8_t* bytes, std::size_t length) = 0;
  // For a validating parser: checks the loaded document, as it stands now (nodes may have been
  // added since the parse), against the DTD it was parsed with, so that nothing is written that
  // a validating parse would refuse. Throws TpifParseException code 3 with the validation error
  // when the document is not valid. Does nothing when the parser does not validate.
  virtual void validateDocument() = 0;
  // Serialises the document and hands the bytes to the callback in one call. Throws
  // TpifParseException code 3 when it cannot serialise, code 4 when the callback returns false.
  virtual void convertToXmlStream(XmlOutputCallback& callback) = 0;
  // The loaded document (an invalid document element before any parse). The wrapper refers
  // to this parser's document and must not outlive the parser.
  virtual std::unique_ptr<XmlDomDocument> getDocument() = 0;

  const TString& getName() const { return name_; }
  bool getValidate() const { return validate_; }

private:
  TString name_;
  bool validate_;
};

// The XML parser of the system (LibXmlParser).
std::unique_ptr<TarvoXmlParser> createXmlParser(TString name, bool validate);

} // namespace tarvo
