#pragma once
// Capability validation: compares job ticket settings with a printer's capabilities (the
// attributes of its TCAP document), collects what the printer cannot honour as settings
// problems, reports them and, when the report says so, fixes them.
//
// The walk: the settings tree depth first, each list in order, a node before its members;
// private nodes are skipped with their subtrees. For each attribute named n:
//   - its feature's capability class decides: 1 the attribute itself is never checked (its
//     members are); 2 and 3 are checked as below; names that are no feature count as class 3;
//   - the document check: when the capabilities hold "n-supported", a boolean false there
//     makes the attribute unsupported; a collection attribute is not compared as a value
//     ("n-supported" lists its members' names instead), except "media-size", whose
//     "x-dimension" and "y-dimension" are compared separately with each supported size; a
//     "1setOf" attribute has each member compared; any other value must be among the
//     supported values or within a supported range (a name is also accepted when
//     "user-defined-values-supported" names n). Without "n-supported", the list of
//     the containing attribute ("job-creation-attributes-supported" at the top, "p-supported"
//     inside attribute p) must name n. Without either, a class-2 attribute is unsupported and
//     a class-3 attribute is accepted;
//   - the private capabilities of the feature (capability database types 1, 2, 5 and 8 other
//     than "n-supported") are checked on the value, or on each member of a "1setOf" value;
//   - a node with a problem is not descended into; otherwise the members of collections and of
//     the collections of a "1setOf" are walked with n as their container. A member of
//     "page-overrides" without "pages", or of "insert-sheet" without
//     "insert-after-page-number", is a MissingFeatureProblem and is not walked.

#include "common/jobticket/anlxlate/persistentsettings.h"
#include "common/jobticket/attributes/attrnodelist.h"
#include "common/jobticket/capabilities/settingsproblemlist.h"
#include "common/jobticket/featuresettings/featuresettings.h"
#include "common/jobticket/utility/tstring.h"
#include "platform/userinterface.h"

#include <cstdint>
#include <utility>

namespace tarvo {

class CapabilitySource;
class FeatureInfo;

class Capabilities {
public:
  // Over the attributes of a capabilities document.
  explicit Capabilities(AttrNodeList capabilities);
  // Over what source fills in; throws what the source throws.
  explicit Capabilities(CapabilitySource& source);

  const AttrNodeList& getCapabilities() const { return capabilities_; }

  // Checks every attribute of settings (see above) and appends the problems to problems.
  // True when none was found. Never changes settings.
  bool applyCapabilitiesToSettings(const FeatureSettings& settings, SettingsProblemList& problems) const;

  // Validates settings without any user interface and lets a SettingsProblemReporter of
  // reportMode decide: no problem clears changed and returns true; otherwise changed is set,
  // and the result is false when the report refuses the settings, true after the problems
  // were fixed in settings (and the fixed settings exported into state). Exceptions are traced
  // and passed on.
  bool applyCapabilitiesToJobTicket(FeatureSettings& settings, PersistentSettings& state, bool& changed,
                                    std::uint32_t reportMode) const;
  // The same, with the report shown through ui under title. flags are reserved (0).
  bool applyCapabilitiesToJobTicket(FeatureSettings& settings, PersistentSettings& state, bool& changed,
                                    std::uint32_t reportMode, platform::UserInterface& ui, const TString& title,
                                    std::uint32_t flags) const;

  // The integer of an upper-limit capability ("job-name-allowable-char-limit"); throws
  // MissingCapabilityDataException when the capabilities lack it or it is no integer.
  std::int32_t getUpperLimit(TStringView capability) const;
  // The bounds of a range capability ("copies-supported"); throws
  // MissingCapabilityDataException when the capabilities lack it or it is no range.
  std::pair<std::int32_t, std::int32_t> getRange(TStringView capability) const;

private:
  bool applyCapabilitiesToJobTicket(FeatureSettings& settings, PersistentSettings& state, bool& changed,
                                    class SettingsProblemReporter& reporter, const char* where) const;
  class Walk;

  AttrNodeList capabilities_;
};

} // namespace tarvo
