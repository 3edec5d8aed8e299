#pragma once
// One record of the feature database: a job ticket feature's number, place in the attribute
// tree, syntaxes, abbreviation and the properties that the user interface and capability
// validation consult. Records are built once per process and never change.

#include "common/jobticket/featuresettings/featureenum.h"
#include "common/jobticket/featuresettings/featurepath.h"
#include "common/jobticket/featuresettings/syntaxlist.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tarvo {

class FeatureInfo {
public:
  // How capability validation treats a feature.
  enum CapabilityClass : std::uint32_t {
    NeverReported = 1,
    AlwaysReported = 2,
    AskCapabilitySource = 3,
  };

  FeatureInfo(FeatureEnum feature, FeaturePath path, TStringView abbreviation, std::vector<FeatureEnum> linkedFeatures,
              std::uint32_t displayTextId, std::uint32_t capabilityClass, SyntaxList syntaxes);

  FeatureEnum getFeatureEnum() const { return feature_; }
  const FeaturePath& getPath() const { return path_; }
  // The path's leaf: the identifier of the node that carries one value.
  const AttrID& getIdentifier() const { return path_.getLeaf(); }
  // The attribute name written in job tickets.
  const TString& getUniqueID() const { return path_.getUniqueID(); }
  // One or two ASCII letters, unique among the features, case-sensitive.
  const TString& getAbbreviation() const { return abbreviation_; }
  // Features that share one value space with this one, in table order; usually empty.
  std::span<const FeatureEnum> getLinkedFeatures() const { return linkedFeatures_; }
  std::uint32_t getDisplayTextId() const { return displayTextId_; }
  std::uint32_t getCapabilityClass() const { return capabilityClass_; }
  const SyntaxList& getSyntaxes() const { return syntaxes_; }

private:
  FeatureEnum feature_;
  FeaturePath path_;
  TString abbreviation_;
  std::vector<FeatureEnum> linkedFeatures_;
  std::uint32_t displayTextId_;
  std::uint32_t capabilityClass_;
  SyntaxList syntaxes_;
};

} // namespace tarvo
