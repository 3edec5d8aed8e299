// Failures inside the XML layer become TpifParseException with the layer's code, but for out
// of memory, which keeps its own exception (and so its own error number at the boundaries).
#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/attributes/simplevalues.h"
#include "common/jobticket/xmlparser/tarvodomdoc.h"
#include "common/jobticket/xmlparser/tpifparseexception.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

namespace tarvo {
namespace {

// Minimal concrete TarvoDomDoc with no document template, enough to call the two conversion
// methods directly.
class PlainDoc : public TarvoDomDoc {
public:
  PlainDoc() : TarvoDomDoc(u"test", false) {}
  void getEmptyDocument(const std::uint8_t*& text, std::size_t& length) const override {
    text = nullptr;
    length = 0;
  }
};

// A document, element and node whose every call runs fail().
struct Failing {
  // Shared by every failing object of one case, so all of them throw the same kind of exception.
  std::function<void()> fail;
};

class FailingElement : public XmlDomElement {
public:
  explicit FailingElement(Failing& f) : f_(f) {}
  bool isValid() const override { return true; }
  std::unique_ptr<XmlDomNode> asNode() const override { return nullptr; }
  void setAttribute(TStringView /*name*/, TStringView /*value*/) override { f_.fail(); }
  void appendChild(XmlDomText& /*text*/) override { f_.fail(); }
  XmlDomElement& appendChild(XmlDomElement& /*element*/) override {
    f_.fail();
    return *this;
  }

private:
  Failing& f_;
};

class FailingDocument : public XmlDomDocument {
public:
  explicit FailingDocument(Failing& f) : f_(f) {}
  // Handing out the root element does not fail; only the calls that create or fill content do.
  std::unique_ptr<XmlDomElement> getDocumentElement() const override { return std::make_unique<FailingElement>(f_); }
  std::unique_ptr<XmlDomElement> createElement(TStringView /*name*/) override {
    f_.fail();
    return std::make_unique<FailingElement>(f_);
  }
  std::unique_ptr<XmlDomText> createTextNode(TStringView /*text*/) override {
    f_.fail();
    return nullptr;
  }

private:
  Failing& f_;
};

class FailingNode : public XmlDomNode {
public:
  explicit FailingNode(Failing& f) : f_(f) {}
  TString getNodeName() const override {
    f_.fail();
    return u"copies";
  }
  TString getNodeValue() const override {
    f_.fail();
    return u"integer";
  }
  // Children and siblings are further failing nodes, so a walk over the tree meets a throwing name
  // or value call wherever it goes.
  std::unique_ptr<XmlDomNode> getFirstChild() const override { return std::make_unique<FailingNode>(f_); }
  std::unique_ptr<XmlDomNode> getNextSibling() const override { return std::make_unique<FailingNode>(f_); }
  std::unique_ptr<XmlDomNamedNodeMap> getAttributes() const override { return nullptr; }
  bool isElement() const override { return true; }
  bool isValid() const override { return true; }

private:
  Failing& f_;
};

TEST(XmlFailures, OutOfMemoryPassesTheLayerAndOtherFailuresBecomeParseExceptions) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    bool outOfMemory;
    const char* conversionText; // the end of the reading message
  };
  // Three kinds of failure: out of memory, a DOM error, and any other exception.
  const Case cases[] = {
      {"bad_alloc", [] { throw std::bad_alloc(); }, true, ""},
      {"DOM error", [] { throw XmlDomError("no such node"); }, false, "DOM Exception caught. no such node"},
      {"other", [] { throw std::logic_error("x"); }, false, "This not a parser exception."},
  };
  // One integer attribute, so writing it makes addAttrNodeToDOMTree call into the failing document
  // and root.
  const AttrNode node(AttrID(u"copies"), std::make_unique<IppInteger>(3));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Failing failing{c.fail};
    PlainDoc doc;
    FailingDocument document(failing);
    FailingElement root(failing);
    const FailingNode element(failing);
    AttrNodeList list;
    // Both directions are covered: building DOM nodes from attributes and reading attributes from
    // DOM nodes.
    const std::function<void()> steps[] = {
        [&] { doc.addAttrNodeToDOMTree(document, root, node); },
        [&] { doc.addDomNodeToAttrNodeList(element, element, list); },
    };
    for (const auto& step : steps) {
      if (c.outOfMemory) {
        // bad_alloc must pass through the layer unchanged.
        EXPECT_THROW(step(), std::bad_alloc);
        continue;
      }
      try {
        step();
        ADD_FAILURE() << "no exception";
      } catch (const TpifParseException& e) {
        // Any other failure must become a parse exception; either the creation or the conversion
        // code is accepted, since the loop does not tie a step to one of them.
        EXPECT_TRUE(e.parseCode() == DOMEXCEPTION_DURING_NODE_CREATION ||
                    e.parseCode() == DOMEXCEPTION_DURING_NODE_CONVERSION);
      }
    }
    try {
      // Repeats the reading step alone to check its exact code and the end of its message, which
      // carries the DOM error's text or a fixed text for other exceptions.
      doc.addDomNodeToAttrNodeList(element, element, list);
    } catch (const TpifParseException& e) {
      EXPECT_EQ(e.parseCode(), DOMEXCEPTION_DURING_NODE_CONVERSION);
      EXPECT_TRUE(std::string(e.what()).ends_with(c.conversionText)) << e.what();
    } catch (const std::bad_alloc&) {
      // Only the out-of-memory case may end here.
      EXPECT_TRUE(c.outOfMemory);
    }
  }
}

} // namespace
} // namespace tarvo
