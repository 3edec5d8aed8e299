#pragma once
// One record of the capability database: for a feature and a kind of capability, the name and
// place of the attribute that carries it in a printer's capabilities document, and its syntax.

#include "common/jobticket/featuresettings/featureenum.h"
#include "common/jobticket/featuresettings/featurepath.h"
#include "common/jobticket/featuresettings/syntaxlist.h"

#include <cstdint>

namespace tarvo {

class CapabilityInfo {
public:
  // The kinds of capability.
  enum CapabilityType : std::uint32_t {
    SupportedRange = 1,                   // "copies-supported", "page-ranges-allowable-range"
    Supported = 2,                        // a flag or free-value support: "save-name-supported"
    SupportedMembers = 3,                 // members of a collection: "media-col-supported"
    SupportedValues = 4,                  // "sides-supported"
    CharacterLimit = 5,                   // "job-name-allowable-char-limit"
    Precision = 6,                        // "x-side1-image-shift-precision"
    UserDefinedValuesSupported = 7,       // "user-defined-values-supported"
    EmbeddedSpacesAllowed = 8,            // "media-color-allows-embedded-spaces"
    RestrictedCharacters = 9,             // "job-name-chars-restricted"
    SeparateCoversAllowed = 10,           // job level
    InsertMultipleMediaAllowed = 11,      // job level
    TiffFormatWithPrintNSaveAllowed = 12, // job level
  };
  // Kind 1 lists or bounds what is supported; kind 2 is a limit or a permission.
  enum Kind : std::uint32_t {
    SupportKind = 1,
    LimitKind = 2,
  };

  CapabilityInfo(FeatureEnum feature, FeaturePath path, std::uint32_t kind, std::uint32_t capabilityType,
                 SyntaxList syntaxes);

  // The feature the capability constrains; kJobLevelFeature for the job as a whole.
  FeatureEnum getFeatureEnum() const { return feature_; }
  const FeaturePath& getPath() const { return path_; }
  const AttrID& getIdentifier() const { return path_.getLeaf(); }
  // The capability attribute's name.
  const TString& getUniqueID() const { return path_.getUniqueID(); }
  std::uint32_t getKind() const { return kind_; }
  std::uint32_t getCapabilityType() const { return capabilityType_; }
  const SyntaxList& getSyntaxes() const { return syntaxes_; }

private:
  FeatureEnum feature_;
  FeaturePath path_;
  std::uint32_t kind_;
  std::uint32_t capabilityType_;
  SyntaxList syntaxes_;
};

} // namespace tarvo
