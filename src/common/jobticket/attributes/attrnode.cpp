/*
 * Keeps each node owning exactly one non-null value: the constructor and setValue reject null
 * through one helper. Copying clones the value, and equality compares values with isEqual.
 */
#include "common/jobticket/attributes/attrnode.h"

#include <stdexcept>
#include <utility>

namespace tarvo {

namespace {

std::unique_ptr<AttrValue> checked(std::unique_ptr<AttrValue> value) {
  if (value == nullptr) throw std::invalid_argument("AttrNode: a node needs a value");
  return value;
}

} // namespace

AttrNode::AttrNode(AttrID id, std::unique_ptr<AttrValue> value, bool isPrivate)
    : id_(std::move(id)), value_(checked(std::move(value))), isPrivate_(isPrivate) {}

AttrNode::AttrNode(const AttrNode& other)
    : id_(other.id_), value_(other.value_->clone()), isPrivate_(other.isPrivate_) {}

AttrNode& AttrNode::operator=(const AttrNode& other) {
  if (this != &other) {
    // Copies first and then moves in, so if cloning throws, this node keeps its old state.
    AttrNode copy(other);
    *this = std::move(copy);
  }
  return *this;
}

AttrNode::~AttrNode() = default;

void AttrNode::setValue(std::unique_ptr<AttrValue> value) { value_ = checked(std::move(value)); }

bool operator==(const AttrNode& a, const AttrNode& b) {
  // The cheap fields are compared first; isEqual runs only when the flags and identifiers match.
  return a.isPrivate_ == b.isPrivate_ && a.id_ == b.id_ && a.value_->isEqual(*b.value_);
}

} // namespace tarvo
