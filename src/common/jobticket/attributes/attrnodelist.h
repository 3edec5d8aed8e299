#pragma once
// An ordered list of owned attribute nodes with a cursor for iteration. Order is insertion
// order and is the order in which the nodes are written; the same identifier may occur
// several times, and lookups by identifier take an occurrence index (0: the first node with
// that identifier). Nodes keep their address while they are in the list, so a pointer or
// reference to a node stays valid until that node is removed or the list is cleared,
// assigned or destroyed.
//
// The cursor is an index: removing a node before it moves it back by one, so that removing
// the node that getNextNode just returned does not skip the node after it. moveNodeToFront
// leaves the cursor's index as it is.
//
// Failed operations (exceptions) leave the list and its cursor unchanged. A lookup that finds
// nothing is no failure: it returns nullptr or false and leaves its outputs unchanged.

#include "common/jobticket/attributes/attrnode.h"
#include "common/jobticket/utility/tstring.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace tarvo {

class AttrNodeList {
  using Storage = std::vector<std::unique_ptr<AttrNode>>;

  // Walks the nodes themselves rather than their owning pointers.
  template <class Node, class Base>
  class NodeIterator {
  public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = AttrNode;
    using difference_type = std::ptrdiff_t;
    using pointer = Node*;
    using reference = Node&;

    NodeIterator() = default;
    explicit NodeIterator(Base base) : base_(base) {}

    reference operator*() const { return **base_; }
    pointer operator->() const { return base_->get(); }
    reference operator[](difference_type n) const { return *base_[n]; }
    NodeIterator& operator++() {
      ++base_;
      return *this;
    }
    NodeIterator operator++(int) { return NodeIterator(base_++); }
    NodeIterator& operator--() {
      --base_;
      return *this;
    }
    NodeIterator operator--(int) { return NodeIterator(base_--); }
    NodeIterator& operator+=(difference_type n) {
      base_ += n;
      return *this;
    }
    NodeIterator& operator-=(difference_type n) {
      base_ -= n;
      return *this;
    }
    friend NodeIterator operator+(NodeIterator it, difference_type n) { return it += n; }
    friend NodeIterator operator+(difference_type n, NodeIterator it) { return it += n; }
    friend NodeIterator operator-(NodeIterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const NodeIterator& a, const NodeIterator& b) { return a.base_ - b.base_; }
    friend bool operator==(const NodeIterator& a, const NodeIterator& b) { return a.base_ == b.base_; }
    friend auto operator<=>(const NodeIterator& a, const NodeIterator& b) { return a.base_ <=> b.base_; }

  private:
    Base base_{};
  };

public:
  using iterator = NodeIterator<AttrNode, Storage::iterator>;
  using const_iterator = NodeIterator<const AttrNode, Storage::const_iterator>;

  AttrNodeList();
  // Copies every node deeply; the copy's cursor is at the first node.
  AttrNodeList(const AttrNodeList& other);
  // Copies every node deeply and puts the cursor at the first node; on failure (out of
  // memory) this list is unchanged.
  AttrNodeList& operator=(const AttrNodeList& other);
  // Takes the nodes and the cursor; other is left empty.
  AttrNodeList(AttrNodeList&& other) noexcept;
  AttrNodeList& operator=(AttrNodeList&& other) noexcept;
  ~AttrNodeList();

  // Read access for C++ callers (these do not touch the cursor).
  std::size_t size() const { return nodes_.size(); }
  bool empty() const { return nodes_.empty(); }
  // The node at index (index < size()).
  AttrNode& operator[](std::size_t index) { return *nodes_[index]; }
  const AttrNode& operator[](std::size_t index) const { return *nodes_[index]; }
  iterator begin() { return iterator(nodes_.begin()); }
  iterator end() { return iterator(nodes_.end()); }
  const_iterator begin() const { return const_iterator(nodes_.begin()); }
  const_iterator end() const { return const_iterator(nodes_.end()); }

  // Cursor iteration.
  void resetNodes() { cursor_ = 0; }
  bool hasMoreNodes() const { return cursor_ < nodes_.size(); }
  // The node at the cursor; the cursor moves past it. Throws NodeAccessOutOfBoundsException
  // at the end.
  AttrNode& getNextNode();
  // True when a non-private node lies at or after the cursor (the cursor does not move).
  bool hasMoreNonPrivateNodes() const;
  // The first non-private node at or after the cursor; the cursor moves past it. Throws
  // NodeAccessOutOfBoundsException when there is none (the cursor does not move).
  AttrNode& getNextNonPrivateNode();

