/*
 * Checks AttrNode's value ownership and equality. Copy construction and copy assignment clone the
 * held value, so a copy owns separate storage, down to the members of a nested list, and keeps the
 * private flag. Equality needs the identifier, the value's class and contents, and the private
 * flag to all match. A null value is refused with std::invalid_argument, both at construction and
 * by setValue.
 */
#include "common/jobticket/attributes/attrnode.h"

#include "attributestest.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace tarvo {
namespace {

using namespace test;

TEST(AttrNode, CopyClonesTheValue) {
  const AttrNode original = node(u"media-col",
                                 list(u"collection",
                                      [] {
                                        std::vector<AttrNode> members;
                                        members.push_back(node(u"media-type", keyword(u"plain")));
                                        return members;
                                      }()),
                                 true);
  AttrNode copy(original);
  EXPECT_EQ(copy, original);
  // Different addresses show the value was cloned and not shared between the two nodes.
  EXPECT_NE(&copy.value(), &original.value());
  EXPECT_TRUE(copy.isPrivate());

  // Changing a member of the copy's nested list must leave the original's list as it was, which
  // proves the copy is deep.
  copy.value().asList()->getNodes().setNode(u"media-type", IppKeyword(u"bond"));
  EXPECT_NE(copy, original);
  EXPECT_EQ(entries(original.value().asList()->getNodes()), std::vector<std::string>{"media-type=plain"});

  AttrNode assigned = node(u"x", integer(1));
  assigned = original;
  EXPECT_EQ(assigned, original);
  const AttrNode& same = assigned;
  // Self-assignment through a const reference must leave the node equal to what it held before.
  assigned = same;
  EXPECT_EQ(assigned, original);
}

TEST(AttrNode, EqualityComparesIdentifierValueAndPrivateFlag) {
  const AttrNode base = node(u"copies", integer(2));
  EXPECT_EQ(base, node(u"copies", integer(2)));
  EXPECT_NE(base, node(u"Copies", integer(2)));
  EXPECT_NE(base, node(u"copies", enumeration(2)));
  EXPECT_NE(base, node(u"copies", integer(3)));
  // Identical identifier and value still compare unequal when only one of the two nodes is
  // private.
  EXPECT_NE(base, node(u"copies", integer(2), true));
}

TEST(AttrNode, RefusesANullValue) {
  EXPECT_THROW(AttrNode(AttrID(u"x"), nullptr), std::invalid_argument);
  AttrNode n = node(u"x", integer(1));
  // The refused setValue keeps the previous value, which still prints as "1".
  EXPECT_THROW(n.setValue(nullptr), std::invalid_argument);
  EXPECT_EQ(n.value().getValueString(), u"1");
}

} // namespace
} // namespace tarvo
