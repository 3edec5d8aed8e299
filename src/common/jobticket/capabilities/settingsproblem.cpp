/*
 * Implements the settings problems: finding a problem's node again by its path, applying its fix,
 * and building its report text. applyFix looks the node up by path, drops it when it no longer
 * equals the stored copy, and asks the subclass's computeFix for the fix kind and any replacement.
 * It then either removes the node, pruning the lists that the removal emptied, or gives the node
 * the replacement's value. A report line joins a display name, found through the feature database,
 * with the subclass's detail text; valueText renders values as short readable text.
 */
#include "common/jobticket/capabilities/settingsproblem.h"

#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/attributes/simplevalues.h"
#include "common/jobticket/featuresettings/featuredatabase.h"
#include "common/jobticket/featuresettings/featureitem.h"
#include "common/jobticket/featuresettings/stocksize.h"
#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/trace.h"

#include <algorithm>

namespace tarvo {

namespace {

// Steps with this identifier are passed over by attributeName.
constexpr TStringView kMemberName = u"value";

// The attribute a problem is about: the innermost step that is not a list member.
TStringView attributeName(const AttrPath& path) {
  // Walks from the innermost step outwards. For example, the path finishings/value yields
  // "finishings".
  for (auto step = path.rbegin(); step != path.rend(); ++step)
    if (step->id != kMemberName) return step->id;
  // Reached only when every step is a member step, in which case the innermost one is used; an
  // empty path gives an empty name.
  return path.empty() ? TStringView() : TStringView(path.back().id);
}

// std::max is applied last, so when minimum exceeds maximum the result is minimum. For example,
// clamp(5, 10, 3) gives 10.
std::int32_t clamp(std::int32_t value, std::int32_t minimum, std::int32_t maximum) {
  return std::max(minimum, std::min(value, maximum));
}

// The new node keeps the old node's identifier and private flag; only the value differs.
std::unique_ptr<AttrNode> withValue(const AttrNode& node, std::unique_ptr<AttrValue> value) {
  return std::make_unique<AttrNode>(node.id(), std::move(value), node.isPrivate());
}

} // namespace

// The first step is looked up in tree, and each later step in the list value of the node found by
// the step before. occurrence picks among nodes with the same identifier. An empty path runs no
// step, sets holder to &tree and returns nullptr.
AttrNode* findNodeAtPath(AttrNodeList& tree, const AttrPath& path, AttrNodeList** holder) {
  AttrNodeList* list = &tree;
  AttrNode* node = nullptr;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0) {
      // node is non-null here, because the previous step returned on a missing node.
      IppList* inner = node->value().asList();
      if (inner == nullptr) return nullptr;
      list = &inner->getNodes();
    }
    node = list->findNode(path[i].id, path[i].occurrence);
    if (node == nullptr) return nullptr;
  }
  // The holder is the list that directly contains the final node, which removeNode needs.
  if (holder != nullptr) *holder = list;
  return node;
}

SettingsProblem::SettingsProblem(AttrPath path, const AttrNode& node)
    : path_(std::move(path)), node_(std::make_unique<AttrNode>(node)) {}

SettingsProblem::SettingsProblem(const SettingsProblem& other)
    : path_(other.path_), node_(std::make_unique<AttrNode>(*other.node_)) {}

SettingsProblem::~SettingsProblem() = default;

SettingsProblem::FixKind SettingsProblem::applyFix(AttrNodeList& settings) const {
  AttrNodeList* holder = nullptr;
  AttrNode* node = findNodeAtPath(settings, path_, &holder);
  // A node that an earlier fix changed or removed is no longer this problem's.
  if (node != nullptr && !(*node == *node_)) node = nullptr;
  std::unique_ptr<AttrNode> replacement;
  // computeFix is called even for a null node, so subclasses must handle nullptr. Only ReplaceNode
  // fills replacement.
  const FixKind kind = computeFix(node, replacement);
  // NodeGone is returned whatever computeFix chose, so holder is non-null below.
  if (node == nullptr) return NodeGone;
  if (kind == RemoveNode) {
    holder->removeNode(node);
    // Lists that the removal emptied go too, innermost first, as unspecifying a feature
    // prunes its containers.
    for (AttrPath parent(path_.begin(), path_.end() - 1); !parent.empty(); parent.pop_back()) {
      AttrNodeList* parentHolder = nullptr;
      AttrNode* container = findNodeAtPath(settings, parent, &parentHolder);
      // Stops at the first container that is missing, is not a list, or still has members. For
      // path a/b/c, removing c removes b when b's list is now empty, and then a when a's list is
      // empty too.
      if (container == nullptr || container->value().asList() == nullptr ||
          !container->value().asList()->getNodes().empty())
        break;
      parentHolder->removeNode(container);
    }
  } else if (kind == ReplaceNode && replacement) {
    // Only the value is taken over; the node keeps its place, identifier and private flag. A
    // ReplaceNode without a replacement changes nothing but is still returned and counted.
    node->setValue(replacement->value().clone());
  }
  return kind;
}

