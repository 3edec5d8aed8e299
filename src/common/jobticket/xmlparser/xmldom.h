#pragma once
// Thin wrappers of a parser's DOM objects. The document kinds (tarvodomdoc.h) see a parsed
// document only through these; the parser implementation (libxmlparser.h) provides them.
//
// Every wrapper refers to an object of the parser's document and does not own it: a wrapper
// is valid only as long as the parser that made it and its document live. Navigation returns
// a wrapper even when there is nothing to return; isValid() then says false.

#include "common/jobticket/utility/tstring.h"

#include <cstddef>
#include <memory>
#include <stdexcept>

namespace tarvo {

// A failure of the DOM itself (no memory, a name or text that XML cannot hold). The document
// layer turns it into a TpifParseException with the code of the operation that failed.
class XmlDomError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class XmlDomNamedNodeMap;

class XmlDomNode {
public:
  virtual ~XmlDomNode() = default;
  // The qualified name ("job-name", "xml:space", "#text" for a text node).
  virtual TString getNodeName() const = 0;
  // The text of a text, comment or attribute node; empty for an element.
  virtual TString getNodeValue() const = 0;
  virtual std::unique_ptr<XmlDomNode> getFirstChild() const = 0;
  virtual std::unique_ptr<XmlDomNode> getNextSibling() const = 0;
  // The attributes of an element (an empty map for other nodes).
  virtual std::unique_ptr<XmlDomNamedNodeMap> getAttributes() const = 0;
  virtual bool isElement() const = 0;
  // Whether the wrapper refers to an object.
  virtual bool isValid() const = 0;
  virtual TString getText() const { return {}; }
};

class XmlDomText {
public:
  virtual ~XmlDomText() = default;
};

class XmlDomElement {
public:
  virtual ~XmlDomElement() = default;
  virtual bool isValid() const = 0;
  // The element as a node; an invalid node when the element wraps nothing.
  virtual std::unique_ptr<XmlDomNode> asNode() const = 0;
  // Sets the attribute (a qualified name such as "xml:space" is bound to its namespace).
  // Throws XmlDomError for a name or value that XML cannot hold.
  virtual void setAttribute(TStringView name, TStringView value) = 0;
  // Appends text (made by the same document) as the last child.
  virtual void appendChild(XmlDomText& text) = 0;
  // Appends an element (made by the same document) as the last child and returns it.
  virtual XmlDomElement& appendChild(XmlDomElement& element) = 0;
};

class XmlDomNamedNodeMap {
public:
  virtual ~XmlDomNamedNodeMap() = default;
  // The attribute with this qualified name; an invalid node when there is none.
  virtual std::unique_ptr<XmlDomNode> getNamedItem(TStringView name) const = 0;
  virtual std::size_t getLength() const = 0;
};

class XmlDomDocument {
public:
  virtual ~XmlDomDocument() = default;
  // The root element; an invalid element for a document without one.
  virtual std::unique_ptr<XmlDomElement> getDocumentElement() const = 0;
  // A new element, not yet in the tree; the document frees it unless it is appended.
  // Throws XmlDomError for a name that is not an XML name.
  virtual std::unique_ptr<XmlDomElement> createElement(TStringView name) = 0;
  // A new text node, not yet in the tree. Throws XmlDomError for text that XML cannot hold
  // (control characters, unpaired surrogates).
  virtual std::unique_ptr<XmlDomText> createTextNode(TStringView text) = 0;
};

} // namespace tarvo
