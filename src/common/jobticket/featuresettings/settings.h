#pragma once
// The base of every settings object: an attribute tree that the object either owns or views.
//
// An owning Settings holds its own tree and frees it on destruction. A view works on a tree
// that someone else owns (the nested list of another settings object's node, for instance)
// and never frees it; the viewed tree must outlive the view, and a view over a node's list
// becomes invalid when that node is removed from its tree.

#include "common/jobticket/attributes/attrnodelist.h"

#include <memory>

namespace tarvo {

class Settings {
public:
  // An owning object with a new empty tree.
  Settings();
  // A view over tree, which the caller keeps alive for the view's lifetime.
  explicit Settings(AttrNodeList& tree);
  // From an owning object: a deep copy of its tree, owned. From a view: another view of the
  // same tree.
  Settings(const Settings& other);
  // The same rules as copying; the old owned tree (if any) is freed. A copy that fails (out of
  // memory) leaves this object unchanged. Assigning a view whose tree lies inside the tree that
  // this object owns would leave this object viewing freed nodes; it takes a deep copy of
  // that tree and owns it instead.
  Settings& operator=(const Settings& other);

  // The virtual operations.
  // Frees the owned tree only; a viewed tree is left as it is.
  virtual ~Settings();
  // A new object made by the copying rules above, of the same class as this one.
  virtual std::unique_ptr<Settings> clone() const;
  // A diagnostic hook without effect: walks the tree and lets every value dump itself.
  virtual void dump() const;

  // True when this object owns its tree, false for a view.
  bool ownsTree() const { return owned_ != nullptr; }
  // The tree this object works on (its own or the viewed one).
  AttrNodeList& getTree() { return *tree_; }
  const AttrNodeList& getTree() const { return *tree_; }
  // True when the tree has no node.
  bool isEmpty() const { return tree_->empty(); }
  // Deletes every node of the tree (a view clears the viewed tree).
  void clear() { tree_->clear(); }

  // The trees are equal node by node (ownership does not count).
  friend bool operator==(const Settings& a, const Settings& b) { return *a.tree_ == *b.tree_; }

private:
  std::unique_ptr<AttrNodeList> owned_;
  AttrNodeList* tree_;
};

} // namespace tarvo
