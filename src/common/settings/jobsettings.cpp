/*
 * Implements the job-wide driver setting collections. Each constructor registers its TpdSettings
 * by host key and feature. The export and import methods translate between those settings and job
 * ticket attributes through JobTicketSettings, using the mapping database from db() to turn option
 * numbers into keywords. Several features often share one attribute. An option feature decides
 * which detail or count feature supplies that attribute's value, and import sets the option back
 * from what the ticket holds. Finishing and job type imports start from setAllToDefault, so
 * features that the ticket does not name fall back to their defaults.
 */
#include "common/settings/jobsettings.h"

#include "common/jobticket/utility/tformat.h"

#include <optional>

namespace tarvo::tpd {

namespace {

// Fixed option numbers (see ValueEnum) of the choice features that these collections test and set.
constexpr ValueEnum kPagesToPrintRange{267};
constexpr ValueEnum kCopiesUseApp{268};
constexpr ValueEnum kCopiesOverrideApp{269};
constexpr ValueEnum kCopiesPrinterDefault{270};
constexpr ValueEnum kCollateUseApp{271};
constexpr ValueEnum kCollateOff{273};
constexpr ValueEnum kCollateOn{274};
constexpr ValueEnum kFinishingSlipSheets{279};
constexpr ValueEnum kFinishing1Staple{280};
constexpr ValueEnum kFinishing2Staples{281};
constexpr ValueEnum kFinishingCenterStaple{282};
constexpr ValueEnum kFinishingHolePunch{283};
constexpr ValueEnum kFinishingFold{284};
constexpr ValueEnum kFinishingZFoldHalfSheet{285};
constexpr ValueEnum kFinishingCustom{286};
constexpr ValueEnum kFinishingBinding{288};
constexpr ValueEnum kJobHold{322};
constexpr ValueEnum kJobSave{323};
constexpr ValueEnum kJobPrintAndSave{324};
constexpr ValueEnum kJobCreateBackgroundForm{325};
constexpr ValueEnum kSaveUseJobName{326};
constexpr ValueEnum kSaveUseThisName{327};

// Job ticket attribute names that the code reads and writes directly instead of through a
// feature's own attribute mapping.
constexpr TStringView kPageRanges = u"page-ranges";
constexpr TStringView kCopies = u"copies";
constexpr TStringView kFinishings = u"finishings";
constexpr TStringView kSeparatorSheetsType = u"separator-sheets-type";
constexpr TStringView kFinishingTemplate = u"finishing-template";
constexpr TStringView kJobHoldUntil = u"job-hold-until";
constexpr TStringView kSaveLocationAttribute = u"save-location";
constexpr TStringView kFormSaveDisposition = u"form-save-disposition";

} // namespace

// ---- PagesToPrintSettings ----

PagesToPrintSettings::PagesToPrintSettings(platform::HostDriver& host, const TpdTpifDataBase& db)
    : TpdSettingsColOf(host, db) {
  // The option feature tells whether a range is chosen, and the from and to features hold the
  // bounds.
  addTpdSetting(TpdSetting(host, u"PKeyPagesToPrint", FE_PAGES_TO_PRINT_OPTIONS));
  addTpdSetting(TpdSetting(host, u"PKeyPagesToPrintFrom", FE_PAGES_TO_PRINT_FROM));
  addTpdSetting(TpdSetting(host, u"PKeyPagesToPrintTo", FE_PAGES_TO_PRINT_TO));
}

// Lists the range under the option's display name, as the from and to values joined by " - ", so 3
// and 7 give "3 - 7". An unspecified option gives a single unspecified line with no range.
void PagesToPrintSettings::addToSummary(platform::HostDriver& host, SettingsSummary& summary) const {
  const TpdSetting& options = getTpdSettingRef(FE_PAGES_TO_PRINT_OPTIONS);
  if (options.isUnspecified(db())) {
    summary.addUnspecified(options.getDisplayName(db(), host));
    return;
  }
  summary.add(options.getDisplayName(db(), host),
              tformat("%s - %s", getTpdSettingRef(FE_PAGES_TO_PRINT_FROM).getCurrentValue(),
                      getTpdSettingRef(FE_PAGES_TO_PRINT_TO).getCurrentValue()));
}

// While the option is unspecified, page-ranges is left out of the ticket; otherwise both bounds go
// out as one range.
void PagesToPrintSettings::exportToTpif(JobTicketSettings& settings) const {
  if (getTpdSettingRef(FE_PAGES_TO_PRINT_OPTIONS).isUnspecified(db())) return;
  settings.setRangeValues(kPageRanges, getTpdSettingRef(FE_PAGES_TO_PRINT_FROM).getNumber(),
                          getTpdSettingRef(FE_PAGES_TO_PRINT_TO).getNumber());
}

void PagesToPrintSettings::importFromTpif(JobTicketSettings& settings) {
  std::int32_t lower = 0;
  std::int32_t upper = 0;
  // A ticket without page-ranges resets all three features to their defaults rather than keeping
  // earlier values.
  if (!settings.getRangeValues(kPageRanges, lower, upper)) {
    setAllToDefault();
    return;
  }
  // Any range in the ticket selects the range option, and the bounds are stored as decimal text,
  // so 2 to 9 becomes "2" and "9".
  getTpdSettingRef(FE_PAGES_TO_PRINT_OPTIONS).setCurrentValue(db(), kPagesToPrintRange);
  getTpdSettingRef(FE_PAGES_TO_PRINT_FROM).setCurrentValue(tformat("%ld", lower));
  getTpdSettingRef(FE_PAGES_TO_PRINT_TO).setCurrentValue(tformat("%ld", upper));
}

// ---- CopiesSettings ----

CopiesSettings::CopiesSettings(platform::HostDriver& host, const TpdTpifDataBase& db) : TpdSettingsColOf(host, db) {
  addTpdSetting(TpdSetting(host, u"PKeyCopies", FE_COPIES_OPTIONS));
  addTpdSetting(TpdSetting(host, u"MSKEY_COPIES", FE_COPIES_MS));
  addTpdSetting(TpdSetting(host, u"PKeyCopiesValue", FE_COPIES_TPD));
  addTpdSetting(TpdSetting(host, u"PKeyCopiesOverrideValue", FE_COPIES_OVERRIDE));
}

// Only one count is sent: the driver's count when the application option is chosen, and the
// override count for any other specified option.
void CopiesSettings::exportToTpif(JobTicketSettings& settings) const {
  const TpdSetting& options = getTpdSettingRef(FE_COPIES_OPTIONS);
  // An unspecified option writes no copies attribute.
  if (options.isUnspecified(db())) return;
  const FeatureEnum count = options.is(db(), kCopiesUseApp) ? FE_COPIES_TPD : FE_COPIES_OVERRIDE;
  settings.setNumberValue(kCopies, getTpdSettingRef(count).getNumber());
}

void CopiesSettings::importFromTpif(JobTicketSettings& settings) {
  std::int32_t copies = 0;
  const bool found = settings.getNumberValue(kCopies, copies);
  TpdSetting& options = getTpdSettingRef(FE_COPIES_OPTIONS);
  TpdSetting& application = getTpdSettingRef(FE_COPIES_MS);
  TpdSetting& driver = getTpdSettingRef(FE_COPIES_TPD);
  TpdSetting& override = getTpdSettingRef(FE_COPIES_OVERRIDE);
  // Shared text for each count that is reset.
  const TString one = u"1";
  // Without copies in the ticket, the printer default is chosen and every count is reset to 1.
  if (!found) {
    options.setCurrentValue(db(), kCopiesPrinterDefault);
    application.setCurrentValue(one);
    driver.setCurrentValue(one);
    override.setCurrentValue(one);
  } else if (copies > kMaxApplicationCopies) {
    options.setCurrentValue(db(), kCopiesOverrideApp);
    application.setCurrentValue(one);
    driver.setCurrentValue(one);
    override.setCurrentValue(tformat("%ld", copies));
  } else {
    // A count that fits, such as 5, selects the application option and puts "5" in both the
    // application's and the driver's count, with the override reset to "1".
    options.setCurrentValue(db(), kCopiesUseApp);
    application.setCurrentValue(tformat("%ld", copies));
    driver.setCurrentValue(tformat("%ld", copies));
    override.setCurrentValue(one);
  }
}

// ---- CollationSettings ----

CollationSettings::CollationSettings(platform::HostDriver& host, const TpdTpifDataBase& db)
    : TpdSettingsColOf(host, db) {
  addTpdSetting(TpdSetting(u"PKeyCollate", FE_COLLATION_OPTIONS, u"OpKeyCollateUseApp"));
  addTpdSetting(TpdSetting(u"TKEY_COLLATE", FE_COLLATION_MS, u"OpKeyOn"));
}

// Only the application collation choice is checked here; any other choice falls back to the
// generic export of TpdSettingsCol.
void CollationSettings::exportToTpif(JobTicketSettings& settings) const {
  // Collation left to the application is the application's business, not the job ticket's.
  if (getTpdSettingRef(FE_COLLATION_OPTIONS).is(db(), kCollateUseApp)) return;
  TpdSettingsCol::exportToTpif(settings);
}

void CollationSettings::importFromTpif(JobTicketSettings& settings) {
  TpdSetting& options = getTpdSettingRef(FE_COLLATION_OPTIONS);
  // The option feature imports from the ticket first, and the application's collation then follows
  // from the option it got.
  options.importFromTpif(db(), settings);
  TpdSetting& application = getTpdSettingRef(FE_COLLATION_MS);
  // On or off found in the ticket is mirrored into the application's collation keyword.
  if (options.is(db(), kCollateOn)) {
    application.setCurrentValue(TString(u"OpKeyOn"));
  } else if (options.is(db(), kCollateOff)) {
    application.setCurrentValue(TString(u"OpKeyOff"));
  } else {
    // Any other result, including nothing found, hands collation back to the application and
    // leaves the application's keyword as it was.
    options.setCurrentValue(db(), kCollateUseApp);
  }
}

// ---- FinishingSettings ----

namespace {

// The detail feature that carries the finishing number of each finishing choice; the choice's
// own feature when it has none.
FeatureEnum finishingDetail(const TpdSetting& options, const TpdTpifDataBase& db) {
  // The current option keyword is looked up as a driver name; an unknown keyword maps to the
  // choice feature itself.
  const ValueInfo* value = db.findValueInfoFromTpdName(FE_FINISHING_OPTIONS, options.getCurrentValue());
  if (value == nullptr) return FE_FINISHING_OPTIONS;
  // Choices without a detail feature, such as slip sheets, fall to the default case and export
  // through the choice feature.
  switch (value->getValueEnum()) {
  case kFinishing1Staple:
    return FE_FINISHING_1STAPLE;
  case kFinishing2Staples:
    return FE_FINISHING_2STAPLES;
  case kFinishingCenterStaple:
    return FE_FINISHING_CENTERSTAPLE;
  case kFinishingHolePunch:
    return FE_FINISHING_HOLEPUNCH;
  case kFinishingFold:
    return FE_FINISHING_FOLD;
  case kFinishingZFoldHalfSheet:
    return FE_FINISHING_ZFOLD_HALFSHEET;
  case kFinishingBinding:
    return FE_FINISHING_BINDING;
  case kFinishingCustom:
    return FE_FINISHING_CUSTOM;
  default:
    return FE_FINISHING_OPTIONS;
  }
}

// The finishing choice that a detail feature's number stands for.
std::optional<ValueEnum> finishingChoiceOf(FeatureEnum detail) {
  // Inverse of finishingDetail for the detail features. FE_FINISHING_CUSTOM is left out, so a
  // number matching the custom feature never selects the custom choice; import sets that choice
  // only from finishing-template.
  switch (detail) {
  case FE_FINISHING_1STAPLE:
    return kFinishing1Staple;
  case FE_FINISHING_2STAPLES:
    return kFinishing2Staples;
  case FE_FINISHING_CENTERSTAPLE:
    return kFinishingCenterStaple;
  case FE_FINISHING_HOLEPUNCH:
    return kFinishingHolePunch;
  case FE_FINISHING_FOLD:
    return kFinishingFold;
  case FE_FINISHING_ZFOLD_HALFSHEET:
    return kFinishingZFoldHalfSheet;
  case FE_FINISHING_BINDING:
    return kFinishingBinding;
  default:
    return std::nullopt;
  }
}

} // namespace

FinishingSettings::FinishingSettings(platform::HostDriver& host, const TpdTpifDataBase& db)
    : TpdSettingsColOf(host, db) {
  addTpdSetting(TpdSetting(host, u"PKeyFinishing", FE_FINISHING_OPTIONS));
  addTpdSetting(TpdSetting(host, u"PKey1Staple", FE_FINISHING_1STAPLE));
  addTpdSetting(TpdSetting(host, u"PKey2Staples", FE_FINISHING_2STAPLES));
  addTpdSetting(TpdSetting(host, u"PKeyCenterStaple", FE_FINISHING_CENTERSTAPLE));
  addTpdSetting(TpdSetting(host, u"PKeyHolePunch", FE_FINISHING_HOLEPUNCH));
  addTpdSetting(TpdSetting(host, u"PKeyFold", FE_FINISHING_FOLD));
  addTpdSetting(TpdSetting(host, u"PKeyZFoldHalfSheet", FE_FINISHING_ZFOLD_HALFSHEET));
  addTpdSetting(TpdSetting(host, u"PKeyBinding", FE_FINISHING_BINDING));
  addTpdSetting(TpdSetting(host, u"PKeyCustomFinishing", FE_FINISHING_CUSTOM));
}

void FinishingSettings::exportToTpif(JobTicketSettings& settings) const {
  const TpdSetting& options = getTpdSettingRef(FE_FINISHING_OPTIONS);
  // Slip sheets go out as separator-sheets-type rather than as a finishing number.
  if (options.is(db(), kFinishingSlipSheets)) {
    settings.setStringValue(kSeparatorSheetsType, u"slip-sheets");
  } else {
    // Other choices export through their detail feature, so two staples exports the
    // FE_FINISHING_2STAPLES setting. An unknown choice exports the choice feature itself.
    getTpdSettingRef(finishingDetail(options, db())).exportToTpif(db(), settings);
  }
  // A hole punch goes with any other finishing as a further number.
  const TpdSetting& punch = getTpdSettingRef(FE_FINISHING_HOLEPUNCH);
  // The hole punch detail is looked up on its own, apart from the choice, so a punch set alongside
  // another finishing is still sent.
  const ValueInfo* punchValue = db().findValueInfoFromTpdName(FE_FINISHING_HOLEPUNCH, punch.getCurrentValue());
  // Skipped when the punch is unspecified, or when hole punch is itself the choice, because the
  // detail export above has already written it then.
  if (punchValue != nullptr && !punchValue->isUnspecified() && !options.is(db(), kFinishingHolePunch)) {
    // Writing at index getNumberOfValues appends after the finishings already present. For
    // example, with one staple number at index 0, the punch number goes to index 1.
    settings.setNumberValue(kFinishings, TpdSetting::toNumber(punchValue->getTpifName()),
                            settings.getNumberOfValues(kFinishings));
  }
}

void FinishingSettings::importFromTpif(JobTicketSettings& settings) {
  // Starts from defaults so that finishings absent from the ticket do not keep earlier values.
  setAllToDefault();
  TpdSetting& options = getTpdSettingRef(FE_FINISHING_OPTIONS);
  const std::uint32_t count = settings.getNumberOfValues(kFinishings);
  // Each value of finishings is read in turn; a value that cannot be read is skipped.
  for (std::uint32_t index = 0; index < count; ++index) {
    std::int32_t number = 0;
    if (!settings.getNumberValue(kFinishings, number, index)) continue;
    // Numbers are matched as decimal text against each feature's ticket names, so 4 is looked up
    // as "4".
    const TString text = tformat("%ld", number);
    // Settings are tried in the order mutableSettings() yields them, and the loop stops at the
    // first match, so when two features know the same number, that order decides which one takes
    // it.
    for (TpdSetting& setting : mutableSettings()) {
      const ValueInfo* value = db().findValueInfoFromTpifName(setting.getFeature(), text);
      if (value == nullptr) continue;
      // The matching setting takes the driver keyword of that option.
      setting.setCurrentValue(TString(value->getTpdName()));
      const std::optional<ValueEnum> choice = finishingChoiceOf(setting.getFeature());
      // A hole punch stays a detail of another finishing that the job ticket names.
      if (choice && (*choice != kFinishingHolePunch || options.isUnspecified(db()))) {
        options.setCurrentValue(db(), *choice);
      }
      // Each ticket number sets at most one setting.
      break;
    }
  }
  TString name;
  // A template name overrides any choice derived from the numbers with custom finishing and stores
  // the name.
  if (settings.getStringValue(kFinishingTemplate, name)) {
    getTpdSettingRef(FE_FINISHING_CUSTOM).setCurrentValue(std::move(name));
    options.setCurrentValue(db(), kFinishingCustom);
  }
  // Checked last, so separator sheets win over every choice set before.
  if (settings.isSpecified(kSeparatorSheetsType)) options.setCurrentValue(db(), kFinishingSlipSheets);
}

// ---- JobTypeSettings ----

JobTypeSettings::JobTypeSettings(platform::HostDriver& host, const TpdTpifDataBase& db) : TpdSettingsColOf(host, db) {
  addTpdSetting(TpdSetting(host, u"PKeyJobType", FE_JOB_TYPE_OPTIONS));
  addTpdSetting(TpdSetting(host, u"PKeySaveJobName", FE_SAVE_JOB_NAME_OPTION));
  addTpdSetting(TpdSetting(host, u"PKeyThisJobName", FE_JOB_NAME_OVERRIDE));
  addTpdSetting(TpdSetting(host, u"PKeySaveJobFormat", FE_SAVE_JOB_FORMAT_OPTION));
  addTpdSetting(TpdSetting(host, u"PKeyBGFormSaveName", FE_CREATE_BG_FORM_NAME));
}

void JobTypeSettings::exportToTpif(JobTicketSettings& settings) const {
  const TpdSetting& type = getTpdSettingRef(FE_JOB_TYPE_OPTIONS);
  // Hold writes only job-hold-until as "indefinite".
  if (type.is(db(), kJobHold)) {
    settings.setStringValue(kJobHoldUntil, u"indefinite");
  } else if (type.is(db(), kJobSave) || type.is(db(), kJobPrintAndSave)) {
    type.exportToTpif(db(), settings);
    getTpdSettingRef(FE_SAVE_JOB_FORMAT_OPTION).exportToTpif(db(), settings);
    settings.setStringValue(kSaveLocationAttribute, kSaveLocation);
    if (getTpdSettingRef(FE_SAVE_JOB_NAME_OPTION).is(db(), kSaveUseThisName)) {
      getTpdSettingRef(FE_JOB_NAME_OVERRIDE).exportToTpif(db(), settings);
    }
  } else if (type.is(db(), kJobCreateBackgroundForm)) {
    // A background form is requested with form-save-disposition "save-only".
    settings.setStringValue(kFormSaveDisposition, u"save-only");
    // The form is created under its name; without it the printer could not keep it.
    getTpdSettingRef(FE_CREATE_BG_FORM_NAME).exportToTpif(db(), settings);
  }
}

void JobTypeSettings::importFromTpif(JobTicketSettings& settings) {
  // Starts from defaults so that names and formats from an earlier ticket do not carry over.
  setAllToDefault();
  TpdSetting& type = getTpdSettingRef(FE_JOB_TYPE_OPTIONS);
  // The type feature's own attribute is read first, and that is what tells save from print and
  // save.
  type.importFromTpif(db(), settings);
  if (type.is(db(), kJobSave) || type.is(db(), kJobPrintAndSave)) {
    getTpdSettingRef(FE_SAVE_JOB_FORMAT_OPTION).importFromTpif(db(), settings);
    TpdSetting& name = getTpdSettingRef(FE_JOB_NAME_OVERRIDE);
    name.importFromTpif(db(), settings);
    // A non-empty imported name means the user's own name was chosen; an empty one falls back to
    // the job's name.
    getTpdSettingRef(FE_SAVE_JOB_NAME_OPTION)
        .setCurrentValue(db(), name.getCurrentValue().empty() ? kSaveUseJobName : kSaveUseThisName);
    // Save types return here, so hold or form attributes in the same ticket are not examined.
    return;
  }
  TString text;
  // Other types come from their own attributes: "indefinite" hold means hold and "save-only" means
  // a background form. Hold is tested first, and text is reused between the two reads.
  if (settings.getStringValue(kJobHoldUntil, text) && text == u"indefinite") {
    type.setCurrentValue(db(), kJobHold);
  } else if (settings.getStringValue(kFormSaveDisposition, text) && text == u"save-only") {
    type.setCurrentValue(db(), kJobCreateBackgroundForm);
    // The form name is imported only when a background form is chosen.
    getTpdSettingRef(FE_CREATE_BG_FORM_NAME).importFromTpif(db(), settings);
  }
}

} // namespace tarvo::tpd
