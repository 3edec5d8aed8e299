/*
 * Builds a per-host view of the static feature and option tables and answers lookups on it. At
 * compile time, constexpr checks prove the table shape the lookups rely on: one applicable row per
 * feature for each kind of host, option numbers equal to table positions, one run of uniquely
 * named options per feature, and job ticket texts in the form of their value type. At
 * construction, the host's GSM weight key chooses which rows apply; the applicable options are
 * copied in table order and indexed by number, by driver name and by job ticket text, each name
 * index sorted by feature and then by name. The find lookups return null for unknown input, and
 * the get lookups throw.
 */
#include "common/settings/tpdtpifdatabase.h"

#include "common/jobticket/utility/exceptions.h"
#include "common/settings/featuretable.h"
#include "common/settings/valuetable.h"

#include <algorithm>

namespace tarvo::tpd {

namespace {

using featuretable::kFeatures;
using valuetable::kValues;

// ---- What the compiler can check about the tables; the tests check the rest. ----

constexpr std::array<std::string_view, kLastFeature + 1> kFeatureNames{
    "<unknown>",
#define TPD_FEATURE(number, name) #name,
#include "common/settings/featureenum.def"
};

// The .def list has kLastFeature entries, and each must carry its position plus one, so that
// kFeatureNames, which starts with the unknown entry, is indexed directly by feature number.
constexpr bool featureNumbersRunFromOne() {
  constexpr std::array<int, kLastFeature> numbers{
#define TPD_FEATURE(number, name) (number),
#include "common/settings/featureenum.def"
  };
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] != static_cast<int>(i) + 1) return false;
  }
  return true;
}
static_assert(featureNumbersRunFromOne(), "the driver features are numbered 1 to 142 without a gap");

// An Always row applies to both kinds of host; any other row applies only to the kind its
// registration names.
constexpr bool appliesTo(Registration registration, bool hostHasGsmWeight) {
  return registration == Registration::Always ||
         registration == (hostHasGsmWeight ? Registration::HostHasGsmWeight : Registration::HostLacksGsmWeight);
}

// The position in kFeatures of the row that applies to each feature number for a kind of host;
// -1 where none does. (Positions rather than pointers: a sanitizer build does not compare
// addresses in constant expressions.)
constexpr std::array<int, kLastFeature + 1> featureRowsFor(bool hostHasGsmWeight) {
  // Slot 0, and the slot of any feature with no applicable row, stays -1.
  std::array<int, kLastFeature + 1> rows{};
  rows.fill(-1);
  for (std::size_t i = 0; i < kFeatures.size(); ++i) {
    const FeatureRow& row = kFeatures[i];
    // Rows outside the feature range are skipped here, and featureTableIsValid rejects them. A
    // later applicable row for the same feature would overwrite an earlier one, which the
    // one-row-per-kind check rules out.
    if (row.feature >= kFirstFeature && row.feature <= kLastFeature && appliesTo(row.registration, hostHasGsmWeight)) {
      rows[static_cast<std::size_t>(row.feature)] = static_cast<int>(i);
    }
  }
  return rows;
}
constexpr auto kRowsWithGsmWeight = featureRowsFor(true);
constexpr auto kRowsWithoutGsmWeight = featureRowsFor(false);

