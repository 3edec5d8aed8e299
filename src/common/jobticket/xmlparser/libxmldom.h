#pragma once
// The DOM wrappers over libxml2's tree. Only this file pair and libxmlparser.* know libxml2.

#include "common/jobticket/xmlparser/xmldom.h"

#include <libxml/tree.h>

#include <string>

namespace tarvo {

// Text as libxml2 keeps it (UTF-8) and back.
std::string toXmlText(TStringView text);
TString fromXmlText(const xmlChar* text);

class LibXmlDomNode : public XmlDomNode {
public:
  explicit LibXmlDomNode(xmlNodePtr node) : node_(node) {}
  TString getNodeName() const override;
  TString getNodeValue() const override;
  std::unique_ptr<XmlDomNode> getFirstChild() const override;
  std::unique_ptr<XmlDomNode> getNextSibling() const override;
  std::unique_ptr<XmlDomNamedNodeMap> getAttributes() const override;
  bool isElement() const override { return node_ != nullptr && node_->type == XML_ELEMENT_NODE; }
  bool isValid() const override { return node_ != nullptr; }

private:
  xmlNodePtr node_;
};

// A text node. One made by createTextNode belongs to the wrapper until it is appended.
class LibXmlDomText : public XmlDomText {
public:
  LibXmlDomText(xmlNodePtr node, bool owned) : node_(node), owned_(owned) {}
  ~LibXmlDomText() override;
  LibXmlDomText(const LibXmlDomText&) = delete;
  LibXmlDomText& operator=(const LibXmlDomText&) = delete;

  xmlNodePtr node() const { return node_; }
  // The tree has taken the node (which may have merged it into another: node becomes that).
  void adopted(xmlNodePtr node) {
    node_ = node;
    owned_ = false;
  }

private:
  xmlNodePtr node_;
  bool owned_;
};

// An element. One made by createElement belongs to the wrapper until it is appended.
class LibXmlDomElement : public XmlDomElement {
public:
  LibXmlDomElement(xmlNodePtr node, bool owned) : node_(node), owned_(owned) {}
  ~LibXmlDomElement() override;
  LibXmlDomElement(const LibXmlDomElement&) = delete;
  LibXmlDomElement& operator=(const LibXmlDomElement&) = delete;

  bool isValid() const override { return node_ != nullptr; }
  std::unique_ptr<XmlDomNode> asNode() const override;
  void setAttribute(TStringView name, TStringView value) override;
  void appendChild(XmlDomText& text) override;
  XmlDomElement& appendChild(XmlDomElement& element) override;

  xmlNodePtr node() const { return node_; }

private:
  xmlNodePtr node_;
  bool owned_;
};

class LibXmlDomNamedNodeMap : public XmlDomNamedNodeMap {
public:
  // The attributes of an element; null for a node without attributes.
  explicit LibXmlDomNamedNodeMap(xmlAttrPtr first) : first_(first) {}
  std::unique_ptr<XmlDomNode> getNamedItem(TStringView name) const override;
  std::size_t getLength() const override;

private:
  xmlAttrPtr first_;
};

class LibXmlDomDocument : public XmlDomDocument {
public:
  // Refers to doc (may be null) without owning it.
  explicit LibXmlDomDocument(xmlDocPtr doc) : doc_(doc) {}
  std::unique_ptr<XmlDomElement> getDocumentElement() const override;
  std::unique_ptr<XmlDomElement> createElement(TStringView name) override;
  std::unique_ptr<XmlDomText> createTextNode(TStringView text) override;

private:
  xmlDocPtr doc_;
};

} // namespace tarvo
