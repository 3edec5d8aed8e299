#pragma once
// The mapping database's record of one driver option of a Selection feature: its number, the
// option keyword the host uses, the job ticket text that stands for it, whether it lets the
// printer decide, and its display name. The texts are views of the value table's constant
// strings.

#include "common/jobticket/utility/tstring.h"
#include "common/settings/mediadimensions.h"
#include "common/settings/tablerows.h"
#include "platform/hostdriver.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tarvo::tpd {

class ValueInfo {
public:
  // One job ticket attribute and the string value that an option sets it to.
  struct TpifPair {
    TStringView attribute;
    TStringView value;
    friend bool operator==(const TpifPair&, const TpifPair&) = default;
  };

  explicit ValueInfo(const ValueRow& row)
      : valueEnum_(static_cast<ValueEnum>(row.valueEnum)), feature_(row.feature), tpdName_(row.tpdName),
        tpifName_(row.tpifName), isUnspecified_(row.isUnspecified), displayNameId_(row.displayNameId) {}

  ValueEnum getValueEnum() const { return valueEnum_; }
  FeatureEnum getFeature() const { return feature_; }
  // The option keyword as the host uses it ("OpKeyPlain", "A4 2100 2970").
  TStringView getTpdName() const { return tpdName_; }
  // The job ticket form, by the feature's value type: the string value (Text), a decimal
  // number (Integer), "x y" in hundredths of a millimetre (MediaSize), "x,y,units"
  // (Resolution), "name=value" pairs joined by ";" (AttributeGroup). Empty when the option has
  // no job ticket form.
  TStringView getTpifName() const { return tpifName_; }
  bool isUnspecified() const { return isUnspecified_; }
  // The number of the display name in the resource library; 0: none.
  std::uint32_t getDisplayNameId() const { return displayNameId_; }

  // The name shown for this option of the host's driver key: the resource library's string when
  // the option has a display name number, otherwise the host's name for the option. When
  // neither gives a text, the option keyword itself.
  TString getDisplayName(platform::HostDriver& host, const TString& key) const;

  // The attributes and values that the job ticket text sets, in order. The text is split at
  // ";"; a part with "=" names an attribute (before the first "=") and its value (after it); a
  // part without "=" counts only when it is the only part, and is then the value of
  // featureAttributeName (the feature's own attribute). An empty text sets nothing. The views
  // refer to this record's text and to featureAttributeName.
  std::vector<TpifPair> splitTpifPairs(TStringView featureAttributeName) const;

  // A paper size's job ticket text read as its two dimensions, in portrait order; none when the
  // text is not two numbers.
  std::optional<MediaDimensions> getMediaDimensions() const;

private:
  ValueEnum valueEnum_;
  FeatureEnum feature_;
  TStringView tpdName_;
  TStringView tpifName_;
  bool isUnspecified_;
  std::uint32_t displayNameId_;
};

} // namespace tarvo::tpd
