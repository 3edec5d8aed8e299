#pragma once
// The product codes that the host answers to "TpdReqProductData1", in the order in which they
// are tested: the first row whose code equals the answer gives the product family index and
// the device's bidi identifier.

#include <array>
#include <cstdint>
#include <string_view>

namespace qmui {

struct ProductCodeRow {
  std::u16string_view code;  // four characters
  std::uint32_t familyIndex; // 1 to 14
  std::uint32_t bidiDeviceId;
};

inline constexpr std::array<ProductCodeRow, 16> kProductCodes{{
    {u"QM10", 1, 0x00010010},
    {u"QM11", 1, 0x00010011},
    {u"QM20", 2, 0x00010020},
    {u"QM21", 3, 0x00010021},
    {u"QM30", 4, 0x00010030},
    {u"QM35", 5, 0x00010035},
    {u"QM40", 6, 0x00020040},
    {u"QM45", 7, 0x00020045},
    {u"QM50", 8, 0x00020050},
    {u"QM55", 9, 0x00020055},
    {u"QM60", 10, 0x00030060},
    {u"QM65", 11, 0x00030065},
    {u"QM70", 12, 0x00030070},
    {u"QM75", 13, 0x00030075},
    {u"QM80", 14, 0x00040080},
    {u"QM81", 14, 0x00040081},
}};

consteval bool productCodesAreSound() {
  for (std::size_t i = 0; i < kProductCodes.size(); ++i) {
    const ProductCodeRow& row = kProductCodes[i];
    if (row.code.size() != 4 || row.familyIndex < 1 || row.familyIndex > 14 || row.bidiDeviceId == 0) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (kProductCodes[j].code == row.code || kProductCodes[j].bidiDeviceId == row.bidiDeviceId) return false;
    }
  }
  // Every family has at least one code.
  for (std::uint32_t family = 1; family <= 14; ++family) {
    bool found = false;
    for (const ProductCodeRow& row : kProductCodes) found = found || row.familyIndex == family;
    if (!found) return false;
  }
  return true;
}
static_assert(productCodesAreSound(), "product codes: four characters, unique, families 1 to 14 each present");

} // namespace qmui
