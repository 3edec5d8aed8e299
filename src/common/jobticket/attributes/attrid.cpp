/*
 * Rejects empty identifiers, both when constructing and when assigning.
 */
#include "common/jobticket/attributes/attrid.h"

#include "common/jobticket/utility/exceptions.h"

namespace tarvo {

void AttrID::validateTheID(const TString& id) {
  if (id.empty()) TARVO_THROW(InvalidAttributeIdException, "AttrID::validateTheID(): supplied value is empty.");
}

AttrID::AttrID(TString id) : id_(std::move(id)) { validateTheID(id_); }

// Checks before storing, so a failed assignment keeps the old identifier.
AttrID& AttrID::operator=(TString id) {
  validateTheID(id);
  id_ = std::move(id);
  return *this;
}

} // namespace tarvo