// With signAllowed, a single leading minus is dropped first; text that is empty or only a minus is
// not decimal, so "-12" passes and "-" fails.
constexpr bool isDecimal(std::u16string_view text, bool signAllowed) {
  if (signAllowed && !text.empty() && text.front() == u'-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

// Reads digits only, with no sign and no check: "2970" gives 2970.
constexpr std::int64_t decimalValue(std::u16string_view text) {
  std::int64_t value = 0;
  for (const char16_t c : text) value = value * 10 + (c - u'0');
  return value;
}

// Splits off the text before the first separator; the rest follows it (empty when there is none).
constexpr std::u16string_view takeField(std::u16string_view& text, char16_t separator) {
  // With "210 297" and a space as separator, the field is "210" and the text becomes "297". With
  // no separator, the whole text is the field and the text becomes empty, which ends the loops
  // that call this.
  const std::size_t end = text.find(separator);
  const std::u16string_view field = text.substr(0, end);
  text = end == std::u16string_view::npos ? std::u16string_view() : text.substr(end + 1);
  return field;
}

// Matches whole fields only, so "ab" is not found in "abc;d".
constexpr bool listHasName(std::u16string_view names, std::u16string_view name) {
  while (!names.empty()) {
    if (takeField(names, u';') == name) return true;
  }
  return false;
}

// Every feature has exactly one row for each kind of host, and the rows follow the order of the
// documentation: ascending numbers, but FE_CREATE_BG_FORM_NAME comes right after the job type
// features it belongs with (after FE_SAVE_JOB_FORMAT_OPTION).
constexpr bool featureTableIsValid() {
  // Counts the rows that apply to each feature number, separately for hosts with and without the
  // GSM weight key.
  for (const bool gsm : {false, true}) {
    std::array<int, kLastFeature + 1> rows{};
    for (const FeatureRow& row : kFeatures) {
      if (row.feature < kFirstFeature || row.feature > kLastFeature) return false;
      if (appliesTo(row.registration, gsm)) ++rows[static_cast<std::size_t>(row.feature)];
    }
    // Starts at kFirstFeature, so the unused slot 0 needs no row.
    for (std::size_t feature = kFirstFeature; feature < rows.size(); ++feature) {
      if (rows[feature] != 1) return false;
    }
  }
  // Checks the order over all rows regardless of registration; equal neighbours are allowed
  // because a feature may have one row for each kind of host.
  FeatureEnum previous = FeatureEnum{0};
  for (std::size_t i = 0; i < kFeatures.size(); ++i) {
    const FeatureRow& row = kFeatures[i];
    // This row is checked only for its position and does not update previous, so the row after it
    // is compared with FE_SAVE_JOB_FORMAT_OPTION.
    if (row.feature == FE_CREATE_BG_FORM_NAME) {
      if (i == 0 || kFeatures[i - 1].feature != FE_SAVE_JOB_FORMAT_OPTION) return false;
      continue;
    }
    if (row.feature < previous) return false;
    previous = row.feature;
  }
  return true;
}

// The attribute names and defaults fit the value type and kind: only an AttributeGroup names
// several attributes (none of them empty), and a FreeValue default is decimal text.
constexpr bool featureRowsAreConsistent() {
  for (const FeatureRow& row : kFeatures) {
    const bool group = row.valueType == TpifValueType::AttributeGroup;
    // A row is a group exactly when its names contain ";", so a group's names always hold a
    // separator and no other row's names do.
    if (group != (row.tpifAttributeNames.find(u';') != std::u16string_view::npos)) return false;
    if (group) {
      std::u16string_view names = row.tpifAttributeNames;
      while (!names.empty()) {
        // An empty field, as from a leading ";" or from ";;", fails the row.
        if (takeField(names, u';').empty()) return false;
      }
    }
    // FreeValue defaults may carry a minus sign, as in "-5".
    if (row.kind == SettingKind::FreeValue && !isDecimal(row.defaultValue, true)) return false;
  }
  return true;
}

// Every option belongs to a Selection feature for each kind of host it is registered for;
// numbers run from 0 to 513 in table order; each feature's options form one run; names are
// present and unique within the feature, job ticket texts unique where present; at most one
// option per feature lets the printer decide, and it has no job ticket text.
constexpr bool valueTableLinksAndNumbers() {
  // runEnded marks each feature whose run of options has been left; runStart is where the current
  // run began.
  std::array<bool, kLastFeature + 1> runEnded{};
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < kValues.size(); ++i) {
    const ValueRow& row = kValues[i];
    // Each option number must equal its table position, which lets the constructor index
    // byValueEnum_ by number.
    if (row.valueEnum != i) return false;
    if (row.feature < kFirstFeature || row.feature > kLastFeature) return false;
    for (const bool gsm : {false, true}) {
      if (!appliesTo(row.registration, gsm)) continue;
      // For each kind of host the option is registered for, its feature must have an applicable
      // row, and that row must be a Selection feature.
      const int feature = (gsm ? kRowsWithGsmWeight : kRowsWithoutGsmWeight)[static_cast<std::size_t>(row.feature)];
      if (feature < 0 || kFeatures[static_cast<std::size_t>(feature)].kind != SettingKind::Selection) return false;
    }
    // At a change of feature the previous run closes; meeting a feature whose run has already
    // closed means its options are split into two runs.
    if (i > 0 && kValues[i - 1].feature != row.feature) {
      runEnded[static_cast<std::size_t>(kValues[i - 1].feature)] = true;
      if (runEnded[static_cast<std::size_t>(row.feature)]) return false;
      runStart = i;
    }
    // Every option needs a driver name, and an unspecified option must have no job ticket text.
    if (row.tpdName.empty() || (row.isUnspecified && !row.tpifName.empty())) return false;
    // Only options of the same run are compared, so equal names under different features are
    // allowed.
    for (std::size_t j = runStart; j < i; ++j) {
      const ValueRow& earlier = kValues[j];
      if (earlier.tpdName == row.tpdName) return false;
      if (!row.tpifName.empty() && earlier.tpifName == row.tpifName) return false;
      if (earlier.isUnspecified && row.isUnspecified) return false;
    }
  }
  // findValueInfoFromValueEnum bounds its index by kValueCount, so the constant must match the
  // table size.
  return kValues.size() == kValueCount;
}

constexpr bool isMediaSizeText(std::u16string_view text) {
  // "210 297" passes. Without a space, the whole text becomes the first field and the second field
  // is empty, so the text fails.
  const std::u16string_view x = takeField(text, u' ');
  return isDecimal(x, false) && isDecimal(text, false);
}

constexpr bool isResolutionText(std::u16string_view text) {
  // "600,600,1" passes. A fourth field leaves text non-empty and fails, and a missing third field
  // is empty and fails.
  for (int field = 0; field < 3; ++field) {
    if (!isDecimal(takeField(text, u','), false)) return false;
  }
  return text.empty();
}

constexpr bool isAttributeGroupText(std::u16string_view text, std::u16string_view attributeNames) {
  // Each ";"-separated pair must be name=value, with the name among the feature's attribute names
  // and a non-empty value; an empty text passes.
  while (!text.empty()) {
    std::u16string_view pair = takeField(text, u';');
    const std::u16string_view name = takeField(pair, u'=');
    if (!listHasName(attributeNames, name) || pair.empty()) return false;
  }
  return true;
}

// Value 279, "OpKeyFinishingSlipSheets", of the Integer feature FE_FINISHING_OPTIONS: the
// finishing object exports it as the separator sheets type, not as a finishing number.
constexpr std::uint32_t kSlipSheetsValue = 279;
// Value 51, "SRA4 3200 2250": the one paper size whose job ticket text is landscape.
constexpr std::uint32_t kLandscapeSizeValue = 51;

// The job ticket texts have the form of their feature's value type: a decimal number (Integer),
// "x y" in portrait order (MediaSize), "x,y,units" (Resolution), pairs of the feature's own
// attributes (AttributeGroup).
constexpr bool valueTextsFitTheirTypes() {
  for (const ValueRow& row : kValues) {
    if (row.tpifName.empty()) continue;
    // The feature's row for a host without the GSM weight key supplies the value type; every
    // feature has such a row.
    const FeatureRow& feature =
        kFeatures[static_cast<std::size_t>(kRowsWithoutGsmWeight[static_cast<std::size_t>(row.feature)])];
    switch (feature.valueType) {
    case TpifValueType::Integer:
      // Integer texts may be negative, and option kSlipSheetsValue is exempt from the check.
      if (!isDecimal(row.tpifName, true) && row.valueEnum != kSlipSheetsValue) return false;
      break;
    case TpifValueType::MediaSize: {
      if (!isMediaSizeText(row.tpifName)) return false;
      std::u16string_view y = row.tpifName;
      const std::int64_t x = decimalValue(takeField(y, u' '));
      // x greater than y must hold for kLandscapeSizeValue and for no other size: "2100 2970"
      // passes for any other option, and "2970 2100" passes only for that one.
      if ((x > decimalValue(y)) != (row.valueEnum == kLandscapeSizeValue)) return false;
      break;
    }
    case TpifValueType::Resolution:
      if (!isResolutionText(row.tpifName)) return false;
      break;
    case TpifValueType::AttributeGroup:
      if (!isAttributeGroupText(row.tpifName, feature.tpifAttributeNames)) return false;
      break;
    default:
      break;
    }
  }
  return true;
}

// A paper size named "NAME width height" in tenths of a millimetre has the job ticket text of
// the same size rounded to whole millimetres and written in hundredths.
constexpr std::int64_t roundTenthsToHundredths(std::int64_t tenths) { return (tenths + 5) / 10 * 100; }

// Rounding is half up: 2105 tenths gives (2110 / 10) * 100 = 21100, and 2104 gives 21000. For each
// FE_PAPER_SIZE option with a job ticket text, the name's first field is skipped and its next two
// fields are width and height; the text must hold both rounded. Exactly 70 sizes must be checked.
constexpr bool paperSizeTextsMatchTheirNames() {
  int sizes = 0;
  for (const ValueRow& row : kValues) {
    if (row.feature != FE_PAPER_SIZE || row.tpifName.empty()) continue;
    std::u16string_view name = row.tpdName;
    takeField(name, u' ');
    const std::u16string_view width = takeField(name, u' ');
    // A fourth field in the name leaves the height text non-decimal and fails the row.
    if (!isDecimal(width, false) || !isDecimal(name, false)) return false;
    std::u16string_view text = row.tpifName;
    const std::int64_t x = decimalValue(takeField(text, u' '));
    if (x != roundTenthsToHundredths(decimalValue(width)) ||
        decimalValue(text) != roundTenthsToHundredths(decimalValue(name))) {
      return false;
    }
    ++sizes;
  }
  return sizes == 70;
}

// The row and option counts are pinned, so adding or removing a row stops the build until the
// count is updated.
static_assert(kFeatures.size() == 143);
static_assert(featureTableIsValid(), "every feature 1 to 142 has one row per kind of host, in documentation order");
static_assert(featureRowsAreConsistent(), "attribute names fit the value type; FreeValue defaults are decimal");
static_assert(kValues.size() == 514);
static_assert(valueTableLinksAndNumbers(), "options 0 to 513 link to Selection features, one run per feature, "
                                           "with unique names and texts and at most one unspecified option");
static_assert(valueTextsFitTheirTypes(), "job ticket texts have the form of their value type");
static_assert(paperSizeTextsMatchTheirNames(), "paper size texts are their names' sizes in whole millimetres");

} // namespace

