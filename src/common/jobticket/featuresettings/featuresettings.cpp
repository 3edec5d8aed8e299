/*
 * Reads and writes one job ticket's attribute tree feature by feature. Each operation first turns
 * an occurrence index into an Address, then walks the feature's path. findContainerIn only follows
 * existing lists, makeContainerIn creates the missing ones, and pruneIn deletes lists left empty
 * by a removal. Readers go through locate or findLeaf and the container's Tpif converters. Writers
 * build the new value first and only then call storeLeaf, so a throwing factory leaves the tree
 * unchanged. The value database maps leaf text to FeatureValue numbers and back.
 */
#include "common/jobticket/featuresettings/featuresettings.h"

#include "common/jobticket/attributes/attrvaluefactory.h"
#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/attributes/simplevalues.h"
#include "common/jobticket/featuresettings/featurevaluedatabase.h"
#include "common/jobticket/utility/tformat.h"

#include <span>
#include <utility>

namespace tarvo {

namespace {

// The numbers of 'x-dimension', 'y-dimension', 'input-documents' and 'pages' in the feature table.
constexpr FeatureEnum kXDimension = 99;
constexpr FeatureEnum kYDimension = 100;
constexpr FeatureEnum kInputDocuments = 115;
constexpr FeatureEnum kPages = 116;

// Which node an occurrence index selects: the n-th node of the last step when the feature
// sits in a containing attribute, otherwise the n-th leaf node of its one container.
struct Address {
  // Index of the node taken at the last step; 0 when the path has no steps or ends in the
  // feature's own list.
  std::size_t lastStep;
  // Index passed with the leaf's name when the leaf node is looked up inside the container.
  std::size_t leaf;
};

// Example: 'page-ranges', whose one step is a FeatureList, with n = 2 gives {0, 2}, the third
// 'value'. 'save-name', whose last step is the 'value' Container, with n = 2 gives {2, 0}.
// isTopLevel is tested first because back() on an empty step span is undefined.
Address addressOf(const FeaturePath& path, std::size_t n) {
  if (path.isTopLevel() || path.getSteps().back().kind != PathStep::Container) return {0, n};
  return {n, 0};
}

// Takes node 0 at every step but the last and node n at the last; a missing step gives nullptr.
// With no steps the tree itself is the container.
const AttrNodeList* findContainerIn(const AttrNodeList& tree, const FeaturePath& path, std::size_t n) {
  const AttrNodeList* list = &tree;
  const std::span<const PathStep> steps = path.getSteps();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const AttrNodeList* next = nullptr;
    if (!list->TpifAttrToList(next, steps[i].name.str(), i + 1 == steps.size() ? n : 0)) return nullptr;
    list = next;
  }
  return list;
}

// The writable form reuses the read-only walk; the const_cast is sound because the tree passed in
// is not const.
AttrNodeList* findContainerIn(AttrNodeList& tree, const FeaturePath& path, std::size_t n) {
  return const_cast<AttrNodeList*>(findContainerIn(std::as_const(tree), path, n));
}

// The first loop stops at the first missing step, and the second appends each remaining step as a
// new empty list of that step's syntax. For 'x-dimension' in an empty tree it adds 'media-col' and
// then 'media-size' inside it.
AttrNodeList& makeContainerIn(AttrNodeList& tree, const FeaturePath& path, std::size_t n) {
  AttrNodeList* list = &tree;
  const std::span<const PathStep> steps = path.getSteps();
  std::size_t i = 0;
  // The existing steps; a node that is not a list throws here, before anything is created.
  for (; i < steps.size(); ++i) {
    AttrNodeList* next = nullptr;
    if (!list->TpifAttrToList(next, steps[i].name.str(), i + 1 == steps.size() ? n : 0)) break;
    list = next;
  }
  for (; i < steps.size(); ++i) list = &list->addListNode(steps[i].name.str(), steps[i].syntax);
  return *list;
}

// Descends as far as the steps exist, then deletes each container passed through whose list
// is empty, innermost first. Only the nodes on the path are touched.
void pruneIn(AttrNodeList& list, std::span<const PathStep> steps, std::size_t n) {
  // A top-level path has no container to prune.
  if (steps.empty()) return;
  // Index n applies only at the last step, as in findContainerIn, so pruning follows the same
  // nodes the removal used.
  AttrNode* node = list.findNode(steps.front().name.str(), steps.size() == 1 ? n : 0);
  IppList* nested = node != nullptr ? node->value().asList() : nullptr;
  // An absent node, or one whose value is no list, ends the descent without error.
  if (nested == nullptr) return;
  pruneIn(nested->getNodes(), steps.subspan(1), n);
  // Checked after the recursion, so a list that became empty when its inner list was removed is
  // removed as well.
  if (nested->getNodes().empty()) list.removeNode(node);
}

// An occurrence whose container is missing is left alone. Removing 'save-name' occurrence 1
// empties the second 'value' collection if nothing else is in it. That collection is then removed,
// and 'save-info' and 'job-save-disposition' follow when each is left empty.
void removeOccurrence(AttrNodeList& tree, const FeatureInfo& info, std::size_t n) {
  const FeaturePath& path = info.getPath();
  const Address address = addressOf(path, n);
  AttrNodeList* container = findContainerIn(tree, path, address.lastStep);
  if (container == nullptr) return;
  container->removeNode(path.getLeaf().str(), address.leaf);
  pruneIn(tree, path.getSteps(), address.lastStep);
}

// Takes ownership of value, which the caller has already built, so containers are never created
// for a value that failed to build.
void storeLeaf(AttrNodeList& tree, const FeatureInfo& info, std::unique_ptr<AttrValue> value, std::size_t n) {
  const FeaturePath& path = info.getPath();
  const Address address = addressOf(path, n);
  makeContainerIn(tree, path, address.lastStep).setNode(path.getLeaf().str(), std::move(value), address.leaf);
}

// The container and the leaf index of occurrence n; the container is nullptr when absent.
template <class List>
std::pair<List*, std::size_t> locate(List& tree, const FeatureInfo& info, std::size_t n) {
  // Serves const and non-const trees alike, each picking the matching findContainerIn overload.
  const Address address = addressOf(info.getPath(), n);
  return {findContainerIn(tree, info.getPath(), address.lastStep), address.leaf};
}

const AttrNode* findLeaf(const AttrNodeList& tree, const FeatureInfo& info, std::size_t n) {
  const auto [container, leaf] = locate(tree, info, n);
  return container != nullptr ? container->findNode(info.getIdentifier().str(), leaf) : nullptr;
}

} // namespace

