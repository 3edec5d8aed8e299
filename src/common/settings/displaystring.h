#pragma once
// The display names of driver features and options that the resource library holds.

#include "common/jobticket/utility/tstring.h"

#include <cstdint>
#include <optional>

namespace tarvo::tpd {

// The resource library's string with this number, at most 255 code units (what a buffer of 256
// wide characters holds; a surrogate pair is never split). None when the default resource
// library cannot be opened or lacks the string, so that the caller can name the setting
// otherwise.
std::optional<TString> loadDisplayString(std::uint32_t id);

} // namespace tarvo::tpd