// ---- The indexes ----

template <class Name>
void TpdTpifDataBase::NameIndex::build(const std::vector<ValueInfo>& values, Name name) {
  // Each entry keeps the name view and the option's position in values_; positions fit in 16 bits
  // because values_ holds at most the 514 table options.
  entries_.clear();
  entries_.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const TStringView text = name(values[i]);
    // Options with an empty name are left out, so an option without a job ticket text cannot be
    // found by job ticket text.
    if (!text.empty()) entries_.push_back({text, static_cast<std::uint16_t>(i)});
  }
  const auto featureOf = [&values](const Entry& entry) { return values[entry.value].getFeature(); };
  // Sorting by feature and then by name puts each feature's entries in one contiguous,
  // name-ordered run, which find searches by binary search.
  std::ranges::sort(entries_, [&](const Entry& a, const Entry& b) {
    const FeatureEnum fa = featureOf(a);
    const FeatureEnum fb = featureOf(b);
    return fa != fb ? fa < fb : a.name < b.name;
  });
  std::size_t position = 0;
  // begin_[f] becomes the first entry whose feature is not below f, so entries from begin_[f] up
  // to begin_[f + 1] belong to feature f, and the final pass records the end of the list. For
  // example, entries of features 3, 3, 5 give begin_[3] = 0, begin_[4] = begin_[5] = 2 and
  // begin_[6] = 3.
  for (int feature = 0; feature <= kLastFeature + 1; ++feature) {
    while (position < entries_.size() && featureOf(entries_[position]) < feature) ++position;
    begin_[static_cast<std::size_t>(feature)] = static_cast<std::uint16_t>(position);
  }
}

