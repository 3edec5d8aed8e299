/*
 * Implements the TPIF kind, whose attributes sit under two category elements rather than directly
 * under the root. tpifCategoryOf looks an identifier up in an index built from two name lists. On
 * writing, getParentNode creates each category element on first use and keeps it in the object. On
 * reading, isCategoryElement lets readChildren descend into both elements.
 */
#include "common/jobticket/xmlparser/tpifdomdoc.h"

#include "common/jobticket/xmlparser/tpifcategories.h"
#include "common/jobticket/xmlparser/tpifparseexception.h"

#include <string_view>
#include <unordered_map>

namespace tarvo {

namespace {

// The DOCTYPE names the one DTD that validated documents may use.
constexpr std::string_view kEmptyTpif = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                        "<!DOCTYPE tpif SYSTEM \"tpif-v02030a.dtd\">\r\n"
                                        "<tpif version=\"1.0\" dova-version=\"2.01\" xml:lang=\"en-US\"></tpif>";

using CategoryIndex = std::unordered_map<TStringView, TpifCategory>;

const CategoryIndex& categoryIndex() {
  // The index is built once, on the first call, and kept for the program's life. emplace keeps the
  // first entry, so a name in both lists counts as Operation.
  static const CategoryIndex* const index = [] {
    auto* built = new CategoryIndex;
    for (TStringView name : kTpifOperationAttributeNames) built->emplace(name, TpifCategory::Operation);
    for (TStringView name : kJobTemplateAttributeNames) built->emplace(name, TpifCategory::JobTemplate);
    return built;
  }();
  return *index;
}

} // namespace

std::optional<TpifCategory> tpifCategoryOf(TStringView id) {
  const auto found = categoryIndex().find(id);
  if (found == categoryIndex().end()) return std::nullopt;
  return found->second;
}

void TpifDomDoc::getEmptyDocument(const std::uint8_t*& text, std::size_t& length) const {
  text = reinterpret_cast<const std::uint8_t*>(kEmptyTpif.data());
  length = kEmptyTpif.size();
}

XmlDomElement& TpifDomDoc::getParentNode(XmlDomDocument& document, XmlDomElement& root, const AttrNode& node) {
  const std::optional<TpifCategory> category = tpifCategoryOf(node.id().str());
  // An attribute outside both lists cannot be placed, so the whole write fails with code 7.
  if (!category) {
    TPIF_PARSE_THROW(NO_CATEGORY_FOR_TPIF_ATTRIBUTE, "TpifDomDoc::getParentNode(): No TPIF category for %s!",
                     node.id().str());
  }
  const bool operation = *category == TpifCategory::Operation;
  std::unique_ptr<XmlDomElement>& element = operation ? operationElement_ : jobTemplateElement_;
  // The category element is created and appended on first need. Because the wrapper is cached, one
  // object serves only one write.
  if (element == nullptr) {
    std::unique_ptr<XmlDomElement> created =
        document.createElement(operation ? kTpifOperationAttributes : kJobTemplateAttributes);
    root.appendChild(*created);
    element = std::move(created);
  }
  return *element;
}

bool TpifDomDoc::isCategoryElement(const XmlDomNode& node) const {
  const TString name = node.getNodeName();
  return name == kTpifOperationAttributes || name == kJobTemplateAttributes;
}

} // namespace tarvo
