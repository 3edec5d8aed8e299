#pragma once
// A setting that the printer cannot honour, found by capability validation: where the
// offending node sits in the settings, a copy of it, and how to fix it.

#include "common/jobticket/attributes/attrnode.h"
#include "common/jobticket/attributes/attrnodelist.h"
#include "common/jobticket/utility/tstring.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tarvo {

// One step from a list to a node: the n-th node with this identifier.
struct AttrPathStep {
  TString id;
  std::size_t occurrence = 0;
  friend bool operator==(const AttrPathStep&, const AttrPathStep&) = default;
};
// The steps from the top of a settings tree to a node, outermost first.
using AttrPath = std::vector<AttrPathStep>;

// The node at path in tree and the list that holds it; nullptr when a step is missing or a
// node on the way is not a list.
AttrNode* findNodeAtPath(AttrNodeList& tree, const AttrPath& path, AttrNodeList** holder = nullptr);

class SettingsProblem {
public:
  enum FixKind : std::uint32_t {
    NodeGone = 1,    // the node is no longer in the settings: nothing to do
    RemoveNode = 2,  // remove the node
    ReplaceNode = 3, // replace the node by the replacement
  };

  SettingsProblem(AttrPath path, const AttrNode& node);
  SettingsProblem(const SettingsProblem& other);
  SettingsProblem& operator=(const SettingsProblem&) = delete;
  virtual ~SettingsProblem();

  // Applies the fix to the settings tree: removes or replaces the node when it is still there
  // unchanged. Returns the fix kind that was applied.
  virtual FixKind applyFix(AttrNodeList& settings) const;
  // The fix for node (the node found at the path, or nullptr): the kind and, for kind 3, the
  // replacement.
  virtual FixKind computeFix(const AttrNode* node, std::unique_ptr<AttrNode>& replacement) const = 0;
  virtual std::unique_ptr<SettingsProblem> clone() const = 0;
  // Same class, path and node.
  virtual bool isEqual(const SettingsProblem& other) const;
  // The feature's display name from the resource library, or its unique ID (the node's
  // identifier for names that are no feature) when the library or the string is missing.
  virtual TString getDisplayName() const;
  // What is wrong, for the report: by default the value as the reporter shows it.
  virtual TString getDetailText() const;
  // The report's line: the display name followed by the detail.
  virtual TString getReportLine() const;

  const AttrPath& getPath() const { return path_; }
  const AttrNode& getNode() const { return *node_; }

  // A value as reports show it: a simple value's text; a range "(lower-upper)"; a resolution
  // "(cross-feed x feed-direction, units)"; a media size by its standard size's name, else
  // "(width x height)" in whole millimetres; any other list an empty text.
  static TString valueText(const AttrValue& value);

private:
  AttrPath path_;
  std::unique_ptr<AttrNode> node_;
};

// The printer does not support the attribute at all: it is removed.
class UnsupportedAttribute : public SettingsProblem {
public:
  using SettingsProblem::SettingsProblem;
  FixKind computeFix(const AttrNode* node, std::unique_ptr<AttrNode>& replacement) const override;
  std::unique_ptr<SettingsProblem> clone() const override { return std::make_unique<UnsupportedAttribute>(*this); }
  TString getDetailText() const override { return {}; }
};

// The attribute is supported, this value is not: it becomes the capabilities' default value
// when they give one, otherwise it is removed.
class UnsupportedValue : public SettingsProblem {
public:
  UnsupportedValue(AttrPath path, const AttrNode& node, std::unique_ptr<AttrValue> defaultValue);
  UnsupportedValue(const UnsupportedValue& other);
  FixKind computeFix(const AttrNode* node, std::unique_ptr<AttrNode>& replacement) const override;
  std::unique_ptr<SettingsProblem> clone() const override { return std::make_unique<UnsupportedValue>(*this); }
  TString getDetailText() const override;
  const AttrValue* getDefaultValue() const { return default_.get(); }

private:
  std::unique_ptr<AttrValue> default_;
};

// A value outside a limit that a capability sets.
class FailedCapability : public SettingsProblem {
public:
  using SettingsProblem::SettingsProblem;
};

// A number, range or text length outside [minimum, maximum]: numbers and range bounds are
// clamped, texts cut to maximum characters. An upper limit has no minimum to show.
class FailedRangeCapability : public FailedCapability {
public:
  FailedRangeCapability(AttrPath path, const AttrNode& node, std::int32_t minimum, std::int32_t maximum,
                        bool upperLimitOnly);
  FixKind computeFix(const AttrNode* node, std::unique_ptr<AttrNode>& replacement) const override;
  std::unique_ptr<SettingsProblem> clone() const override { return std::make_unique<FailedRangeCapability>(*this); }
  bool isEqual(const SettingsProblem& other) const override;
  // " (minimum - maximum)", or " (maximum)" for an upper limit.
  TString getDetailText() const override;
  std::int32_t getMinimum() const { return minimum_; }
  std::int32_t getMaximum() const { return maximum_; }

private:
  std::int32_t minimum_;
  std::int32_t maximum_;
  bool upperLimitOnly_;
};

// A text with blanks where the printer allows none: each blank becomes "_"; a value that is
// no text is removed.
class FailedEmbeddedSpacesCapability : public FailedCapability {
public:
  using FailedCapability::FailedCapability;
  FixKind computeFix(const AttrNode* node, std::unique_ptr<AttrNode>& replacement) const override;
  std::unique_ptr<SettingsProblem> clone() const override {
    return std::make_unique<FailedEmbeddedSpacesCapability>(*this);
  }
};

// A member of a special-page list that lacks the attribute that places it ("pages" of a page
// exception, "insert-after-page-number" of an insert): the printer cannot place it, so the
// member is removed. The path and node are the member's; the missing feature is named.
class MissingFeatureProblem : public SettingsProblem {
public:
  MissingFeatureProblem(AttrPath path, const AttrNode& node, TString missingFeature);
  FixKind computeFix(const AttrNode* node, std::unique_ptr<AttrNode>& replacement) const override;
  std::unique_ptr<SettingsProblem> clone() const override { return std::make_unique<MissingFeatureProblem>(*this); }
  bool isEqual(const SettingsProblem& other) const override;
  TString getDetailText() const override;
  const TString& getMissingFeature() const { return missing_; }

private:
  TString missing_;
};

} // namespace tarvo
