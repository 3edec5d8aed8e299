/*
 * Supplies the empty TCAP document that every write starts from: a "tcap" root with version
 * attributes and no DOCTYPE.
 */
#include "common/jobticket/xmlparser/tcapdomdoc.h"

#include <string_view>

namespace tarvo {

namespace {

constexpr std::string_view kEmptyDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tcap version=\"1.0\" dova-version=\"2.01\" xml:lang=\"en-US\"> </tcap>";

} // namespace

void TCapDomDoc::getEmptyDocument(const std::uint8_t*& text, std::size_t& length) const {
  text = reinterpret_cast<const std::uint8_t*>(kEmptyDocument.data());
  length = kEmptyDocument.size();
}

} // namespace tarvo
