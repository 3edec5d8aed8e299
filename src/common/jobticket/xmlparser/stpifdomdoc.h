#pragma once
// The small TPIF job ticket: the root "stpif", no DOCTYPE, and the type attribute "s" with a
// one-letter code for each syntax keyword.

#include "common/jobticket/xmlparser/tarvodomdoc.h"

namespace tarvo {

struct SyntaxAbbreviation {
  TStringView syntax;
  TStringView code;
};

// The syntax keywords and their codes, in the order in which they are looked up.
inline constexpr SyntaxAbbreviation kSmallTpifSyntaxCodes[] = {
    {u"boolean", u"b"},        {u"integer", u"i"},    {u"1setOf", u"s"}, {u"collection", u"c"}, {u"keyword", u"k"},
    {u"rangeOfInteger", u"r"}, {u"enum", u"e"},       {u"name", u"n"},   {u"text", u"t"},       {u"uri", u"u"},
    {u"mimeMediaType", u"m"},  {u"resolution", u"o"},
};

class STpifDomDoc : public TarvoDomDoc {
public:
  using TarvoDomDoc::TarvoDomDoc;

  void getEmptyDocument(const std::uint8_t*& text, std::size_t& length) const override;
  // "s".
  TStringView getTypeAttributeName() const override;
  // The code of a syntax keyword; a keyword without a code is written unchanged.
  TString toDocumentSyntax(TStringView keyword) const override;
  // The syntax keyword of a code; an unknown code is read unchanged (and then makes an IppNull).
  TString fromDocumentSyntax(TStringView keyword) const override;
};

} // namespace tarvo
