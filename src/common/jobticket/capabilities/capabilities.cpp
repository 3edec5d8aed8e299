/*
 * Checks a job ticket's feature settings against a printer's capability tree and, on request, lets
 * a reporter and fixer act on what fails. Walk descends the settings tree recursively and keeps an
 * AttrPath of (name, occurrence) pairs that names the node under test. Each node is checked first
 * against document capabilities ("<name>-supported", the container's "-supported" member list, or
 * "job-creation-attributes-supported") and then against the private capability rules of its
 * feature. Every failure is appended to a SettingsProblemList. applyCapabilitiesToJobTicket runs
 * this walk and hands the problems to a SettingsProblemReporter; only a kFix answer lets
 * SettingsProblemFixer change the tree.
 */
#include "common/jobticket/capabilities/capabilities.h"

#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/attributes/simplevalues.h"
#include "common/jobticket/capabilities/settingsproblemfixer.h"
#include "common/jobticket/capabilities/settingsproblemreporter.h"
#include "common/jobticket/featuresettings/capabilitydatabase.h"
#include "common/jobticket/featuresettings/featuredatabase.h"
#include "common/jobticket/printer/capabilitysource.h"
#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/trace.h"

#include <limits>

namespace tarvo {

namespace {

// The identifier that 1setOf members must carry to be checked or descended into; members with any
// other identifier are skipped everywhere below.
constexpr TStringView kMemberName = u"value";
constexpr TStringView kSupportedSuffix = u"-supported";
constexpr TStringView kDefaultSuffix = u"-default";
constexpr TStringView kJobMembers = u"job-creation-attributes-supported";
constexpr TStringView kUserDefinedValues = u"user-defined-values-supported";
constexpr TStringView kMediaSize = u"media-size";
constexpr TStringView kXDimension = u"x-dimension";
constexpr TStringView kYDimension = u"y-dimension";

// Members of special-page lists that cannot be placed without one attribute.
struct RequiredMember {
  TStringView list;
  TStringView member;
};
// missingRequired reports the first row whose list matches and whose member is absent; for
// example, a "page-overrides" value without "pages" is reported and not descended into.
constexpr RequiredMember kRequiredMembers[] = {
    {u"page-overrides", u"pages"},
    {u"insert-sheet", u"insert-after-page-number"},
};

// Inclusive at both ends: 5 is in range 1..5.
bool inRange(std::int32_t value, std::int32_t lower, std::int32_t upper) { return value >= lower && value <= upper; }

// The bounds of a "rangeOfInteger" value; false for any other value.
bool rangeOf(const AttrValue& value, std::int32_t& lower, std::int32_t& upper) {
  // The isRangeOfInteger test runs first because getRangeOfIntegerValues throws for any other
  // value. The result is also false when a bound is missing, and in that case lower and upper keep
  // their prior values.
  return value.isRangeOfInteger() && value.getRangeOfIntegerValues(lower, upper);
}

// Whether value is one that capability (a member of a "-supported" list, or the capability
// itself) allows.
bool matches(const AttrValue& value, const AttrValue& capability, TStringView name) {
  std::int32_t lower = 0;
  std::int32_t upper = 0;
  // A range capability takes an integer inside it, or a range lying entirely inside it. With
  // capability 1..99, the value 50 and the range 5..20 pass, while the range 5..120 fails because
  // 120 > 99.
  if (rangeOf(capability, lower, upper)) {
    std::int32_t low = 0;
    std::int32_t high = 0;
    if (value.isPrimitiveInteger())
      return inRange(static_cast<const PrimitiveInteger&>(value).getValue(), lower, upper);
    if (rangeOf(value, low, high)) return inRange(low, lower, upper) && inRange(high, lower, upper);
    return false;
  }
  // Resolutions match only when both carry the same cross-feed, feed-direction and units.
  if (capability.isResolution()) return value.isEqualResolution(capability);
  // A media-size collection is matched dimension by dimension rather than as a whole.
  if (name == kMediaSize && capability.isCollection()) {
    const IppList* size = value.asList();
    if (size == nullptr) return false;
    // Each dimension on its own: an integer equal to the supported one, or within its range.
    for (const TStringView dimension : {kXDimension, kYDimension}) {
      try {
        std::int32_t wanted = 0;
        // When the requested size yields no number for this dimension, the whole size fails to
        // match.
        if (!size->getNodes().TpifAttrToLong(wanted, dimension)) return false;
        const AttrNode* supported = capability.asList()->getNodes().findNode(dimension);
        // The supported dimension can be an integer or a range. The recursive call passes the
        // dimension name, so it never re-enters the media-size branch; for example, x-dimension
        // 21000 matches a range of 10000..30000.
        if (supported == nullptr || !matches(IppInteger(wanted), supported->value(), dimension)) return false;
      } catch (const TarvoException& e) {
        reportError(&e, toUtf8(tformat("Capabilities::validateMediaSizeDimensionInRange(%s)", name)).c_str(),
                    tformat("Exception thrown while comparing values. Assume the value (with syntax '%s') being "
                            "tested is supported. Continuing to check supported values.",
                            value.getTypeKeyword()));
      }
    }
    return true;
  }
  // Integers and enums compare by number across the two classes, so IppInteger 5 matches IppEnum
  // 5.
  if (value.isPrimitiveInteger() && capability.isPrimitiveInteger())
    return static_cast<const PrimitiveInteger&>(value).getValue() ==
           static_cast<const PrimitiveInteger&>(capability).getValue();
  // Keywords and names compare by their text: a name may stand for a keyword.
  if (value.isPrimitiveString() && capability.isPrimitiveString())
    return value.getValueString() == capability.getValueString();
  // Every other pairing needs the same type and equal contents, for example two booleans, or two
  // IppNull values with the same keyword.
  return value.isEqual(capability);
}

} // namespace

// Holds one validation pass: a reference to the owner's capability tree, the problem list it
// appends to, and feature and capability databases constructed anew for each Walk. The Walk must
// not outlive the Capabilities it reads.
class Capabilities::Walk {
public:
  Walk(const Capabilities& owner, SettingsProblemList& problems) : caps_(owner.capabilities_), problems_(problems) {}

