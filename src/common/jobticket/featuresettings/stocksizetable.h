#pragma once
// The standard stock sizes, in hundredths of a millimetre, each with the number of its display
// name in the resource library. StockSize builds its indexes from this table once per process.

#include <array>
#include <cstdint>

namespace tarvo::stocksizetable {

struct StockSizeRow {
  std::uint32_t identifier;
  std::int32_t width;
  std::int32_t height;
  std::uint32_t displayTextId;
};

// The size that a failed lookup by identifier returns; it is not in kStockSizes.
inline constexpr StockSizeRow kUnknownSize{1, 0, 0, 10042};
// The identifier of the custom size, which carries any width and height.
inline constexpr std::uint32_t kCustomIdentifier = 15;

// clang-format off
inline constexpr std::array<StockSizeRow, 14> kStockSizes{{
    {2, 21600, 27900, 10030},
    {3, 21600, 35600, 10031},
    {4, 43200, 27900, 10032},
    {5, 22900, 27900, 10033},
    {6, 21600, 33000, 10035},
    {7, 22300, 29700, 10036},
    {8, 21000, 29700, 10037},
    {9, 42000, 29700, 10038},
    {10, 25000, 35300, 10039},
    {11, 25700, 36400, 10040},
    {12, 30500, 45700, 10119},
    {13, 32000, 45000, 10120},
    {14, 35300, 50000, 10121},
    {15, -1, -1, 10041},
}};
// clang-format on

} // namespace tarvo::stocksizetable
