#pragma once
// Installable options as the device reports them: for each product family with a table, which
// bits of the installable-option word of the bidi configuration block select which option text
// of an installable-option feature. A feature's rows are tested in order; the first row whose
// bits are all set in the word answers, and a row with mask 0 answers when none did.

#include <array>
#include <cstdint>
#include <string_view>

namespace qmui {

struct DevicePropertyRow {
  std::uint8_t table;          // 1: production printers, 2: multifunction devices
  std::u16string_view feature; // "Option1" ...
  std::uint32_t mask;          // bits of the installable-option word; 0 for the fallback row
  std::u16string_view option;  // the option keyword text answered
};

inline constexpr std::array<DevicePropertyRow, 15> kDevicePropertyRows{{
    {1, u"Option1", 0x01, u"True"},
    {1, u"Option1", 0, u"False"},
    {1, u"Option2", 0x02, u"Tray2"},
    {1, u"Option2", 0x04, u"Tray3"},
    {1, u"Option2", 0x08, u"Tray4"},
    {1, u"Option2", 0x10, u"HighCapacityFeeder"},
    {1, u"Option2", 0, u"None"},
    {1, u"Option3", 0x20, u"True"},
    {1, u"Option3", 0, u"False"},
    {2, u"Option1", 0x01, u"True"},
    {2, u"Option1", 0, u"False"},
    {2, u"Option2", 0x06, u"Finisher"},
    {2, u"Option2", 0x02, u"Stacker"},
    {2, u"Option2", 0, u"None"},
    {2, u"Option3", 0, u"NotInstalled"},
}};

// The table of each product family (index 1 to 14); 0: the family has no table.
inline constexpr std::array<std::uint8_t, 15> kDevicePropertyTableOfFamily{0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 2, 2, 0};

consteval bool devicePropertyRowsAreSound() {
  for (std::size_t i = 0; i < kDevicePropertyRows.size(); ++i) {
    const DevicePropertyRow& row = kDevicePropertyRows[i];
    if (row.table < 1 || row.table > 2 || row.feature.empty() || row.option.empty()) return false;
    // A feature's rows are contiguous and end with exactly one fallback row.
    const bool lastOfFeature = i + 1 == kDevicePropertyRows.size() || kDevicePropertyRows[i + 1].table != row.table ||
                               kDevicePropertyRows[i + 1].feature != row.feature;
    if ((row.mask == 0) != lastOfFeature) return false;
    for (std::size_t j = 0; j + 1 < i; ++j) {
      const DevicePropertyRow& earlier = kDevicePropertyRows[j];
      if (earlier.table == row.table && earlier.feature == row.feature &&
          kDevicePropertyRows[j + 1].feature != row.feature) {
        return false; // the feature's rows were interrupted
      }
    }
  }
  return true;
}
static_assert(devicePropertyRowsAreSound(), "device property rows: grouped by feature, each ending in one fallback");

} // namespace qmui
