#pragma once
// One job ticket's settings: an attribute tree in the shape of the TPIF job ticket, read and
// written feature by feature. Each operation names a feature by an FeatureItem item; the feature's
// path (featurepath.h) leads from the top of the tree through containers to the list that
// holds the feature's leaf nodes.
//
// Occurrences. An occurrence index n selects one of a feature's repeated values, and is used
// once along the path:
// - a top-level feature, and a feature whose path ends in its own "1setOf" list of members
//   (a FeatureList step: "page-ranges", "insert-sheet", "save-info"), has one container; its
//   n-th occurrence is the n-th leaf node in it ("page-ranges" occurrence 1 is the second
//   "value" member of the one "page-ranges" list);
// - any other feature sits in a containing attribute; n selects the n-th node of the last
//   step and the feature is the first leaf node inside it ("save-name" occurrence 1 is the
//   "save-name" of the second "value" collection of "save-info").
// Every other step uses its first node.
//
// Reads never change the tree (except get value, which may register a new name in the value
// database). Writes create the containers they need and either complete or leave the tree as
// it was; containers are created only after the value to store has been built.
//
// Not locked: one thread uses a settings object at a time.

#include "common/jobticket/attributes/attrnode.h"
#include "common/jobticket/attributes/attrnodelist.h"
#include "common/jobticket/featuresettings/featureitem.h"
#include "common/jobticket/featuresettings/featurevalue.h"
#include "common/jobticket/featuresettings/resolution.h"
#include "common/jobticket/featuresettings/settings.h"
#include "common/jobticket/featuresettings/stocksize.h"
#include "common/jobticket/utility/tstring.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tarvo {

class FeatureSettings : public Settings {
public:
  // The constructors and copying follow Settings: an owning object with an empty tree, or a
  // view over a tree that the caller keeps alive.
  FeatureSettings() = default;
  explicit FeatureSettings(AttrNodeList& tree) : Settings(tree) {}

  // A FeatureSettings made by the copying rules of Settings.
  std::unique_ptr<Settings> clone() const override;

  // Addressing. findContainer returns the list that holds the item's leaf nodes for
  // occurrence n, or nullptr when a step is missing; makeContainer creates the missing steps
  // (each as an empty list of the step's syntax) and returns that list. Both throw
  // AttributeTypeMismatchException when a step's node is not a list, before changing
  // anything, and UnknownFeatureRequestException for an unknown item.
  AttrNodeList* findContainer(const SyntaxItem& item, std::size_t n = 0);
  const AttrNodeList* findContainer(const SyntaxItem& item, std::size_t n = 0) const;
  AttrNodeList& makeContainer(const SyntaxItem& item, std::size_t n = 0);
  // Descends the item's path for occurrence n as far as the containers exist, then deletes
  // the containers passed through whose lists are empty, innermost first.
  void pruneContainers(const SyntaxItem& item, std::size_t n = 0);

  // Reading. An absent container or node is no error: the readers return false (leaving their
  // outputs unchanged unless stated), value 1 or an unspecified result. A node of the wrong
  // type throws AttributeTypeMismatchException.

