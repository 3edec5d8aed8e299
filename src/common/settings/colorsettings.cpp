/*
 * Builds the color, trapping, rendering intent, preference and job notes setting objects from
 * fixed tables of host keys and features, and gives the paired ones their own job ticket rules. A
 * number the printer may decide is a value setting plus a flag setting. Export writes the value
 * only when the flag is not the printer's option, and import sets the flag from whether the ticket
 * held the attribute. ColorSettings owns its two direct settings plus one part per table row,
 * trapping and rendering intents. It passes every host, ticket and summary call first to its own
 * settings, then to each part in construction order.
 */
#include "common/settings/colorsettings.h"

#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/tformat.h"

namespace tarvo::tpd {

namespace {

// Asks whether the settings specify any of the feature's attribute names. A library failure counts
// as not specified, so the import that follows treats the number as left to the printer.
bool has(const TpdTpifDataBase& db, JobTicketSettings& settings, FeatureEnum feature) {
  try {
    return settings.isSpecified(db.getFeatureInfo(feature).getTpifAttributeNames());
  } catch (const JobTicketLibraryMethodFailureException&) {
    return false;
  }
}

// One row per number gives its host key and feature, then the host key and feature of its
// printer-default flag, then the flag's options for given and for printer-decided. The three color
// casts share one flag host key, but each has its own flag feature.
constexpr TpdIntegerSettings::Definition kNumbers[] = {
    {u"PKeyLightness", FE_LIGHTNESS, u"PKeyLightnessPrinterDefault", FE_LIGHTNESS_UNSPECIFIED, ValueEnum{377},
     ValueEnum{376}},
    {u"PKeyContrast", FE_CONTRAST, u"PKeyContrastPrinterDefault", FE_CONTRAST_UNSPECIFIED, ValueEnum{379},
     ValueEnum{378}},
    {u"PKeySaturation", FE_SATURATION, u"PKeySaturationPrinterDefault", FE_SATURATION_UNSPECIFIED, ValueEnum{381},
     ValueEnum{380}},
    {u"PKeyCyanRed", FE_COLOR_CAST_CYAN_RED, u"PKeyColorCastPrinterDefault", FE_COLOR_CAST_CYAN_RED_UNSPECIFIED,
     ValueEnum{383}, ValueEnum{382}},
    {u"PKeyMagentaGreen", FE_COLOR_CAST_MAGENTA_GREEN, u"PKeyColorCastPrinterDefault",
     FE_COLOR_CAST_MAGENTA_GREEN_UNSPECIFIED, ValueEnum{385}, ValueEnum{384}},
    {u"PKeyYellowBlue", FE_COLOR_CAST_YELLOW_BLUE, u"PKeyColorCastPrinterDefault",
     FE_COLOR_CAST_YELLOW_BLUE_UNSPECIFIED, ValueEnum{387}, ValueEnum{386}},
};

// One selection part per row covers the source profiles for images, text and graphics in the RGB,
// CMYK and gray spaces, then the front and back destination profiles. Each row carries the host
// key and feature of its custom profile name. The text and graphics rows of a space share their
// host keys but not their features.
constexpr TpdSelectionSettings::Definition kProfiles[] = {
    {u"PKeyRGBColorSpaceImagesProfile", FE_RGB_IMAGES_SOURCE_PROFILE, ValueEnum{398},
     u"PKeyRGBColorSpaceImagesProfileCustom", FE_CUSTOM_RGB_IMAGES_SOURCE_PROFILE, 0, std::nullopt},
    {u"PKeyRGBColorSpaceTextGraphicsProfile", FE_RGB_TEXT_SOURCE_PROFILE, ValueEnum{404},
     u"PKeyRGBColorSpaceTextGraphicsProfileCustom", FE_CUSTOM_RGB_TEXT_SOURCE_PROFILE, 0, std::nullopt},
    {u"PKeyRGBColorSpaceTextGraphicsProfile", FE_RGB_GRAPHICS_SOURCE_PROFILE, ValueEnum{410},
     u"PKeyRGBColorSpaceTextGraphicsProfileCustom", FE_CUSTOM_RGB_GRAPHICS_SOURCE_PROFILE, 0, std::nullopt},
    {u"PKeyCMYKColorSpaceImagesProfile", FE_CMYK_IMAGES_SOURCE_PROFILE, ValueEnum{426},
     u"PKeyCMYKColorSpaceImagesProfileCustom", FE_CUSTOM_CMYK_IMAGES_SOURCE_PROFILE, 0, std::nullopt},
    {u"PKeyCMYKColorSpaceTextGraphicsProfile", FE_CMYK_TEXT_SOURCE_PROFILE, ValueEnum{442},
     u"PKeyCMYKColorSpaceTextGraphicsProfileCustom", FE_CUSTOM_CMYK_TEXT_SOURCE_PROFILE, 0, std::nullopt},
    {u"PKeyCMYKColorSpaceTextGraphicsProfile", FE_CMYK_GRAPHICS_SOURCE_PROFILE, ValueEnum{458},
     u"PKeyCMYKColorSpaceTextGraphicsProfileCustom", FE_CUSTOM_CMYK_GRAPHICS_SOURCE_PROFILE, 0, std::nullopt},
    {u"PKeyGrayColorSpaceImagesProfile", FE_GRAY_IMAGES_SOURCE_PROFILE, ValueEnum{460},
     u"PKeyGrayColorSpaceImagesProfileCustom", FE_CUSTOM_GRAY_IMAGES_SOURCE_PROFILE, 0, std::nullopt},
    {u"PKeyGrayColorSpaceTextGraphicsProfile", FE_GRAY_TEXT_SOURCE_PROFILE, ValueEnum{462},
     u"PKeyGrayColorSpaceTextGraphicsProfileCustom", FE_CUSTOM_GRAY_TEXT_SOURCE_PROFILE, 0, std::nullopt},
    {u"PKeyGrayColorSpaceTextGraphicsProfile", FE_GRAY_GRAPHICS_SOURCE_PROFILE, ValueEnum{464},
     u"PKeyGrayColorSpaceTextGraphicsProfileCustom", FE_CUSTOM_GRAY_GRAPHICS_SOURCE_PROFILE, 0, std::nullopt},
    {u"PKeyDestinationProfile", FE_DESTINATION_PROFILE_FRONT, ValueEnum{474}, u"PKeyDestinationProfileCustom",
     FE_CUSTOM_DESTINATION_PROFILE_FRONT, 0, std::nullopt},
    {u"PKeyDestinationProfile", FE_DESTINATION_PROFILE_BACK, ValueEnum{477}, u"PKeyDestinationProfileCustom",
     FE_CUSTOM_DESTINATION_PROFILE_BACK, 0, std::nullopt},
};

} // namespace

// ---- TpdIntegerSettings ----

TpdIntegerSettings::TpdIntegerSettings(platform::HostDriver& host, const TpdTpifDataBase& db,
                                       const Definition& definition)
    : TpdSettingsColOf(host, db), feature_(definition.feature), flagFeature_(definition.flagFeature),
      specifiedValue_(definition.specifiedValue), unspecifiedValue_(definition.unspecifiedValue) {
  // Both the number and its flag are members of the collection, and the overrides below look each
  // one up by its feature.
  addTpdSetting(TpdSetting(host, TString(definition.key), definition.feature));
  addTpdSetting(TpdSetting(host, TString(definition.flagKey), definition.flagFeature));
}

void TpdIntegerSettings::exportToTpif(JobTicketSettings& settings) const {
  // The flag itself is never written to the ticket; it only decides whether the number is.
  if (getTpdSettingRef(flagFeature_).is(db(), unspecifiedValue_)) return;
  getTpdSettingRef(feature_).exportToTpif(db(), settings);
}

void TpdIntegerSettings::importFromTpif(JobTicketSettings& settings) {
  // The flag follows the ticket, not the number's imported value. A present attribute gives
  // specifiedValue_, while an absent one or a failed query gives unspecifiedValue_.
  const bool given = has(db(), settings, feature_);
  getTpdSettingRef(feature_).importFromTpif(db(), settings);
  getTpdSettingRef(flagFeature_).setCurrentValue(db(), given ? specifiedValue_ : unspecifiedValue_);
}

// ---- TrappingSettings ----

TrappingSettings::TrappingSettings(platform::HostDriver& host, const TpdTpifDataBase& db) : TpdSettingsColOf(host, db) {
  // Each dimension's value is followed by its printer-default flag, and kTrapPairs pairs them up
  // for the ticket rules.
  addTpdSetting(TpdSetting(host, u"PKeyTrapping", FE_TRAPPING));
  addTpdSetting(TpdSetting(host, u"PKeyTrapHeight", FE_TRAPPING_HEIGHT));
  addTpdSetting(TpdSetting(host, u"PKeyTrapHeightPrinterDefault", FE_TRAPPING_HEIGHT_UNSPECIFIED));
  addTpdSetting(TpdSetting(host, u"PKeyTrapWidth", FE_TRAPPING_WIDTH));
  addTpdSetting(TpdSetting(host, u"PKeyTrapWidthPrinterDefault", FE_TRAPPING_WIDTH_UNSPECIFIED));
}

namespace {

struct TrapPair {
  FeatureEnum value;
  FeatureEnum flag;
  ValueEnum given;
  ValueEnum byPrinter;
};
// Each entry holds the value feature, the flag feature, the flag's option when the ticket gives
// the value, and its option when the printer decides.
constexpr TrapPair kTrapPairs[] = {
    {FE_TRAPPING_HEIGHT, FE_TRAPPING_HEIGHT_UNSPECIFIED, ValueEnum{469}, ValueEnum{468}},
    {FE_TRAPPING_WIDTH, FE_TRAPPING_WIDTH_UNSPECIFIED, ValueEnum{471}, ValueEnum{470}},
};

} // namespace

void TrappingSettings::exportToTpif(JobTicketSettings& settings) const {
  // Trapping itself is always exported. Each dimension is exported only when its flag is not the
  // printer's option, and the flags never are.
  getTpdSettingRef(FE_TRAPPING).exportToTpif(db(), settings);
  for (const TrapPair& pair : kTrapPairs) {
    if (!getTpdSettingRef(pair.flag).is(db(), pair.byPrinter))
      getTpdSettingRef(pair.value).exportToTpif(db(), settings);
  }
}

void TrappingSettings::importFromTpif(JobTicketSettings& settings) {
  getTpdSettingRef(FE_TRAPPING).importFromTpif(db(), settings);
  for (const TrapPair& pair : kTrapPairs) {
    // Checked per dimension before importing it. The flag gets pair.given when the ticket
    // specifies the dimension and pair.byPrinter otherwise, while trapping itself is imported
    // unconditionally.
    const bool given = has(db(), settings, pair.value);
    getTpdSettingRef(pair.value).importFromTpif(db(), settings);
    getTpdSettingRef(pair.flag).setCurrentValue(db(), given ? pair.given : pair.byPrinter);
  }
}

// ---- RenderingIntentSettings ----

RenderingIntentSettings::RenderingIntentSettings(platform::HostDriver& host, const TpdTpifDataBase& db)
    : TpdSettingsColOf(host, db) {
  addTpdSetting(TpdSetting(host, u"PKeySameRenderingForAll", FE_SAME_RENDERING_FOR_ALL));
  addTpdSetting(TpdSetting(host, u"PKeyImageObjectRendering", FE_IMAGES_RENDERING_INTENT));
  addTpdSetting(TpdSetting(host, u"PKeyTextObjectRendering", FE_TEXT_RENDERING_INTENT));
  addTpdSetting(TpdSetting(host, u"PKeyGraphicObjectRendering", FE_GRAPHICS_RENDERING_INTENT));
}

void RenderingIntentSettings::addToSummary(platform::HostDriver& host, SettingsSummary& summary) const {
  // Only the three intents are listed, so the same-for-all setting gets no summary line. An
  // unspecified intent gets an unspecified entry instead of a name and value line.
  for (const FeatureEnum feature :
       {FE_IMAGES_RENDERING_INTENT, FE_TEXT_RENDERING_INTENT, FE_GRAPHICS_RENDERING_INTENT}) {
    const TpdSetting& intent = getTpdSettingRef(feature);
    if (intent.isUnspecified(db())) {
      summary.addUnspecified(intent.getDisplayName(db(), host));
    } else {
      summary.add(intent.getDisplayName(db(), host),
                  tformat("%s: %s", intent.getDisplayName(db(), host), intent.getDisplayValue(db(), host)));
    }
  }
}

// ---- ColorSettings ----

ColorSettings::ColorSettings(platform::HostDriver& host, const TpdTpifDataBase& db) : TpdSettingsColOf(host, db) {
  addTpdSetting(TpdSetting(host, u"PKeyBlackOverprint", FE_BLACK_OVERPRINT));
  // Output color uses kPresenceKey as its host key.
  addTpdSetting(TpdSetting(host, TString(kPresenceKey), FE_OUTPUT_COLOR));
  // Parts are appended in a fixed order: six numbers, eleven profile selections, trapping, then
  // rendering intents. membersEqual relies on this order when it pairs parts by index.
  for (const TpdIntegerSettings::Definition& number : kNumbers) {
    parts_.push_back(std::make_unique<TpdIntegerSettings>(host, db, number));
  }
  for (const TpdSelectionSettings::Definition& profile : kProfiles) {
    parts_.push_back(std::make_unique<TpdSelectionSettings>(host, db, profile));
  }
  parts_.push_back(std::make_unique<TrappingSettings>(host, db));
  parts_.push_back(std::make_unique<RenderingIntentSettings>(host, db));
}

// Clones every part so the copy owns its own. It starts with a fresh ObserverSubject, so observers
// of the original are not carried over.
ColorSettings::ColorSettings(const ColorSettings& other) : TpdSettingsColOf(other), ObserverSubject() {
  for (const auto& part : other.parts_) parts_.push_back(part->clone());
}

void ColorSettings::copyFrom(const ColorSettings& other) {
  // Without this check, clearing parts_ would destroy the very parts about to be cloned.
  if (&other == this) return;
  // Only the collection's own settings are assigned here. The parts are then rebuilt as clones of
  // the other's, and the observer list is left untouched.
  TpdSettingsCol::operator=(other);
  parts_.clear();
  for (const auto& part : other.parts_) parts_.push_back(part->clone());
}

bool ColorSettings::membersEqual(const ColorSettings& other) const {
  // Parts are compared pairwise by position, and any size difference or unequal pair makes the
  // settings differ.
  if (parts_.size() != other.parts_.size()) return false;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (!parts_[i]->isEqual(*other.parts_[i])) return false;
  }
  return true;
}

