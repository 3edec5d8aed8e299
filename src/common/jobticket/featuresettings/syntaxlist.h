#pragma once
// The syntaxes that a feature's or a capability's values may take: one to three pairs of
// syntax keyword and value type, the first being the primary syntax.

#include "common/jobticket/attributes/attrvaluetype.h"
#include "common/jobticket/utility/tstring.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace tarvo {

class SyntaxList {
public:
  struct Syntax {
    TString keyword;
    AttrValueTypeEnum type = AVTE_UNKNOWN;

    friend bool operator==(const Syntax&, const Syntax&) = default;
  };

  // The primary syntax is always kept; the second and third candidates are added only when
  // their keyword is not empty and their type is not AVTE_UNKNOWN.
  SyntaxList(TStringView keyword, AttrValueTypeEnum type, TStringView keyword2 = {},
             AttrValueTypeEnum type2 = AVTE_UNKNOWN, TStringView keyword3 = {}, AttrValueTypeEnum type3 = AVTE_UNKNOWN);

  std::size_t getNumberOfSyntaxes() const { return count_; }
  // True when the list holds more than one syntax.
  bool hasMultipleSyntaxes() const { return count_ > 1; }
  // The keyword and type at an index (0 is the primary syntax); an index at or past
  // getNumberOfSyntaxes() throws IndexOutOfBoundsException.
  const TString& getSyntaxKeyword(std::size_t index) const;
  AttrValueTypeEnum getSyntaxType(std::size_t index) const;
  bool hasSyntaxType(AttrValueTypeEnum type) const;
  bool hasSyntaxKeyword(TStringView keyword) const;
  std::span<const Syntax> getSyntaxes() const { return {syntaxes_.data(), count_}; }

  friend bool operator==(const SyntaxList& a, const SyntaxList& b) {
    return std::ranges::equal(a.getSyntaxes(), b.getSyntaxes());
  }

private:
  const Syntax& at(std::size_t index, const char* operation) const;

  std::array<Syntax, 3> syntaxes_;
  std::size_t count_ = 0;
};

} // namespace tarvo
