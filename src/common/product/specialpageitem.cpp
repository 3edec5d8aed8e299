/*
 * Builds the three kinds of special page item (front or back cover, insert, exception) as lists of
 * driver settings, most of them starting at the feature database's defaults, and gives each kind
 * its display texts from host resource strings. Inserts and exceptions also carry page data into
 * and out of the job ticket, converting between unsigned page numbers and the ticket's signed
 * numbers. On export, an exception item rewrites its tone curve and image shift settings so the
 * ticket sees a custom curve by name and only the shifts that apply; on import it reverses both.
 */
#include "common/product/specialpageitem.h"

#include "common/jobticket/utility/exceptions.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace tarvo::tpd {
namespace {

// Resource strings of the item texts.
constexpr std::uint32_t kCoverListName = 2867;
constexpr std::uint32_t kBackCoverTitle = 3325;
constexpr std::uint32_t kCoverPageLabel = 3452;
constexpr std::uint32_t kFrontCoverPageText = 3453;
constexpr std::uint32_t kBackCoverPageText = 3454;
constexpr std::uint32_t kInsertListName = 3351;
constexpr std::uint32_t kInsertAfterTitle = 3897;
constexpr std::uint32_t kInsertPageLabel = 3450;
constexpr std::uint32_t kExceptionListName = 3350;
constexpr std::uint32_t kExceptionTitle = 3428;
constexpr std::uint32_t kExceptionPageLabel = 3451;

constexpr TStringView kInsertWhereAfter = u"OpKeyInsertWhereAfter";
constexpr TStringView kInsertWhereBefore1 = u"OpKeyInsertWhereBefore1";
constexpr TStringView kInsertPageAttribute = u"insert-after-page-number";
constexpr TStringView kPageRangesAttribute = u"pages";

// Values that the exception's own rules look at.
constexpr ValueEnum kOneSided{171};
constexpr ValueEnum kShiftIndependent{191};
constexpr ValueEnum kCustomTrc{392};
constexpr FeatureEnum kImageShifts[] = {FE_IMAGE_SHIFT_X1, FE_IMAGE_SHIFT_Y1, FE_IMAGE_SHIFT_X2, FE_IMAGE_SHIFT_Y2};

// Whether the job ticket has the attribute; a failing question counts as no.
bool hasAttribute(JobTicketSettings& settings, TStringView name) {
  // A failure of the job ticket library is swallowed here, so importFromTpif goes on checking the
  // remaining shift features instead of abandoning the whole import.
  try {
    return settings.isSpecified(name);
  } catch (const JobTicketLibraryMethodFailureException&) {
    return false;
  }
}

// Linear search over the four shift features; export uses it to keep the shifts out of its generic
// loop so they can be written under their own conditions.
bool isImageShift(FeatureEnum feature) {
  return std::find(std::begin(kImageShifts), std::end(kImageShifts), feature) != std::end(kImageShifts);
}

// A string the host cannot load becomes empty text rather than an error, which is what gives the
// items their empty titles and labels.
TString hostString(platform::HostDriver& host, std::uint32_t id) { return host.loadString(id).value_or(u""); }

// A setting that starts at its feature's default (the option that lets the printer decide, for
// a Selection feature that has one), without asking the host.
TpdSetting given(const TpdTpifDataBase& db, TStringView key, FeatureEnum feature) {
  // The value from getDefaultValue only seeds the setting; setToDefault then settles it against
  // the database.
  TpdSetting setting(TString(key), feature, TString(db.getFeatureInfo(feature).getDefaultValue()));
  setting.setToDefault(db);
  return setting;
}

// The paper of a special page item, by the keys of its kind of page.
struct PaperKeys {
  TStringView size;
  TStringView color;
  TStringView type;
};
// Covers pick their triple by side; inserts and exceptions both use the special page triple.
constexpr PaperKeys kFrontCoverPaper{u"PKeyFrontCoversBySize", u"PKeyFrontCoversByColor", u"PKeyFrontCoversByType"};
constexpr PaperKeys kBackCoverPaper{u"PKeyBackCoversBySize", u"PKeyBackCoversByColor", u"PKeyBackCoversByType"};
constexpr PaperKeys kSpecialPagePaper{u"PKeySplPagePaperSize", u"PKeySplPagePaperColor", u"PKeySplPagePaperType"};

// Adds size, color and type, in that order, each at its database default.
void addPaper(TpdSettingsCol& item, const TpdTpifDataBase& db, const PaperKeys& keys) {
  item.addTpdSetting(given(db, keys.size, FE_PAPER_SIZE));
  item.addTpdSetting(given(db, keys.color, FE_PAPER_COLOR));
  item.addTpdSetting(given(db, keys.type, FE_PAPER_TYPE));
}

// A page number as the job ticket's signed numbers carry it, and back; pages beyond the signed
// range do not occur (the host's largest page number is far below it) and stop at its limit.
std::int32_t toTicketNumber(std::uint32_t page) {
  // Example: page 3000000000 is above 2147483647 and goes out as 2147483647; page 5 goes out as 5.
  return page > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())
             ? std::numeric_limits<std::int32_t>::max()
             : static_cast<std::int32_t>(page);
}
// A negative number such as -1 reads as page 0, which for an insert means before the first page.
std::uint32_t fromTicketNumber(std::int32_t number) { return number < 0 ? 0 : static_cast<std::uint32_t>(number); }

} // namespace

