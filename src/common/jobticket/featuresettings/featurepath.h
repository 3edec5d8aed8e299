#pragma once
// Where a feature or a capability attribute sits in the attribute tree: the identifier of the
// node that carries one value (the leaf), the unique ID that names it, and the steps from the
// top of the tree down to the list that holds the leaf nodes.

#include "common/jobticket/attributes/attrid.h"
#include "common/jobticket/utility/tstring.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tarvo {

struct PathStep {
  enum Kind : std::uint32_t {
    // The feature itself is a list attribute of this name whose members are the leaf nodes.
    FeatureList = 1,
    // The capability attribute is a list of this name whose members are the leaf nodes.
    CapabilityList = 2,
    // A containing attribute in which the leaf nodes (or a deeper container) sit.
    Container = 3,
  };

  AttrID name;
  TString syntax; // "collection" or "1setOf"
  Kind kind;

  friend bool operator==(const PathStep&, const PathStep&) = default;
};

class FeaturePath {
public:
  // A top-level path whose unique ID is the leaf.
  explicit FeaturePath(AttrID leaf);

  // Appends a step below the previous ones (outermost first) and clears the top-level flag.
  // A FeatureList or CapabilityList step also makes its name the unique ID.
  void addStep(AttrID name, TStringView syntax, PathStep::Kind kind);

  const AttrID& getLeaf() const { return leaf_; }
  const TString& getUniqueID() const { return uniqueId_; }
  // True while no step has been added: the leaf nodes sit in the tree itself.
  bool isTopLevel() const { return topLevel_; }
  std::span<const PathStep> getSteps() const { return steps_; }

  friend bool operator==(const FeaturePath&, const FeaturePath&) = default;

private:
  AttrID leaf_;
  TString uniqueId_;
  bool topLevel_ = true;
  std::vector<PathStep> steps_;
};

} // namespace tarvo
