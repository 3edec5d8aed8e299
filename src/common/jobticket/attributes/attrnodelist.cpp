/*
 * Stores the node list as a vector of owning pointers with a cursor index. Lookups scan from the
 * front and count identifier matches to reach the n-th occurrence. Typed reads go through findNode
 * and check the value's kind before casting. Every removal goes through eraseAt, which keeps the
 * cursor on the same node. Copies clone each node and start with the cursor at 0, while moves take
 * the cursor and leave the source empty at 0.
 */
#include "common/jobticket/attributes/attrnodelist.h"

#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/attributes/simplevalues.h"
#include "common/jobticket/utility/exceptions.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tarvo {

namespace {

// The largest size_t, returned by findIndex for no match; no index into nodes_ can reach it.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

} // namespace

AttrNodeList::AttrNodeList() = default;

// Each node is copied with its value cloned, and the cursor keeps its default of 0.
AttrNodeList::AttrNodeList(const AttrNodeList& other) {
  nodes_.reserve(other.nodes_.size());
  for (const auto& node : other.nodes_) nodes_.push_back(std::make_unique<AttrNode>(*node));
}

AttrNodeList& AttrNodeList::operator=(const AttrNodeList& other) {
  if (this != &other) {
    // Builds the whole copy first, so a throw leaves this list as it was; the move then swaps the
    // new storage in.
    AttrNodeList copy(other);
    *this = std::move(copy);
  }
  return *this;
}

AttrNodeList::AttrNodeList(AttrNodeList&& other) noexcept
    : nodes_(std::move(other.nodes_)), cursor_(std::exchange(other.cursor_, 0)) {
  // Makes the documented "other is left empty" explicit; its cursor was already reset to 0 above.
  other.nodes_.clear();
}

AttrNodeList& AttrNodeList::operator=(AttrNodeList&& other) noexcept {
  if (this != &other) {
    // other may belong to one of the old nodes: free those only when done with other.
    Storage old = std::exchange(nodes_, std::move(other.nodes_));
    other.nodes_.clear();
    cursor_ = std::exchange(other.cursor_, 0);
  }
  return *this;
}

AttrNodeList::~AttrNodeList() = default;

// Throws instead of reading past the end; on success it returns the node at the cursor and
// advances the cursor by one.
AttrNode& AttrNodeList::getNextNode() {
  if (!hasMoreNodes()) {
    TARVO_THROW(NodeAccessOutOfBoundsException,
                "AttrNodeList::getNextNode(): No more nodes to get. Caller failed to test with hasMoreNodes() first!");
  }
  return *nodes_[cursor_++];
}

bool AttrNodeList::hasMoreNonPrivateNodes() const {
  // The start is clamped to size, so the searched range never begins after end.
  return std::any_of(nodes_.begin() + static_cast<std::ptrdiff_t>(std::min(cursor_, nodes_.size())), nodes_.end(),
                     [](const auto& node) { return !node->isPrivate(); });
}

AttrNode& AttrNodeList::getNextNonPrivateNode() {
  // The cursor jumps just past the found node, skipping any private nodes before it. Example:
  // cursor 0 over [private, public] returns index 1 and leaves the cursor at 2.
  for (std::size_t index = cursor_; index < nodes_.size(); ++index) {
    if (!nodes_[index]->isPrivate()) {
      cursor_ = index + 1;
      return *nodes_[index];
    }
  }
  TARVO_THROW(NodeAccessOutOfBoundsException,
              "AttrNodeList::getNextNonPrivateNode(): No more non-private nodes to get. Caller failed to test with "
              "hasMoreNonPrivateNodes() first!");
}

// n is decremented only on identifier matches (the && short-circuits), and the match seen when n
// is 0 is returned. Example: n = 1 over ids a, b, a gives index 2.
std::size_t AttrNodeList::findIndex(TStringView id, std::size_t n) const {
  for (std::size_t index = 0; index < nodes_.size(); ++index) {
    if (nodes_[index]->id() == id && n-- == 0) return index;
  }
  return kNone;
}

AttrNode* AttrNodeList::findNode(TStringView id, std::size_t n) {
  const std::size_t index = findIndex(id, n);
  return index == kNone ? nullptr : nodes_[index].get();
}

const AttrNode* AttrNodeList::findNode(TStringView id, std::size_t n) const {
  const std::size_t index = findIndex(id, n);
  return index == kNone ? nullptr : nodes_[index].get();
}

// Shares the const search and removes const from its result, which is sound because this list is
// itself non-const.
AttrNode* AttrNodeList::findMatchingNode(const AttrNode& node, std::size_t n) {
  return const_cast<AttrNode*>(std::as_const(*this).findMatchingNode(node, n));
}

