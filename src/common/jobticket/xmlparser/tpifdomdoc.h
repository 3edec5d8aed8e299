#pragma once
// The TPIF job ticket: a validated document whose attributes sit in two category elements
// under the root "tpif" (tpifcategories.h). Writing puts each attribute into the element of
// its category, creating that element under the root the first time it is needed, so the
// order of the category elements follows the category of the first attribute written.

#include "common/jobticket/xmlparser/tarvodomdoc.h"

#include <memory>
#include <optional>

namespace tarvo {

enum class TpifCategory { Operation, JobTemplate };

// The category of an attribute identifier, or none for an identifier of neither list.
std::optional<TpifCategory> tpifCategoryOf(TStringView id);

class TpifDomDoc : public TarvoDomDoc {
public:
  using TarvoDomDoc::TarvoDomDoc;

  // The declaration, the DOCTYPE naming "tpif-v02030a.dtd" and the empty root, CR LF between.
  void getEmptyDocument(const std::uint8_t*& text, std::size_t& length) const override;
  // The category element of the node's identifier. Throws TpifParseException code 7 for an
  // identifier of neither category.
  XmlDomElement& getParentNode(XmlDomDocument& document, XmlDomElement& root, const AttrNode& node) override;
  // True for "tpif-operation-attributes" and "job-template-attributes".
  bool isCategoryElement(const XmlDomNode& node) const override;

private:
  std::unique_ptr<XmlDomElement> operationElement_; // null until created
  std::unique_ptr<XmlDomElement> jobTemplateElement_;
};

} // namespace tarvo