// ---- CoverSettings ----

CoverSettings::CoverSettings(platform::HostDriver& host, const TpdTpifDataBase& db, Side side)
    : SpecialPageItemOf(host, db), side_(side) {
  // Unlike the paper settings, the printing option starts at an explicit value, not at the
  // database default.
  addTpdSetting({u"PKeyCovers", FE_COVER_PRINTING_OPTION, u"OpKeyBlank"});
  // Only kFront selects the front keys; every other side value gets the back cover keys.
  addPaper(*this, db, side == kFront ? kFrontCoverPaper : kBackCoverPaper);
}

TString CoverSettings::getListName(platform::HostDriver& host) const { return hostString(host, kCoverListName); }

TString CoverSettings::getTitle(platform::HostDriver& host) const {
  // Only a back cover has a title; a front cover gets empty text.
  return side_ == kBack ? hostString(host, kBackCoverTitle) : TString();
}

TString CoverSettings::getPageText(platform::HostDriver& host) const {
  return hostString(host, side_ == kFront ? kFrontCoverPageText : kBackCoverPageText);
}

TString CoverSettings::getPageLabel(platform::HostDriver& host) const { return hostString(host, kCoverPageLabel); }

// ---- InsertSettings ----

InsertSettings::InsertSettings(platform::HostDriver& host, const TpdTpifDataBase& db, std::uint32_t page)
    : SpecialPageItemOf(host, db), page_(page) {
  // Starts as "after"; the setPage call below switches it to "before 1" when the page is 0.
  addTpdSetting({u"PKeyInsertOptionsWhere", FE_INSERT_AFTER_PAGE, TString(kInsertWhereAfter)});
  addTpdSetting(given(db, u"PKeyInsertsQuantity", FE_INSERT_QUANTITY));
  addPaper(*this, db, kSpecialPagePaper);
  setPage(page);
}

void InsertSettings::setPage(std::uint32_t page) {
  page_ = page;
  // Example: setPage(0) stores OpKeyInsertWhereBefore1 and setPage(7) stores
  // OpKeyInsertWhereAfter, so the setting never disagrees with page_.
  getTpdSettingRef(FE_INSERT_AFTER_PAGE).setCurrentValue(TString(page == 0 ? kInsertWhereBefore1 : kInsertWhereAfter));
}

TString InsertSettings::getListName(platform::HostDriver& host) const { return hostString(host, kInsertListName); }

TString InsertSettings::getTitle(platform::HostDriver& host) const {
  // Decided by the setting rather than page_, but setPage keeps the two in step, so page 0 gives
  // an empty title.
  return getTpdSettingRef(FE_INSERT_AFTER_PAGE).getCurrentValue() == kInsertWhereAfter
             ? hostString(host, kInsertAfterTitle)
             : TString();
}

TString InsertSettings::getPageText(platform::HostDriver& host) const {
  const TpdSetting& where = getTpdSettingRef(FE_INSERT_AFTER_PAGE);
  // For "before page 1" the setting's own display text stands in for a number; otherwise the page
  // in decimal, e.g. page 12 gives "12".
  if (where.getCurrentValue() == kInsertWhereBefore1) return where.getDisplayValue(db(), host);
  return tformat("%lu", page_);
}

TString InsertSettings::getPageLabel(platform::HostDriver& host) const { return hostString(host, kInsertPageLabel); }

// Page 0 has no range text, matching the empty default of an item without pages.
TString InsertSettings::getRangeText() const { return page_ == 0 ? TString() : tformat("%lu", page_); }

void InsertSettings::exportToTpif(JobTicketSettings& settings) const {
  // The settings are written first, then the page, clamped by toTicketNumber.
  SpecialPageItem::exportToTpif(settings);
  settings.setNumberValue(kInsertPageAttribute, toTicketNumber(page_));
}

void InsertSettings::importFromTpif(JobTicketSettings& settings) {
  SpecialPageItem::importFromTpif(settings);
  std::int32_t number = 0;
  // A missing attribute gives page 0. Because setPage runs after the base import, the position
  // setting always follows the page, whatever the ticket said about it.
  setPage(settings.getNumberValue(kInsertPageAttribute, number) ? fromTicketNumber(number) : 0);
}

// ---- ExceptionSettings ----