std::unique_ptr<Settings> FeatureSettings::clone() const { return std::make_unique<FeatureSettings>(*this); }

// n goes through addressOf, so for a FeatureList feature every n gives the one container, and only
// a Container path's last step uses n.
AttrNodeList* FeatureSettings::findContainer(const SyntaxItem& item, std::size_t n) {
  const FeaturePath& path = item.getPath();
  return findContainerIn(getTree(), path, addressOf(path, n).lastStep);
}

const AttrNodeList* FeatureSettings::findContainer(const SyntaxItem& item, std::size_t n) const {
  const FeaturePath& path = item.getPath();
  return findContainerIn(getTree(), path, addressOf(path, n).lastStep);
}

AttrNodeList& FeatureSettings::makeContainer(const SyntaxItem& item, std::size_t n) {
  const FeaturePath& path = item.getPath();
  return makeContainerIn(getTree(), path, addressOf(path, n).lastStep);
}

void FeatureSettings::pruneContainers(const SyntaxItem& item, std::size_t n) {
  const FeaturePath& path = item.getPath();
  pruneIn(getTree(), path.getSteps(), addressOf(path, n).lastStep);
}

bool FeatureSettings::isSpecified(const FeatureItem& item) const {
  return findLeaf(getTree(), item.getFeatureInfo(), 0) != nullptr;
}

// size() counts every node in the container whatever its name; for 'page-ranges' that is the
// number of 'value' members.
std::size_t FeatureSettings::getNumberOfValues(const FeatureItem& item) const {
  const AttrNodeList* container = locate(getTree(), item.getFeatureInfo(), 0).first;
  return container != nullptr ? container->size() : 0;
}