const AttrNode* AttrNodeList::findMatchingNode(const AttrNode& node, std::size_t n) const {
  for (const auto& candidate : nodes_) {
    // The same countdown as findIndex, but matching on full node equality: identifier, private
    // flag and value.
    if (*candidate == node && n-- == 0) return candidate.get();
  }
  return nullptr;
}

bool AttrNodeList::TpifAttrToLong(std::int32_t& out, TStringView id, std::size_t n) const {
  const AttrNode* node = findNode(id, n);
  if (node == nullptr) return false;
  // A present node of the wrong kind throws rather than returning false; the cast below relies on
  // this check.
  if (!node->value().isPrimitiveInteger()) {
    TARVO_THROW(AttributeTypeMismatchException,
                "AttrNodeList::TpifAttrToLong(): Specified attribute '%s' is not derived from PrimitiveInteger or "
                "IppEnum!",
                id);
  }
  out = static_cast<const PrimitiveInteger&>(node->value()).getValue();
  return true;
}

bool AttrNodeList::TpifAttrToString(TStringView& out, TStringView id, std::size_t n) const {
  const AttrNode* node = findNode(id, n);
  if (node == nullptr) return false;
  if (!node->value().isPrimitiveString()) {
    TARVO_THROW(AttributeTypeMismatchException,
                "AttrNodeList::TpifAttrToString(): Specified attribute '%s' is not derived from PrimitiveString!", id);
  }
  // out views text inside the node's value; no copy is made.
  out = static_cast<const PrimitiveString&>(node->value()).getValue();
  return true;
}

bool AttrNodeList::TpifAttrToString(TString& out, TStringView id, std::size_t n) const {
  TStringView text;
  // Copies only after a successful read, so out stays untouched when the node is absent.
  if (!TpifAttrToString(text, id, n)) return false;
  out.assign(text);
  return true;
}

bool AttrNodeList::TpifAttrToBool(bool& out, TStringView id, std::size_t n) const {
  const AttrNode* node = findNode(id, n);
  if (node == nullptr) return false;
  // Only the exact boolean type passes; no other type is converted.
  if (node->value().getType() != AVTE_BOOLEAN) {
    TARVO_THROW(AttributeTypeMismatchException,
                "AttrNodeList::TpifAttrToBool(): Specified attribute '%s' is not IppBoolean!", id);
  }
  out = static_cast<const IppBoolean&>(node->value()).getValue();
  return true;
}

bool AttrNodeList::TpifAttrToList(const AttrNodeList*& out, TStringView id, std::size_t n) const {
  const AttrNode* node = findNode(id, n);
  if (node == nullptr) return false;
  // asList gives null for any non-list value, which is reported as a type mismatch.
  const IppList* list = node->value().asList();
  if (list == nullptr) {
    TARVO_THROW(AttributeTypeMismatchException,
                "AttrNodeList::TpifAttrToList(): Specified attribute '%s' is not derived from IppList!", id);
  }
  out = &list->getNodes();
  return true;
}

bool AttrNodeList::TpifAttrToList(AttrNodeList*& out, TStringView id, std::size_t n) {
  const AttrNodeList* list = nullptr;
  if (!std::as_const(*this).TpifAttrToList(list, id, n)) return false;
  // Sound because the nested list belongs to a node of this non-const list.
  out = const_cast<AttrNodeList*>(list);
  return true;
}

bool AttrNodeList::TpifAttrToRange(std::int32_t& lower, std::int32_t& upper, TStringView id, std::size_t n) const {
  const AttrNodeList* list = nullptr;
  std::int32_t foundLower = 0;
  std::int32_t foundUpper = 0;
  // Both bounds are read into locals, so lower and upper are written only when the list and both
  // bounds exist; a bound of another type still throws.
  if (!TpifAttrToList(list, id, n) || !list->TpifAttrToLong(foundLower, kMemberLowerBound) ||
      !list->TpifAttrToLong(foundUpper, kMemberUpperBound)) {
    return false;
  }
  lower = foundLower;
  upper = foundUpper;
  return true;
}

// Copies into a temporary and moves it in, so both overloads share one append path.
AttrNode& AttrNodeList::addNode(const AttrNode& node) { return addNode(AttrNode(node)); }

AttrNode& AttrNodeList::addNode(AttrNode&& node) {
  // Each node gets its own allocation, so its address survives vector growth.
  nodes_.push_back(std::make_unique<AttrNode>(std::move(node)));
  return *nodes_.back();
}

