#pragma once
// The row types of the driver feature and value tables (featuretable.h, valuetable.h).

#include "common/settings/featureenum.h"
#include "common/settings/settingkind.h"
#include "common/settings/tpifvaluetype.h"

#include <cstdint>
#include <string_view>

namespace tarvo::tpd {

// Which hosts a row is registered for. The paper weight is typed in grams per square metre when
// the host has "PKeyFrontCoverPaperWeightGSM", and chosen from a few weights when it has not.
enum class Registration : std::uint8_t {
  Always,
  HostHasGsmWeight,
  HostLacksGsmWeight,
};

struct FeatureRow {
  FeatureEnum feature;
  std::u16string_view tpifAttributeNames; // several joined by ";" for AttributeGroup; may be empty
  TpifValueType valueType;
  SettingKind kind;
  std::u16string_view defaultValue;
  std::uint32_t displayNameId; // 0: none
  Registration registration = Registration::Always;
};

struct ValueRow {
  std::uint32_t valueEnum;
  FeatureEnum feature;
  std::u16string_view tpdName;
  std::u16string_view tpifName; // empty: the option has no job ticket form
  bool isUnspecified;           // the option that lets the printer decide
  std::uint32_t displayNameId;  // 0: none
  Registration registration = Registration::Always;
};

} // namespace tarvo::tpd