FeatureValue FeatureSettings::getValue(const FeatureItem& item, std::size_t n) const {
  const FeatureInfo& info = item.getFeatureInfo();
  const AttrNode* node = findLeaf(getTree(), info, n);
  if (node == nullptr) return FeatureValue();
  const AttrValue& value = node->value();
  // Strings are looked up in place; other values through their text form.
  TString converted;
  // text only views its characters, so converted is declared outside the branch to outlive the
  // database lookups below.
  TStringView text;
  if (value.isPrimitiveString()) {
    text = static_cast<const PrimitiveString&>(value).getValue();
  } else {
    converted = value.getValueString();
    text = converted;
  }
  FeatureValueDataBase values;
  // Known values are tried first, so a name registered earlier returns its number without taking
  // the create path.
  if (const FeatureValueInfo* known = values.findFeatureValueInfo(info.getFeatureEnum(), text)) {
    return FeatureValue(known->getValueEnum());
  }
  const AttrValueTypeEnum type = value.getType();
  if ((type == AVTE_NAME || type == AVTE_URI) && info.getSyntaxes().hasSyntaxType(type)) {
    // One step under the database's lock, so that two readers of the same new name get one number.
    return FeatureValue(values.getOrCreateValueEnum(info.getFeatureEnum(), text, value.getTypeKeyword(), type));
  }
  // Reached only for text the database lacks and cannot register, where this lookup raises the
  // error for unknown values.
  return FeatureValue(values.getFeatureValueInfo(info.getFeatureEnum(), text).getValueEnum());
}

bool FeatureSettings::getString(const FeatureItem& item, TString& out, std::size_t n) const {
  const FeatureInfo& info = item.getFeatureInfo();
  const auto [container, leaf] = locate(getTree(), info, n);
  // The && skips the converter when the container is missing, so out keeps its old value.
  return container != nullptr && container->TpifAttrToString(out, info.getIdentifier().str(), leaf);
}

bool FeatureSettings::getNumber(const FeatureItem& item, std::int32_t& out, std::size_t n) const {
  const FeatureInfo& info = item.getFeatureInfo();
  const auto [container, leaf] = locate(getTree(), info, n);
  return container != nullptr && container->TpifAttrToLong(out, info.getIdentifier().str(), leaf);
}

bool FeatureSettings::getBoolean(const FeatureItem& item, bool& out, std::size_t n) const {
  const FeatureInfo& info = item.getFeatureInfo();
  const auto [container, leaf] = locate(getTree(), info, n);
  return container != nullptr && container->TpifAttrToBool(out, info.getIdentifier().str(), leaf);
}

bool FeatureSettings::getRange(const FeatureItem& item, std::int32_t& lower, std::int32_t& upper, std::size_t n) const {
  const FeatureInfo& info = item.getFeatureInfo();
  const auto [container, leaf] = locate(getTree(), info, n);
  return container != nullptr && container->TpifAttrToRange(lower, upper, info.getIdentifier().str(), leaf);
}

bool FeatureSettings::getResolution(const FeatureItem& item, Resolution& out, std::size_t n) const {
  const AttrNode* node = findLeaf(getTree(), item.getFeatureInfo(), n);
  std::int32_t crossFeed = 0;
  std::int32_t feedDirection = 0;
  std::int32_t units = 0;
  // Unlike the other readers, this one resets out to an unspecified Resolution on any failure.
  if (node == nullptr || !node->value().getResolutionValues(crossFeed, feedDirection, units)) {
    out = Resolution();
    return false;
  }
  out = Resolution(crossFeed, feedDirection, units);
  return true;
}

std::unique_ptr<AttrNode> FeatureSettings::getNode(const FeatureItem& item) const {
  const AttrNode* node = findLeaf(getTree(), item.getFeatureInfo(), 0);
  // The copy belongs to the caller and does not follow later changes to the tree.
  return node != nullptr ? std::make_unique<AttrNode>(*node) : nullptr;
}

StockSize FeatureSettings::getStockSize() const {
  std::int32_t width = 0;
  std::int32_t height = 0;
  // Height is read only after width was found; a size with one side gives the unknown size.
  if (getNumber(FeatureItem(kXDimension), width) && getNumber(FeatureItem(kYDimension), height)) {
    return StockSize::byDimensions(width, height);
  }
  return {};
}