  // Visits each non-private node of one level. container is the name of the enclosing list, and an
  // empty container marks the top level.
  void list(const AttrNodeList& nodes, AttrPath& path, TStringView container) {
    // Counts repeats of each name so that path entries tell them apart. For names A, A, B, A the
    // occurrences are 0, 1, 0, 2. Private nodes are counted before being skipped, so the indices
    // follow the positions among all nodes of that name.
    std::vector<std::pair<TStringView, std::size_t>> seen;
    for (const AttrNode& node : nodes) {
      const TStringView name = node.id().str();
      std::size_t occurrence = 0;
      for (auto& [id, count] : seen)
        if (id == name) occurrence = ++count;
      if (occurrence == 0) seen.emplace_back(name, 0);
      if (node.isPrivate()) continue;
      // Pushing and popping around the call keeps path naming the current node and restores it for
      // the next sibling.
      path.push_back({TString(name), occurrence});
      attribute(node, path, container);
      path.pop_back();
    }
  }

private:
  void attribute(const AttrNode& node, AttrPath& path, TStringView container) {
    const TStringView name = node.id().str();
    const FeatureInfo* feature = features_.findFeatureInfo(name);
    // A feature missing from the database is treated as class 3. Class 1 skips every capability
    // check, but its list members are still walked below.
    const std::uint32_t capabilityClass = feature != nullptr ? feature->getCapabilityClass() : 3u;
    bool nodeFailed = false;
    if (capabilityClass != 1) {
      nodeFailed = againstDocument(node, path, name, container, capabilityClass);
      // Private rules run only for a known feature, and only when the document checks found no
      // fault in the node itself.
      if (!nodeFailed && feature != nullptr) nodeFailed = againstPrivate(node, path, *feature);
    }
    // A node that failed is not descended into, so its members produce no further problems.
    if (nodeFailed) return;
    const IppList* list = node.value().asList();
    if (list == nullptr) return;
    // Only non-private "value" members holding a collection are descended into. occurrence counts
    // every "value" member, so the indices match those used in againstDocument and againstPrivate.
    if (node.value().is1setOf()) {
      std::size_t occurrence = 0;
      for (const AttrNode& member : list->getNodes()) {
        if (member.id() == kMemberName && member.value().isCollection() && !member.isPrivate()) {
          path.push_back({TString(kMemberName), occurrence});
          if (!missingRequired(member, path, name)) {
            // The walk goes through a copy of the path. Passing the list's name as container makes
            // the members' lookups use "<list>-supported".
            AttrPath inner = path;
            this->list(member.value().asList()->getNodes(), inner, name);
          }
          path.pop_back();
        }
        if (member.id() == kMemberName) ++occurrence;
      }
    } else if (node.value().isCollection() && name != kMediaSize) {
      this->list(list->getNodes(), path, name);
    }
  }

