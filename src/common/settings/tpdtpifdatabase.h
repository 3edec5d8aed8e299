#pragma once
// The dictionary between the host driver's settings and the job ticket's attributes: for each
// driver feature, which job ticket attribute(s) carry it and how; for each option of a
// Selection feature, the job ticket text that stands for it. Built from the constant feature
// and value tables once per database (one per job ticket manager) and read-only afterwards; it
// takes no locks.
//
// Options are indexed by their feature and driver name, by their feature and job ticket text
// (only options that have one), and by number. An index key is the feature number written with
// "%.4d" followed directly by the name: "0007OpKeyPlain" is option "OpKeyPlain" of feature 7.
// Keys compare code unit by code unit, so lookups are per feature and case-sensitive.

#include "common/jobticket/utility/tstring.h"
#include "common/settings/featureenum.h"
#include "common/settings/featureinfo.h"
#include "common/settings/valueinfo.h"
#include "platform/hostdriver.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvo::tpd {

class TpdTpifDataBase {
public:
  // The host key whose presence makes the paper weight a number of grams per square metre.
  static constexpr std::u16string_view kGsmWeightKey = u"PKeyFrontCoverPaperWeightGSM";

  // Builds the tables. The only question it asks the host is whether it has kGsmWeightKey:
  // when it has, FE_PAPER_WEIGHT is a FreeValue feature with default "75" and options 140 to
  // 143 do not exist; otherwise it is a Selection feature with default "OpKeyWeightPrintDef"
  // and those options. The host is not kept.
  explicit TpdTpifDataBase(platform::HostDriver& host);

  bool hostHasGsmWeight() const { return hostHasGsmWeight_; }

  // The returned records live as long as the database.

  // Throws UnknownTpdTpifFeatureRequestException for a number that is no feature.
  const FeatureInfo& getFeatureInfo(FeatureEnum feature) const;
  // The option of the feature with this driver name; throws UnknownValueRequestException when
  // there is none.
  const ValueInfo& getValueInfoFromTpdName(FeatureEnum feature, TStringView tpdName) const;
  // The option of the feature with this job ticket text (never an empty one); throws
  // UnknownValueRequestException when there is none. A paper size is matched by its portrait
  // text (MediaDimensions::toText).
  const ValueInfo& getValueInfoFromTpifName(FeatureEnum feature, TStringView tpifName) const;
  // Throws UnknownValueRequestException for a number that is no option of this database.
  const ValueInfo& getValueInfoFromValueEnum(ValueEnum value) const;
  // The feature's option that lets the printer decide; throws UnknownValueRequestException
  // when the feature has none (callers then fall back to the feature's default value).
  const ValueInfo& getUnspecifiedValueInfo(FeatureEnum feature) const;

  // The same searches without exceptions: the record, or nullptr.
  const FeatureInfo* findFeatureInfo(FeatureEnum feature) const;
  const ValueInfo* findValueInfoFromTpdName(FeatureEnum feature, TStringView tpdName) const;
  const ValueInfo* findValueInfoFromTpifName(FeatureEnum feature, TStringView tpifName) const;
  const ValueInfo* findValueInfoFromValueEnum(ValueEnum value) const;
  const ValueInfo* findUnspecifiedValueInfo(FeatureEnum feature) const;

  bool hasValueInfoFromTpdName(FeatureEnum feature, TStringView tpdName) const {
    return findValueInfoFromTpdName(feature, tpdName) != nullptr;
  }
  bool hasValueInfoFromTpifName(FeatureEnum feature, TStringView tpifName) const {
    return findValueInfoFromTpifName(feature, tpifName) != nullptr;
  }

  // The feature's FE_ name, for messages; "<unknown>" outside 1 to 142. The bounds of the pages
  // to print (52, 53) are named after their options feature, "FE_PAGES_TO_PRINT_OPTIONS".
  static std::string_view getFeatureEnumName(FeatureEnum feature);
  // The index key of a name of a feature: "%.4d" of the number, then the name.
  static TString makeIndexKey(FeatureEnum feature, TStringView name);

private:
  static constexpr std::uint16_t kNoValue = 0xFFFF;

  // The options of each feature, ordered by name: the order of the index keys, since every
  // feature number has four digits.
  class NameIndex {
  public:
    // Indexes the options with a non-empty name as name(option) gives it.
    template <class Name>
    void build(const std::vector<ValueInfo>& values, Name name);
    // The position in values of the feature's option with this name, or kNoValue.
    std::uint16_t find(FeatureEnum feature, TStringView name) const;
    // Positions in values, in key order, of the feature's options.
    template <class Visit>
    void forEach(FeatureEnum feature, Visit visit) const;

  private:
    struct Entry {
      TStringView name;
      std::uint16_t value;
    };
    std::vector<Entry> entries_;
    // The entries of feature f are [begin_[f], begin_[f + 1]).
    std::array<std::uint16_t, kLastFeature + 2> begin_{};
  };

  const ValueInfo* valueAt(std::uint16_t position) const { return position == kNoValue ? nullptr : &values_[position]; }

  bool hostHasGsmWeight_;
  std::array<std::optional<FeatureInfo>, kLastFeature + 1> features_;
  // The registered options in number order; the indexes hold positions in it.
  std::vector<ValueInfo> values_;
  std::array<std::uint16_t, kValueCount> byValueEnum_{};
  NameIndex byTpdName_;
  NameIndex byTpifName_;
  // Each feature's first option in key order that lets the printer decide.
  std::array<std::uint16_t, kLastFeature + 1> unspecified_{};
};

} // namespace tarvo::tpd