void ColorSettings::addToSummary(platform::HostDriver& host, SettingsSummary& summary) const {
  // The two direct settings come first, each as an unspecified entry or a "name: value" line. Then
  // each part adds its own lines.
  for (const TpdSetting& setting : settings()) {
    if (setting.isUnspecified(db())) {
      summary.addUnspecified(setting.getDisplayName(db(), host));
    } else {
      summary.add(setting.getDisplayName(db(), host),
                  tformat("%s: %s", setting.getDisplayName(db(), host), setting.getDisplayValue(db(), host)));
    }
  }
  for (const auto& part : parts_) part->addToSummary(host, summary);
}

void ColorSettings::readFromHost(platform::HostDriver& host) {
  // The collection's own settings go first, then each part in order. The same order holds for
  // writing, export and import below.
  TpdSettingsCol::readFromHost(host);
  for (const auto& part : parts_) part->readFromHost(host);
}

void ColorSettings::writeToHost(platform::HostDriver& host) const {
  TpdSettingsCol::writeToHost(host);
  for (const auto& part : parts_) part->writeToHost(host);
}

void ColorSettings::exportToTpif(JobTicketSettings& settings) const {
  TpdSettingsCol::exportToTpif(settings);
  for (const auto& part : parts_) part->exportToTpif(settings);
}