std::unique_ptr<FeatureSettings> FeatureSettings::createSubSettings(const FeatureItem& item, std::size_t n) {
  const FeatureInfo& info = item.getFeatureInfo();
  const auto [container, leaf] = locate(getTree(), info, n);
  AttrNodeList* members = nullptr;
  // members points into this tree, so the returned view edits the node's list in place.
  if (container != nullptr && container->TpifAttrToList(members, info.getIdentifier().str(), leaf)) {
    return std::make_unique<FeatureSettings>(*members);
  }
  return std::make_unique<FeatureSettings>();
}

void FeatureSettings::setValue(const FeatureItem& item, FeatureValue value, std::size_t n) {
  const FeatureInfo& info = item.getFeatureInfo();
  if (!value.isSpecified()) {
    removeOccurrence(getTree(), info, n);
    return;
  }
  const FeatureValueInfo& record = value.getFeatureValueInfo();
  // The record's syntax keyword chooses the value type and its keyword gives the text; the value
  // is complete before storeLeaf touches the tree.
  storeLeaf(getTree(), info, AttrValueFactory::createAttrValue(record.getSyntaxKeyword(), record.getKeyword()), n);
}

void FeatureSettings::setString(const FeatureItem& item, TStringView text, std::size_t n) {
  const FeatureInfo& info = item.getFeatureInfo();
  // Syntax 0 is the primary syntax: for 'copies' that is 'integer', so the factory is asked for an
  // integer attribute.
  storeLeaf(getTree(), info, AttrValueFactory::createAttrValue(info.getSyntaxes().getSyntaxKeyword(0), text), n);
}

void FeatureSettings::setNumber(const FeatureItem& item, std::int32_t number, std::size_t n) {
  // For example -12 becomes "-12"; the feature's primary syntax, not this method, decides the
  // stored type.
  setString(item, tformat("%d", number), n);
}

void FeatureSettings::setBoolean(const FeatureItem& item, bool value, std::size_t n) {
  // An IppBoolean is stored whatever syntaxes the feature lists.
  storeLeaf(getTree(), item.getFeatureInfo(), std::make_unique<IppBoolean>(value), n);
}

void FeatureSettings::setRange(const FeatureItem& item, std::int32_t lower, std::int32_t upper, std::size_t n) {
  const FeatureInfo& info = item.getFeatureInfo();
  const auto [container, leaf] = locate(getTree(), info, n);
  AttrNodeList* members = nullptr;
  // An existing list is updated in place, keeping its other members and any views made by
  // createSubSettings.
  if (container != nullptr && container->TpifAttrToList(members, info.getIdentifier().str(), leaf)) {
    members->setNode(kMemberLowerBound, std::make_unique<IppInteger>(lower));
    members->setNode(kMemberUpperBound, std::make_unique<IppInteger>(upper));
    return;
  }
  // Built whole before storeLeaf, so no container is created if building it throws.
  auto range = std::make_unique<IppList>(TString(kSyntaxRangeOfInteger));
  range->getNodes().setNode(kMemberLowerBound, std::make_unique<IppInteger>(lower));
  range->getNodes().setNode(kMemberUpperBound, std::make_unique<IppInteger>(upper));
  storeLeaf(getTree(), info, std::move(range), n);
}

void FeatureSettings::setResolution(const FeatureItem& item, const Resolution& resolution, std::size_t n) {
  const FeatureInfo& info = item.getFeatureInfo();
  // An unspecified resolution removes the occurrence rather than storing empty members.
  if (resolution.isUnspecified()) {
    removeOccurrence(getTree(), info, n);
    return;
  }
  auto list = std::make_unique<IppList>(TString(kSyntaxResolution));
  list->getNodes().setNode(kMemberCrossFeed, std::make_unique<IppInteger>(resolution.getCrossFeed()));
  list->getNodes().setNode(kMemberFeedDirection, std::make_unique<IppInteger>(resolution.getFeedDirection()));
  list->getNodes().setNode(kMemberUnits, std::make_unique<IppInteger>(resolution.getUnits()));
  storeLeaf(getTree(), info, std::move(list), n);
}

