/*
 * Moves five groups of optional job settings between the host's keys and job ticket attributes.
 * Each constructor registers its host keys with their features. exportToTpif writes attributes
 * only under a governing condition, such as a specified option, flag or form name. Three of the
 * five importFromTpif methods reset to defaults first; each then reads what the ticket has and
 * sets the governing option from what it found. Presence checks go through has, which turns a
 * failing library call into absence.
 */
#include "common/settings/optionalsettings.h"

#include "common/jobticket/utility/exceptions.h"

namespace tarvo::tpd {

namespace {

constexpr ValueEnum kOneSided{171};
constexpr ValueEnum kShiftIndependent{191};
constexpr ValueEnum kTabShiftCustom{202};
constexpr ValueEnum kDarknessByPrinter{185};
constexpr ValueEnum kDarknessGiven{186};
constexpr ValueEnum kOffsetNone{334};
constexpr ValueEnum kOffsetSets{335};
constexpr ValueEnum kOffsetSubsets{336};
constexpr ValueEnum kOffsetSetsAndSubsets{337};
constexpr ValueEnum kSubsetsOn{338};
constexpr ValueEnum kHighlightCustom{363};
constexpr ValueEnum kHighlightRgb{374};
constexpr ValueEnum kHighlightHsv{375};

constexpr TStringView kJobOffset = u"job-offset";
constexpr TStringView kOffsetSet = u"offset-set";
constexpr TStringView kOffsetSubset = u"offset-subset";

// Whether the job ticket has the attribute; a failing question counts as no.
bool has(JobTicketSettings& settings, TStringView name) {
  try {
    return settings.isSpecified(name);
  } catch (const JobTicketLibraryMethodFailureException&) {
    return false;
  }
}

// Looks up the feature's job ticket attribute name in the database and checks it with has, so a
// failing call also counts as absent.
bool hasAttributeOf(const TpdTpifDataBase& db, JobTicketSettings& settings, FeatureEnum feature) {
  return has(settings, db.getFeatureInfo(feature).getTpifAttributeNames());
}

} // namespace

// ---- ImageShiftSettings ----

ImageShiftSettings::ImageShiftSettings(platform::HostDriver& host, const TpdTpifDataBase& db, bool tabShiftForm)
    : TpdSettingsColOf(host, db), tabShiftForm_(tabShiftForm) {
  // The options setting's feature depends on tabShiftForm_, which the initializer list sets before
  // this body calls optionsFeature().
  addTpdSetting(TpdSetting(host, u"PKeyImageShiftSide1Xv2", FE_IMAGE_SHIFT_X1));
  addTpdSetting(TpdSetting(host, u"PKeyImageShiftSide1Yv2", FE_IMAGE_SHIFT_Y1));
  addTpdSetting(TpdSetting(host, u"PKeyImageShiftSide2Xv2", FE_IMAGE_SHIFT_X2));
  addTpdSetting(TpdSetting(host, u"PKeyImageShiftSide2Yv2", FE_IMAGE_SHIFT_Y2));
  addTpdSetting(TpdSetting(host, u"PKeyImageShiftOptionsDocBody", optionsFeature()));
}

void ImageShiftSettings::exportToTpif(JobTicketSettings& settings, const TpdSetting* duplex) const {
  // Unspecified options suppress every shift, even shifts that hold values.
  if (getTpdSettingRef(optionsFeature()).isUnspecified(db())) return;
  getTpdSettingRef(FE_IMAGE_SHIFT_X1).exportToTpif(db(), settings);
  // The tab form writes only the side 1 X shift.
  if (tabShiftForm_) return;
  getTpdSettingRef(FE_IMAGE_SHIFT_Y1).exportToTpif(db(), settings);
  // A null duplex counts as two-sided, so side 2 goes out; only an explicit one-sided value stops
  // it.
  if (duplex != nullptr && duplex->is(db(), kOneSided)) return;
  getTpdSettingRef(FE_IMAGE_SHIFT_X2).exportToTpif(db(), settings);
  getTpdSettingRef(FE_IMAGE_SHIFT_Y2).exportToTpif(db(), settings);
}

void ImageShiftSettings::importFromTpif(JobTicketSettings& settings) {
  // Reset first so shifts absent from the ticket do not keep earlier values.
  setAllToDefault();
  bool found = false;
  for (const FeatureEnum feature : {FE_IMAGE_SHIFT_X1, FE_IMAGE_SHIFT_Y1, FE_IMAGE_SHIFT_X2, FE_IMAGE_SHIFT_Y2}) {
    if (!hasAttributeOf(db(), settings, feature)) continue;
    getTpdSettingRef(feature).importFromTpif(db(), settings);
    found = true;
  }
  // Any one shift found, for example only Y2, sets the options; with none found the options stay
  // at the default from setAllToDefault.
  if (found)
    getTpdSettingRef(optionsFeature()).setCurrentValue(db(), tabShiftForm_ ? kTabShiftCustom : kShiftIndependent);
}

// ---- PrintDarknessSettings ----

PrintDarknessSettings::PrintDarknessSettings(platform::HostDriver& host, const TpdTpifDataBase& db)
    : TpdSettingsColOf(host, db) {
  addTpdSetting(TpdSetting(host, u"PKeyLightenDarken", FE_PRINT_DARKNESS));
  addTpdSetting(TpdSetting(host, u"PKeyLDPrinterDefault", FE_PRINT_DARKNESS_UJS));
}

void PrintDarknessSettings::copySpecifiedFrom(const TpdSettingsCol& other) {
  // Exact type match: an object of any other class, derived classes included, copies nothing.
  if (typeid(other) != typeid(PrintDarknessSettings)) return;
  const TpdSetting& otherFlag = other.getTpdSettingRef(FE_PRINT_DARKNESS_UJS);
  // The flag is copied first; the darkness follows only when the other object's flag is specified,
  // so an unspecified flag there leaves this darkness as it was.
  getTpdSettingRef(FE_PRINT_DARKNESS_UJS).copySpecifiedFrom(db(), otherFlag);
  if (!otherFlag.isUnspecified(db())) {
    getTpdSettingRef(FE_PRINT_DARKNESS).copySpecifiedFrom(db(), other.getTpdSettingRef(FE_PRINT_DARKNESS));
  }
}

void PrintDarknessSettings::exportToTpif(JobTicketSettings& settings) const {
  // The flag gates export: with it unspecified the darkness attribute is not written at all.
  if (getTpdSettingRef(FE_PRINT_DARKNESS_UJS).isUnspecified(db())) return;
  getTpdSettingRef(FE_PRINT_DARKNESS).exportToTpif(db(), settings);
}

void PrintDarknessSettings::importFromTpif(JobTicketSettings& settings) {
  // Presence is checked before importing, and there is no reset, so the flag reflects the ticket
  // alone: given when the attribute exists, printer-decided otherwise.
  const bool given = hasAttributeOf(db(), settings, FE_PRINT_DARKNESS);
  getTpdSettingRef(FE_PRINT_DARKNESS).importFromTpif(db(), settings);
  getTpdSettingRef(FE_PRINT_DARKNESS_UJS).setCurrentValue(db(), given ? kDarknessGiven : kDarknessByPrinter);
}

// ---- OffsetSubsetSettings ----

OffsetSubsetSettings::OffsetSubsetSettings(platform::HostDriver& host, const TpdTpifDataBase& db)
    : TpdSettingsColOf(host, db) {
  addTpdSetting(TpdSetting(host, u"PKeyJobOffset", FE_OFFSET_SUBSET_OPTIONS));
  addTpdSetting(TpdSetting(host, u"PKeyEnableSubset", FE_ENABLE_SUBSETS));
  addTpdSetting(TpdSetting(host, u"PKeyPagesPerSubset", FE_PAGES_PER_SUBSET));
}

void OffsetSubsetSettings::exportToTpif(JobTicketSettings& settings) const {
  const TpdSetting& offset = getTpdSettingRef(FE_OFFSET_SUBSET_OPTIONS);
  if (offset.isUnspecified(db())) return;
  // Each choice maps to values of "job-offset": none gives "none", sets give "offset-set" at index
  // 0, and both give "offset-set" followed by "offset-subset".
  if (offset.is(db(), kOffsetNone)) settings.setStringValue(kJobOffset, u"none");
  if (offset.is(db(), kOffsetSets) || offset.is(db(), kOffsetSetsAndSubsets)) {
    settings.setStringValue(kJobOffset, kOffsetSet, 0);
  }
  // Offset subsets follow the offset sets when there are any, and stand first otherwise.
  if (offset.is(db(), kOffsetSubsets) || offset.is(db(), kOffsetSetsAndSubsets)) {
    settings.setStringValue(kJobOffset, kOffsetSubset, settings.getNumberOfValues(kJobOffset));
  }
  // Pages per subset go out only when the subsets switch is specified, whatever the offset choice.
  if (!getTpdSettingRef(FE_ENABLE_SUBSETS).isUnspecified(db())) {
    getTpdSettingRef(FE_PAGES_PER_SUBSET).exportToTpif(db(), settings);
  }
}

void OffsetSubsetSettings::importFromTpif(JobTicketSettings& settings) {
  // Defaults first, so a failed read that returns below leaves every member at its default.
  setAllToDefault();
  bool none = false;
  bool sets = false;
  bool subsets = false;
  try {
    const std::uint32_t count = settings.getNumberOfValues(kJobOffset);
    for (std::uint32_t index = 0; index < count; ++index) {
      TString value;
      // A value that cannot be read is skipped rather than ending the scan.
      if (!settings.getStringValue(kJobOffset, value, index)) continue;
      none = none || value == u"none";
      sets = sets || value == kOffsetSet;
      subsets = subsets || value == kOffsetSubset;
    }
  } catch (const JobTicketLibraryMethodFailureException&) {
    return;
  }
  TpdSetting& offset = getTpdSettingRef(FE_OFFSET_SUBSET_OPTIONS);
  // Sets and subsets together win over either alone, and "none" counts only when neither appears:
  // a ticket with "none" and "offset-set" gives sets. No recognised value leaves the default.
  if (sets && subsets) {
    offset.setCurrentValue(db(), kOffsetSetsAndSubsets);
  } else if (sets) {
    offset.setCurrentValue(db(), kOffsetSets);
  } else if (subsets) {
    offset.setCurrentValue(db(), kOffsetSubsets);
  } else if (none) {
    offset.setCurrentValue(db(), kOffsetNone);
  }
  // A pages-per-subset attribute turns subsets on and brings its size in; without it both stay at
  // defaults.
  if (hasAttributeOf(db(), settings, FE_PAGES_PER_SUBSET)) {
    getTpdSettingRef(FE_ENABLE_SUBSETS).setCurrentValue(db(), kSubsetsOn);
    getTpdSettingRef(FE_PAGES_PER_SUBSET).importFromTpif(db(), settings);
  }
}

// ---- BackgroundFormSettings ----

BackgroundFormSettings::BackgroundFormSettings(platform::HostDriver& host, const TpdTpifDataBase& db)
    : TpdSettingsColOf(host, db) {
  addTpdSetting(TpdSetting(host, u"PKeyUseBGForm", FE_CREATE_BG_FORM_NAME));
  addTpdSetting(TpdSetting(host, u"PKeyBGFormUseName", FE_BG_FORM_NAME));
  addTpdSetting(TpdSetting(host, u"PKeyBGFormCyclePage", FE_BG_FORM_CYCLE_PAGE));
  addTpdSetting(TpdSetting(host, u"PKeyBGFormShiftX", FE_BG_FORM_SHIFT_X));
  addTpdSetting(TpdSetting(host, u"PKeyBGFormShiftY", FE_BG_FORM_SHIFT_Y));
}

void BackgroundFormSettings::exportToTpif(JobTicketSettings& settings) const {
  // An empty form name means no form, so none of the four details are written, whatever the use
  // flag holds.
  if (getTpdSettingRef(FE_BG_FORM_NAME).getCurrentValue().empty()) return;
  for (const FeatureEnum feature : {FE_BG_FORM_NAME, FE_BG_FORM_CYCLE_PAGE, FE_BG_FORM_SHIFT_X, FE_BG_FORM_SHIFT_Y}) {
    getTpdSettingRef(feature).exportToTpif(db(), settings);
  }
}

void BackgroundFormSettings::importFromTpif(JobTicketSettings& settings) {
  // Whether a form is used is the host's choice; the job ticket gives the form's details.
  for (const FeatureEnum feature : {FE_BG_FORM_NAME, FE_BG_FORM_CYCLE_PAGE, FE_BG_FORM_SHIFT_X, FE_BG_FORM_SHIFT_Y}) {
    // No reset here, so the use flag keeps its host value.
    getTpdSettingRef(feature).importFromTpif(db(), settings);
  }
}

// ---- HighlightColorSettings ----

HighlightColorSettings::HighlightColorSettings(platform::HostDriver& host, const TpdTpifDataBase& db)
    : TpdSettingsColOf(host, db) {
  addTpdSetting(TpdSetting(host, u"PKeyHCColor", FE_HC_COLOR));
  addTpdSetting(TpdSetting(host, u"PKeyHCMappingColor", FE_HC_MAPPING_COLOR));
  addTpdSetting(TpdSetting(host, u"PKeyHCMappingAlgorithm", FE_HC_MAPPING_ALGORITHM));
  addTpdSetting(TpdSetting(host, u"PKeyHCMismatchAction", FE_HC_MISMATCH_ACTION));
  addTpdSetting(TpdSetting(host, u"PKeyHCCustomColorType", FE_HC_CUSTOM_MAPPING_COLOR_TYPE));
  addTpdSetting(TpdSetting(host, u"PKeyRGBRedValue", FE_HC_CUSTOM_RED));
  addTpdSetting(TpdSetting(host, u"PKeyRGBGreenValue", FE_HC_CUSTOM_GREEN));
  addTpdSetting(TpdSetting(host, u"PKeyRGBBlueValue", FE_HC_CUSTOM_BLUE));
  addTpdSetting(TpdSetting(host, u"PKeyHSVHValue", FE_HC_CUSTOM_HUE));
  addTpdSetting(TpdSetting(host, u"PKeyHSVSValue", FE_HC_CUSTOM_SATURATION));
  addTpdSetting(TpdSetting(host, u"PKeyHSVVValue", FE_HC_CUSTOM_VALUE));
}

namespace {

// The four choices are exported one by one when specified; the custom components are handled apart
// from them.
constexpr FeatureEnum kHighlightChoices[] = {FE_HC_COLOR, FE_HC_MAPPING_COLOR, FE_HC_MAPPING_ALGORITHM,
                                             FE_HC_MISMATCH_ACTION};
constexpr FeatureEnum kRgb[] = {FE_HC_CUSTOM_RED, FE_HC_CUSTOM_GREEN, FE_HC_CUSTOM_BLUE};
constexpr FeatureEnum kHsv[] = {FE_HC_CUSTOM_HUE, FE_HC_CUSTOM_SATURATION, FE_HC_CUSTOM_VALUE};

} // namespace

void HighlightColorSettings::exportToTpif(JobTicketSettings& settings) const {
  for (const FeatureEnum feature : kHighlightChoices) {
    const TpdSetting& setting = getTpdSettingRef(feature);
    // Each choice goes out on its own, so specifying only the color still writes that one
    // attribute.
    if (!setting.isUnspecified(db())) setting.exportToTpif(db(), settings);
  }
  // Custom components matter only when the mapping color is the custom value.
  if (!getTpdSettingRef(FE_HC_MAPPING_COLOR).is(db(), kHighlightCustom)) return;
  // Any type other than RGB, an unspecified one included, exports the three HSV components.
  const bool rgb = getTpdSettingRef(FE_HC_CUSTOM_MAPPING_COLOR_TYPE).is(db(), kHighlightRgb);
  for (const FeatureEnum feature : rgb ? kRgb : kHsv) getTpdSettingRef(feature).exportToTpif(db(), settings);
}

void HighlightColorSettings::importFromTpif(JobTicketSettings& settings) {
  // Defaults first, so components absent from the ticket do not keep earlier values.
  setAllToDefault();
  for (const FeatureEnum feature : kHighlightChoices) getTpdSettingRef(feature).importFromTpif(db(), settings);
  if (!getTpdSettingRef(FE_HC_MAPPING_COLOR).is(db(), kHighlightCustom)) return;
  // The red attribute alone decides RGB and is checked before hue, so a ticket with both red and
  // hue imports as RGB.
  const bool rgb = hasAttributeOf(db(), settings, FE_HC_CUSTOM_RED);
  // With neither red nor hue, the type and all six components stay at defaults even though the
  // mapping color is custom.
  if (!rgb && !hasAttributeOf(db(), settings, FE_HC_CUSTOM_HUE)) return;
  getTpdSettingRef(FE_HC_CUSTOM_MAPPING_COLOR_TYPE).setCurrentValue(db(), rgb ? kHighlightRgb : kHighlightHsv);
  for (const FeatureEnum feature : rgb ? kRgb : kHsv) getTpdSettingRef(feature).importFromTpif(db(), settings);
}

} // namespace tarvo::tpd