bool SettingsProblem::isEqual(const SettingsProblem& other) const {
  // Comparing dynamic types makes problems of different subclasses unequal even when their path
  // and node match.
  return typeid(*this) == typeid(other) && path_ == other.path_ && *node_ == *other.node_;
}

TString SettingsProblem::getDisplayName() const {
  const TStringView name = attributeName(path_);
  try {
    // Names that the feature database does not know skip the resource lookup and show the raw
    // attribute name.
    if (FeatureDataBase().findFeatureInfo(name) != nullptr) return FeatureItem(name).getDisplayNameOrUniqueID();
  } catch (const TarvoException& e) {
    reportError(&e, "SettingsProblem::getDisplayName()", u"The attribute name is shown instead.");
  }
  return TString(name);
}

TString SettingsProblem::getDetailText() const {
  const TString text = valueText(node_->value());
  // An empty value text leaves the detail empty, so the report line is the display name alone.
  return text.empty() ? TString() : u": " + text;
}

TString SettingsProblem::getReportLine() const { return getDisplayName() + getDetailText(); }

TString SettingsProblem::valueText(const AttrValue& value) {
  std::int32_t a = 0;
  std::int32_t b = 0;
  std::int32_t c = 0;
  // Ranges are tried first, then resolutions, then list values.
  if (value.isRangeOfInteger() && value.getRangeOfIntegerValues(a, b)) return tformat("(%ld-%ld)", a, b);
  if (value.isResolution() && value.getResolutionValues(a, b, c)) return tformat("(%ld x %ld, %ld)", a, b, c);
  if (const IppList* list = value.asList()) {
    const AttrNodeList& members = list->getNodes();
    // A collection holding both dimensions is treated as a media size; other collections fall
    // through to the empty text.
    if (value.isCollection() && members.findNode(u"x-dimension") && members.findNode(u"y-dimension")) {
      try {
        members.TpifAttrToLong(a, u"x-dimension");
        members.TpifAttrToLong(b, u"y-dimension");
      } catch (const AttributeTypeMismatchException&) {
        // Dimensions of the wrong type give an empty text rather than an error.
        return {};
      }
      // The dimensions are matched against the standard sizes; only a non-custom match has a name
      // to show.
      const StockSize size = StockSize::byDimensions(a, b);
      if (size.getIdentifier() != StockSize::kCustomIdentifier) {
        try {
          return size.getDisplayName();
        } catch (const TarvoException& e) {
          reportError(&e, "SettingsProblem::valueText()", u"The size is shown in millimetres.");
        }
      }
      // Custom sizes are shown after integer division by 100, so 21000 x 29700 becomes "(210 x
      // 297)".
      return tformat("(%ld x %ld)", a / 100, b / 100);
    }
    return {};
  }
  return value.getValueString();
}

// Any node still present is removed in full.
SettingsProblem::FixKind UnsupportedAttribute::computeFix(const AttrNode* node, std::unique_ptr<AttrNode>&) const {
  return node == nullptr ? NodeGone : RemoveNode;
}

UnsupportedValue::UnsupportedValue(AttrPath path, const AttrNode& node, std::unique_ptr<AttrValue> defaultValue)
    : SettingsProblem(std::move(path), node), default_(std::move(defaultValue)) {}

UnsupportedValue::UnsupportedValue(const UnsupportedValue& other)
    : SettingsProblem(other), default_(other.default_ ? other.default_->clone() : nullptr) {}

SettingsProblem::FixKind UnsupportedValue::computeFix(const AttrNode* node,
                                                      std::unique_ptr<AttrNode>& replacement) const {
  if (node == nullptr) return NodeGone;
  // Without a capabilities default the value has nothing to fall back to, so the node is dropped.
  if (!default_) return RemoveNode;
  replacement = withValue(*node, default_->clone());
  return ReplaceNode;
}

TString UnsupportedValue::getDetailText() const { return SettingsProblem::getDetailText(); }

FailedRangeCapability::FailedRangeCapability(AttrPath path, const AttrNode& node, std::int32_t minimum,
                                             std::int32_t maximum, bool upperLimitOnly)
    : FailedCapability(std::move(path), node), minimum_(minimum), maximum_(maximum), upperLimitOnly_(upperLimitOnly) {}

