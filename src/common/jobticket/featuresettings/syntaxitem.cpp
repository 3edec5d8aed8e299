/*
 * Gives SyntaxItem the free-value queries that are built on its syntax list.
 */
#include "common/jobticket/featuresettings/syntaxitem.h"

namespace tarvo {

namespace {

bool isFreeValueType(AttrValueTypeEnum type) { return type == AVTE_NAME || type == AVTE_URI; }

} // namespace

bool SyntaxItem::isEqual(const SyntaxItem& other) const {
  return itemKind_ == other.itemKind_ && enumValue_ == other.enumValue_;
}

bool SyntaxItem::acceptsFreeValue() const { return hasSyntaxType(AVTE_NAME) || hasSyntaxType(AVTE_URI); }

const TString& SyntaxItem::freeValueSyntax() const {
  const SyntaxList& syntaxes = getSyntaxes();
  // Counting down from the end makes the last name or URI syntax win; with none, index 0 is used,
  // which every SyntaxList holds.
  for (std::size_t i = syntaxes.getNumberOfSyntaxes(); i-- > 0;) {
    if (isFreeValueType(syntaxes.getSyntaxType(i))) return syntaxes.getSyntaxKeyword(i);
  }
  return syntaxes.getSyntaxKeyword(0);
}

} // namespace tarvo
