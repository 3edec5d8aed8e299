/*
 * Implements the owning and viewing rules of Settings. The default constructor allocates an empty
 * owned tree, and the tree constructor only points at the caller's tree. Copying deep-copies owned
 * trees only. Assignment uses isWithin to spot a view into the tree that is about to be freed.
 */
#include "common/jobticket/featuresettings/settings.h"

#include "common/jobticket/attributes/ipplist.h"

#include <utility>

namespace tarvo {

namespace {

// True when list is root itself or the list of a node somewhere below root.
bool isWithin(const AttrNodeList& root, const AttrNodeList* list) {
  // The identity check comes first, so root itself counts as within.
  if (&root == list) return true;
  for (const AttrNode& node : root) {
    // Only values that are lists are searched, and the search recurses to any depth.
    if (const IppList* nested = node.value().asList(); nested != nullptr && isWithin(nested->getNodes(), list)) {
      return true;
    }
  }
  return false;
}

} // namespace

Settings::Settings() : owned_(std::make_unique<AttrNodeList>()), tree_(owned_.get()) {}

Settings::Settings(AttrNodeList& tree) : tree_(&tree) {}

// owned_ is declared before tree_, so owned_.get() already holds the new copy when tree_ is
// initialised.
Settings::Settings(const Settings& other)
    : owned_(other.ownsTree() ? std::make_unique<AttrNodeList>(*other.tree_) : nullptr),
      tree_(other.ownsTree() ? owned_.get() : other.tree_) {}

Settings& Settings::operator=(const Settings& other) {
  if (this == &other) return *this;
  if (other.ownsTree() || (ownsTree() && isWithin(*owned_, other.tree_))) {
    // The copy is made before any member changes, because other.tree_ may lie inside the old owned
    // tree, which is freed only when owned_ is reassigned.
    auto copy = std::make_unique<AttrNodeList>(*other.tree_);
    tree_ = copy.get();
    owned_ = std::move(copy);
  } else {
    owned_.reset();
    tree_ = other.tree_;
  }
  return *this;
}

Settings::~Settings() = default;

std::unique_ptr<Settings> Settings::clone() const { return std::make_unique<Settings>(*this); }

void Settings::dump() const {
  for (const AttrNode& node : *tree_) node.value().dump();
}

} // namespace tarvo