  // The n-th node (from 0) whose identifier equals id, or nullptr.
  AttrNode* findNode(TStringView id, std::size_t n = 0);
  const AttrNode* findNode(TStringView id, std::size_t n = 0) const;
  // The n-th node equal to node (identifier, private flag and value), or nullptr.
  AttrNode* findMatchingNode(const AttrNode& node, std::size_t n = 0);
  const AttrNode* findMatchingNode(const AttrNode& node, std::size_t n = 0) const;

  // Typed reads of the n-th node id. Each returns false (output unchanged) when the node is
  // absent, and throws AttributeTypeMismatchException when its value is of another kind.
  // NOLINTBEGIN(readability-identifier-naming): the job ticket formats know them by these names.
  // IppInteger or IppEnum.
  bool TpifAttrToLong(std::int32_t& out, TStringView id, std::size_t n = 0) const;
  // IppName, IppKeyword, IppText, IppMimeMediaType or IppUri; copies the text.
  bool TpifAttrToString(TString& out, TStringView id, std::size_t n = 0) const;
  // As above without a copy: out views the node's text, valid while that value lives and is
  // unchanged.
  bool TpifAttrToString(TStringView& out, TStringView id, std::size_t n = 0) const;
  // IppBoolean.
  bool TpifAttrToBool(bool& out, TStringView id, std::size_t n = 0) const;
  // IppList: out points at the list's nodes, owned by the value.
  bool TpifAttrToList(AttrNodeList*& out, TStringView id, std::size_t n = 0);
  bool TpifAttrToList(const AttrNodeList*& out, TStringView id, std::size_t n = 0) const;
  // TpifAttrToList, then "lower-bound" and "upper-bound" (first occurrence each) of that list
  // as with TpifAttrToLong. False (outputs unchanged) when the list or either bound is absent.
  bool TpifAttrToRange(std::int32_t& lower, std::int32_t& upper, TStringView id, std::size_t n = 0) const;
  // NOLINTEND(readability-identifier-naming)

  // Appends a deep copy of node (an rvalue is moved in); returns the node in the list.
  AttrNode& addNode(const AttrNode& node);
  AttrNode& addNode(AttrNode&& node);
  // When the n-th node id exists, its value becomes a clone of value (or value itself) and the
  // node becomes non-private; otherwise a new non-private node (id, value) is appended.
  // Returns that node. value must not be null (std::invalid_argument).
  AttrNode& setNode(TStringView id, const AttrValue& value, std::size_t n = 0);
  AttrNode& setNode(TStringView id, std::unique_ptr<AttrValue> value, std::size_t n = 0);
  // Appends a non-private node id with a new empty IppList of this syntax; returns that list's
  // nodes for the caller to fill.
  AttrNodeList& addListNode(TStringView id, TStringView syntax);
  // Deletes the n-th node id; false when there is none.
  bool removeNode(TStringView id, std::size_t n = 0);
  // Deletes node when it is an entry of this list (this very object, not an equal one).
  void removeNode(const AttrNode* node);
  // Deletes every node equal to node; then, in each remaining list value, does the same and
  // deletes the list's node when its list has become empty. node may be a node of this list.
  void removeMatchingNodes(const AttrNode& node);
  // Depth first: prunes every nested list, then deletes each node whose list is empty.
  void pruneEmptyLists();
  // Moves the n-th node id to the front, keeping the order of the others. False when it is
  // absent or already first.
  bool moveNodeToFront(TStringView id, std::size_t n = 0);
  // Deletes every node; the cursor goes back to the start.
  void clear();

  // Same number of nodes, each equal to the node at the same position (the cursors do not
  // count).
  friend bool operator==(const AttrNodeList& a, const AttrNodeList& b);

private:
  std::size_t findIndex(TStringView id, std::size_t n) const;
  void eraseAt(std::size_t index);
  void removeMatching(const AttrNode& probe);

  Storage nodes_;
  std::size_t cursor_ = 0;
};

} // namespace tarvo
