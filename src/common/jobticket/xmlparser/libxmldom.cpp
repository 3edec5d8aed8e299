#include "common/jobticket/xmlparser/libxmldom.h"

#include "platform/utf.h"

#include <libxml/parserInternals.h>

#include <climits>

namespace tarvo {

namespace {

const char* chars(const xmlChar* text) { return reinterpret_cast<const char*>(text); }
const xmlChar* xmlChars(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

// Whether every code point of the text is a character of XML 1.0 (no control characters but
// tab, line feed and carriage return, no unpaired surrogates, no U+FFFE or U+FFFF), so that
// the serialised document can be read again.
bool isXmlText(TStringView text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      ++i;
    } else if ((c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || (c >= 0xDC00 && c <= 0xDFFF) || c == 0xFFFE ||
               c == 0xFFFF) {
      return false;
    }
  }
  return true;
}

// The qualified name of an element or attribute: "prefix:name" when it is in a namespace
// with a prefix.
std::string qualifiedName(const xmlNs* ns, const xmlChar* name) {
  std::string result;
  if (ns != nullptr && ns->prefix != nullptr) {
    result = chars(ns->prefix);
    result += ':';
  }
  if (name != nullptr) result += chars(name);
  return result;
}

// Whether the qualified name of an attribute ("prefix:name" in a namespace with a prefix) is the
// wanted one. While both are ASCII, which the names of job tickets are, the UTF-8 name is
// compared with the UTF-16 one unit by unit, without building either form of the other.
bool hasQualifiedName(const xmlNs* ns, const xmlChar* name, TStringView wanted) {
  std::size_t at = 0;
  const auto matches = [&](const xmlChar* part) {
    for (; *part != 0; ++part, ++at) {
      if (at >= wanted.size() || wanted[at] != *part) return false;
    }
    return true;
  };
  const auto isAscii = [](const xmlChar* text) {
    for (; text != nullptr && *text != 0; ++text) {
      if (*text >= 0x80) return false;
    }
    return true;
  };
  const xmlChar* prefix = ns != nullptr ? ns->prefix : nullptr;
  if (!isAscii(prefix) || !isAscii(name)) return platform::utf8ToUtf16(qualifiedName(ns, name)) == wanted;
  if (prefix != nullptr) {
    if (!matches(prefix) || at >= wanted.size() || wanted[at] != u':') return false;
    ++at;
  }
  return (name == nullptr || matches(name)) && at == wanted.size();
}

} // namespace

std::string toXmlText(TStringView text) { return platform::utf16ToUtf8(text); }

TString fromXmlText(const xmlChar* text) {
  return text == nullptr ? TString() : platform::utf8ToUtf16(std::string_view(chars(text)));
}

TString LibXmlDomNode::getNodeName() const {
  if (node_ == nullptr) return {};
  switch (node_->type) {
  case XML_ELEMENT_NODE:
  case XML_ATTRIBUTE_NODE: {
    const xmlNs* ns = node_->type == XML_ELEMENT_NODE ? node_->ns : reinterpret_cast<xmlAttrPtr>(node_)->ns;
    if (ns == nullptr || ns->prefix == nullptr) return fromXmlText(node_->name);
    return platform::utf8ToUtf16(qualifiedName(ns, node_->name));
  }
  case XML_TEXT_NODE:
    return u"#text";
  case XML_CDATA_SECTION_NODE:
    return u"#cdata-section";
  case XML_COMMENT_NODE:
    return u"#comment";
  default:
    return fromXmlText(node_->name);
  }
}

TString LibXmlDomNode::getNodeValue() const {
  if (node_ == nullptr) return {};
  switch (node_->type) {
  case XML_TEXT_NODE:
  case XML_CDATA_SECTION_NODE:
  case XML_COMMENT_NODE:
  case XML_PI_NODE:
    return fromXmlText(node_->content);
  case XML_ATTRIBUTE_NODE: {
    // The parser leaves one text node in an attribute; anything else is joined.
    const xmlNode* only = node_->children;
    if (only != nullptr && only->next == nullptr && only->type == XML_TEXT_NODE) return fromXmlText(only->content);
    xmlChar* value = xmlNodeListGetString(node_->doc, node_->children, 1);
    TString result = fromXmlText(value);
    xmlFree(value);
    return result;
  }
  default:
    return {};
  }
}

std::unique_ptr<XmlDomNode> LibXmlDomNode::getFirstChild() const {
  const bool hasChildren = node_ != nullptr && node_->type != XML_ENTITY_REF_NODE;
  return std::make_unique<LibXmlDomNode>(hasChildren ? node_->children : nullptr);
}

std::unique_ptr<XmlDomNode> LibXmlDomNode::getNextSibling() const {
  return std::make_unique<LibXmlDomNode>(node_ != nullptr ? node_->next : nullptr);
}

std::unique_ptr<XmlDomNamedNodeMap> LibXmlDomNode::getAttributes() const {
  const bool isElementNode = node_ != nullptr && node_->type == XML_ELEMENT_NODE;
  return std::make_unique<LibXmlDomNamedNodeMap>(isElementNode ? node_->properties : nullptr);
}

LibXmlDomText::~LibXmlDomText() {
  if (owned_ && node_ != nullptr && node_->parent == nullptr) xmlFreeNode(node_);
}

LibXmlDomElement::~LibXmlDomElement() {
  if (owned_ && node_ != nullptr && node_->parent == nullptr) xmlFreeNode(node_);
}

std::unique_ptr<XmlDomNode> LibXmlDomElement::asNode() const { return std::make_unique<LibXmlDomNode>(node_); }

void LibXmlDomElement::setAttribute(TStringView name, TStringView value) {
  if (node_ == nullptr) throw XmlDomError("setAttribute on an empty element");
  const std::string utf8Name = toXmlText(name);
  if (xmlValidateQName(xmlChars(utf8Name), 0) != 0) throw XmlDomError("invalid attribute name '" + utf8Name + "'");
  if (!isXmlText(value)) throw XmlDomError("attribute value with characters that XML cannot hold");
  // xmlSetProp binds a prefixed name such as "xml:space" to the namespace of its prefix.
  if (xmlSetProp(node_, xmlChars(utf8Name), xmlChars(toXmlText(value))) == nullptr) {
    throw XmlDomError("cannot set attribute '" + utf8Name + "'");
  }
}

void LibXmlDomElement::appendChild(XmlDomText& text) {
  auto& libText = dynamic_cast<LibXmlDomText&>(text);
  if (node_ == nullptr || libText.node() == nullptr) throw XmlDomError("appendChild with an empty node");
  // xmlAddChild merges text into a text node that ends the children and frees the added
  // node; the wrapper follows the merged node.
  xmlNodePtr added = xmlAddChild(node_, libText.node());
  if (added == nullptr) throw XmlDomError("cannot append a text node");
  libText.adopted(added);
}

XmlDomElement& LibXmlDomElement::appendChild(XmlDomElement& element) {
  auto& libElement = dynamic_cast<LibXmlDomElement&>(element);
  if (node_ == nullptr || libElement.node_ == nullptr) throw XmlDomError("appendChild with an empty element");
  if (xmlAddChild(node_, libElement.node_) == nullptr) throw XmlDomError("cannot append an element");
  libElement.owned_ = false;
  return element;
}

std::unique_ptr<XmlDomNode> LibXmlDomNamedNodeMap::getNamedItem(TStringView name) const {
  for (xmlAttrPtr attr = first_; attr != nullptr; attr = attr->next) {
    if (hasQualifiedName(attr->ns, attr->name, name)) {
      return std::make_unique<LibXmlDomNode>(reinterpret_cast<xmlNodePtr>(attr));
    }
  }
  return std::make_unique<LibXmlDomNode>(nullptr);
}

std::size_t LibXmlDomNamedNodeMap::getLength() const {
  std::size_t count = 0;
  for (xmlAttrPtr attr = first_; attr != nullptr; attr = attr->next) ++count;
  return count;
}

std::unique_ptr<XmlDomElement> LibXmlDomDocument::getDocumentElement() const {
  return std::make_unique<LibXmlDomElement>(doc_ != nullptr ? xmlDocGetRootElement(doc_) : nullptr, false);
}

std::unique_ptr<XmlDomElement> LibXmlDomDocument::createElement(TStringView name) {
  if (doc_ == nullptr) throw XmlDomError("createElement without a document");
  const std::string utf8Name = toXmlText(name);
  // A name with a prefix would need a namespace declaration to be read again.
  if (xmlValidateNCName(xmlChars(utf8Name), 0) != 0) throw XmlDomError("invalid element name '" + utf8Name + "'");
  xmlNodePtr node = xmlNewDocNode(doc_, nullptr, xmlChars(utf8Name), nullptr);
  if (node == nullptr) throw XmlDomError("cannot create element '" + utf8Name + "'");
  return std::make_unique<LibXmlDomElement>(node, true);
}

std::unique_ptr<XmlDomText> LibXmlDomDocument::createTextNode(TStringView text) {
  if (doc_ == nullptr) throw XmlDomError("createTextNode without a document");
  if (!isXmlText(text)) throw XmlDomError("text with characters that XML cannot hold");
  const std::string utf8 = toXmlText(text);
  if (utf8.size() > static_cast<std::size_t>(INT_MAX)) throw XmlDomError("text too long");
  xmlNodePtr node = xmlNewDocTextLen(doc_, xmlChars(utf8), static_cast<int>(utf8.size()));
  if (node == nullptr) throw XmlDomError("cannot create a text node");
  return std::make_unique<LibXmlDomText>(node, true);
}

} // namespace tarvo
