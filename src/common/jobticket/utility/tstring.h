#pragma once
// The system's text: UTF-16 code units, compared and ordered unit by unit.

#include "platform/utf.h"

#include <string>
#include <string_view>

namespace tarvo {

using TString = std::u16string;
using TStringView = std::u16string_view;

inline std::string toUtf8(TStringView text) { return platform::utf16ToUtf8(text); }
inline TString fromUtf8(std::string_view text) { return platform::utf8ToUtf16(text); }

} // namespace tarvo
