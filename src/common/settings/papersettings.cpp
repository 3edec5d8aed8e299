/*
 * Moves the paper settings of a job between host keys and job ticket attributes. PaperSettings
 * keeps the type, weight and related settings in its own collection, four extra settings outside
 * it for counts and free type texts, and parts for document size and color plus, where the host
 * has all their keys, coating, description and paper name. When the name part exists and a named
 * paper is selected, export and import stop after that part. The type drives derived attributes:
 * types outside the standard set go out as a standard type plus fixed coating, weight or hole
 * count.
 */
#include "common/settings/papersettings.h"

#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/tformat.h"

#include <algorithm>

namespace tarvo::tpd {

namespace {

constexpr ValueEnum kSizeGiven{73};
constexpr ValueEnum kUncoated{147};
constexpr ValueEnum kCoatedOneSide{148};
constexpr ValueEnum kCoatedTwoSides{149};
constexpr ValueEnum kNameOnly{158};
constexpr ValueEnum kNameWithAttributes{159};
constexpr ValueEnum kCustomName{160};
constexpr ValueEnum kTypePlain{99};
constexpr ValueEnum kTypeLabels{102};
constexpr ValueEnum kTypeOrderedStock{110};
constexpr ValueEnum kTypeCustom{111};
constexpr ValueEnum kTypeTabs{112};
constexpr ValueEnum kTypeStationery2{115};
constexpr ValueEnum kTypePunched{128};

constexpr TStringView kFrontCoating = u"media-front-coating";
constexpr TStringView kBackCoating = u"media-back-coating";
constexpr TStringView kNoCoating = u"none";
constexpr TStringView kMediaType = u"media-type";
constexpr TStringView kMediaWeight = u"media-weight-metric";
constexpr TStringView kMediaHoleCount = u"media-hole-count";
constexpr TStringView kMediaOrderCount = u"media-order-count";
constexpr TStringView kMedia = u"media";
constexpr TStringView kMediaKey = u"media-key";

// Linear search; an empty list never matches.
bool isOneOf(std::uint32_t value, std::initializer_list<std::uint32_t> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

TpdSetting settingOf(platform::HostDriver& host, std::u16string_view key, FeatureEnum feature,
                     std::optional<std::u16string_view> given = std::nullopt) {
  // With a given value the setting starts from that value through the three-argument constructor;
  // without one it is built from the host.
  if (given) return TpdSetting(TString(key), feature, TString(*given));
  return TpdSetting(host, TString(key), feature);
}

} // namespace

// True only when the host has every key; an empty list gives true, as std::all_of does for an
// empty range.
bool hostHasKeys(platform::HostDriver& host, std::initializer_list<std::u16string_view> keys) {
  return std::all_of(keys.begin(), keys.end(), [&](std::u16string_view key) { return host.hasFeature(TString(key)); });
}

// ---- PaperSizeSettings ----

PaperSizeSettings::PaperSizeSettings(platform::HostDriver& host, const TpdTpifDataBase& db, const Keys& keys)
    : TpdSettingsColOf(host, db) {
  addTpdSetting(settingOf(host, keys.size, FE_PAPER_SIZE));
  // The given flag is added only for key sets that name one, so findTpdSetting for it may return
  // null later.
  if (!keys.given.empty()) addTpdSetting(settingOf(host, keys.given, FE_PAPER_SIZE_UNSPECIFIED));
  addTpdSetting(settingOf(host, keys.customX, FE_PAPER_SIZE_CUSTOM_X));
  addTpdSetting(settingOf(host, keys.customY, FE_PAPER_SIZE_CUSTOM_Y));
  addTpdSetting(settingOf(host, keys.units, FE_PAPER_SIZE_CUSTOM_UNITS));
}

void PaperSizeSettings::addToSummary(platform::HostDriver& host, SettingsSummary& summary) const {
  const TpdSetting& size = getTpdSettingRef(FE_PAPER_SIZE);
  // A standard size is summarised by its own setting; a custom one as a single line "<x> x <y>
  // <units>" built from the three custom settings.
  if (!size.is(db(), kCustomPaperSize)) {
    size.addToSummary(db(), host, summary);
    return;
  }
  summary.add(size.getDisplayName(db(), host),
              tformat("%s x %s %s", getTpdSettingRef(FE_PAPER_SIZE_CUSTOM_X).getCurrentValue(),
                      getTpdSettingRef(FE_PAPER_SIZE_CUSTOM_Y).getCurrentValue(),
                      getTpdSettingRef(FE_PAPER_SIZE_CUSTOM_UNITS).getDisplayValue(db(), host)));
}

void PaperSizeSettings::exportToTpif(JobTicketSettings& settings) const {
  const TpdSetting& size = getTpdSettingRef(FE_PAPER_SIZE);
  // Only the size choice is exported; the custom dimensions and units are not written here.
  if (!size.isUnspecified(db())) size.exportToTpif(db(), settings);
}

void PaperSizeSettings::importFromTpif(JobTicketSettings& settings) {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool present = false;
  try {
    // A failing library call is treated like an absent stock size.
    present = settings.getStockSizeValues(width, height);
  } catch (const JobTicketLibraryMethodFailureException&) {
    present = false;
  }
  if (!present) {
    // No stock size resets the whole group, the given flag included.
    setAllToDefault();
    return;
  }
  if (TpdSetting* given = findTpdSetting(FE_PAPER_SIZE_UNSPECIFIED)) given->setCurrentValue(db(), kSizeGiven);
  getTpdSettingRef(FE_PAPER_SIZE).importFromTpif(db(), settings);
  // The stock size is put in portrait order, then each dimension is divided by 10 with truncation:
  // 29700 by 21000 becomes x "2100", y "2970", and 21005 would become "2100".
  const MediaDimensions size = MediaDimensions{width, height}.portrait();
  getTpdSettingRef(FE_PAPER_SIZE_CUSTOM_X).setCurrentValue(tformat("%ld", size.x / 10));
  getTpdSettingRef(FE_PAPER_SIZE_CUSTOM_Y).setCurrentValue(tformat("%ld", size.y / 10));
}

// ---- TpdSelectionSettings ----

TpdSelectionSettings::TpdSelectionSettings(platform::HostDriver& host, const TpdTpifDataBase& db,
                                           const Definition& definition)
    : TpdSettingsColOf(host, db), feature_(definition.feature), customFeature_(definition.customFeature),
      customValue_(definition.customValue), displayNameId_(definition.displayNameId) {
  // The selection may start from a fixed given value; the custom text is always built from the
  // host key.
  addTpdSetting(settingOf(host, definition.key, definition.feature, definition.given));
  addTpdSetting(settingOf(host, definition.customKey, definition.customFeature));
}

bool TpdSelectionSettings::isCustom() const { return getTpdSettingRef(feature_).is(db(), customValue_); }

void TpdSelectionSettings::addToSummary(platform::HostDriver& host, SettingsSummary& summary) const {
  const TpdSetting& selection = getTpdSettingRef(feature_);
  if (!isCustom()) {
    selection.addToSummary(db(), host, summary);
    return;
  }
  TString name = selection.getDisplayName(db(), host);
  // A non-zero display name id replaces the selection's name, but only when the host loads a
  // non-empty string for it; otherwise the selection's own display name stays.
  if (displayNameId_ != 0) {
    if (auto text = host.loadString(displayNameId_); text && !text->empty()) name = std::move(*text);
  }
  summary.add(std::move(name), getTpdSettingRef(customFeature_).getCurrentValue());
}

void TpdSelectionSettings::exportToTpif(JobTicketSettings& settings) const {
  const TpdSetting& selection = getTpdSettingRef(feature_);
  if (!isCustom()) {
    selection.exportToTpif(db(), settings);
    return;
  }
  // The custom text stands in the selection's own attribute.
  TpdSetting custom(selection.getKey(), feature_, getTpdSettingRef(customFeature_).getCurrentValue());
  custom.exportToTpif(db(), settings);
}

void TpdSelectionSettings::importFromTpif(JobTicketSettings& settings) {
  TpdSetting& selection = getTpdSettingRef(feature_);
  TpdSetting& custom = getTpdSettingRef(customFeature_);
  // The selection is imported first; its current value then decides the case: a table value,
  // empty, or free text.
  selection.importFromTpif(db(), settings);
  // Without a custom value in the job ticket there is no custom text either.
  if (db().hasValueInfoFromTpdName(feature_, selection.getCurrentValue())) {
    // A table value other than the custom one clears any stale custom text; the custom value
    // itself keeps the text read earlier.
    if (!isCustom()) custom.setToDefault(db());
    return;
  }
  // Empty means the ticket gave nothing usable, so both settings return to defaults.
  if (selection.getCurrentValue().empty()) {
    selection.setToDefault(db());
    custom.setToDefault(db());
    return;
  }
  // Any other text is user text: with "sky" not in the table, the custom text becomes "sky" and
  // the selection switches to customValue_.
  custom.setCurrentValue(selection.getCurrentValue());
  selection.setCurrentValue(db(), customValue_);
}

// ---- PaperCoatingSettings ----

PaperCoatingSettings::PaperCoatingSettings(platform::HostDriver& host, const TpdTpifDataBase& db)
    : TpdSettingsColOf(host, db) {
  addTpdSetting(TpdSetting(host, u"PKeySidesCoated", FE_PAPER_SIDES_COATED));
  addTpdSetting(TpdSetting(host, u"PKeyCoatingType", FE_PAPER_COATING_TYPE));
}

void PaperCoatingSettings::exportToTpif(JobTicketSettings& settings) const {
  const TpdSetting& sides = getTpdSettingRef(FE_PAPER_SIDES_COATED);
  const TpdSetting& type = getTpdSettingRef(FE_PAPER_COATING_TYPE);
  // The coating type's job ticket name comes from the table; a value not in the table is written
  // as it stands.
  const ValueInfo* coating = db().findValueInfoFromTpdName(FE_PAPER_COATING_TYPE, type.getCurrentValue());
  const TStringView coatingText = coating != nullptr ? coating->getTpifName() : TStringView(type.getCurrentValue());
  // Only the three known side values write anything; an unspecified or other value leaves both
  // coating attributes untouched.
  if (sides.is(db(), kUncoated)) {
    settings.setStringValue(kFrontCoating, kNoCoating);
    settings.setStringValue(kBackCoating, kNoCoating);
  } else if (sides.is(db(), kCoatedOneSide)) {
    settings.setStringValue(kFrontCoating, coatingText);
    settings.setStringValue(kBackCoating, kNoCoating);
  } else if (sides.is(db(), kCoatedTwoSides)) {
    settings.setStringValue(kFrontCoating, coatingText);
    settings.setStringValue(kBackCoating, coatingText);
  }
}

void PaperCoatingSettings::importFromTpif(JobTicketSettings& settings) {
  // Defaults first, so every early return below leaves both settings at their defaults.
  setAllToDefault();
  TString front;
  TString back;
  bool hasFront = false;
  bool hasBack = false;
  try {
    hasFront = settings.getStringValue(kFrontCoating, front);
    hasBack = settings.getStringValue(kBackCoating, back);
  } catch (const JobTicketLibraryMethodFailureException&) {
    return;
  }
  // Without a front coating, a back coating alone is not read into anything.
  if (!hasFront) return;
  TpdSetting& sides = getTpdSettingRef(FE_PAPER_SIDES_COATED);
  if (front == kNoCoating) {
    // Uncoated needs the back absent or "none" too; front "none" with a coated back leaves the
    // defaults.
    if (!hasBack || back == kNoCoating) sides.setCurrentValue(db(), kUncoated);
    return;
  }
  const ValueInfo* coating = db().findValueInfoFromTpifName(FE_PAPER_COATING_TYPE, front);
  // A front coating unknown to the table leaves both settings at defaults.
  if (coating == nullptr) return;
  getTpdSettingRef(FE_PAPER_COATING_TYPE).setCurrentValue(TString(coating->getTpdName()));
  // Two sides only when the back matches the front exactly; a missing or different back gives one
  // side with the front's type.
  sides.setCurrentValue(db(), hasBack && back == front ? kCoatedTwoSides : kCoatedOneSide);
}

// ---- PaperNameSettings ----

PaperNameSettings::PaperNameSettings(platform::HostDriver& host, const TpdTpifDataBase& db)
    : TpdSettingsColOf(host, db) {
  addTpdSetting(TpdSetting(host, u"PKeyDocNamedPaperSelection", FE_PAPER_NAME_SELECTION));
  addTpdSetting(TpdSetting(host, u"PKeyNamedPaperDoc", FE_PAPER_NAME_ONLY));
  addTpdSetting(TpdSetting(host, u"PKeyCustomNamedPaperDoc", FE_PAPER_NAME_WITH_ATTRS));
}

bool PaperNameSettings::isNamedPaperSelected() const {
  return !getTpdSettingRef(FE_PAPER_NAME_SELECTION).isUnspecified(db());
}

void PaperNameSettings::exportToTpif(JobTicketSettings& settings) const {
  const TpdSetting& selection = getTpdSettingRef(FE_PAPER_NAME_SELECTION);
  const TString& name = getTpdSettingRef(FE_PAPER_NAME_ONLY).getCurrentValue();
  // Name only writes "media"; name with attributes writes the same name to both "media" and
  // "media-key"; a custom name writes its own text to "media-key" alone; any other selection
  // writes nothing.
  if (selection.is(db(), kNameOnly)) {
    settings.setStringValue(kMedia, name);
  } else if (selection.is(db(), kNameWithAttributes)) {
    settings.setStringValue(kMedia, name);
    settings.setStringValue(kMediaKey, name);
  } else if (selection.is(db(), kCustomName)) {
    settings.setStringValue(kMediaKey, getTpdSettingRef(FE_PAPER_NAME_WITH_ATTRS).getCurrentValue());
  }
}

void PaperNameSettings::importFromTpif(JobTicketSettings& settings) {
  // Defaults first, so a failed read returns with no named paper selected.
  setAllToDefault();
  TString media;
  TString key;
  bool hasMedia = false;
  bool hasKey = false;
  try {
    hasMedia = settings.getStringValue(kMedia, media);
    hasKey = settings.getStringValue(kMediaKey, key);
  } catch (const JobTicketLibraryMethodFailureException&) {
    return;
  }
  TpdSetting& selection = getTpdSettingRef(FE_PAPER_NAME_SELECTION);
  // A non-empty media name wins; it counts as having attributes only when media-key equals it
  // exactly.
  if (hasMedia && !media.empty()) {
    selection.setCurrentValue(db(), hasKey && key == media ? kNameWithAttributes : kNameOnly);
    getTpdSettingRef(FE_PAPER_NAME_ONLY).setCurrentValue(std::move(media));
  } else if (hasKey && !key.empty()) {
    selection.setCurrentValue(db(), kCustomName);
    getTpdSettingRef(FE_PAPER_NAME_WITH_ATTRS).setCurrentValue(std::move(key));
  }
}

// ---- PaperSettings ----

PaperSettings::PaperSettings(platform::HostDriver& host, const TpdTpifDataBase& db)
    : TpdSettingsColOf(host, db), precutCount_(host, u"PKeyDocPrecutNumInSeq", FE_PAPER_ORDER),
      orderedStockCount_(host, u"PKeyDocOrderedStockNumInSeq", FE_PAPER_ORDER),
      customType_(host, u"PKeyCustomPaperType", FE_PAPER_CUSTOM_TYPE),
      orderedStockName_(host, u"PKeyDocOrderedStockName", FE_PAPER_ORDERED_TYPE),
      documentSize_(std::make_unique<PaperSizeSettings>(host, db, PaperSizeSettings::kDocumentKeys)),
      color_(std::make_unique<TpdSelectionSettings>(host, db, TpdSelectionSettings::kPaperColor)) {
  // These are built without the host, from the given starting value.
  addTpdSetting(TpdSetting(u"PKeyMediaType", FE_PAPER_TYPE, u"OpKeySysDef"));
  addTpdSetting(TpdSetting(u"PKeyMediaPunched", FE_PAPER_PUNCH, u"OpKeyPunchPrintDef"));
  // One weight setting, of the kind the database has for this host: a number of grams where
  // the host types the weight, a choice of weights otherwise.
  if (db.hostHasGsmWeight()) {
    addTpdSetting(TpdSetting(host, u"PKeyPaperWeightGSM", FE_PAPER_WEIGHT));
  } else {
    addTpdSetting(TpdSetting(u"PKeyMediaWeight", FE_PAPER_WEIGHT, u"OpKeyWeightPrintDef"));
  }
  addTpdSetting(TpdSetting(u"PKeyPaperWeightUse", FE_PAPER_WEIGHT_UJS, u"OpKeyPWUsePrinterDefault"));
  addTpdSetting(TpdSetting(u"PKeyMediaFinish", FE_PAPER_FINISH, u"OpKeyPrinterDefault"));
  addTpdSetting(TpdSetting(u"PKeyMediaGrain", FE_PAPER_GRAIN, u"OpKeyPrinterDefault"));
  // Optional parts are created only when the host has all their keys, so these pointers may stay
  // null and every use below checks them.
  if (hostHasKeys(host, {u"PKeySidesCoated", u"PKeyCoatingType"})) {
    coating_ = std::make_unique<PaperCoatingSettings>(host, db);
  }
  if (hostHasKeys(host,
                  {TpdSelectionSettings::kPaperDescription.key, TpdSelectionSettings::kPaperDescription.customKey})) {
    description_ = std::make_unique<TpdSelectionSettings>(host, db, TpdSelectionSettings::kPaperDescription);
  }
  if (hostHasKeys(host, {u"PKeyDocNamedPaperSelection", u"PKeyNamedPaperDoc", u"PKeyCustomNamedPaperDoc"})) {
    name_ = std::make_unique<PaperNameSettings>(host, db);
  }
}

namespace {

template <class T>
std::unique_ptr<T> copyOf(const std::unique_ptr<T>& object) {
  // Deep copy, so a copied PaperSettings never shares a part with its source; a null part stays
  // null.
  return object ? std::make_unique<T>(*object) : nullptr;
}

template <class T>
bool equalParts(const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
  // Two missing parts are equal; one missing and one present are not.
  if (!a || !b) return !a && !b;
  return a->isEqual(*b);
}

} // namespace

PaperSettings::PaperSettings(const PaperSettings& other)
    : TpdSettingsColOf(other), precutCount_(other.precutCount_), orderedStockCount_(other.orderedStockCount_),
      customType_(other.customType_), orderedStockName_(other.orderedStockName_),
      documentSize_(copyOf(other.documentSize_)), color_(copyOf(other.color_)), coating_(copyOf(other.coating_)),
      description_(copyOf(other.description_)), name_(copyOf(other.name_)) {}

bool PaperSettings::membersEqual(const PaperSettings& other) const {
  // The four settings kept outside the collection are compared by current value, and the parts
  // through equalParts.
  return precutCount_.getCurrentValue() == other.precutCount_.getCurrentValue() &&
         orderedStockCount_.getCurrentValue() == other.orderedStockCount_.getCurrentValue() &&
         customType_.getCurrentValue() == other.customType_.getCurrentValue() &&
         orderedStockName_.getCurrentValue() == other.orderedStockName_.getCurrentValue() &&
         equalParts(documentSize_, other.documentSize_) && equalParts(color_, other.color_) &&
         equalParts(coating_, other.coating_) && equalParts(description_, other.description_) &&
         equalParts(name_, other.name_);
}

template <class Visit>
void PaperSettings::forEachPart(Visit visit) const {
  // documentSize_ and color_ are made by both constructors and are dereferenced unchecked; the
  // optional parts are visited only when present, in a fixed order: size, color, coating,
  // description, name.
  visit(static_cast<TpdSettingsCol&>(*documentSize_));
  visit(static_cast<TpdSettingsCol&>(*color_));
  if (coating_) visit(static_cast<TpdSettingsCol&>(*coating_));
  if (description_) visit(static_cast<TpdSettingsCol&>(*description_));
  if (name_) visit(static_cast<TpdSettingsCol&>(*name_));
}

void PaperSettings::addToSummary(platform::HostDriver& host, SettingsSummary& summary) const {
  const TpdSetting& type = getTpdSettingRef(FE_PAPER_TYPE);
  for (const TpdSetting& setting : settings()) {
    // For custom or ordered stock types the type line carries its text: a custom type named
    // "Recycled" shows "<type display>: Recycled".
    if (&setting == &type && (type.is(db(), kTypeCustom) || type.is(db(), kTypeOrderedStock))) {
      const TpdSetting& text = type.is(db(), kTypeCustom) ? customType_ : orderedStockName_;
      summary.add(type.getDisplayName(db(), host),
                  tformat("%s: %s", type.getDisplayValue(db(), host), text.getCurrentValue()));
      continue;
    }
    setting.addToSummary(db(), host, summary);
  }
  // Ordered stock takes its count from orderedStockCount_, types 106 and 107 from precutCount_,
  // and other types add no count line.
  const TpdSetting* count = type.is(db(), kTypeOrderedStock)                                 ? &orderedStockCount_
                            : type.is(db(), ValueEnum{106}) || type.is(db(), ValueEnum{107}) ? &precutCount_
                                                                                             : nullptr;
  if (count != nullptr) {
    summary.add(count->getDisplayName(db(), host),
                tformat("%s (%lu)", type.getDisplayValue(db(), host), static_cast<std::uint32_t>(count->getNumber())));
  }
  // Parts add their lines after the collection and the count line.
  forEachPart([&](TpdSettingsCol& part) { part.addToSummary(host, summary); });
}

void PaperSettings::readFromHost(platform::HostDriver& host) {
  // Order: the collection, then the four members outside it, then the parts; writeToHost keeps the
  // same order.
  TpdSettingsCol::readFromHost(host);
  for (TpdSetting* member : {&precutCount_, &orderedStockCount_, &customType_, &orderedStockName_}) {
    member->readFromHost(host);
  }
  forEachPart([&](TpdSettingsCol& part) { part.readFromHost(host); });
}

void PaperSettings::writeToHost(platform::HostDriver& host) const {
  TpdSettingsCol::writeToHost(host);
  for (const TpdSetting* member : {&precutCount_, &orderedStockCount_, &customType_, &orderedStockName_}) {
    member->writeToHost(host);
  }
  forEachPart([&](TpdSettingsCol& part) { part.writeToHost(host); });
}

void PaperSettings::exportToTpif(JobTicketSettings& settings) const {
  if (name_) {
    name_->exportToTpif(settings);
    // A selected named paper replaces every other paper attribute, so export stops after the name
    // part.
    if (name_->isNamedPaperSelected()) return;
  }
  TpdSettingsCol::exportToTpif(settings);
  documentSize_->exportToTpif(settings);

  const TpdSetting& type = getTpdSettingRef(FE_PAPER_TYPE);
  const ValueInfo* typeValue = db().findValueInfoFromTpdName(FE_PAPER_TYPE, type.getCurrentValue());
  // A type outside the table gives 0xFFFFFFFF, which matches none of the value lists below, so no
  // derived attributes are written.
  const std::uint32_t number =
      typeValue != nullptr ? static_cast<std::uint32_t>(typeValue->getValueEnum()) : 0xFFFFFFFF;
  const auto exportAs = [&](const TpdSetting& text) {
    // The type's free text goes out through a temporary setting under the type's key with the
    // custom-type feature.
    TpdSetting(TString(type.getKey()), FE_PAPER_CUSTOM_TYPE, text.getCurrentValue()).exportToTpif(db(), settings);
  };
  if (number == kTypeCustom) exportAs(customType_);
  if (number == kTypeOrderedStock) exportAs(orderedStockName_);

  // Types that only this driver knows go out as the standard types they are made of.
  const auto exportStandard = [&](const char16_t* key, ValueEnum standard) {
    // Each derived type writes the table's name of the standard type under its own temporary key.
    TpdSetting(key, FE_PAPER_TYPE, TString(db().getValueInfoFromValueEnum(standard).getTpdName()))
        .exportToTpif(db(), settings);
  };
  if (isOneOf(number, {106, 107})) exportStandard(u"temptabstock", kTypeTabs);
  if (isOneOf(number, {103, 104})) exportStandard(u"templabel", kTypeLabels);
  // A type can hit several lists: 123 goes out as plain stock with a glossy front coating and
  // weight 219; 128 is also the punched type and gets 3 holes as well.
  if (isOneOf(number, {114, 117, 119, 121, 123, 125, 128})) exportStandard(u"tempplainstock", kTypePlain);
  if (isOneOf(number, {116, 118, 120, 122, 124, 126})) exportStandard(u"tempstationery2stock", kTypeStationery2);
  if (isOneOf(number, {121, 122, 123, 124, 125, 126})) settings.setStringValue(kFrontCoating, u"glossy");
  if (isOneOf(number, {114, 115, 116})) settings.setNumberValue(kMediaWeight, 141);
  if (isOneOf(number, {103, 117, 118, 123, 124})) settings.setNumberValue(kMediaWeight, 219);
  if (isOneOf(number, {104, 107, 119, 120, 125, 126})) settings.setNumberValue(kMediaWeight, 229);
  if (number == kTypePunched) settings.setNumberValue(kMediaHoleCount, 3);
  const TpdSetting* weightUse = findTpdSetting(FE_PAPER_WEIGHT_UJS);
  // This runs after the fixed weights above, so an unspecified weight-use setting removes them as
  // well as any weight from the collection.
  if (weightUse != nullptr && weightUse->isUnspecified(db())) settings.unspecifyFeature(kMediaWeight);
  if (number == kTypeOrderedStock) orderedStockCount_.exportToTpif(db(), settings);
  // Counts go out only for ordered stock and for types 106 and 107.
  if (isOneOf(number, {106, 107})) precutCount_.exportToTpif(db(), settings);

  // Color, coating and description come last; the name part is not exported again.
  color_->exportToTpif(settings);
  if (coating_) coating_->exportToTpif(settings);
  if (description_) description_->exportToTpif(settings);
}

void PaperSettings::importFromTpif(JobTicketSettings& settings) {
  if (name_) {
    name_->importFromTpif(settings);
    // A named paper ends import too, leaving the rest of the settings as they were.
    if (name_->isNamedPaperSelected()) return;
  }
  TpdSettingsCol::importFromTpif(settings);
  // A weight given in the job ticket is used as given; without one the printer decides.
  TpdSetting* weightUse = findTpdSetting(FE_PAPER_WEIGHT_UJS);
  TpdSetting* weight = findTpdSetting(FE_PAPER_WEIGHT);
  // Value 145 of the weight-use setting is set only when the imported weight setting is specified
  // and the ticket has a weight.
  if (weightUse != nullptr && weight != nullptr && !weight->isUnspecified(db()) && settings.isSpecified(kMediaWeight)) {
    weightUse->setCurrentValue(db(), ValueEnum{145});
  }
  // A media type that is none of the table's is the user's own type name.
  TpdSetting& type = getTpdSettingRef(FE_PAPER_TYPE);
  // A type name not in the table becomes a custom type with the ticket's media-type text; with no
  // text the type returns to its default.
  if (!db().hasValueInfoFromTpdName(FE_PAPER_TYPE, type.getCurrentValue())) {
    TString text;
    if (settings.getStringValue(kMediaType, text) && !text.empty()) {
      customType_.setCurrentValue(std::move(text));
      type.setCurrentValue(db(), kTypeCustom);
    } else {
      type.setToDefault(db());
    }
  }
  std::int32_t count = 0;
  // The order count goes to the ordered stock or the tabs count by the imported type; other types
  // drop it.
  if (settings.isSpecified(kMediaOrderCount) && settings.getNumberValue(kMediaOrderCount, count)) {
    if (type.is(db(), kTypeOrderedStock)) orderedStockCount_.setCurrentValue(tformat("%ld", count));
    if (type.is(db(), kTypeTabs)) precutCount_.setCurrentValue(tformat("%ld", count));
  }
  // Parts import last, apart from the name part imported at the start.
  documentSize_->importFromTpif(settings);
  color_->importFromTpif(settings);
  if (coating_) coating_->importFromTpif(settings);
  if (description_) description_->importFromTpif(settings);
}

} // namespace tarvo::tpd
