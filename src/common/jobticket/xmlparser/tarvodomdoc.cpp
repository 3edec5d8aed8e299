/*
 * Converts between DOM elements and attribute nodes for every document kind, with virtual hooks
 * that a kind overrides. Reading goes through readChildren, which hands each typed element to
 * addDomNodeToAttrNodeList, and that method recurses through readChildren for lists. Writing goes
 * through addAttrNodeToDOMTree, which recurses over list members. The hooks (type attribute name,
 * syntax mapping, category test, parent choice) are consulted for each element, so a kind changes
 * the format only through them. Both conversion methods turn a caught failure into a
 * TpifParseException with their own code.
 */
#include "common/jobticket/xmlparser/tarvodomdoc.h"

#include "common/jobticket/attributes/attrvaluefactory.h"
#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/xmlparser/tpifparseexception.h"
#include "common/jobticket/xmlparser/xmlfailure.h"

namespace tarvo {

namespace {

constexpr TStringView kXmlSpace = u"xml:space";
constexpr TStringView kPreserve = u"preserve";

// Removes white space at both ends, in place.
void trim(TString& text) {
  constexpr TStringView kBlanks = u" \t\r\n\v\f";
  // For example, "  ab \n" becomes "  ab" after the first erase and "ab" after the second.
  // All-blank text has no last non-blank character, so it becomes empty.
  const std::size_t last = text.find_last_not_of(kBlanks);
  if (last == TString::npos) {
    text.clear();
    return;
  }
  text.erase(last + 1);
  text.erase(0, text.find_first_not_of(kBlanks));
}

} // namespace

TarvoDomDoc::TarvoDomDoc(TString name, bool validate) : parser_(createXmlParser(std::move(name), validate)) {}

TarvoDomDoc::~TarvoDomDoc() = default;

// The default ignores the document and the node, so each attribute element goes straight under the
// root.
XmlDomElement& TarvoDomDoc::getParentNode(XmlDomDocument& /*document*/, XmlDomElement& root, const AttrNode& /*node*/) {
  return root;
}

bool TarvoDomDoc::isCategoryElement(const XmlDomNode& /*node*/) const { return false; }

TStringView TarvoDomDoc::getTypeAttributeName() const { return u"syntax"; }

TString TarvoDomDoc::toDocumentSyntax(TStringView keyword) const { return TString(keyword); }

TString TarvoDomDoc::fromDocumentSyntax(TStringView keyword) const { return TString(keyword); }

void TarvoDomDoc::readChildren(const XmlDomNode& node, AttrNodeList& list) {
  // The DOM wrappers mark the end of the sibling chain with an invalid node rather than null, so
  // the loop tests isValid on each child.
  for (std::unique_ptr<XmlDomNode> child = node.getFirstChild(); child->isValid(); child = child->getNextSibling()) {
    if (!child->isElement()) continue;
    const std::unique_ptr<XmlDomNode> type = child->getAttributes()->getNamedItem(getTypeAttributeName());
    // An element with the type attribute becomes a node. One without it is either read through as
    // a category or dropped with its whole subtree.
    if (type->isValid()) {
      addDomNodeToAttrNodeList(*child, *type, list);
    } else if (isCategoryElement(*child)) {
      readChildren(*child, list);
    }
  }
}

void TarvoDomDoc::addDomNodeToAttrNodeList(const XmlDomNode& element, const XmlDomNode& typeAttribute,
                                           AttrNodeList& list) {
  try {
    TString syntax = typeAttribute.getNodeValue();
    TString name = element.getNodeName();
    const std::unique_ptr<XmlDomNode> first = element.getFirstChild();
    // An element with no child at all yields no node, not an empty value.
    if (!first->isValid()) return;
    // Only the first child's text is taken. Whitespace before member elements trims to empty, so
    // such an element is read as a list below.
    TString valueText = first->getNodeValue();
    const std::unique_ptr<XmlDomNamedNodeMap> attributes = element.getAttributes();
    bool preserve = false;
    if (attributes->getLength() > 0) {
      const std::unique_ptr<XmlDomNode> space = attributes->getNamedItem(kXmlSpace);
      preserve = space->isValid() && space->getNodeValue() == kPreserve;
    }
    trim(name);
    trim(syntax);
    // The syntax is trimmed before it is mapped, so a padded code such as " b " still matches the
    // kind's table.
    syntax = fromDocumentSyntax(syntax);
    // With xml:space="preserve" the text keeps its blanks, so a preserved all-blank value is a
    // simple value, not an empty list.
    if (!preserve) trim(valueText);
    if (!valueText.empty()) {
      list.addNode(AttrNode(AttrID(std::move(name)), AttrValueFactory::createAttrValue(syntax, valueText)));
    } else {
      AttrNodeList members;
      readChildren(element, members);
      list.addNode(AttrNode(AttrID(std::move(name)), std::make_unique<IppList>(std::move(members), std::move(syntax))));
    }
  } catch (...) {
    // The described failure is rethrown with code DOMEXCEPTION_DURING_NODE_CONVERSION. Its kind
    // only chooses the message text, and Other gets the generic message after the switch.
    const CaughtXmlFailure failure = passOrDescribeCaughtException();
    switch (failure.kind) {
    case CaughtXmlFailure::Kind::Dom:
      TPIF_PARSE_THROW(DOMEXCEPTION_DURING_NODE_CONVERSION,
                       "TarvoDomDoc::addDomNodeToAttrNodeList(): During DOM tree parsing. DOM Exception caught. %s",
                       failure.detail);
    case CaughtXmlFailure::Kind::Tarvo:
      TPIF_PARSE_THROW(
          DOMEXCEPTION_DURING_NODE_CONVERSION,
          "TarvoDomDoc::addDomNodeToAttrNodeList(): During DOM tree parsing. TarvoException caught. Derived "
          "type is '%S'.",
          failure.detail);
    case CaughtXmlFailure::Kind::Other:
      break;
    }
    TPIF_PARSE_THROW(DOMEXCEPTION_DURING_NODE_CONVERSION,
                     "TarvoDomDoc::addDomNodeToAttrNodeList(): During DOM tree parsing. This not a parser exception.");
  }
}

void TarvoDomDoc::addAttrNodeToDOMTree(XmlDomDocument& document, XmlDomElement& parent, const AttrNode& node) {
  try {
    const std::unique_ptr<XmlDomElement> element = document.createElement(node.id().str());
    const AttrValue& value = node.value();
    // The syntax is written in the kind's form under the kind's attribute name, which is the
    // counterpart of the mapping back in addDomNodeToAttrNodeList.
    element->setAttribute(getTypeAttributeName(), toDocumentSyntax(value.getTypeKeyword()));
    if (value.preservesWhitespace()) element->setAttribute(kXmlSpace, kPreserve);
    // Members are added under the returned reference, which is the element as placed in the tree.
    XmlDomElement& appended = parent.appendChild(*element);
    if (const IppList* list = value.asList()) {
      for (const AttrNode& member : list->getNodes()) {
        // Private members are left out at every depth, just as write leaves out private top-level
        // nodes.
        if (!member.isPrivate()) addAttrNodeToDOMTree(document, appended, member);
      }
    } else {
      const std::unique_ptr<XmlDomText> text = document.createTextNode(value.getValueString());
      appended.appendChild(*text);
    }
  } catch (...) {
    // Failures are converted as when reading, but with code DOMEXCEPTION_DURING_NODE_CREATION.
    const CaughtXmlFailure failure = passOrDescribeCaughtException();
    switch (failure.kind) {
    case CaughtXmlFailure::Kind::Dom:
      TPIF_PARSE_THROW(DOMEXCEPTION_DURING_NODE_CREATION,
                       "TarvoDomDoc::addAttrNodeToDOMTree(): During DOM node creation. DOM Exception caught. %s",
                       failure.detail);
    case CaughtXmlFailure::Kind::Tarvo:
      TPIF_PARSE_THROW(
          DOMEXCEPTION_DURING_NODE_CREATION,
          "TarvoDomDoc::addAttrNodeToDOMTree(): During DOM node creation. TarvoException caught. Derived type "
          "is '%S'.",
          failure.detail);
    case CaughtXmlFailure::Kind::Other:
      break;
    }
    TPIF_PARSE_THROW(DOMEXCEPTION_DURING_NODE_CREATION,
                     "TarvoDomDoc::addAttrNodeToDOMTree(): During DOM node creation. This not a parser exception.");
  }
}

} // namespace tarvo