  // Needs member to hold a collection; the caller checks isCollection before calling. Returns true
  // after adding a MissingFeatureProblem, so the caller skips that member's contents.
  bool missingRequired(const AttrNode& member, const AttrPath& path, TStringView listName) {
    for (const auto& required : kRequiredMembers) {
      if (required.list == listName && member.value().asList()->getNodes().findNode(required.member) == nullptr) {
        problems_.add(std::make_unique<MissingFeatureProblem>(path, member, TString(required.member)));
        return true;
      }
    }
    return false;
  }

  const AttrNode* capability(TStringView name) const { return caps_.findNode(name); }

  std::unique_ptr<AttrValue> defaultValue(TStringView name) const {
    // Returns a copy of "<name>-default" from the capabilities, or nullptr when there is none.
    const AttrNode* found = capability(TString(name) + TString(kDefaultSuffix));
    return found != nullptr ? found->value().clone() : nullptr;
  }

  // Whether the capabilities name the attribute in a 1setOf capability.
  bool named(TStringView capabilityName, TStringView name) const {
    const AttrNode* list = capability(capabilityName);
    if (list == nullptr || !list->value().is1setOf()) return false;
    for (const AttrNode& member : list->value().asList()->getNodes())
      if (member.value().isPrimitiveString() && member.value().getValueString() == name) return true;
    return false;
  }

  bool supported(const AttrValue& value, const AttrValue& capabilityValue, TStringView name) const {
    // A name typed by a user, where the printer takes such names for this attribute.
    if (value.getType() == AVTE_NAME && named(kUserDefinedValues, name)) return true;
    try {
      // Against a 1setOf capability, the value passes when any one member of the capability
      // matches it.
      if (capabilityValue.is1setOf()) {
        for (const AttrNode& allowed : capabilityValue.asList()->getNodes())
          if (matches(value, allowed.value(), name)) return true;
        return false;
      }
      return matches(value, capabilityValue, name);
    } catch (const std::exception& e) {
      reportError(&e, toUtf8(tformat("Capabilities::compareAttrValues(%s)", name)).c_str(),
                  tformat("Exception thrown while comparing values. Assume the value (with syntax '%s') being tested "
                          "is supported. Continuing to check supported values.",
                          value.getTypeKeyword()));
      // Any exception while comparing makes the value count as supported, after it has been
      // reported.
      return true;
    }
  }

