/*
 * Supplies the empty media preference document that every write starts from: a "tmediapref" root
 * with version attributes and no DOCTYPE.
 */
#include "common/jobticket/xmlparser/tmediaprefdomdoc.h"

#include <string_view>

namespace tarvo {

namespace {

constexpr std::string_view kEmptyDocument = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tmediapref version=\"1.0\" "
                                            "dova-version=\"2.01\" xml:lang=\"en-US\"> </tmediapref>";

} // namespace

void TMediaPrefDomDoc::getEmptyDocument(const std::uint8_t*& text, std::size_t& length) const {
  text = reinterpret_cast<const std::uint8_t*>(kEmptyDocument.data());
  length = kEmptyDocument.size();
}

} // namespace tarvo
