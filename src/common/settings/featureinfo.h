#pragma once
// The mapping database's record of one driver feature: which job ticket attribute(s) carry it
// and how, what kind of value the driver keeps, the value a setting takes when nothing else is
// known, and its display name. The texts are views of the feature table's constant strings.

#include "common/jobticket/utility/tstring.h"
#include "common/settings/tablerows.h"
#include "platform/hostdriver.h"

#include <cstdint>

namespace tarvo::tpd {

class FeatureInfo {
public:
  explicit FeatureInfo(const FeatureRow& row)
      : feature_(row.feature), tpifAttributeNames_(row.tpifAttributeNames), valueType_(row.valueType), kind_(row.kind),
        defaultValue_(row.defaultValue), displayNameId_(row.displayNameId) {}

  FeatureEnum getFeature() const { return feature_; }
  // The job ticket attribute name; for AttributeGroup several names joined by ";". Empty for
  // most driver-only features.
  TStringView getTpifAttributeNames() const { return tpifAttributeNames_; }
  TpifValueType getValueType() const { return valueType_; }
  SettingKind getKind() const { return kind_; }
  // An option keyword for Selection features, decimal text for FreeValue ones; may be empty.
  TStringView getDefaultValue() const { return defaultValue_; }
  // The number of the display name in the resource library; 0: none.
  std::uint32_t getDisplayNameId() const { return displayNameId_; }

  // The name shown for a setting of this feature under the host's driver key: the resource
  // library's string when the feature has a display name number, otherwise the host's name for
  // the key. When neither gives a text (the library lacks the string, the host has no or an
  // empty name), the key itself.
  TString getDisplayName(platform::HostDriver& host, const TString& key) const;

private:
  FeatureEnum feature_;
  TStringView tpifAttributeNames_;
  TpifValueType valueType_;
  SettingKind kind_;
  TStringView defaultValue_;
  std::uint32_t displayNameId_;
};

} // namespace tarvo::tpd