  // True when the node itself has a problem; problems of its members do not count.
  bool againstDocument(const AttrNode& node, AttrPath& path, TStringView name, TStringView container,
                       std::uint32_t capabilityClass) {
    // The attribute's own capability, "<name>-supported", takes precedence over the container and
    // job lists below.
    const AttrNode* own = capability(TString(name) + TString(kSupportedSuffix));
    if (own != nullptr) {
      const AttrValue& allowed = own->value();
      // A boolean capability decides for the whole attribute, whatever its value.
      if (allowed.getType() == AVTE_BOOLEAN) {
        if (static_cast<const IppBoolean&>(allowed).getValue()) return false;
        problems_.add(std::make_unique<UnsupportedAttribute>(path, node));
        return true;
      }
      // Collections pass here; their members are checked when list() walks them.
      if (node.value().isCollection() && name != kMediaSize) return false;
      // Each non-collection "value" member is checked on its own, and a failure is reported under
      // the member's path. Returning false lets private checks and the descent into the members
      // continue.
      if (node.value().is1setOf()) {
        std::size_t occurrence = 0;
        for (const AttrNode& member : node.value().asList()->getNodes()) {
          if (member.id() != kMemberName) continue;
          if (!member.value().isCollection() && !supported(member.value(), allowed, name)) {
            path.push_back({TString(kMemberName), occurrence});
            problems_.add(std::make_unique<UnsupportedValue>(path, member, defaultValue(name)));
            path.pop_back();
          }
          ++occurrence;
        }
        return false;
      }
      if (supported(node.value(), allowed, name)) return false;
      problems_.add(std::make_unique<UnsupportedValue>(path, node, defaultValue(name)));
      return true;
    }
    // No own capability, so the container's list is used instead. For example, "pages" inside
    // "page-overrides" looks up "page-overrides-supported", while a top-level attribute looks up
    // "job-creation-attributes-supported".
    const TString membersName =
        container.empty() ? TString(kJobMembers) : TString(container) + TString(kSupportedSuffix);
    const AttrNode* members = capability(membersName);
    // Applies only when that capability exists and is a 1setOf; otherwise the capability class
    // decides.
    if (members != nullptr && members->value().is1setOf()) {
      if (named(membersName, name)) return false;
      problems_.add(std::make_unique<UnsupportedAttribute>(path, node));
      return true;
    }
    // Class 2 attributes must be allowed by some capability; attributes of any other class pass
    // when none names them.
    if (capabilityClass == 2) {
      problems_.add(std::make_unique<UnsupportedAttribute>(path, node));
      return true;
    }
    return false;
  }

  // Checks the node against each capability info of the same feature enum, skipping the one named
  // "<uniqueID>-supported" and any type other than the four handled. Outside a 1setOf, the first
  // failure returns true.
  bool againstPrivate(const AttrNode& node, AttrPath& path, const FeatureInfo& feature) {
    const TString supportedName = feature.getUniqueID() + TString(kSupportedSuffix);
    for (const CapabilityInfo* info : capabilityDataBase_.getCapabilityInfos()) {
      if (info->getFeatureEnum() != feature.getFeatureEnum() || info->getUniqueID() == supportedName) continue;
      const std::uint32_t type = info->getCapabilityType();
      if (type != CapabilityInfo::SupportedRange && type != CapabilityInfo::Supported &&
          type != CapabilityInfo::CharacterLimit && type != CapabilityInfo::EmbeddedSpacesAllowed)
        continue;
      try {
        if (node.value().is1setOf()) {
          std::size_t occurrence = 0;
          for (const AttrNode& member : node.value().asList()->getNodes()) {
            if (member.id() != kMemberName) continue;
            AttrPath memberPath = path;
            memberPath.push_back({TString(kMemberName), occurrence++});
            // Inside a 1setOf each "value" member is checked separately. Only a failed Supported
            // check fails the node; range, limit and space failures are recorded while the loop
            // carries on.
            const bool failed = validateAgainstPrivateCapability(member, memberPath, feature, *info);
            if (failed && type == CapabilityInfo::Supported) return true;
          }
        } else if (validateAgainstPrivateCapability(node, path, feature, *info)) {
          return true;
        }
      } catch (const std::exception& e) {
        reportError(&e, "Capabilities::validateAgainstPrivateCapability()",
                    u"Exception thrown while validating private capabilities. In order to be fault-tolerant during "
                    u"customer builds we'll assume that this feature is valid.");
      }
    }
    return false;
  }