void ColorSettings::importFromTpif(JobTicketSettings& settings) {
  TpdSettingsCol::importFromTpif(settings);
  for (const auto& part : parts_) part->importFromTpif(settings);
}

// ---- PreferenceSettings, JobNotesSettings ----

PreferenceSettings::PreferenceSettings(platform::HostDriver& host, const TpdTpifDataBase& db)
    : TpdSettingsColOf(host, db) {
  addTpdSetting(TpdSetting(host, u"PKeyUseDocumentNameAsJobName", FE_USE_DOC_NAME_AS_JOB_NAME_PREF));
  addTpdSetting(TpdSetting(host, u"PKeyUseLoginNameAsSenderName", FE_USE_LOGIN_NAME_AS_SENDER_PREF));
  addTpdSetting(TpdSetting(host, u"PKeyUseLoginNameAsRecipientName", FE_USE_LOGIN_NAME_AS_RECIPIENT_PREF));
}

namespace {

// The check-box preferences and the names the library keeps them under.
struct Preference {
  FeatureEnum feature;
  const char16_t* name;
  ValueEnum checked;
  ValueEnum unchecked;
};

constexpr Preference kPreferences[] = {
    {FE_USE_DOC_NAME_AS_JOB_NAME_PREF, u"JOB_NAME_PREFERENCE", ValueEnum{204}, ValueEnum{205}},
    {FE_USE_LOGIN_NAME_AS_SENDER_PREF, u"USE_LOGON_NAME_PREFERENCE", ValueEnum{206}, ValueEnum{207}},
    {FE_USE_LOGIN_NAME_AS_RECIPIENT_PREF, u"USE_LOGON_NAME_PREFERENCE_RECIPIENT", ValueEnum{208}, ValueEnum{209}},
};

} // namespace

