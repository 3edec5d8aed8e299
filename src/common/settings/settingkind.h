#pragma once
// What a driver feature's value is.

#include <cstdint>

namespace tarvo::tpd {

enum class SettingKind : std::uint32_t {
  Selection = 1, // an option keyword; listed options have value records
  FreeValue = 2, // a number or a text typed by the user; no value records
};

} // namespace tarvo::tpd
