/*
 * Stores up to three syntaxes in a fixed array with a count, and answers lookups over the filled
 * part only.
 */
#include "common/jobticket/featuresettings/syntaxlist.h"

#include "common/jobticket/utility/exceptions.h"

#include <algorithm>

namespace tarvo {

SyntaxList::SyntaxList(TStringView keyword, AttrValueTypeEnum type, TStringView keyword2, AttrValueTypeEnum type2,
                       TStringView keyword3, AttrValueTypeEnum type3) {
  // The primary syntax is stored unconditionally, so count_ is at least 1; candidates take the
  // next free slot, so a skipped second one lets the third become index 1.
  syntaxes_[count_++] = Syntax{TString(keyword), type};
  if (!keyword2.empty() && type2 != AVTE_UNKNOWN) syntaxes_[count_++] = Syntax{TString(keyword2), type2};
  if (!keyword3.empty() && type3 != AVTE_UNKNOWN) syntaxes_[count_++] = Syntax{TString(keyword3), type3};
}

const SyntaxList::Syntax& SyntaxList::at(std::size_t index, const char* operation) const {
  // Both indexed getters go through this check, and operation names the caller in the message.
  if (index >= count_) {
    TARVO_THROW(IndexOutOfBoundsException, "SyntaxList::%s(): index %u is out of range; the list has %u syntaxes.",
                operation, index, count_);
  }
  return syntaxes_[index];
}

const TString& SyntaxList::getSyntaxKeyword(std::size_t index) const { return at(index, "getSyntaxKeyword").keyword; }

AttrValueTypeEnum SyntaxList::getSyntaxType(std::size_t index) const { return at(index, "getSyntaxType").type; }

bool SyntaxList::hasSyntaxType(AttrValueTypeEnum type) const {
  // getSyntaxes spans only count_ entries, so unused slots, which default to AVTE_UNKNOWN, never
  // match.
  return std::ranges::any_of(getSyntaxes(), [type](const Syntax& syntax) { return syntax.type == type; });
}

bool SyntaxList::hasSyntaxKeyword(TStringView keyword) const {
  return std::ranges::any_of(getSyntaxes(), [keyword](const Syntax& syntax) { return syntax.keyword == keyword; });
}

} // namespace tarvo