SettingsProblem::FixKind FailedRangeCapability::computeFix(const AttrNode* node,
                                                           std::unique_ptr<AttrNode>& replacement) const {
  if (node == nullptr) return NodeGone;
  const AttrValue& value = node->value();
  std::int32_t lower = 0;
  std::int32_t upper = 0;
  // Both bounds are clamped on their own. For example, with minimum 1 and maximum 99, the range
  // 0-150 becomes 1-99.
  if (value.isRangeOfInteger() && value.getRangeOfIntegerValues(lower, upper)) {
    auto range = std::make_unique<IppList>(TString(kSyntaxRangeOfInteger));
    range->getNodes().setNode(kMemberLowerBound, IppInteger(clamp(lower, minimum_, maximum_)));
    range->getNodes().setNode(kMemberUpperBound, IppInteger(clamp(upper, minimum_, maximum_)));
    replacement = withValue(*node, std::move(range));
    return ReplaceNode;
  }
  if (value.isPrimitiveInteger()) {
    // Cloning keeps the value's concrete class, which the cast to PrimitiveInteger relies on.
    auto number = value.clone();
    auto& integer = static_cast<PrimitiveInteger&>(*number);
    integer.setValue(clamp(integer.getValue(), minimum_, maximum_));
    replacement = withValue(*node, std::move(number));
    return ReplaceNode;
  }
  if (value.isPrimitiveString()) {
    auto text = value.clone();
    auto& string = static_cast<PrimitiveString&>(*text);
    // A negative maximum counts as 0 and empties the text. The length is counted in code units.
    const std::size_t limit = static_cast<std::size_t>(std::max<std::int32_t>(maximum_, 0));
    if (string.getValue().size() > limit) {
      std::size_t cut = limit;
      // Never between the two halves of a surrogate pair.
      if (cut > 0 && string.getValue()[cut - 1] >= 0xD800 && string.getValue()[cut - 1] <= 0xDBFF) --cut;
      string.setValue(string.getValue().substr(0, cut));
    }
    // A text already within the limit is replaced by an identical copy, and the fix still counts
    // as ReplaceNode.
    replacement = withValue(*node, std::move(text));
    return ReplaceNode;
  }
  // Values that are neither ranges, integers nor texts cannot be clamped, so they are removed.
  return RemoveNode;
}

bool FailedRangeCapability::isEqual(const SettingsProblem& other) const {
  // The base isEqual already requires the same dynamic type, so the cast succeeds whenever that
  // check passes.
  const auto* range = dynamic_cast<const FailedRangeCapability*>(&other);
  return SettingsProblem::isEqual(other) && range != nullptr && range->minimum_ == minimum_ &&
         range->maximum_ == maximum_ && range->upperLimitOnly_ == upperLimitOnly_;
}

TString FailedRangeCapability::getDetailText() const {
  return upperLimitOnly_ ? tformat(" (%ld)", maximum_) : tformat(" (%ld - %ld)", minimum_, maximum_);
}

SettingsProblem::FixKind FailedEmbeddedSpacesCapability::computeFix(const AttrNode* node,
                                                                    std::unique_ptr<AttrNode>& replacement) const {
  if (node == nullptr) return NodeGone;
  if (!node->value().isPrimitiveString()) return RemoveNode;
  auto text = node->value().clone();
  auto& string = static_cast<PrimitiveString&>(*text);
  TString fixed = string.getValue();
  // Only U+0020 is replaced; tabs and other whitespace stay as they are.
  std::ranges::replace(fixed, u' ', u'_');
  string.setValue(std::move(fixed));
  replacement = withValue(*node, std::move(text));
  return ReplaceNode;
}

MissingFeatureProblem::MissingFeatureProblem(AttrPath path, const AttrNode& node, TString missingFeature)
    : SettingsProblem(std::move(path), node), missing_(std::move(missingFeature)) {}

// The whole special-page member is removed, together with its subtree.
SettingsProblem::FixKind MissingFeatureProblem::computeFix(const AttrNode* node, std::unique_ptr<AttrNode>&) const {
  return node == nullptr ? NodeGone : RemoveNode;
}

bool MissingFeatureProblem::isEqual(const SettingsProblem& other) const {
  const auto* missing = dynamic_cast<const MissingFeatureProblem*>(&other);
  return SettingsProblem::isEqual(other) && missing != nullptr && missing->missing_ == missing_;
}

// For example, ": pages is missing".
TString MissingFeatureProblem::getDetailText() const { return u": " + missing_ + u" is missing"; }

} // namespace tarvo
