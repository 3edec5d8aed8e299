/*
 * Compares and dumps list values: two lists are equal only when their syntax keywords match and
 * their node lists compare equal.
 */
#include "common/jobticket/attributes/ipplist.h"

namespace tarvo {

bool IppList::isEqual(const AttrValue& other) const {
  if (other.getType() != getType()) return false;
  const auto& list = static_cast<const IppList&>(other);
  return list.syntax_ == syntax_ && list.nodes_ == nodes_;
}

void IppList::dump() const {
  for (const AttrNode& node : nodes_) node.value().dump();
}

} // namespace tarvo