std::uint16_t TpdTpifDataBase::NameIndex::find(FeatureEnum feature, TStringView name) const {
  // The range check keeps begin_[feature + 1] within the array.
  if (feature < kFirstFeature || feature > kLastFeature) return kNoValue;
  const auto first = entries_.begin() + begin_[static_cast<std::size_t>(feature)];
  const auto last = entries_.begin() + begin_[static_cast<std::size_t>(feature) + 1];
  // lower_bound gives the first entry not below name, so the equality test is what rejects an
  // absent name.
  const auto found = std::lower_bound(first, last, name, [](const Entry& e, TStringView n) { return e.name < n; });
  return found != last && found->name == name ? found->value : kNoValue;
}

template <class Visit>
void TpdTpifDataBase::NameIndex::forEach(FeatureEnum feature, Visit visit) const {
  // There is no range check here; the constructor passes only features from kFirstFeature to
  // kLastFeature.
  const std::size_t f = static_cast<std::size_t>(feature);
  for (std::size_t i = begin_[f]; i < begin_[f + 1]; ++i) visit(entries_[i].value);
}

// Whether the host has the GSM weight key decides, once, which feature and option rows apply;
// every index below is built from that choice.
TpdTpifDataBase::TpdTpifDataBase(platform::HostDriver& host)
    : hostHasGsmWeight_(host.hasFeature(TString(kGsmWeightKey))) {
  for (const FeatureRow& row : kFeatures) {
    // A feature's slot stays empty when no row applies to it, and findFeatureInfo then gives null;
    // featureTableIsValid ensures at most one row fills each slot.
    if (appliesTo(row.registration, hostHasGsmWeight_)) features_[static_cast<std::size_t>(row.feature)].emplace(row);
  }
  // Numbers of options not registered for this host keep kNoValue.
  byValueEnum_.fill(kNoValue);
  values_.reserve(kValues.size());
  for (const ValueRow& row : kValues) {
    if (!appliesTo(row.registration, hostHasGsmWeight_)) continue;
    // byValueEnum_ maps an option number to its position in values_, which falls behind the number
    // once options are skipped: if option 10 is the only one skipped before it, option 11 sits at
    // position 10.
    byValueEnum_[row.valueEnum] = static_cast<std::uint16_t>(values_.size());
    values_.emplace_back(row);
  }
  // The name indexes store positions into values_, so they are built only after values_ is
  // complete.
  byTpdName_.build(values_, [](const ValueInfo& value) { return value.getTpdName(); });
  byTpifName_.build(values_, [](const ValueInfo& value) { return value.getTpifName(); });
  // unspecified_ records, for each feature, the first unspecified option met in driver-name order.
  // valueTableLinksAndNumbers allows at most one such option per feature, and features without one
  // keep kNoValue.
  unspecified_.fill(kNoValue);
  for (int feature = kFirstFeature; feature <= kLastFeature; ++feature) {
    std::uint16_t& first = unspecified_[static_cast<std::size_t>(feature)];
    byTpdName_.forEach(static_cast<FeatureEnum>(feature), [&](std::uint16_t position) {
      if (first == kNoValue && values_[position].isUnspecified()) first = position;
    });
  }
}

