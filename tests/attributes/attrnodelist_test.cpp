/*
 * Checks AttrNodeList, an ordered list of AttrNode entries in which an identifier may repeat.
 * Lookups take an identifier plus a zero-based occurrence that counts only the nodes with that
 * identifier. The typed readers (TpifAttrTo...) return false for an absent node, throw
 * AttributeTypeMismatchException for a node of the wrong kind, and write their output only when
 * they succeed. The list also keeps a cursor that getNextNode and getNextNonPrivateNode advance.
 * Copying or assigning resets that cursor, removals adjust it so that walking and deleting
 * together skip nothing, and equality ignores it. Copies are deep, and a list may be assigned from
 * a list owned by one of its own nodes.
 */
#include "common/jobticket/attributes/attrnodelist.h"

#include "attributestest.h"
#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/attributes/simplevalues.h"
#include "common/jobticket/utility/exceptions.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <ranges>
#include <stdexcept>

namespace tarvo {
namespace {

using namespace test;
using Strings = std::vector<std::string>;

// Random-access iterators are required so that std::ranges algorithms and iterator subtraction
// work on the list.
static_assert(std::random_access_iterator<AttrNodeList::iterator>);
static_assert(std::random_access_iterator<AttrNodeList::const_iterator>);
static_assert(std::ranges::random_access_range<const AttrNodeList>);

// expectThrows compares these texts verbatim against what the cursor readers throw when nothing is
// left.
constexpr std::string_view kNoMoreNodes =
    "AttrNodeList::getNextNode(): No more nodes to get. Caller failed to test with hasMoreNodes() first!";
constexpr std::string_view kNoMoreNonPrivateNodes =
    "AttrNodeList::getNextNonPrivateNode(): No more non-private nodes to get. Caller failed to test with "
    "hasMoreNonPrivateNodes() first!";

// a=1, b=2, a=3
AttrNodeList aba() {
  // The repeated "a" sets up occurrence tests: occurrence 0 of "a" is index 0, and occurrence 1 is
  // index 2, because the "b" in between is not counted.
  AttrNodeList nodes;
  nodes.addNode(node(u"a", integer(1)));
  nodes.addNode(node(u"b", integer(2)));
  nodes.addNode(node(u"a", integer(3)));
  return nodes;
}

// Each node's keyword value repeats its identifier, so entries() shows pairs such as "a=a".
AttrNodeList keywords(std::initializer_list<TStringView> ids) {
  AttrNodeList nodes;
  for (TStringView id : ids) nodes.addNode(node(id, keyword(id)));
  return nodes;
}

TEST(AttrNodeList, LooksNodesUpByIdentifierAndOccurrence) {
  AttrNodeList nodes = aba();
  // Occurrence 1 skips the "b" and lands on index 2. Occurrence 2 does not exist, so the next
  // lookup gives null instead of throwing.
  ASSERT_NE(nodes.findNode(u"a", 1), nullptr);
  EXPECT_EQ(nodes.findNode(u"a", 1), &nodes[2]);
  EXPECT_EQ(nodes.findNode(u"a"), &nodes[0]);
  EXPECT_EQ(nodes.findNode(u"a", 2), nullptr);
  // Lookup is case-sensitive. The empty identifier simply finds nothing here, even though building
  // an AttrID from it would throw.
  EXPECT_EQ(nodes.findNode(u"A"), nullptr);
  EXPECT_EQ(nodes.findNode(u""), nullptr);
  EXPECT_EQ(std::as_const(nodes).findNode(u"b"), &nodes[1]);

  // Removing occurrence 1 drops the second "a" and leaves "a=1, b=2". A repeat call finds no
  // second "a", returns false and does not change the size.
  EXPECT_TRUE(nodes.removeNode(u"a", 1));
  EXPECT_EQ(entries(nodes), (Strings{"a=1", "b=2"}));
  EXPECT_FALSE(nodes.removeNode(u"a", 1));
  EXPECT_EQ(nodes.size(), 2u);
}

TEST(AttrNodeList, FindMatchingNodeUsesFullNodeEquality) {
  // The first node is private and so differs from a public probe of the same id and value.
  // Occurrences count only among fully equal nodes: the public x=1 probe finds index 1, occurrence
  // 1 finds index 2, and occurrence 2 finds nothing.
  AttrNodeList nodes;
  nodes.addNode(node(u"x", integer(1), true));
  nodes.addNode(node(u"x", integer(1)));
  nodes.addNode(node(u"x", integer(1)));
  EXPECT_EQ(nodes.findMatchingNode(node(u"x", integer(1))), &nodes[1]);
  EXPECT_EQ(nodes.findMatchingNode(node(u"x", integer(1)), 1), &nodes[2]);
  EXPECT_EQ(nodes.findMatchingNode(node(u"x", integer(1)), 2), nullptr);
  EXPECT_EQ(nodes.findMatchingNode(node(u"x", integer(1), true)), &nodes[0]);
  // An enum holding 1 is a different class from an integer holding 1, so no node matches.
  EXPECT_EQ(nodes.findMatchingNode(node(u"x", enumeration(1))), nullptr);
}

// One list holding one node of every kind, read by every typed reader.
class TypedReads : public ::testing::Test {
protected:
  // Holds one node of each value class, including a range list and an empty 1setOf, so every
  // reader meets every kind of node at least once.
  TypedReads() {
    nodes.addNode(node(u"int", integer(-5)));
    nodes.addNode(node(u"enum", enumeration(4)));
    nodes.addNode(node(u"keyword", keyword(u"iso-a4")));
    nodes.addNode(node(u"name", std::make_unique<IppName>(u"job")));
    nodes.addNode(node(u"text", std::make_unique<IppText>(u"note")));
    nodes.addNode(node(u"mime", std::make_unique<IppMimeMediaType>(u"text/plain")));
    nodes.addNode(node(u"uri", std::make_unique<IppUri>(u"file:///a")));
    nodes.addNode(node(u"bool", boolean(true)));
    nodes.addNode(node(u"null", std::make_unique<IppNull>(u"odd")));
    nodes.addNode(node(u"range", range(2, 7)));
    nodes.addNode(node(u"set", list(u"1setOf")));
  }
  AttrNodeList nodes;
};

TEST_F(TypedReads, EachReaderAcceptsItsKindsAndRefusesTheOthers) {
  // These ids must match the fixture's node identifiers, since the loop turns each one into a
  // lookup.
  const char* const all[] = {"int", "enum", "keyword", "name", "text", "mime", "uri", "bool", "null", "range", "set"};
  struct Reader {
    const char* name;
    std::vector<std::string> accepts;
    std::string message; // with %s for the identifier
    // Each reader is wrapped to one common signature so a single loop can drive all four. The
    // wrapper throws the output away and returns only the reader's found flag.
    bool (*read)(const AttrNodeList&, TStringView);
  };
  const Reader readers[] = {
      {"TpifAttrToLong",
       {"int", "enum"},
       "AttrNodeList::TpifAttrToLong(): Specified attribute '%s' is not derived from PrimitiveInteger or IppEnum!",
       [](const AttrNodeList& l, TStringView id) {
         std::int32_t out = 0;
         return l.TpifAttrToLong(out, id);
       }},
      {"TpifAttrToString",
       {"keyword", "name", "text", "mime", "uri"},
       "AttrNodeList::TpifAttrToString(): Specified attribute '%s' is not derived from PrimitiveString!",
       [](const AttrNodeList& l, TStringView id) {
         TString out;
         return l.TpifAttrToString(out, id);
       }},
      {"TpifAttrToBool",
       {"bool"},
       "AttrNodeList::TpifAttrToBool(): Specified attribute '%s' is not IppBoolean!",
       [](const AttrNodeList& l, TStringView id) {
         bool out = false;
         return l.TpifAttrToBool(out, id);
       }},
      {"TpifAttrToList",
       {"range", "set"},
       "AttrNodeList::TpifAttrToList(): Specified attribute '%s' is not derived from IppList!",
       [](const AttrNodeList& l, TStringView id) {
         const AttrNodeList* out = nullptr;
         return l.TpifAttrToList(out, id);
       }},
  };
  // This snapshot lets the final check prove that no reader call, whether it succeeds, fails or
  // throws, modifies the list.
  const AttrNodeList before = nodes;
  for (const Reader& reader : readers) {
    for (const char* id : all) {
      SCOPED_TRACE(std::string(reader.name) + " " + id);
      const TString wide = fromUtf8(id);
      // An accepted kind must read successfully. Any other kind must throw the reader's own
      // message with this node's identifier in it.
      if (std::ranges::find(reader.accepts, id) != reader.accepts.end()) {
        EXPECT_TRUE(reader.read(nodes, wide));
      } else {
        std::string message = reader.message;
        // Puts the identifier in place of "%s". For example, "int" with the TpifAttrToBool reader
        // gives "...Specified attribute 'int' is not IppBoolean!".
        message.replace(message.find("%s"), 2, id);
        expectThrows<AttributeTypeMismatchException>([&] { reader.read(nodes, wide); }, message);
      }
      // An absent identifier yields false from every reader and never throws, whatever kinds the
      // reader accepts.
      EXPECT_FALSE(reader.read(nodes, u"absent"));
    }
  }
  EXPECT_EQ(nodes, before);
}

TEST_F(TypedReads, ReadersDeliverTheValueOrLeaveTheOutputAlone) {
  std::int32_t number = 99;
  EXPECT_TRUE(nodes.TpifAttrToLong(number, u"int"));
  EXPECT_EQ(number, -5);
  EXPECT_TRUE(nodes.TpifAttrToLong(number, u"enum"));
  EXPECT_EQ(number, 4);
  // "int" has no occurrence 1, so the read fails and number keeps the 4 from the previous enum
  // read.
  EXPECT_FALSE(nodes.TpifAttrToLong(number, u"int", 1));
  EXPECT_EQ(number, 4);

  TString text = u"kept";
  EXPECT_FALSE(nodes.TpifAttrToString(text, u"absent"));
  EXPECT_EQ(text, u"kept");
  EXPECT_TRUE(nodes.TpifAttrToString(text, u"keyword"));
  EXPECT_EQ(text, u"iso-a4");
  // The TStringView overload yields a view of the text stored in the node. The data-pointer check
  // below proves it is not a copy, so the view stays usable only while that node's text stays in
  // place.
  TStringView view;
  EXPECT_TRUE(nodes.TpifAttrToString(view, u"name"));
  EXPECT_EQ(view, u"job");
  EXPECT_EQ(view.data(), static_cast<const PrimitiveString&>(nodes.findNode(u"name")->value()).getValue().data())
      << "the view reads the node's own text";

  bool flag = false;
  EXPECT_TRUE(nodes.TpifAttrToBool(flag, u"bool"));
  EXPECT_TRUE(flag);

  AttrNodeList* nested = nullptr;
  // The non-const list reader gives a pointer to the node list inside the range value itself, so
  // writing through it changes this list's nested contents.
  EXPECT_TRUE(nodes.TpifAttrToList(nested, u"range"));
  EXPECT_EQ(nested, &nodes.findNode(u"range")->value().asList()->getNodes());

  std::int32_t lower = -1;
  std::int32_t upper = -1;
  // The range reader finds the named list node and reads its "lower-bound" and "upper-bound"
  // members.
  EXPECT_TRUE(nodes.TpifAttrToRange(lower, upper, u"range"));
  EXPECT_EQ(lower, 2);
  EXPECT_EQ(upper, 7);
}

TEST(AttrNodeList, TpifAttrToRangeNeedsTheListAndBothBounds) {
  // The range reader needs a list node that holds both bounds. The bounds may come in either
  // order, may be enums, and the list's syntax is not checked.
  AttrNodeList nodes;
  nodes.addNode(node(u"only-lower", list(u"rangeOfInteger", [] {
                       std::vector<AttrNode> members;
                       members.push_back(node(u"lower-bound", integer(1)));
                       return members;
                     }())));
  nodes.addNode(node(u"any-list", list(u"collection", [] {
                       std::vector<AttrNode> members;
                       members.push_back(node(u"upper-bound", enumeration(9)));
                       members.push_back(node(u"lower-bound", integer(3)));
                       return members;
                     }())));
  nodes.addNode(node(u"number", integer(1)));
  std::int32_t lower = -1;
  std::int32_t upper = -1;
  EXPECT_FALSE(nodes.TpifAttrToRange(lower, upper, u"absent"));
  // With no upper-bound the read fails, and neither output is written, even though a lower-bound
  // was present.
  EXPECT_FALSE(nodes.TpifAttrToRange(lower, upper, u"only-lower"));
  EXPECT_EQ(lower, -1);
  EXPECT_EQ(upper, -1);
  // This list has syntax "collection", and its upper bound is an enum listed first. It is still
  // read: lower 3, upper 9.
  EXPECT_TRUE(nodes.TpifAttrToRange(lower, upper, u"any-list")) << "the list's syntax is not checked";
  EXPECT_EQ(lower, 3);
  EXPECT_EQ(upper, 9);
  // For a node that is not a list, the error names TpifAttrToList, because the range reader goes
  // through that reader.
  expectThrows<AttributeTypeMismatchException>(
      [&] { nodes.TpifAttrToRange(lower, upper, u"number"); },
      "AttrNodeList::TpifAttrToList(): Specified attribute 'number' is not derived from IppList!");
}

TEST(AttrNodeList, AddNodeAppendsACopy) {
  AttrNodeList nodes;
  AttrNode original = node(u"media", keyword(u"a4"), true);
  // addNode stores a copy at the end of the list and returns a reference to that stored copy.
  AttrNode& added = nodes.addNode(original);
  EXPECT_EQ(&added, &nodes[0]);
  EXPECT_EQ(added, original);
  // Changing the original after adding it leaves the stored copy at "a4". The private flag was
  // copied along with the value.
  original.value().setIppValue(u"letter");
  EXPECT_EQ(entries(nodes), Strings{"media=a4"});
  EXPECT_TRUE(nodes[0].isPrivate());

  // Adding one of the list's own nodes must append an equal copy and leave the source node intact.
  nodes.addNode(nodes[0]); // a copy of its own node
  EXPECT_EQ(entries(nodes), (Strings{"media=a4", "media=a4"}));
}

TEST(AttrNodeList, SetNodeReplacesTheOccurrenceOrAppends) {
  AttrNodeList nodes = aba();
  // The second "a" is made private so the test can show that replacing its value clears the flag.
  nodes[2].setPrivate(true);
  // With occurrence 1, setNode replaces the value of the existing second "a" in place and returns
  // that node at index 2.
  AttrNode& replaced = nodes.setNode(u"a", IppKeyword(u"x"), 1);
  EXPECT_EQ(&replaced, &nodes[2]);
  EXPECT_FALSE(replaced.isPrivate()) << "a replaced node becomes non-private";
  EXPECT_EQ(entries(nodes), (Strings{"a=1", "b=2", "a=x"}));

  // Only two "a" nodes exist, so occurrence 5 cannot be reached. setNode then appends one new node
  // at the end instead of creating gaps.
  AttrNode& appended = nodes.setNode(u"a", IppInteger(4), 5);
  EXPECT_EQ(&appended, &nodes[3]);
  EXPECT_EQ(entries(nodes), (Strings{"a=1", "b=2", "a=x", "a=4"}));
  // The unique_ptr overload takes ownership of the value. An identifier not yet present is
  // appended.
  nodes.setNode(u"c", integer(5));
  EXPECT_EQ(ids(nodes), (Strings{"a", "b", "a", "a", "c"}));

  // Passing the node's own value as the replacement must still leave "b=2".
  nodes.setNode(u"b", nodes[1].value()); // its own value
  EXPECT_EQ(entries(nodes)[1], "b=2");
  // An empty identifier fails in AttrID validation, and a null unique_ptr fails with
  // std::invalid_argument. Neither failed call adds a node, so the size stays 5.
  expectThrows<InvalidAttributeIdException>([&] { nodes.setNode(u"", IppInteger(1)); },
                                            "AttrID::validateTheID(): supplied value is empty.");
  EXPECT_THROW(nodes.setNode(u"b", std::unique_ptr<AttrValue>()), std::invalid_argument);
  EXPECT_EQ(nodes.size(), 5u);
}

TEST(AttrNodeList, AddListNodeReturnsTheNewListToFill) {
  AttrNodeList nodes;
  // addListNode appends a public node that holds a new empty IppList of the given syntax, and
  // returns that list's nodes so the caller can fill them.
  AttrNodeList& members = nodes.addListNode(u"media-col", u"collection");
  members.setNode(u"media-type", IppKeyword(u"plain"));
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_FALSE(nodes[0].isPrivate());
  EXPECT_TRUE(nodes[0].value().isCollection());
  EXPECT_EQ(&members, &nodes[0].value().asList()->getNodes());
  EXPECT_EQ(entries(members), Strings{"media-type=plain"});
}

TEST(AttrNodeList, RemoveNodeByObjectRemovesThatVeryNode) {
  AttrNodeList nodes = keywords({u"a", u"a", u"b"});
  const AttrNode* second = &nodes[1];
  // Removal by pointer goes by address, so of the two equal "a" nodes only the second is removed.
  nodes.removeNode(second);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_NE(&nodes[0], second);
  EXPECT_EQ(nodes[1].id().str(), u"b");

  const AttrNode stranger = node(u"a", keyword(u"a"));
  // A node that is equal to an entry but lives outside the list is ignored, and so is a null
  // pointer.
  nodes.removeNode(&stranger); // equal, but not an entry
  nodes.removeNode(nullptr);
  EXPECT_EQ(ids(nodes), (Strings{"a", "b"}));
}

TEST(AttrNodeList, RemoveMatchingNodesRemovesEqualNodesAtEveryDepth) {
  // The public node "value=staple". removeMatchingNodes removes every node equal to it, at the top
  // level and inside nested lists at any depth.
  const AttrNode target = node(u"value", keyword(u"staple"));
  AttrNodeList nodes;
  nodes.addNode(target);
  nodes.addNode(node(u"value", keyword(u"punch")));
  nodes.addNode(target);
  nodes.addNode(node(u"only-target", list(u"1setOf", [&] {
                       std::vector<AttrNode> members;
                       members.push_back(target);
                       members.push_back(target);
                       return members;
                     }())));
  nodes.addNode(node(u"mixed", list(u"collection", [&] {
                       std::vector<AttrNode> members;
                       members.push_back(target);
                       members.push_back(node(u"nested", list(u"1setOf", [&] {
                                                std::vector<AttrNode> inner;
                                                inner.push_back(target);
                                                return inner;
                                              }())));
                       members.push_back(node(u"value", keyword(u"fold")));
                       return members;
                     }())));
  nodes.addNode(node(u"empty-already", list(u"1setOf")));  // any list left empty goes, this one included
  // The private flag makes this node unequal to target, so it survives.
  nodes.addNode(node(u"value", keyword(u"staple"), true)); // private: not equal

  // Trace: both top-level staples go. "only-target" loses both members, is left empty and goes.
  // Inside "mixed" the staple goes, "nested" empties and goes, and "value=fold" remains.
  // "empty-already" goes. "punch" and the private staple stay.
  nodes.removeMatchingNodes(target);
  EXPECT_EQ(ids(nodes), (Strings{"value", "mixed", "value"}));
  EXPECT_EQ(entries(nodes[1].value().asList()->getNodes()), Strings{"value=fold"});

  // The node to match may be one of the list's own nodes.
  AttrNodeList self = keywords({u"a", u"b", u"a"});
  // self[0] is the first "a" and is itself removed during the call, yet the second "a" must still
  // be matched and removed.
  self.removeMatchingNodes(self[0]);
  EXPECT_EQ(ids(self), Strings{"b"});
}

TEST(AttrNodeList, PruneEmptyListsRemovesEmptyListsDepthFirst) {
  AttrNodeList nodes;
  // cover-front holds nothing but an empty 1setOf, so it becomes empty once that inner list is
  // pruned.
  nodes.addListNode(u"cover-front", u"collection").addListNode(u"media-col", u"1setOf");
  AttrNodeList& deep = nodes.addListNode(u"deep", u"collection");
  deep.addListNode(u"a", u"collection").addListNode(u"b", u"collection");
  deep.addListNode(u"c", u"1setOf");
  AttrNodeList& kept = nodes.addListNode(u"kept", u"collection");
  kept.addListNode(u"empty", u"1setOf");
  kept.setNode(u"media-type", IppKeyword(u"plain"));
  nodes.setNode(u"copies", IppInteger(2));

  // Pruning is depth-first, so a parent that held only empty lists is itself removed in the same
  // call. "deep" vanishes entirely, "kept" loses "empty" but keeps "media-type", and the non-list
  // "copies" stays.
  nodes.pruneEmptyLists();
  EXPECT_EQ(ids(nodes), (Strings{"kept", "copies"}));
  EXPECT_EQ(ids(nodes[0].value().asList()->getNodes()), Strings{"media-type"});
}

TEST(AttrNodeList, MoveNodeToFrontKeepsTheOtherOrder) {
  AttrNodeList nodes = keywords({u"a", u"b", u"c", u"b"});
  // Occurrence 1 of "b" (index 3) moves to the front. The remaining nodes keep their relative
  // order a, b, c.
  EXPECT_TRUE(nodes.moveNodeToFront(u"b", 1));
  EXPECT_EQ(ids(nodes), (Strings{"b", "a", "b", "c"}));
  const AttrNodeList before = nodes;
  // moveNodeToFront returns false and changes nothing when the node is already first, is absent,
  // or lacks the requested occurrence.
  EXPECT_FALSE(nodes.moveNodeToFront(u"b")) << "already first";
  EXPECT_FALSE(nodes.moveNodeToFront(u"x"));
  EXPECT_FALSE(nodes.moveNodeToFront(u"a", 1));
  EXPECT_EQ(nodes, before);
}

TEST(AttrNodeList, EqualityIsOrderedNodeByNode) {
  EXPECT_EQ(keywords({u"a", u"b"}), keywords({u"a", u"b"}));
  EXPECT_NE(keywords({u"a", u"b"}), keywords({u"b", u"a"}));
  EXPECT_NE(keywords({u"a", u"b"}), keywords({u"a"}));
  EXPECT_EQ(AttrNodeList(), AttrNodeList());
  AttrNodeList iterated = keywords({u"a", u"b"});
  // The cursor has moved one node, yet the two lists still compare equal.
  iterated.getNextNode();
  EXPECT_EQ(iterated, keywords({u"a", u"b"})) << "the cursor does not count";
}

TEST(AttrNodeList, CopiesAreDeepAndStartAtTheFirstNode) {
  AttrNodeList original;
  original.addListNode(u"media-col", u"collection").setNode(u"media-type", IppKeyword(u"plain"));
  original.setNode(u"copies", IppInteger(1));
  // The cursor is advanced before copying, to show that the copy does not inherit it.
  original.getNextNode();

  AttrNodeList copy(original);
  EXPECT_EQ(copy, original);
  EXPECT_NE(&copy[0], &original[0]);
  EXPECT_EQ(&copy.getNextNode(), &copy[0]) << "a copy's cursor is at the first node";
  // Clearing a nested list in the copy makes the two lists differ while the original stays intact,
  // which proves the copy is deep.
  copy.findNode(u"media-col")->value().asList()->getNodes().clear();
  EXPECT_NE(copy, original);

  AttrNodeList assigned = keywords({u"x"});
  // assigned's cursor is advanced here; the assignment below must rewind it to the first node.
  assigned.getNextNode();
  assigned = original;
  EXPECT_EQ(assigned, original);
  EXPECT_TRUE(assigned.hasMoreNodes());
  EXPECT_EQ(&assigned.getNextNode(), &assigned[0]);
  const AttrNodeList& same = assigned;
  // Self-assignment through a const reference must keep the contents.
  assigned = same;
  EXPECT_EQ(assigned, original);

  // Assigning a list that one of the target's own nodes owns.
  AttrNodeList outer = original;
  // The source lives inside the target's current contents, yet after the assignment the target
  // must hold exactly the nested list's entries.
  outer = outer[0].value().asList()->getNodes();
  EXPECT_EQ(entries(outer), Strings{"media-type=plain"});
  AttrNodeList moved = original;
  // The same situation with move assignment from a list nested in the target.
  moved = std::move(moved[0].value().asList()->getNodes());
  EXPECT_EQ(entries(moved), Strings{"media-type=plain"});

  AttrNodeList taken(std::move(assigned));
  EXPECT_EQ(taken, original);
  EXPECT_TRUE(assigned.empty()); // NOLINT(bugprone-use-after-move): moved-from lists are empty
}

TEST(AttrNodeList, CursorWalksEveryNodeAndStopsWithAnError) {
  AttrNodeList nodes = keywords({u"a", u"b"});
  Strings seen;
  while (nodes.hasMoreNodes()) seen.push_back(toUtf8(nodes.getNextNode().id().str()));
  EXPECT_EQ(seen, (Strings{"a", "b"}));
  // Past the last node, getNextNode throws NodeAccessOutOfBoundsException. resetNodes then rewinds
  // the cursor to index 0.
  expectThrows<NodeAccessOutOfBoundsException>([&] { nodes.getNextNode(); }, kNoMoreNodes);
  nodes.resetNodes();
  EXPECT_EQ(&nodes.getNextNode(), &nodes[0]);
  nodes.clear();
  EXPECT_TRUE(nodes.empty());
  // clear empties the list and leaves nothing ahead of the cursor.
  EXPECT_FALSE(nodes.hasMoreNodes());
  // A new empty list throws on its very first getNextNode.
  expectThrows<NodeAccessOutOfBoundsException>([&] { AttrNodeList().getNextNode(); }, kNoMoreNodes);
}

TEST(AttrNodeList, RemovingNodesWhileIteratingSkipsNothing) {
  // Each case removes the current node (or every node equal to it) during the walk. The cursor
  // must still land on the next unvisited node, so both "a" and "b" are seen.
  struct Case {
    const char* name;
    void (*remove)(AttrNodeList&, AttrNode&);
  } const cases[] = {
      {"by identifier", [](AttrNodeList& l, AttrNode&) { l.removeNode(u"x"); }},
      {"by object", [](AttrNodeList& l, AttrNode& n) { l.removeNode(&n); }},
      {"by match", [](AttrNodeList& l, AttrNode& n) { l.removeMatchingNodes(n); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Leading, back-to-back and trailing "x" nodes exercise removal at both ends and at
    // neighbouring positions.
    AttrNodeList nodes = keywords({u"x", u"x", u"a", u"x", u"b", u"x"});
    Strings kept;
    while (nodes.hasMoreNodes()) {
      AttrNode& current = nodes.getNextNode();
      // Every earlier "x" has already been removed, so removeNode(u"x") with occurrence 0 always
      // hits the current node. The match case also removes the later "x" nodes early, since they
      // are all equal.
      if (current.id() == u"x")
        c.remove(nodes, current);
      else
        kept.push_back(toUtf8(current.id().str()));
    }
    EXPECT_EQ(kept, (Strings{"a", "b"}));
    EXPECT_EQ(ids(nodes), (Strings{"a", "b"}));
  }

  // Removing a node further back keeps the cursor on the node it pointed at.
  AttrNodeList nodes = keywords({u"a", u"b", u"c", u"d"});
  // After two calls the cursor points at "c". Removing "a" before it shifts the indexes down by
  // one, and the cursor follows, so the next node is still "c".
  nodes.getNextNode();
  nodes.getNextNode();
  nodes.removeNode(u"a");
  EXPECT_EQ(nodes.getNextNode().id().str(), u"c");
  // Removing a node after the cursor leaves it where it is.
  nodes.resetNodes();
  nodes.getNextNode();
  // After a reset and one call the cursor points at "b". Removing "d" further on leaves it there,
  // so "c" comes next and then the list is done.
  nodes.removeNode(u"d");
  EXPECT_EQ(nodes.getNextNode().id().str(), u"c");
  EXPECT_FALSE(nodes.hasMoreNodes());
}

TEST(AttrNodeList, NonPrivateIterationSkipsPrivateNodes) {
  // Private and public nodes alternate, and a private node comes last, so the non-private walk
  // must both skip nodes and stop early.
  AttrNodeList nodes;
  nodes.addNode(node(u"hidden1", integer(1), true));
  nodes.addNode(node(u"shown1", integer(2)));
  nodes.addNode(node(u"hidden2", integer(3), true));
  nodes.addNode(node(u"shown2", integer(4)));
  nodes.addNode(node(u"hidden3", integer(5), true));
  Strings seen;
  while (nodes.hasMoreNonPrivateNodes()) seen.push_back(toUtf8(nodes.getNextNonPrivateNode().id().str()));
  EXPECT_EQ(seen, (Strings{"shown1", "shown2"}));
  // The non-private walk stops without consuming the trailing private node.
  EXPECT_TRUE(nodes.hasMoreNodes()) << "the trailing private node is still ahead of the cursor";
  expectThrows<NodeAccessOutOfBoundsException>([&] { nodes.getNextNonPrivateNode(); }, kNoMoreNonPrivateNodes);
  EXPECT_EQ(nodes.getNextNode().id().str(), u"hidden3") << "a failed call does not move the cursor";

  AttrNodeList allPrivate;
  allPrivate.addNode(node(u"a", integer(1), true));
  allPrivate.addNode(node(u"b", integer(1), true));
  EXPECT_FALSE(allPrivate.hasMoreNonPrivateNodes());
  expectThrows<NodeAccessOutOfBoundsException>([&] { allPrivate.getNextNonPrivateNode(); }, kNoMoreNonPrivateNodes);
  // A list of only private nodes has no non-private nodes. The failed call leaves the cursor at
  // the first node.
  EXPECT_EQ(&allPrivate.getNextNode(), &allPrivate[0]);
}

TEST(AttrNodeList, ReadAccessForCxxCallers) {
  AttrNodeList nodes = aba();
  EXPECT_EQ(nodes.size(), 3u);
  std::int32_t sum = 0;
  // The values 1, 2 and 3 sum to 6.
  for (const AttrNode& n : std::as_const(nodes)) sum += static_cast<const PrimitiveInteger&>(n.value()).getValue();
  EXPECT_EQ(sum, 6);
  const auto second = std::ranges::find_if(nodes, [](const AttrNode& n) { return n.id() == u"b"; });
  EXPECT_EQ(second - nodes.begin(), 1);
  EXPECT_EQ(&*second, &nodes[1]);
  EXPECT_EQ(std::ranges::count_if(nodes, [](const AttrNode& n) { return n.id() == u"a"; }), 2);
  // The range-for, ranges algorithms and indexing above must not have moved the cursor, so the
  // next node is still index 0.
  EXPECT_FALSE(nodes.hasMoreNodes() && &nodes.getNextNode() != &nodes[0]) << "reading does not move the cursor";
}

} // namespace
} // namespace tarvo