AttrNode& AttrNodeList::setNode(TStringView id, const AttrValue& value, std::size_t n) {
  return setNode(id, value.clone(), n);
}

AttrNode& AttrNodeList::setNode(TStringView id, std::unique_ptr<AttrValue> value, std::size_t n) {
  // Rejects null before any lookup, so nothing is found, changed or created.
  if (value == nullptr) throw std::invalid_argument("AttrNodeList::setNode(): a node needs a value");
  // An existing node keeps its position and identifier; only its value and private flag change.
  if (AttrNode* node = findNode(id, n)) {
    node->setValue(std::move(value));
    node->setPrivate(false);
    return *node;
  }
  // AttrID throws for an empty id before anything is appended.
  return addNode(AttrNode(AttrID(id), std::move(value)));
}

AttrNodeList& AttrNodeList::addListNode(TStringView id, TStringView syntax) {
  // Returns the nested list itself, valid while that node stays in this list.
  AttrNode& node = addNode(AttrNode(AttrID(id), std::make_unique<IppList>(TString(syntax))));
  return node.value().asList()->getNodes();
}

void AttrNodeList::eraseAt(std::size_t index) {
  nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(index));
  // Any removal before the cursor keeps the cursor on the node it pointed at; in particular,
  // removing the node that getNextNode just returned does not skip its successor.
  if (index < cursor_) --cursor_;
}

bool AttrNodeList::removeNode(TStringView id, std::size_t n) {
  const std::size_t index = findIndex(id, n);
  if (index == kNone) return false;
  eraseAt(index);
  return true;
}

void AttrNodeList::removeNode(const AttrNode* node) {
  // Compares addresses, not contents: an equal but distinct node, a null pointer or a node of
  // another list removes nothing.
  const auto found =
      std::find_if(nodes_.begin(), nodes_.end(), [node](const auto& entry) { return entry.get() == node; });
  if (found != nodes_.end()) eraseAt(static_cast<std::size_t>(found - nodes_.begin()));
}

void AttrNodeList::removeMatching(const AttrNode& probe) {
  // First pass at this level; the index advances only when nothing was erased, because erasing
  // shifts the next node into it.
  for (std::size_t index = 0; index < nodes_.size();) {
    if (*nodes_[index] == probe)
      eraseAt(index);
    else
      ++index;
  }
  // Second pass recurses into list values and drops any list node that is now empty, including one
  // that was already empty before the call.
  for (std::size_t index = 0; index < nodes_.size();) {
    if (IppList* list = nodes_[index]->value().asList()) {
      list->getNodes().removeMatching(probe);
      if (list->getNodes().empty()) {
        eraseAt(index);
        continue;
      }
    }
    ++index;
  }
}

void AttrNodeList::removeMatchingNodes(const AttrNode& node) {
  // The node to match may live in this very tree and be deleted on the way: match a copy.
  const AttrNode probe(node); // NOLINT(performance-unnecessary-copy-initialization)
  removeMatching(probe);
}

void AttrNodeList::pruneEmptyLists() {
  // Children are pruned first, so a list made only of empty lists empties out and is removed too.
  // Example: a = [b = []] loses b, then a itself.
  for (std::size_t index = 0; index < nodes_.size();) {
    if (IppList* list = nodes_[index]->value().asList()) {
      list->getNodes().pruneEmptyLists();
      if (list->getNodes().empty()) {
        eraseAt(index);
        continue;
      }
    }
    ++index;
  }
}

bool AttrNodeList::moveNodeToFront(TStringView id, std::size_t n) {
  const std::size_t index = findIndex(id, n);
  // Index 0 means the node is already first: false, with nothing changed.
  if (index == kNone || index == 0) return false;
  // Rotating [0, index + 1) brings the node at index to the front and shifts the earlier nodes
  // back by one; a b c with index 2 becomes c a b. The cursor's index is kept, so it may now refer
  // to another node.
  std::rotate(nodes_.begin(), nodes_.begin() + static_cast<std::ptrdiff_t>(index),
              nodes_.begin() + static_cast<std::ptrdiff_t>(index) + 1);
  return true;
}

void AttrNodeList::clear() {
  nodes_.clear();
  cursor_ = 0;
}

bool operator==(const AttrNodeList& a, const AttrNodeList& b) {
  // The four-iterator form also fails on lists of different lengths.
  return std::equal(a.nodes_.begin(), a.nodes_.end(), b.nodes_.begin(), b.nodes_.end(),
                    [](const auto& x, const auto& y) { return *x == *y; });
}

} // namespace tarvo
