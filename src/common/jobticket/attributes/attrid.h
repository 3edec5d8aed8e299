#pragma once
// The identifier of a job ticket attribute: a non-empty UTF-16 string, compared and ordered
// code unit by code unit (case matters; a prefix orders first).

#include "common/jobticket/utility/tstring.h"

#include <compare>

namespace tarvo {

class AttrID {
public:
  // Throws InvalidAttributeIdException for an empty string.
  explicit AttrID(TString id);
  explicit AttrID(TStringView id) : AttrID(TString(id)) {}
  explicit AttrID(const char16_t* id) : AttrID(TString(id)) {}

  AttrID& operator=(TString id);

  const TString& str() const { return id_; }

  friend bool operator==(const AttrID&, const AttrID&) = default;
  friend std::strong_ordering operator<=>(const AttrID& a, const AttrID& b) { return a.id_ <=> b.id_; }
  friend bool operator==(const AttrID& a, TStringView b) { return a.id_ == b; }

private:
  static void validateTheID(const TString& id);
  TString id_;
};

} // namespace tarvo