// ---- Lookups ----

const FeatureInfo* TpdTpifDataBase::findFeatureInfo(FeatureEnum feature) const {
  // Out-of-range numbers, including 0, give null before features_ is indexed.
  if (feature < kFirstFeature || feature > kLastFeature) return nullptr;
  const std::optional<FeatureInfo>& info = features_[static_cast<std::size_t>(feature)];
  return info ? &*info : nullptr;
}

const ValueInfo* TpdTpifDataBase::findValueInfoFromTpdName(FeatureEnum feature, TStringView tpdName) const {
  return valueAt(byTpdName_.find(feature, tpdName));
}

const ValueInfo* TpdTpifDataBase::findValueInfoFromTpifName(FeatureEnum feature, TStringView tpifName) const {
  return valueAt(byTpifName_.find(feature, tpifName));
}

const ValueInfo* TpdTpifDataBase::findValueInfoFromValueEnum(ValueEnum value) const {
  // Numbers at or above kValueCount give null without touching byValueEnum_.
  return value < kValueCount ? valueAt(byValueEnum_[value]) : nullptr;
}

const ValueInfo* TpdTpifDataBase::findUnspecifiedValueInfo(FeatureEnum feature) const {
  if (feature < kFirstFeature || feature > kLastFeature) return nullptr;
  return valueAt(unspecified_[static_cast<std::size_t>(feature)]);
}

