#pragma once
// The TCAP capabilities document: the root "tcap" with the attributes directly under it; no DOCTYPE and no
// category elements.

#include "common/jobticket/xmlparser/tarvodomdoc.h"

namespace tarvo {

class TCapDomDoc : public TarvoDomDoc {
public:
  using TarvoDomDoc::TarvoDomDoc;

  void getEmptyDocument(const std::uint8_t*& text, std::size_t& length) const override;
};

} // namespace tarvo
