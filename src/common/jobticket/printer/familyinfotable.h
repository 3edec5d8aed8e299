#pragma once
// The printer families, one row per family, keyed by the family number.

#include "common/jobticket/printer/printertablerows.h"

#include <array>

namespace tarvo::printertables {

// clang-format off
inline constexpr std::array<FamilyRow, 30> kFamilyInfo{{
    {1, 1, 1, {true, false, false, true, true, false, true, true, true, false}, {false, false, false, false, false}, {14000, 32000, 18200, 48800}, 2500, 2400, 9, 4, 250, 250},
    {2, 1, 1, {true, false, false, true, true, false, false, false, true, true}, {false, false, false, false, false}, {14000, 33000, 18200, 45700}, 9999, 600, 9, 3, 999, 250},
    {3, 1, 1, {false, true, true, false, false, true, true, true, false, true}, {true, false, true, false, false}, {10000, 32000, 21000, 48800}, 999, 1200, 8, 1, 250, 250},
    {4, 1, 1, {false, false, false, true, true, true, true, false, false, true}, {true, false, true, true, false}, {9800, 35600, 14800, 48800}, 999, 600, 3, 1, 250, 999},
    {5, 1, 1, {true, false, false, true, false, false, true, true, false, true}, {true, false, false, true, true}, {10000, 32000, 18200, 45700}, 999, 1200, 3, 1, 250, 250},
    {6, 1, 1, {true, true, false, true, true, true, false, false, false, false}, {false, false, true, true, true}, {14000, 33000, 21000, 48800}, 9999, 600, 8, 2, 250, 999},
    {7, 1, 1, {false, false, false, true, false, true, true, false, true, false}, {false, false, false, true, false}, {9800, 35600, 14800, 50000}, 2500, 2400, 9, 3, 250, 250},
    {8, 1, 1, {false, false, true, true, true, false, false, false, false, true}, {true, true, false, false, false}, {14000, 33000, 14800, 50000}, 2500, 2400, 4, 1, 999, 250},
    {9, 1, 1, {true, true, false, false, false, true, true, true, false, false}, {false, true, false, true, true}, {14000, 33000, 14800, 48800}, 999, 1200, 7, 6, 250, 250},
    {10, 1, 1, {true, true, false, true, false, true, false, true, false, true}, {true, false, false, false, false}, {10000, 32000, 14800, 50000}, 2500, 2400, 7, 4, 999, 999},
    {11, 1, 1, {true, false, false, true, false, true, false, false, false, true}, {true, true, false, true, true}, {14000, 33000, 18200, 45700}, 9999, 600, 7, 6, 999, 999},
    {12, 1, 1, {false, true, true, true, false, true, false, false, true, false}, {true, false, false, false, true}, {17800, 32000, 14800, 48800}, 9999, 600, 6, 2, 250, 999},
    {13, 1, 1, {true, true, false, true, true, true, true, true, true, false}, {false, true, false, true, true}, {17800, 32000, 14800, 48800}, 9999, 600, 8, 4, 250, 250},
    {14, 1, 1, {true, false, false, true, false, true, false, true, false, false}, {false, true, true, false, false}, {9800, 35600, 14800, 48800}, 999, 600, 6, 3, 250, 999},
    {15, 1, 1, {false, false, true, true, false, true, true, false, false, true}, {true, true, true, false, false}, {10000, 32000, 18200, 45700}, 999, 1200, 3, 3, 999, 999},
    {16, 1, 1, {false, true, false, true, true, true, true, true, true, false}, {false, false, true, false, false}, {17800, 32000, 18200, 45700}, 2500, 600, 9, 4, 250, 250},
    {17, 1, 1, {true, true, false, true, true, true, false, true, false, true}, {true, false, true, false, false}, {9800, 35600, 14800, 48800}, 9999, 600, 8, 5, 250, 999},
    {18, 1, 1, {false, false, false, true, true, true, true, false, true, true}, {false, true, true, true, true}, {10000, 32000, 18200, 45700}, 2500, 2400, 2, 3, 250, 250},
    {19, 1, 1, {false, false, false, true, false, true, true, true, false, true}, {false, true, false, true, false}, {9800, 35600, 14800, 48800}, 2500, 2400, 8, 5, 250, 250},
    {20, 1, 1, {false, false, false, true, true, false, true, true, false, false}, {false, false, false, false, false}, {10000, 32000, 14800, 50000}, 2500, 600, 8, 4, 250, 250},
    {21, 1, 1, {true, false, false, false, true, true, false, true, false, false}, {true, false, false, false, true}, {14000, 33000, 18200, 45700}, 999, 600, 5, 2, 250, 999},
    {22, 1, 1, {false, false, false, true, false, false, true, true, true, true}, {true, true, false, true, false}, {10000, 32000, 18200, 45700}, 999, 1200, 9, 3, 999, 999},
    {23, 1, 1, {false, false, false, true, true, false, true, false, true, true}, {true, false, false, true, false}, {17800, 32000, 14800, 50000}, 2500, 600, 8, 2, 250, 250},
    {24, 1, 1, {true, true, true, false, false, true, false, false, true, true}, {true, false, true, false, false}, {9800, 35600, 21000, 48800}, 9999, 600, 3, 4, 250, 250},
    {25, 1, 1, {false, false, true, true, true, false, false, true, false, false}, {true, true, true, true, true}, {10000, 32000, 21000, 48800}, 9999, 600, 2, 4, 250, 999},
    {26, 1, 1, {true, false, true, true, true, true, true, true, true, true}, {true, true, true, true, true}, {17800, 32000, 14800, 48800}, 999, 600, 2, 6, 250, 999},
    {27, 1, 1, {true, false, true, true, false, true, false, false, true, true}, {true, false, false, false, true}, {14000, 33000, 18200, 45700}, 9999, 2400, 3, 1, 999, 999},
    {28, 1, 1, {false, false, false, true, false, false, true, true, false, true}, {true, true, true, true, false}, {17800, 32000, 18200, 45700}, 999, 1200, 3, 5, 999, 999},
    {29, 1, 1, {true, true, false, true, false, false, false, false, false, false}, {false, true, true, true, false}, {10000, 32000, 14800, 48800}, 999, 2400, 6, 1, 250, 250},
    {30, 1, 1, {false, true, true, true, true, false, true, true, true, false}, {false, false, true, false, true}, {9800, 35600, 14800, 50000}, 2500, 600, 7, 2, 999, 999},
}};
// clang-format on

} // namespace tarvo::printertables