const FeatureInfo& TpdTpifDataBase::getFeatureInfo(FeatureEnum feature) const {
  const FeatureInfo* info = findFeatureInfo(feature);
  if (info == nullptr) {
    TARVO_THROW(UnknownTpdTpifFeatureRequestException,
                "TpdTpifDataBase::getFeatureInfo( FeatureEnum ) could not find requested FeatureEnum %ld (%s)", feature,
                getFeatureEnumName(feature));
  }
  return *info;
}

const ValueInfo& TpdTpifDataBase::getValueInfoFromTpdName(FeatureEnum feature, TStringView tpdName) const {
  const ValueInfo* info = findValueInfoFromTpdName(feature, tpdName);
  if (info == nullptr) {
    TARVO_THROW(UnknownValueRequestException,
                "TpdTpifDataBase::getValueInfoFromTpdName() could not find information for requested feature %ld (%s) "
                "and TPD name '%s' ('%s')!",
                feature, getFeatureEnumName(feature), tpdName, makeIndexKey(feature, tpdName));
  }
  return *info;
}

const ValueInfo& TpdTpifDataBase::getValueInfoFromTpifName(FeatureEnum feature, TStringView tpifName) const {
  const ValueInfo* info = findValueInfoFromTpifName(feature, tpifName);
  if (info == nullptr) {
    TARVO_THROW(UnknownValueRequestException,
                "TpdTpifDataBase::getValueInfoFromTpifName() could not find information for requested feature %ld (%s) "
                "and TPIF name '%s' ('%s')!",
                feature, getFeatureEnumName(feature), tpifName, makeIndexKey(feature, tpifName));
  }
  return *info;
}

const ValueInfo& TpdTpifDataBase::getValueInfoFromValueEnum(ValueEnum value) const {
  const ValueInfo* info = findValueInfoFromValueEnum(value);
  if (info == nullptr) {
    TARVO_THROW(
        UnknownValueRequestException,
        "TpdTpifDataBase::getValueInfoFromValueEnum() could not find information for requested value enum '%ld'!",
        value);
  }
  return *info;
}

const ValueInfo& TpdTpifDataBase::getUnspecifiedValueInfo(FeatureEnum feature) const {
  const ValueInfo* info = findUnspecifiedValueInfo(feature);
  if (info == nullptr) {
    TARVO_THROW(UnknownValueRequestException,
                "TpdTpifDataBase::getUnspecifiedValueInfo() could not find an 'unspecified' value for the %ld feature "
                "(%s)!",
                feature, getFeatureEnumName(feature));
  }
  return *info;
}

std::string_view TpdTpifDataBase::getFeatureEnumName(FeatureEnum feature) {
  if (feature < kFirstFeature || feature > kLastFeature) return kFeatureNames[0];
  // The two page-range features report the name of FE_PAGES_TO_PRINT_OPTIONS, and out-of-range
  // numbers report the unknown entry.
  if (feature == FE_PAGES_TO_PRINT_FROM || feature == FE_PAGES_TO_PRINT_TO)
    return kFeatureNames[FE_PAGES_TO_PRINT_OPTIONS];
  return kFeatureNames[static_cast<std::size_t>(feature)];
}

TString TpdTpifDataBase::makeIndexKey(FeatureEnum feature, TStringView name) {
  // The feature number is padded with zeros to four digits before the name: feature 7 with name
  // "X" gives "0007X". In this file the key only feeds the error messages.
  return tformat("%.4d%s", feature, name);
}

} // namespace tarvo::tpd
