#pragma once
// A document kind: maps the elements of a parsed document to attribute nodes and attribute
// nodes to new elements, and says what differs between kinds (the empty document that
// writing starts from, where an attribute's element goes, which elements only group others,
// how a value's syntax is written). Each document object owns its parser and lives for one
// read or one write.
//
// The element rules, common to every kind: an attribute is an element named by its
// identifier, with a type attribute (getTypeAttributeName) that holds its syntax keyword in
// the document's form, "xml:space" = "preserve" for text and name values, and either the
// value's text or, for a list, one child element per member.

#include "common/jobticket/attributes/attrnode.h"
#include "common/jobticket/attributes/attrnodelist.h"
#include "common/jobticket/utility/tstring.h"
#include "common/jobticket/xmlparser/tarvoxmlparser.h"
#include "common/jobticket/xmlparser/xmldom.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tarvo {

class TarvoDomDoc {
public:
  // Creates the document's parser (name and validate as for createXmlParser).
  TarvoDomDoc(TString name, bool validate);
  virtual ~TarvoDomDoc();
  TarvoDomDoc(const TarvoDomDoc&) = delete;
  TarvoDomDoc& operator=(const TarvoDomDoc&) = delete;

  // The kind's empty document (static ASCII text, not owned by the caller).
  virtual void getEmptyDocument(const std::uint8_t*& text, std::size_t& length) const = 0;
  // The element that the node's element goes into: by default the root. The returned element
  // lives as long as root or this document object.
  virtual XmlDomElement& getParentNode(XmlDomDocument& document, XmlDomElement& root, const AttrNode& node);
  // Whether an element without a type attribute only groups attributes (and is read through).
  virtual bool isCategoryElement(const XmlDomNode& node) const;
  // The name of the type attribute: "syntax" by default.
  virtual TStringView getTypeAttributeName() const;
  // A syntax keyword in the document's form, and back; both unchanged by default.
  virtual TString toDocumentSyntax(TStringView keyword) const;
  virtual TString fromDocumentSyntax(TStringView keyword) const;

  TarvoXmlParser& getParser() { return *parser_; }

  // Appends to list one node per child element of node that has a type attribute, reading
  // category elements through and skipping every other element with its subtree.
  void readChildren(const XmlDomNode& node, AttrNodeList& list);
  // Appends the node of one element with its type attribute: nothing for an element without
  // children, a simple value for text, a list of the child elements otherwise. Throws
  // TpifParseException code 5 for anything that fails on the way.
  void addDomNodeToAttrNodeList(const XmlDomNode& element, const XmlDomNode& typeAttribute, AttrNodeList& list);
  // Appends the element of node, with the elements of its non-private members, to parent.
  // Throws TpifParseException code 6 for anything that fails on the way.
  void addAttrNodeToDOMTree(XmlDomDocument& document, XmlDomElement& parent, const AttrNode& node);

private:
  std::unique_ptr<TarvoXmlParser> parser_;
};

} // namespace tarvo
