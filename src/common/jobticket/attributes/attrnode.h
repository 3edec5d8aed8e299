#pragma once
// One job ticket attribute: an identifier bound to an owned value, and a private flag.
// Private nodes are carried along by copying but skipped by the non-private iteration of
// AttrNodeList, so they never reach a written job ticket.

#include "common/jobticket/attributes/attrid.h"
#include "common/jobticket/attributes/attrvalue.h"

#include <memory>

namespace tarvo {

class AttrNode {
public:
  // Takes ownership of value, which must not be null (std::invalid_argument otherwise).
  AttrNode(AttrID id, std::unique_ptr<AttrValue> value, bool isPrivate = false);

  // Copying clones the value; the copy has the same identifier and private flag.
  AttrNode(const AttrNode& other);
  AttrNode& operator=(const AttrNode& other);
  // A moved-from node may only be destroyed or assigned to.
  AttrNode(AttrNode&&) noexcept = default;
  AttrNode& operator=(AttrNode&&) noexcept = default;
  ~AttrNode();

  const AttrID& id() const { return id_; }
  AttrValue& value() { return *value_; }
  const AttrValue& value() const { return *value_; }
  bool isPrivate() const { return isPrivate_; }

  // Replaces the value (freeing the old one); value must not be null (std::invalid_argument).
  void setValue(std::unique_ptr<AttrValue> value);
  void setPrivate(bool isPrivate) { isPrivate_ = isPrivate; }
  // Gives the node another identifier, keeping its value and private flag.
  void setId(AttrID id) { id_ = std::move(id); }

  // Equal identifiers, equal private flags and values equal by isEqual.
  friend bool operator==(const AttrNode& a, const AttrNode& b);

private:
  AttrID id_;
  std::unique_ptr<AttrValue> value_;
  bool isPrivate_;
};

} // namespace tarvo