  // Adds a problem and returns true when node fails the capability; throws when the
  // capability is absent or the value cannot be read in a syntax the type accepts.
  bool validateAgainstPrivateCapability(const AttrNode& node, const AttrPath& path, const FeatureInfo& feature,
                                        const CapabilityInfo& info) {
    const TString& featureName = feature.getUniqueID();
    const TString& capabilityName = info.getUniqueID();
    const AttrNode* found = capability(capabilityName);
    const AttrValue& value = node.value();
    switch (info.getCapabilityType()) {
    case CapabilityInfo::SupportedRange: {
      std::int32_t minimum = 0;
      std::int32_t maximum = 0;
      // The capability must be a rangeOfInteger that has both bounds.
      if (found == nullptr || !rangeOf(found->value(), minimum, maximum)) {
        TARVO_THROW(MissingCapabilityDataException,
                    "Capabilities::validateAgainstPrivateCapability(): CAPTYPE_INT_RANGE capability '%s' not present.",
                    capabilityName);
      }
      const SyntaxList& syntaxes = feature.getSyntaxes();
      // The feature must accept integer, enum or rangeOfInteger syntax before any value is read.
      if (!syntaxes.hasSyntaxType(AVTE_INTEGER) && !syntaxes.hasSyntaxType(AVTE_ENUM) &&
          !syntaxes.hasSyntaxKeyword(kSyntaxRangeOfInteger)) {
        TARVO_THROW(AttributeTypeMismatchException,
                    "Capabilities::validateAgainstPrivateCapability(): feature '%s' does not support any of the "
                    "appropriate syntaxes for the CAPTYPE_INT_RANGE capability.",
                    featureName);
      }
      std::int32_t lower = 0;
      std::int32_t upper = 0;
      // A single integer is treated as a range with equal ends; for example, 7 against 1..5 fails.
      if (value.isPrimitiveInteger()) {
        lower = upper = static_cast<const PrimitiveInteger&>(value).getValue();
      } else if (!rangeOf(value, lower, upper)) {
        // The error message names the syntax the feature expects: range of integer when it accepts
        // one, otherwise integer or enum.
        if (syntaxes.hasSyntaxKeyword(kSyntaxRangeOfInteger)) {
          TARVO_THROW(AttributeTypeMismatchException,
                      "Capabilities::validateAgainstPrivateCapability(): could not retrieve the range-of-integer "
                      "value for feature '%s' to validate CAPTYPE_INT_RANGE capability '%s' (%d - %d).",
                      featureName, capabilityName, minimum, maximum);
        }
        TARVO_THROW(AttributeTypeMismatchException,
                    "Capabilities::validateAgainstPrivateCapability(): could not retrieve the integer/enum value for "
                    "feature '%s' to validate CAPTYPE_INT_RANGE capability '%s' (%d - %d).",
                    featureName, capabilityName, minimum, maximum);
      }
      if (inRange(lower, minimum, maximum) && inRange(upper, minimum, maximum)) return false;
      problems_.add(std::make_unique<FailedRangeCapability>(path, node, minimum, maximum, false));
      return true;
    }
    case CapabilityInfo::Supported:
      if (found == nullptr || found->value().getType() != AVTE_BOOLEAN) {
        TARVO_THROW(MissingCapabilityDataException,
                    "Capabilities::validateAgainstPrivateCapability(): CAPTYPE_IS_SUPPORTED capability '%s' not "
                    "present.",
                    capabilityName);
      }
      // A true Supported capability accepts any value; false rejects the attribute outright.
      if (static_cast<const IppBoolean&>(found->value()).getValue()) return false;
      problems_.add(std::make_unique<UnsupportedAttribute>(path, node));
      return true;
    case CapabilityInfo::CharacterLimit: {
      if (found == nullptr || !found->value().isPrimitiveInteger()) {
        TARVO_THROW(MissingCapabilityDataException,
                    "Capabilities::validateAgainstPrivateCapability(): CAPTYPE_INT_UPPER_LIMIT capability '%s' not "
                    "present.",
                    capabilityName);
      }
      const std::int32_t limit = static_cast<const PrimitiveInteger&>(found->value()).getValue();
      std::int32_t lower = 0;
      std::int32_t upper = 0;
      std::int64_t measured = 0;
      // Strings are measured by their length in code units, integers by their value, and ranges by
      // their larger bound. For example, with limit 10, the name "Quarterly report" (16 units)
      // fails. The measure is 64-bit, so a very long string is not truncated.
      if (value.isPrimitiveString()) {
        measured = static_cast<std::int64_t>(value.getValueString().size());
      } else if (value.isPrimitiveInteger()) {
        measured = static_cast<const PrimitiveInteger&>(value).getValue();
      } else if (rangeOf(value, lower, upper)) {
        measured = std::max(lower, upper);
      } else {
        const SyntaxList& syntaxes = feature.getSyntaxes();
        if (syntaxes.hasSyntaxKeyword(kSyntaxRangeOfInteger)) {
          TARVO_THROW(AttributeTypeMismatchException,
                      "Capabilities::validateAgainstPrivateCapability(): could not retrieve the range-of-integer "
                      "value for feature '%s' to validate CAPTYPE_INT_UPPER_LIMIT capability '%s' (%d).",
                      featureName, capabilityName, limit);
        }
        if (syntaxes.hasSyntaxType(AVTE_INTEGER) || syntaxes.hasSyntaxType(AVTE_ENUM)) {
          TARVO_THROW(AttributeTypeMismatchException,
                      "Capabilities::validateAgainstPrivateCapability(): could not retrieve the integer/enum value "
                      "for feature '%s' to validate CAPTYPE_INT_UPPER_LIMIT capability '%s' (%d).",
                      featureName, capabilityName, limit);
        }
        TARVO_THROW(AttributeTypeMismatchException,
                    "Capabilities::validateAgainstPrivateCapability(): could not retrieve the string value for "
                    "feature '%s' to validate CAPTYPE_INT_UPPER_LIMIT capability '%s' (%d).",
                    featureName, capabilityName, limit);
      }
      if (measured <= limit) return false;
      problems_.add(
          std::make_unique<FailedRangeCapability>(path, node, std::numeric_limits<std::int32_t>::min(), limit, true));
      return true;
    }
    case CapabilityInfo::EmbeddedSpacesAllowed: {
      if (found == nullptr || found->value().getType() != AVTE_BOOLEAN) {
        TARVO_THROW(MissingCapabilityDataException,
                    "Capabilities::validateAgainstPrivateCapability(): CAPTYPE_EMBEDDED_SPACES capability '%s' not "
                    "present.",
                    capabilityName);
      }
      const bool allowed = static_cast<const IppBoolean&>(found->value()).getValue();
      if (!value.isPrimitiveString()) {
        TARVO_THROW(AttributeTypeMismatchException,
                    "Capabilities::validateAgainstPrivateCapability(): could not retrieve the string value for "
                    "feature '%s' to validate CAPTYPE_EMBEDDED_SPACES capability '%s' (%s).",
                    featureName, capabilityName, allowed ? "true" : "false");
      }
      // Only the space U+0020 counts, so a tab passes. For example, "my job" fails when the
      // capability is false.
      if (allowed || value.getValueString().find(u' ') == TString::npos) return false;
      problems_.add(std::make_unique<FailedEmbeddedSpacesCapability>(path, node));
      return true;
    }
    default:
      // The caller filters out other types beforehand, so this branch is not reached from
      // againstPrivate.
      return false;
    }
  }

