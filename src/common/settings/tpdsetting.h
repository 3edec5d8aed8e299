#pragma once
// One driver feature's setting: the host's feature key, the mapping database's feature number,
// the value first read (or given) and the value now in effect. The value is an option keyword
// for Selection features and a decimal or free text for FreeValue features. Operations that
// need the feature's record take the mapping database; those that ask the host take it too.
// A setting is a plain value: copies are independent.

#include "common/jobticket/utility/tstring.h"
#include "common/settings/featureenum.h"
#include "common/settings/jobticketsettings.h"
#include "common/settings/settingssummary.h"
#include "common/settings/tpdtpifdatabase.h"
#include "platform/hostdriver.h"

#include <cstdint>

namespace tarvo::tpd {

// The paper size that the document's custom width and height describe; it has no stock size.
inline constexpr ValueEnum kCustomPaperSize{48};

class TpdSetting {
public:
  // Both values are the host's current value of the key (its option keyword or text) when the
  // host has the key, empty otherwise.
  TpdSetting(platform::HostDriver& host, TString key, FeatureEnum feature);
  // Both values are the given value; the host is not asked.
  TpdSetting(TString key, FeatureEnum feature, TString value);

  const TString& getKey() const { return key_; }
  FeatureEnum getFeature() const { return feature_; }
  const TString& getInitialValue() const { return initialValue_; }
  const TString& getCurrentValue() const { return currentValue_; }

  void setCurrentValue(TString value) { currentValue_ = std::move(value); }
  // The number in decimal ("%ld").
  void setCurrentValue(std::uint32_t number);
  // The option's driver name; throws UnknownValueRequestException for a number that is no option.
  void setCurrentValue(const TpdTpifDataBase& db, ValueEnum value);
  // The option of the current value; throws UnknownValueRequestException when the current value
  // is no option of the feature.
  ValueEnum getValueEnum(const TpdTpifDataBase& db) const;
  // True when the current value is the option with this number.
  bool is(const TpdTpifDataBase& db, ValueEnum value) const;
  // The current value read as a number: leading white space, an optional sign, decimal digits;
  // 0 when there are none. A number beyond 32 bits stops at the nearest limit.
  std::int32_t getNumber() const { return toNumber(currentValue_); }
  static std::int32_t toNumber(TStringView text);

  void revert() { currentValue_ = initialValue_; }
  // A Selection feature takes its option that lets the printer decide, or the feature's default
  // value when it has none; a FreeValue feature its default value.
  void setToDefault(const TpdTpifDataBase& db);
  // FreeValue settings are always specified. A Selection setting is unspecified when its value
  // is an option that lets the printer decide, or, for a value that is no option, when it is
  // empty.
  bool isUnspecified(const TpdTpifDataBase& db) const;
  bool isNoChange(const TpdTpifDataBase& db) const;
  // Copies the other's current value unless the other is an unspecified Selection setting.
  void copySpecifiedFrom(const TpdTpifDataBase& db, const TpdSetting& other);
  // Copies the other's current value unless it is "OpKeyNoChange".
  void copyUnlessNoChange(const TpdSetting& other);

  TString getDisplayName(const TpdTpifDataBase& db, platform::HostDriver& host) const;
  // The option's display name; for a value that is no option, the host's display text of the
  // key, or the raw value when the host has none or an empty one.
  TString getDisplayValue(const TpdTpifDataBase& db, platform::HostDriver& host) const;
  // The summary line of this setting: an unspecified line for an unspecified Selection setting
  // or one whose empty value is no option, the display name and value otherwise.
  void addToSummary(const TpdTpifDataBase& db, platform::HostDriver& host, SettingsSummary& summary) const;

  bool hasHostKey(platform::HostDriver& host) const { return host.hasFeature(key_); }
  // Takes the host's current value; keeps the current one when the host lacks the key.
  void readFromHost(platform::HostDriver& host);
  void writeToHost(platform::HostDriver& host) const { host.setFeature(key_, currentValue_); }

  // The job ticket form of the setting, by its feature's value type and kind.
  void exportToTpif(const TpdTpifDataBase& db, JobTicketSettings& settings) const;
  void importFromTpif(const TpdTpifDataBase& db, JobTicketSettings& settings);

private:
  const ValueInfo* findValue(const TpdTpifDataBase& db) const {
    return db.findValueInfoFromTpdName(feature_, currentValue_);
  }

  TString key_;
  FeatureEnum feature_;
  TString initialValue_;
  TString currentValue_;
};

// The attribute names of a feature record: its text split at ";", empty parts left out.
std::vector<TStringView> splitAttributeNames(TStringView names);

} // namespace tarvo::tpd