void FeatureSettings::setList(const FeatureItem& item, const AttrNodeList& members, std::size_t n) {
  const FeatureInfo& info = item.getFeatureInfo();
  // Copied before anything changes: members may be this very tree or a part of it.
  AttrNodeList copy(members);
  const auto [container, leaf] = locate(getTree(), info, n);
  AttrNodeList* existing = nullptr;
  // Assigning into the existing list keeps its address, which keeps views over it valid.
  if (container != nullptr && container->TpifAttrToList(existing, info.getIdentifier().str(), leaf)) {
    *existing = std::move(copy);
    return;
  }
  // A new node gets the feature's primary syntax; the copy is moved in rather than copied again.
  storeLeaf(getTree(), info, std::make_unique<IppList>(std::move(copy), info.getSyntaxes().getSyntaxKeyword(0)), n);
}

void FeatureSettings::setSubSettings(const FeatureItem& item, const Settings& other, std::size_t n) {
  // other may view a part of this tree; setList copies the members before it changes anything.
  setList(item, other.getTree(), n);
}

void FeatureSettings::setStockSize(const StockSize& size) {
  if (!size.isSpecified()) {
    // Each unspecify also prunes, so once both are gone 'media-size' and then 'media-col' are
    // removed if empty.
    unspecify(FeatureItem(kXDimension));
    unspecify(FeatureItem(kYDimension));
    return;
  }
  // Example: a size whose dimensions are 300 and 200 stores x-dimension 200 and y-dimension 300.
  setNumber(FeatureItem(kXDimension), size.getMinimumDimension());
  setNumber(FeatureItem(kYDimension), size.getMaximumDimension());
}

void FeatureSettings::copyFeature(const FeatureItem& item, const FeatureSettings& other, bool prune) {
  const FeatureInfo& info = item.getFeatureInfo();
  const FeaturePath& path = info.getPath();
  const TString& leaf = path.getLeaf().str();
  // Occurrence 0 selects the first node at every step and the first leaf.
  if (const AttrNode* source = findLeaf(other.getTree(), info, 0)) {
    // Copied before this tree changes: other may view a part of it.
    std::unique_ptr<AttrValue> value = source->value().clone();
    const bool isPrivate = source->isPrivate();
    // setNode returns the stored node, whose private flag is then copied from the source.
    makeContainerIn(getTree(), path, 0).setNode(leaf, std::move(value)).setPrivate(isPrivate);
    return;
  }
  // other lacks the feature, so this tree's leaf is removed when its container exists.
  AttrNodeList* container = findContainerIn(getTree(), path, 0);
  if (container == nullptr) return;
  container->removeNode(leaf);
  // With prune false, containers left empty stay in the tree.
  if (prune) pruneIn(getTree(), path.getSteps(), 0);
}

bool FeatureSettings::normalizePageSelection() {
  const FeatureItem inputDocuments(kInputDocuments);
  const FeatureItem pages(kPages);
  bool changed = false;
  // An absent 'input-documents' becomes the range 1-1; the moves below then bring it to the front.
  if (!isSpecified(inputDocuments)) {
    setRange(inputDocuments, 1, 1);
    changed = true;
  }
  AttrNodeList& tree = getTree();
  const TString& inputDocumentsId = inputDocuments.getFeatureInfo().getUniqueID();
  const TString& pagesId = pages.getFeatureInfo().getUniqueID();
  // Already in order, so only the insertion above can have changed the tree.
  if (tree.size() >= 2 && tree[0].id() == inputDocumentsId && tree[1].id() == pagesId) return changed;
  // pages moves first so that moving input-documents afterwards leaves it ahead of pages. For
  // example, [copies, pages, input-documents] becomes [pages, copies, input-documents] and then
  // [input-documents, pages, copies]. The two moves are separate statements, so short-circuiting
  // cannot skip either.
  const bool pagesMoved = tree.moveNodeToFront(pagesId);
  const bool inputDocumentsMoved = tree.moveNodeToFront(inputDocumentsId);
  return changed || pagesMoved || inputDocumentsMoved;
}

} // namespace tarvo
