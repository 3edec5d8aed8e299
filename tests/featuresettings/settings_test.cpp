/*
 * Tests Settings, which either owns its attribute tree or views a tree owned elsewhere. A
 * default-built object owns an empty tree; one built from a tree only views it. Copies and
 * assignments follow the source: an owner gives an independent copy and a view gives another view
 * of the same tree. The one exception is assigning a view of the target's own tree, where a copy
 * is kept instead. clone keeps the derived class, and equality compares the trees only.
 */
#include "common/jobticket/featuresettings/settings.h"

#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/attributes/simplevalues.h"
#include "common/jobticket/featuresettings/featuresettings.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

// AttrNode takes ownership of the value through the unique_ptr.
AttrNode integerNode(const char16_t* id, std::int32_t value) {
  return AttrNode(AttrID(id), std::make_unique<IppInteger>(value));
}

// An owning object whose tree holds "copies" and a collection "outer" with one member.
Settings makeOwner() {
  Settings owner;
  // The tree ends with two top-level nodes, "copies" and "outer", which is why the tests below
  // expect size 2.
  owner.getTree().addNode(integerNode(u"copies", 1));
  owner.getTree().addListNode(u"outer", u"collection").addNode(integerNode(u"inner", 2));
  return owner;
}

TEST(Settings, DefaultObjectOwnsAnEmptyTreeAndAViewOwnsNothing) {
  const Settings owner;
  EXPECT_TRUE(owner.ownsTree());
  EXPECT_TRUE(owner.isEmpty());

  AttrNodeList tree;
  tree.addNode(integerNode(u"copies", 3));
  {
    // Built from a caller's tree, the object views it and does not take it over.
    Settings view(tree);
    EXPECT_FALSE(view.ownsTree());
    EXPECT_EQ(&view.getTree(), &tree);
    // A change made through the view goes into the caller's tree.
    view.getTree().addNode(integerNode(u"more", 4));
  }
  // The view's end leaves the tree, with the view's change, to its owner.
  ASSERT_EQ(tree.size(), 2u);
  EXPECT_EQ(tree[1].id(), AttrID(u"more"));
}

TEST(Settings, CopyingAnOwnerCopiesTheTreeAndCopyingAViewSharesIt) {
  const Settings owner = makeOwner();
  // Copying an owner gives a separate tree with equal contents.
  Settings copy = owner;
  EXPECT_TRUE(copy.ownsTree());
  EXPECT_NE(&copy.getTree(), &owner.getTree());
  EXPECT_EQ(copy, owner);
  // Clearing the copy shows that the two trees share no nodes.
  copy.clear();
  EXPECT_EQ(owner.getTree().size(), 2u);

  AttrNodeList tree;
  const Settings view(tree);
  // Copying a view gives another view of the same tree, with nothing copied.
  const Settings viewCopy = view;
  EXPECT_FALSE(viewCopy.ownsTree());
  EXPECT_EQ(&viewCopy.getTree(), &tree);
}

TEST(Settings, AssignmentFollowsTheSourcesOwnership) {
  const Settings owner = makeOwner();
  AttrNodeList tree;
  tree.addNode(integerNode(u"viewed", 5));

  Settings target = makeOwner();
  // The target drops the tree it owned and now views the caller's tree.
  target = Settings(tree);
  EXPECT_FALSE(target.ownsTree());
  EXPECT_EQ(&target.getTree(), &tree);

  // Assigning from an owner turns the view back into an owner of a fresh copy.
  target = owner;
  EXPECT_TRUE(target.ownsTree());
  EXPECT_EQ(target, owner);
  EXPECT_NE(&target.getTree(), &owner.getTree());
  // The tree it viewed before is untouched.
  EXPECT_EQ(tree.size(), 1u);

  // Self-assignment through a reference must leave the tree as it was.
  const Settings& self = target;
  target = self;
  EXPECT_EQ(target, owner);
}

// A view of a part of the tree that the target owns would dangle once the target dropped its
// tree; the target keeps a copy of that part instead.
TEST(Settings, AssigningAViewOfTheOwnTreeKeepsACopy) {
  Settings target = makeOwner();
  AttrNodeList* inner = nullptr;
  // Finds the nested list under "outer" and sets inner to point into the target's tree.
  ASSERT_TRUE(target.getTree().TpifAttrToList(inner, u"outer"));
  // The expected contents are copied out before the assignment, since inner may no longer be valid
  // afterwards.
  const AttrNodeList expected = *inner;
  target = Settings(*inner);
  EXPECT_TRUE(target.ownsTree());
  EXPECT_EQ(target.getTree(), expected);

  Settings whole = makeOwner();
  const AttrNodeList wholeTree = whole.getTree();
  // The same holds for a view of the whole owned tree.
  whole = Settings(whole.getTree());
  EXPECT_TRUE(whole.ownsTree());
  EXPECT_EQ(whole.getTree(), wholeTree);
}

TEST(Settings, CloneKeepsTheClassAndTheOwnershipRules) {
  FeatureSettings owner;
  owner.getTree().addNode(integerNode(u"copies", 2));
  // clone returns a Settings pointer but keeps the FeatureSettings class.
  const std::unique_ptr<Settings> ownerClone = owner.clone();
  ASSERT_NE(dynamic_cast<FeatureSettings*>(ownerClone.get()), nullptr);
  EXPECT_TRUE(ownerClone->ownsTree());
  EXPECT_EQ(*ownerClone, owner);

  const FeatureSettings view(owner.getTree());
  const std::unique_ptr<Settings> viewClone = view.clone();
  ASSERT_NE(dynamic_cast<FeatureSettings*>(viewClone.get()), nullptr);
  // Cloning a view gives another view of the same tree, as copying does.
  EXPECT_FALSE(viewClone->ownsTree());
  EXPECT_EQ(&viewClone->getTree(), &owner.getTree());

  const Settings plain;
  const std::unique_ptr<Settings> plainClone = plain.clone();
  EXPECT_EQ(dynamic_cast<FeatureSettings*>(plainClone.get()), nullptr);
  // Cloning a plain Settings gives a plain Settings; dump is only called to make sure the clone
  // can be used.
  plainClone->dump();
}

TEST(Settings, EqualityComparesTheTreesOnly) {
  Settings owner = makeOwner();
  Settings view(owner.getTree());
  // An owner and a view of its own tree compare equal, since ownership is not compared.
  EXPECT_EQ(owner, view);
  Settings other = makeOwner();
  EXPECT_EQ(owner, other);
  other.getTree().setNode(u"copies", std::make_unique<IppInteger>(9));
  EXPECT_FALSE(owner == other);
  // Clearing through the view clears the owner's tree.
  view.clear();
  EXPECT_TRUE(owner.isEmpty());
}

} // namespace
} // namespace tarvo