ExceptionSettings::ExceptionSettings(platform::HostDriver& host, const TpdTpifDataBase& db, PageRange range)
    : SpecialPageItemOf(host, db), range_(range) {
  addPaper(*this, db, kSpecialPagePaper);
  addTpdSetting(given(db, u"PKeySplPageDuplex", FE_PLEX));
  addTpdSetting(given(db, u"PKeySplPageHalftoneScreen", FE_HALFTONE_SCREEN));
  addTpdSetting(given(db, u"PKeySplPageAntiAliasing", FE_ANTI_ALIASING));
  addTpdSetting(given(db, u"PKeySplPageColorSelect", FE_OUTPUT_COLOR));
  addTpdSetting(given(db, u"PKeySplPageTrc", FE_TRC));
  addTpdSetting(given(db, u"PKeySplPageTrcCustom", FE_CUSTOM_TRC));
  addTpdSetting(given(db, u"PKeyExceptShiftOptions", FE_IMAGE_SHIFT_OPTIONS));
  addTpdSetting(given(db, u"PKeyExceptShiftSide1X", FE_IMAGE_SHIFT_X1));
  addTpdSetting(given(db, u"PKeyExceptShiftSide1Y", FE_IMAGE_SHIFT_Y1));
  addTpdSetting(given(db, u"PKeyExceptShiftSide2X", FE_IMAGE_SHIFT_X2));
  addTpdSetting(given(db, u"PKeyExceptShiftSide2Y", FE_IMAGE_SHIFT_Y2));
}

TString ExceptionSettings::getListName(platform::HostDriver& host) const {
  return hostString(host, kExceptionListName);
}

TString ExceptionSettings::getTitle(platform::HostDriver& host) const { return hostString(host, kExceptionTitle); }

TString ExceptionSettings::getPageText(platform::HostDriver& /*host*/) const { return range_.toString(); }

TString ExceptionSettings::getPageLabel(platform::HostDriver& host) const {
  return hostString(host, kExceptionPageLabel);
}

void ExceptionSettings::exportToTpif(JobTicketSettings& settings) const {
  for (const TpdSetting& setting : this->settings()) {
    // The curve and the shifts are skipped here and written below under their own rules; every
    // other setting, including the custom curve name and the shift options, goes out as it is.
    if (setting.getFeature() == FE_TRC || isImageShift(setting.getFeature())) continue;
    setting.exportToTpif(db(), settings);
  }
  // A custom curve travels as its name in the curve's own attribute.
  const TpdSetting& trc = getTpdSettingRef(FE_TRC);
  if (trc.is(db(), kCustomTrc)) {
    // A temporary setting with the curve's key and feature but the custom curve's name as its
    // value is exported in place of the curve setting.
    TpdSetting(trc.getKey(), FE_TRC, getTpdSettingRef(FE_CUSTOM_TRC).getCurrentValue()).exportToTpif(db(), settings);
  } else {
    trc.exportToTpif(db(), settings);
  }
  // The shifts only when the pages are shifted at all; side 2 only when they may be printed on
  // two sides.
  if (!getTpdSettingRef(FE_IMAGE_SHIFT_OPTIONS).isUnspecified(db())) {
    // Read once; with one-sided printing only the side 1 X and Y shifts are exported.
    const bool oneSided = getTpdSettingRef(FE_PLEX).is(db(), kOneSided);
    for (const FeatureEnum shift : kImageShifts) {
      if (oneSided && (shift == FE_IMAGE_SHIFT_X2 || shift == FE_IMAGE_SHIFT_Y2)) continue;
      getTpdSettingRef(shift).exportToTpif(db(), settings);
    }
  }
  // Both ends are clamped separately to the ticket's signed range.
  settings.setRangeValues(kPageRangesAttribute, toTicketNumber(range_.from()), toTicketNumber(range_.to()));
}

void ExceptionSettings::importFromTpif(JobTicketSettings& settings) {
  // The base import fills every setting, the curve included; the two steps below then undo what
  // export rewrote.
  SpecialPageItem::importFromTpif(settings);
  // A curve name that is none of the curve's options is a custom curve of that name.
  TpdSetting& trc = getTpdSettingRef(FE_TRC);
  // An empty curve value is left as it is. The name is copied into the custom curve setting before
  // the curve setting is overwritten with kCustomTrc, so it is not lost.
  if (!db().hasValueInfoFromTpdName(FE_TRC, trc.getCurrentValue()) && !trc.getCurrentValue().empty()) {
    getTpdSettingRef(FE_CUSTOM_TRC).setCurrentValue(trc.getCurrentValue());
    trc.setCurrentValue(db(), kCustomTrc);
  }
  // Shifts in the job ticket shift each side as given.
  for (const FeatureEnum shift : kImageShifts) {
    // The first shift attribute found is enough to set independent shifts; if none is present, the
    // shift options keep their imported value.
    if (hasAttribute(settings, db().getFeatureInfo(shift).getTpifAttributeNames())) {
      getTpdSettingRef(FE_IMAGE_SHIFT_OPTIONS).setCurrentValue(db(), kShiftIndependent);
      break;
    }
  }
  std::int32_t lower = 0;
  std::int32_t upper = 0;
  // Without a pages attribute the range keeps its previous value (1-1 for a newly created item);
  // negative ends become 0.
  if (settings.getRangeValues(kPageRangesAttribute, lower, upper)) {
    range_ = PageRange(fromTicketNumber(lower), fromTicketNumber(upper));
  }
}

} // namespace tarvo::tpd
