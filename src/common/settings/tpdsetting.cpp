/*
 * Converts one driver feature between three places: the host's option keyword, a text value held
 * by the object, and the job ticket. TpdSetting keeps the host key, the feature, the value read at
 * construction (initialValue_) and the current value. The database's feature record supplies the
 * kind, the value type and the job ticket attribute names. Its value records map option keywords
 * to job ticket names. Export picks its path by value type and by whether the feature is a free
 * value or a selection. Import reads by value type, forms a text, and maps that text back to an
 * option keyword, with a fallback for each type.
 */
#include "common/settings/tpdsetting.h"

#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/tformat.h"

#include <algorithm>

#include <limits>

namespace tarvo::tpd {

namespace {

// This option means "keep what is there": copyUnlessNoChange skips it, and isNoChange reports it
// for Selection features only.
constexpr TStringView kNoChange = u"OpKeyNoChange";

// Character codes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return.
bool isSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// "x,y,units" as three numbers; none unless the text has exactly three parts.
bool splitResolution(TStringView text, std::int32_t (&parts)[3]) {
  std::size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t comma = text.find(u',', start);
    // The first two parts must end at a comma and the third must not. "600,600,1" gives 600, 600,
    // 1. "600,600" fails when looking for the third part, and "1,2,3,4" fails because a comma
    // follows the third. Each part goes through toNumber, so text that is not a number gives 0.
    if ((i < 2) != (comma != TStringView::npos)) return false;
    const std::size_t end = comma == TStringView::npos ? text.size() : comma;
    parts[i] = TpdSetting::toNumber(text.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

} // namespace

// Empty pieces are dropped: "a;;b;" gives "a" and "b", and an empty text gives nothing. The
// results view into names, so that text must outlive them.
std::vector<TStringView> splitAttributeNames(TStringView names) {
  std::vector<TStringView> result;
  while (!names.empty()) {
    const std::size_t end = names.find(u';');
    const TStringView part = names.substr(0, end);
    if (!part.empty()) result.push_back(part);
    if (end == TStringView::npos) break;
    names.remove_prefix(end + 1);
  }
  return result;
}

TpdSetting::TpdSetting(platform::HostDriver& host, TString key, FeatureEnum feature)
    : key_(std::move(key)), feature_(feature) {
  // When the host has no value for the key, both the initial and the current value keep their
  // default state.
  if (auto value = host.getFeature(key_, platform::HostDriver::kOptionKeyword)) {
    initialValue_ = *value;
    currentValue_ = std::move(*value);
  }
}

TpdSetting::TpdSetting(TString key, FeatureEnum feature, TString value)
    : key_(std::move(key)), feature_(feature), initialValue_(value), currentValue_(std::move(value)) {}

// The number is stored as decimal text, as the host keeps option values.
void TpdSetting::setCurrentValue(std::uint32_t number) { currentValue_ = tformat("%lu", number); }

void TpdSetting::setCurrentValue(const TpdTpifDataBase& db, ValueEnum value) {
  currentValue_ = TString(db.getValueInfoFromValueEnum(value).getTpdName());
}

ValueEnum TpdSetting::getValueEnum(const TpdTpifDataBase& db) const {
  return db.getValueInfoFromTpdName(feature_, currentValue_).getValueEnum();
}

// Returns false when the current text matches no value record of the feature, as happens with
// typed text.
bool TpdSetting::is(const TpdTpifDataBase& db, ValueEnum value) const {
  const ValueInfo* info = findValue(db);
  return info != nullptr && info->getValueEnum() == value;
}

// Skips leading white space and one optional sign, then reads digits up to the first non-digit and
// ignores the rest. " -12ab" gives -12, and "" gives 0. The sum saturates instead of overflowing:
// "99999999999" gives 2147483647, and a negative value can reach -2147483648.
std::int32_t TpdSetting::toNumber(TStringView text) {
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  std::int64_t value = 0;
  // This limit is 2147483648, the size of the lowest int32, so a negated value still fits.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = std::min<std::int64_t>(value * 10 + (text[i] - u'0'), kLimit);
  }
  if (negative) return static_cast<std::int32_t>(-value);
  return static_cast<std::int32_t>(std::min<std::int64_t>(value, kLimit - 1));
}

void TpdSetting::setToDefault(const TpdTpifDataBase& db) {
  const FeatureInfo& info = db.getFeatureInfo(feature_);
  if (info.getKind() == SettingKind::Selection) {
    // A Selection prefers its "let the printer decide" option. A free value, or a selection that
    // has no such record, takes the table's default text.
    if (const ValueInfo* unspecified = db.findUnspecifiedValueInfo(feature_)) {
      currentValue_ = TString(unspecified->getTpdName());
      return;
    }
  }
  currentValue_ = TString(info.getDefaultValue());
}

bool TpdSetting::isUnspecified(const TpdTpifDataBase& db) const {
  if (db.getFeatureInfo(feature_).getKind() == SettingKind::FreeValue) return false;
  // For a selection, a value with a record uses that record's flag; text with no record counts as
  // unspecified only when it is empty.
  if (const ValueInfo* info = findValue(db)) return info->isUnspecified();
  return currentValue_.empty();
}

bool TpdSetting::isNoChange(const TpdTpifDataBase& db) const {
  return db.getFeatureInfo(feature_).getKind() == SettingKind::Selection && currentValue_ == kNoChange;
}

void TpdSetting::copySpecifiedFrom(const TpdTpifDataBase& db, const TpdSetting& other) {
  // The kind is taken from other's feature. A free value is always copied, even when it is empty.
  if (db.getFeatureInfo(other.feature_).getKind() == SettingKind::Selection && other.isUnspecified(db)) return;
  currentValue_ = other.currentValue_;
}

void TpdSetting::copyUnlessNoChange(const TpdSetting& other) {
  // Unlike isNoChange, this compares text only and does not check the kind.
  if (other.currentValue_ != kNoChange) currentValue_ = other.currentValue_;
}

TString TpdSetting::getDisplayName(const TpdTpifDataBase& db, platform::HostDriver& host) const {
  return db.getFeatureInfo(feature_).getDisplayName(host, key_);
}

TString TpdSetting::getDisplayValue(const TpdTpifDataBase& db, platform::HostDriver& host) const {
  // Prefers the record's display name, then a non-empty display text from the host, then the raw
  // value.
  if (const ValueInfo* info = findValue(db)) return info->getDisplayName(host, key_);
  if (auto text = host.displayText(key_); text && !text->empty()) return std::move(*text);
  return currentValue_;
}

void TpdSetting::addToSummary(const TpdTpifDataBase& db, platform::HostDriver& host, SettingsSummary& summary) const {
  const bool selection = db.getFeatureInfo(feature_).getKind() == SettingKind::Selection;
  // The second condition also covers free values, which never count as unspecified: an empty free
  // value with no record is shown as unspecified.
  if ((selection && isUnspecified(db)) || (currentValue_.empty() && findValue(db) == nullptr)) {
    summary.addUnspecified(getDisplayName(db, host));
  } else {
    summary.add(getDisplayName(db, host), getDisplayValue(db, host));
  }
}

void TpdSetting::readFromHost(platform::HostDriver& host) {
  if (auto value = host.getFeature(key_, platform::HostDriver::kOptionKeyword)) currentValue_ = std::move(*value);
}

void TpdSetting::exportToTpif(const TpdTpifDataBase& db, JobTicketSettings& settings) const {
  const FeatureInfo& info = db.getFeatureInfo(feature_);
  const TpifValueType type = info.getValueType();
  if (type == TpifValueType::None) return;
  const std::vector<TStringView> names = splitAttributeNames(info.getTpifAttributeNames());
  // Driver-side numbers without an attribute of their own travel through their object's rules.
  if (names.empty()) return;
  const TStringView attribute = names.front();

  // A free value writes only the first attribute. A value type other than Text or Integer writes
  // nothing.
  if (info.getKind() == SettingKind::FreeValue) {
    if (type == TpifValueType::Text) settings.setStringValue(attribute, currentValue_);
    if (type == TpifValueType::Integer) settings.setNumberValue(attribute, getNumber());
    return;
  }
  if (isUnspecified(db)) {
    // Every attribute of a group is unspecified, not only the first.
    for (const TStringView name : names) settings.unspecifyFeature(name);
    return;
  }
  const ValueInfo* value = findValue(db);
  switch (type) {
  case TpifValueType::Text:
  case TpifValueType::AttributeGroup:
    // The group is cleared first, so an attribute that the new value does not set keeps no older
    // value.
    for (const TStringView name : names) settings.unspecifyFeature(name);
    if (value == nullptr) {
      settings.setStringValue(attribute, currentValue_);
    } else {
      for (const ValueInfo::TpifPair& pair : value->splitTpifPairs(attribute)) {
        settings.setStringValue(pair.attribute, pair.value);
      }
    }
    break;
  case TpifValueType::Integer:
    // The number comes from the record's job ticket name when there is one, otherwise from the
    // current text.
    settings.setNumberValue(attribute, toNumber(value != nullptr ? value->getTpifName() : TStringView(currentValue_)));
    break;
  case TpifValueType::MediaSize:
    // An unknown value, or the custom paper size, writes no stock size here.
    if (value == nullptr || value->getValueEnum() == kCustomPaperSize) break;
    if (const auto size = value->getMediaDimensions()) {
      const MediaDimensions portrait = size->portrait();
      // Only the portrait form of the size is written.
      settings.setStockSizeValues(portrait.x, portrait.y);
    }
    break;
  case TpifValueType::Resolution: {
    std::int32_t parts[3];
    // A resolution that does not split into exactly three parts writes nothing.
    if (splitResolution(value != nullptr ? value->getTpifName() : TStringView(currentValue_), parts)) {
      settings.setResolutionValue(attribute, parts[0], parts[1], parts[2]);
    }
    break;
  }
  case TpifValueType::None:
    break;
  }
}

void TpdSetting::importFromTpif(const TpdTpifDataBase& db, JobTicketSettings& settings) {
  const FeatureInfo& info = db.getFeatureInfo(feature_);
  const TpifValueType type = info.getValueType();
  const std::vector<TStringView> names =
      type == TpifValueType::None ? std::vector<TStringView>{} : splitAttributeNames(info.getTpifAttributeNames());

  bool found = false;
  TString text;
  TString lastValue;
  // A value that cannot be read (another type, a failing call) counts as absent.
  try {
    // MediaSize reads the stock size even when the feature has no attribute name.
    if (!names.empty() || type == TpifValueType::MediaSize) {
      const TStringView attribute = names.empty() ? TStringView() : names.front();
      std::int32_t a = 0;
      std::int32_t b = 0;
      std::int32_t c = 0;
      switch (type) {
      case TpifValueType::Text:
        found = settings.getStringValue(attribute, text);
        break;
      case TpifValueType::Integer:
        // The number becomes decimal text so that it can be matched against job ticket names
        // below.
        if ((found = settings.getNumberValue(attribute, a))) text = tformat("%ld", a);
        break;
      case TpifValueType::MediaSize:
        if ((found = settings.getStockSizeValues(a, b))) {
          // The read size is turned to portrait, as export writes it, and formed as "x y" for the
          // lookup.
          const MediaDimensions size = MediaDimensions{a, b}.portrait();
          text = tformat("%ld %ld", size.x, size.y);
        }
        break;
      case TpifValueType::Resolution:
        if ((found = settings.getResolutionValue(attribute, a, b, c))) text = tformat("%ld,%ld,%ld", a, b, c);
        break;
      case TpifValueType::AttributeGroup:
        // The present attributes, in table order, form "name=value;name=value", for example
        // "a=1;b=2". lastValue keeps the value of the last attribute found.
        for (const TStringView name : names) {
          TString value;
          if (!settings.getStringValue(name, value)) continue;
          if (found) text += u';';
          text += name;
          text += u'=';
          text += value;
          lastValue = std::move(value);
          found = true;
        }
        break;
      case TpifValueType::None:
        break;
      }
    }
  } catch (const JobTicketLibraryMethodFailureException&) {
    found = false;
  }

  // Absence sets the default rather than keeping the old value, so an import fully replaces what
  // the object held.
  if (!found) {
    setToDefault(db);
    return;
  }
  // A free value keeps the text exactly as read.
  if (info.getKind() == SettingKind::FreeValue) {
    currentValue_ = std::move(text);
    return;
  }
  if (const ValueInfo* value = db.findValueInfoFromTpifName(feature_, text)) {
    currentValue_ = TString(value->getTpdName());
    return;
  }
  // Fallbacks when no record matches: a group takes its last attribute's value, an unlisted stock
  // size takes the custom paper size option, and an unknown resolution goes back to the value read
  // from the host at construction. Any other type keeps the raw text.
  switch (type) {
  case TpifValueType::AttributeGroup:
    currentValue_ = std::move(lastValue);
    break;
  case TpifValueType::MediaSize:
    currentValue_ = TString(db.getValueInfoFromValueEnum(kCustomPaperSize).getTpdName());
    break;
  case TpifValueType::Resolution:
    currentValue_ = initialValue_;
    break;
  default:
    currentValue_ = std::move(text);
    break;
  }
}

} // namespace tarvo::tpd