void PreferenceSettings::saveToSession(JobTicketSession& session) const {
  for (const Preference& preference : kPreferences) {
    // Saves true only when the current value equals the TPD name of the checked option; any other
    // value saves false.
    const bool checked = getTpdSettingRef(preference.feature).getCurrentValue() ==
                         db().getValueInfoFromValueEnum(preference.checked).getTpdName();
    session.library().setPreferenceBoolValue(session.handle(), preference.name, checked ? 1 : 0);
  }
}

void PreferenceSettings::loadFromSession(JobTicketSession& session) {
  for (const Preference& preference : kPreferences) {
    // Both start at 0, so a preference the library does not fill in loads as unchecked.
    TPJT_Bool value = 0;
    TPJT_Bool found = 0;
    session.library().getPreferenceBoolValue(session.handle(), preference.name, &value, &found);
    const bool checked = found != 0 && value != 0;
    getTpdSettingRef(preference.feature).setCurrentValue(db(), checked ? preference.checked : preference.unchecked);
  }
}

// Six plain text settings; nothing is overridden, so the collection's inherited handling applies
// to them all.
JobNotesSettings::JobNotesSettings(platform::HostDriver& host, const TpdTpifDataBase& db) : TpdSettingsColOf(host, db) {
  addTpdSetting(TpdSetting(host, u"PKeyJobName", FE_JOB_NAME));
  addTpdSetting(TpdSetting(host, u"PKeySenderName", FE_SENDER_NAME));
  addTpdSetting(TpdSetting(host, u"PKeyRecipientName", FE_RECIPIENT_NAME));
  addTpdSetting(TpdSetting(host, u"PKeyBannerMessage", FE_BANNER_MESSAGE));
  addTpdSetting(TpdSetting(host, u"PKeyJobStartMessage", FE_JOB_START_MESSAGE));
  addTpdSetting(TpdSetting(host, u"PKeyAdditionalAccountInfo", FE_ADDITIONAL_ACCOUNTING_INFO));
}

} // namespace tarvo::tpd