  const AttrNodeList& caps_;
  SettingsProblemList& problems_;
  FeatureDataBase features_;
  CapabilityDataBase capabilityDataBase_;
};

// Takes ownership of an already-built capability tree.
Capabilities::Capabilities(AttrNodeList capabilities) : capabilities_(std::move(capabilities)) {}

// Starts empty and lets the source fill the tree.
Capabilities::Capabilities(CapabilitySource& source) { source.fillCapabilities(capabilities_); }

bool Capabilities::applyCapabilitiesToSettings(const FeatureSettings& settings, SettingsProblemList& problems) const {
  // problems may already hold entries, so success means that no new ones were added.
  const std::size_t before = problems.size();
  AttrPath path;
  // An empty container marks the top level, where job-creation-attributes-supported applies.
  Walk(*this, problems).list(settings.getTree(), path, {});
  return problems.size() == before;
}

bool Capabilities::applyCapabilitiesToJobTicket(FeatureSettings& settings, PersistentSettings& state, bool& changed,
                                                SettingsProblemReporter& reporter, const char* where) const {
  try {
    SettingsProblemList problems;
    if (applyCapabilitiesToSettings(settings, problems)) {
      changed = false;
      return true;
    }
    // Set whenever problems are found, even when the reporter declines and false is returned.
    changed = true;
    // Any answer other than kFix returns false and leaves the settings untouched.
    if (reporter.report(problems) != SettingsProblemReporter::kFix) return false;
    SettingsProblemFixer(state).fix(problems, settings.getTree());
    return true;
  } catch (const std::exception& e) {
    reportError(&e, where,
                u"Exception thrown while creating the SettingsProblemReporter and calling applyCapabilitiesToSettings. "
                u"Re-throwing the exception to allow the caller to deal with it.");
    // The exception is reported here and then rethrown unchanged, so the caller still handles it.
    throw;
  }
}

// Reports without a user interface, in the given mode.
bool Capabilities::applyCapabilitiesToJobTicket(FeatureSettings& settings, PersistentSettings& state, bool& changed,
                                                std::uint32_t reportMode) const {
  SettingsProblemReporter reporter(reportMode);
  return applyCapabilitiesToJobTicket(settings, state, changed, reporter,
                                      "Capabilities::applyCapabilitiesToJobTicket(no UI display)");
}

// Reports through ui under title; flags is ignored.
bool Capabilities::applyCapabilitiesToJobTicket(FeatureSettings& settings, PersistentSettings& state, bool& changed,
                                                std::uint32_t reportMode, platform::UserInterface& ui,
                                                const TString& title, std::uint32_t /*flags*/) const {
  SettingsProblemReporter reporter(reportMode, ui, title);
  return applyCapabilitiesToJobTicket(settings, state, changed, reporter,
                                      "Capabilities::applyCapabilitiesToJobTicket()");
}

// Throws when the capability is absent or is not an integer or enum.
std::int32_t Capabilities::getUpperLimit(TStringView capability) const {
  const AttrNode* found = capabilities_.findNode(capability);
  if (found == nullptr || !found->value().isPrimitiveInteger()) {
    TARVO_THROW(MissingCapabilityDataException, "Capabilities::getUpperLimit(): Could not find the %s capability.",
                capability);
  }
  return static_cast<const PrimitiveInteger&>(found->value()).getValue();
}

std::pair<std::int32_t, std::int32_t> Capabilities::getRange(TStringView capability) const {
  const AttrNode* found = capabilities_.findNode(capability);
  std::int32_t lower = 0;
  std::int32_t upper = 0;
  // Throws when the capability is absent, is not a rangeOfInteger, or lacks a bound.
  if (found == nullptr || !rangeOf(found->value(), lower, upper)) {
    TARVO_THROW(MissingCapabilityDataException,
                "Capabilities::getFeatureCapabilities(range of integer): Could not find the %s capability.",
                capability);
  }
  return {lower, upper};
}

} // namespace tarvo