  // True when the container of occurrence 0 holds a leaf node.
  bool isSpecified(const FeatureItem& item) const;
  // The number of nodes in the container of occurrence 0 (0 when there is none): for a feature
  // that is a "1setOf" list, its number of values. The container of a top-level feature is
  // the whole tree, so this is meant for list features.
  std::size_t getNumberOfValues(const FeatureItem& item) const;
  // The value of occurrence n, looked up by its text among the feature's values; value 1 when
  // the node is absent. A text that the value database lacks is registered as a new value
  // when the node is a name or a URI and the feature accepts that syntax; any other unknown
  // text throws UnknownFeatureRequestException.
  FeatureValue getValue(const FeatureItem& item, std::size_t n = 0) const;
  // The node's text (a name, keyword, text, MIME media type or URI).
  bool getString(const FeatureItem& item, TString& out, std::size_t n = 0) const;
  // The node's number (an integer or an enum).
  bool getNumber(const FeatureItem& item, std::int32_t& out, std::size_t n = 0) const;
  bool getBoolean(const FeatureItem& item, bool& out, std::size_t n = 0) const;
  // The bounds of a list node; false when the node or either bound is absent.
  bool getRange(const FeatureItem& item, std::int32_t& lower, std::int32_t& upper, std::size_t n = 0) const;
  // The members of a "resolution" node; out becomes unspecified when the node or a member is
  // absent (and false is returned). Throws AttributeTypeMismatchException when the node is no
  // "resolution" list.
  bool getResolution(const FeatureItem& item, Resolution& out, std::size_t n = 0) const;
  // A deep copy of the leaf node of occurrence 0, or nullptr.
  std::unique_ptr<AttrNode> getNode(const FeatureItem& item) const;
  // The size of "x-dimension" (width) and "y-dimension" (height) as by StockSize::byDimensions
  // when both are present, otherwise the unknown (unspecified) size.
  StockSize getStockSize() const;
  // A view over the list of occurrence n's node when that node exists (the view is valid while
  // the node is in this tree); otherwise a new empty owning object. Throws
  // AttributeTypeMismatchException when the node is not a list.
  std::unique_ptr<FeatureSettings> createSubSettings(const FeatureItem& item, std::size_t n = 0);

  // Writing. Each stores occurrence n: an existing node is replaced, a missing one appended.

  // The value's keyword as an attribute of the value's syntax. Value 1 unspecifies occurrence
  // n instead. Throws UnknownFeatureRequestException for a number the value database lacks and
  // UnknownCaseException when the value's syntax is a list syntax.
  void setValue(const FeatureItem& item, FeatureValue value, std::size_t n = 0);
  // The text as an attribute of the feature's primary syntax. Throws UnknownCaseException
  // when that syntax is a list syntax.
  void setString(const FeatureItem& item, TStringView text, std::size_t n = 0);
  // The number in decimal, stored as by setString.
  void setNumber(const FeatureItem& item, std::int32_t number, std::size_t n = 0);
  void setBoolean(const FeatureItem& item, bool value, std::size_t n = 0);
  // Sets "lower-bound" and "upper-bound" in the node's list, creating the node as a
  // "rangeOfInteger" list when absent. Throws AttributeTypeMismatchException when the node is
  // not a list.
  void setRange(const FeatureItem& item, std::int32_t lower, std::int32_t upper, std::size_t n = 0);
  // A "resolution" list of the three members; an unspecified resolution unspecifies the
  // occurrence instead.
  void setResolution(const FeatureItem& item, const Resolution& resolution, std::size_t n = 0);
  // Replaces the members of the node's list with a deep copy of members (which may be part of
  // this tree), creating the node as a list of the feature's primary syntax when absent. The
  // list object stays the same, so views over it stay valid. Throws
  // AttributeTypeMismatchException when the node is not a list.
  void setList(const FeatureItem& item, const AttrNodeList& members, std::size_t n = 0);
  // setList with the other settings' tree.
  void setSubSettings(const FeatureItem& item, const Settings& other, std::size_t n = 0);
  // The shorter side to "x-dimension" and the longer to "y-dimension" (set number, occurrence
  // 0); an unspecified size unspecifies both.
  void setStockSize(const StockSize& size);
  // Removes occurrence n, then prunes the containers emptied by it.
  void unspecify(const FeatureItem& item, std::size_t n = 0) { setValue(item, FeatureValue(), n); }
  // Copies the leaf node of occurrence 0 from other into this tree; when other lacks it,
  // removes this tree's one and, if prune is true, prunes the emptied containers.
  void copyFeature(const FeatureItem& item, const FeatureSettings& other, bool prune);

  // Puts the page selection first: sets "input-documents" to the range 1-1 when it is not
  // specified, then moves the first "pages" node and the first "input-documents" node to the
  // front unless the tree already begins with them. True when the tree changed.
  bool normalizePageSelection();
};

} // namespace tarvo
