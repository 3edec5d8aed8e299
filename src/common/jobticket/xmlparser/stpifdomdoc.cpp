/*
 * Defines the small TPIF document kind. Its empty document has the root "stpif" and no DOCTYPE,
 * and syntax keywords are written as the one-letter codes of kSmallTpifSyntaxCodes.
 */
#include "common/jobticket/xmlparser/stpifdomdoc.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace tarvo {

namespace {

constexpr std::string_view kEmptySmallTpif =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><stpif xml:lang=\"en-US\"> </stpif>";

} // namespace

void STpifDomDoc::getEmptyDocument(const std::uint8_t*& text, std::size_t& length) const {
  text = reinterpret_cast<const std::uint8_t*>(kEmptySmallTpif.data());
  length = kEmptySmallTpif.size();
}

TStringView STpifDomDoc::getTypeAttributeName() const { return u"s"; }

// This is a linear search in which the first row with a matching keyword wins. For example,
// "integer" becomes "i", and an unlisted "dateTime" stays "dateTime".
TString STpifDomDoc::toDocumentSyntax(TStringView keyword) const {
  const auto* found = std::find_if(std::begin(kSmallTpifSyntaxCodes), std::end(kSmallTpifSyntaxCodes),
                                   [keyword](const SyntaxAbbreviation& row) { return row.syntax == keyword; });
  return TString(found != std::end(kSmallTpifSyntaxCodes) ? found->code : keyword);
}

// The reverse lookup, by code. For example, "s" reads back as "1setOf", and an unknown code comes
// back as given.
TString STpifDomDoc::fromDocumentSyntax(TStringView keyword) const {
  const auto* found = std::find_if(std::begin(kSmallTpifSyntaxCodes), std::end(kSmallTpifSyntaxCodes),
                                   [keyword](const SyntaxAbbreviation& row) { return row.code == keyword; });
  return TString(found != std::end(kSmallTpifSyntaxCodes) ? found->syntax : keyword);
}

} // namespace tarvo
