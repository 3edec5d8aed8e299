/*
 * PrinterModel resolves a model number to row indexes in the static model and family tables once,
 * at construction, and answers every family question by indexing those rows. The driver row is
 * looked up on each request by model and PDL. Compile-time checks tie the three tables together,
 * so any model found in the table also has a family row. Feature support layers session rules
 * (flag and protocol) over per-family switches, which are found through a table of feature-number
 * ranges.
 */
#include "common/jobticket/printer/printermodel.h"

#include "common/jobticket/printer/driverinfotable.h"
#include "common/jobticket/printer/familyinfotable.h"
#include "common/jobticket/printer/modelinfotable.h"
#include "common/jobticket/utility/exceptions.h"

#include <algorithm>

namespace tarvo {

namespace {

using printertables::kDriverInfo;
using printertables::kFamilyInfo;
using printertables::kModelInfo;

// Integrity of the tables: unique keys, every model's family present, every driver's model
// present and every model with at least one driver.
consteval bool keysUnique() {
  // These pairwise scans run only at compile time because the function is consteval; a duplicate
  // model key, family key or (model, PDL) pair fails the build rather than shadowing a later row.
  for (std::size_t i = 0; i < kModelInfo.size(); ++i)
    for (std::size_t j = i + 1; j < kModelInfo.size(); ++j)
      if (kModelInfo[i].model == kModelInfo[j].model) return false;
  for (std::size_t i = 0; i < kFamilyInfo.size(); ++i)
    for (std::size_t j = i + 1; j < kFamilyInfo.size(); ++j)
      if (kFamilyInfo[i].family == kFamilyInfo[j].family) return false;
  for (std::size_t i = 0; i < kDriverInfo.size(); ++i)
    for (std::size_t j = i + 1; j < kDriverInfo.size(); ++j)
      if (kDriverInfo[i].model == kDriverInfo[j].model && kDriverInfo[i].pdl == kDriverInfo[j].pdl) return false;
  return true;
}

consteval bool linksResolve() {
  for (const auto& model : kModelInfo) {
    // Without this check, a model whose family row is missing would make the constructor's second
    // lookup throw at run time.
    if (std::ranges::none_of(kFamilyInfo, [&](const auto& f) { return f.family == model.family; })) return false;
    // Each model needs at least one driver row, but not one for every PDL, so getDriverName can
    // still throw for a PDL the model lacks.
    if (std::ranges::none_of(kDriverInfo, [&](const auto& d) { return d.model == model.model; })) return false;
  }
  for (const auto& driver : kDriverInfo) {
    if (driver.name.empty()) return false;
    // PDLs are limited to the three values listed in DriverRow, 1 through 3.
    if (driver.pdl < 1 || driver.pdl > 3) return false;
    if (std::ranges::none_of(kModelInfo, [&](const auto& m) { return m.model == driver.model; })) return false;
  }
  for (const auto& family : kFamilyInfo) {
    // The feed ranges must not be inverted, because getPrinterTraits copies them straight into the
    // traits.
    if (family.feed.minimumWidth > family.feed.maximumWidth) return false;
    if (family.feed.minimumHeight > family.feed.maximumHeight) return false;
  }
  return true;
}

// Pins the row counts, so adding or removing any table row also requires changing these numbers.
static_assert(kModelInfo.size() == 70 && kFamilyInfo.size() == 30 && kDriverInfo.size() == 149);
static_assert(keysUnique(), "a model, family or model and PDL appears twice");
static_assert(linksResolve(), "a model, family or driver row refers to nothing");

// The feature groups that a family may lack, by feature number.
struct FeatureGroup {
  FeatureEnum first;
  FeatureEnum last;
  // Pointer to the FamilyFlags member that decides the group; supportsFeature reads it as
  // family().flags.*flag.
  bool printertables::FamilyFlags::*flag;
};
// Ranges are inclusive and the first match wins. Several groups share a flag: 44–47 and 48–57 both
// follow highlightColor. A feature number in none of the ranges is supported by every family.
constexpr FeatureGroup kFeatureGroups[] = {
    {7, 10, &printertables::FamilyFlags::jobSave},         {11, 20, &printertables::FamilyFlags::forms},
    {22, 24, &printertables::FamilyFlags::accounting},     {38, 43, &printertables::FamilyFlags::imageShift},
    {44, 47, &printertables::FamilyFlags::highlightColor}, {48, 57, &printertables::FamilyFlags::highlightColor},
    {58, 80, &printertables::FamilyFlags::color},          {83, 85, &printertables::FamilyFlags::color},
    {86, 90, &printertables::FamilyFlags::finishing},      {114, 114, &printertables::FamilyFlags::specialPages},
    {117, 118, &printertables::FamilyFlags::specialPages}, {120, 123, &printertables::FamilyFlags::specialPages},
    {125, 126, &printertables::FamilyFlags::jobSave},      {127, 129, &printertables::FamilyFlags::forms},
    {131, 132, &printertables::FamilyFlags::finishing},    {134, 137, &printertables::FamilyFlags::highlightColor},
};

constexpr FeatureEnum kSides = 4;
constexpr FeatureEnum kPageRotation = 31;
constexpr FeatureEnum kJobName = 21;
// Under PRIVATE with flag set, these features are refused before the family switches are
// consulted.
constexpr FeatureEnum kPrivateMediaFeatures[] = {99, 100, 101, 102, 105, 106, 113};

} // namespace

TStringView jobTicketProtocolName(std::uint32_t protocol) {
  switch (protocol) {
  case kProtocolDova:
    return u"DOVA";
  case kProtocolPrivate:
    return u"PRIVATE";
  default:
    return u"[UNKNOWN!]";
  }
}

// modelIndex_ is declared before familyIndex_, so it is initialised first and can index the model
// row to find the family; reordering the members would read an uninitialised index. If either
// lookup throws, no object is made.
PrinterModel::PrinterModel(std::uint32_t model, std::uint32_t pdl)
    : model_(model), pdl_(pdl), modelIndex_(getModelInfoIndex(model)),
      familyIndex_(getFamilyInfoIndex(kModelInfo[modelIndex_].family)) {}

const printertables::FamilyRow& PrinterModel::family() const { return kFamilyInfo[familyIndex_]; }

std::uint32_t PrinterModel::getProductCode() const { return kModelInfo[modelIndex_].productCode; }

std::uint32_t PrinterModel::getFamilyIdentifier(std::uint32_t kind) const {
  // Only kind 2 selects the private identifier; 1, 3 and any other value select capabilitiesId.
  // Printer passes its resolved protocol here.
  return kind == 2 ? family().privateCapabilitiesId : family().capabilitiesId;
}

bool PrinterModel::isFeatureSupported(const FeatureItem& item, bool flag, std::uint32_t protocol) const {
  const FeatureEnum feature = item.getFeatureEnum();
  // The order of the rules matters. Sides and page rotation with flag set are accepted even where
  // a later rule or a family group would refuse them. With flag false, feature 31 falls through to
  // supportsFeature, which finds no range for it and answers true.
  if ((feature == kSides || feature == kPageRotation) && flag) return true;
  // Job name is refused under PRIVATE whatever the flag.
  if (feature == kJobName && protocol == kProtocolPrivate) return false;
  if (flag && protocol == kProtocolPrivate &&
      std::ranges::find(kPrivateMediaFeatures, feature) != std::end(kPrivateMediaFeatures))
    return false;
  return supportsFeature(feature);
}

bool PrinterModel::supportsFeature(FeatureEnum feature) const {
  for (const auto& group : kFeatureGroups) {
    // Example: feature 60 lies in 58–80 and so follows the family's color switch; feature 81 falls
    // in no range, and the loop ends with true.
    if (feature >= group.first && feature <= group.last) return family().flags.*group.flag;
  }
  return true;
}

PrinterTraits PrinterModel::getPrinterTraits() const {
  PrinterTraits traits;
  // Turns the five bools into 0 or 1 in PrinterTraits::Flag order; this reads family().traits[i]
  // for each slot of traits.flags, and the row holds 5.
  for (std::size_t i = 0; i < traits.flags.size(); ++i) traits.flags[i] = family().traits[i] ? 1 : 0;
  traits.minimumFeedWidth = family().feed.minimumWidth;
  traits.maximumFeedWidth = family().feed.maximumWidth;
  traits.minimumFeedHeight = family().feed.minimumHeight;
  traits.maximumFeedHeight = family().feed.maximumHeight;
  return traits;
}

// Unlike the model and family indexes, the driver index is not kept: each call scans the driver
// table and throws for a model/PDL pair that is absent from it.
TString PrinterModel::getDriverName() const { return TString(kDriverInfo[getDriverInfoIndex(model_, pdl_)].name); }

std::size_t PrinterModel::getModelInfoIndex(std::uint32_t model) {
  for (std::size_t i = 0; i < kModelInfo.size(); ++i)
    if (kModelInfo[i].model == model) return i;
  TARVO_THROW(IndexOutOfBoundsException,
              "PrinterModel::getModelInfoIndex(): Could not find the model enumeration value (%ld) in the table of "
              "printer model information.",
              model);
}

std::size_t PrinterModel::getFamilyInfoIndex(std::uint32_t family) {
  for (std::size_t i = 0; i < kFamilyInfo.size(); ++i)
    if (kFamilyInfo[i].family == family) return i;
  TARVO_THROW(IndexOutOfBoundsException,
              "PrinterModel::getFamilyInfoIndex(): Could not find the family enumeration value (%ld) in the table of "
              "printer family information.",
              family);
}

std::size_t PrinterModel::getDriverInfoIndex(std::uint32_t model, std::uint32_t pdl) {
  for (std::size_t i = 0; i < kDriverInfo.size(); ++i)
    if (kDriverInfo[i].model == model && kDriverInfo[i].pdl == pdl) return i;
  TARVO_THROW(IndexOutOfBoundsException,
              "PrinterModel::getDriverInfoIndex(): Could not find the printer driver by model %ld and PDL %ld in the "
              "table of printer driver information.",
              model, pdl);
}

} // namespace tarvo
