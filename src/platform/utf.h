#pragma once
// Conversions between UTF-16 (the system's text) and UTF-8 (files, the console, libxml2).
// Invalid input never fails: an unpaired surrogate or a malformed UTF-8 sequence becomes
// U+FFFD, one replacement per maximal invalid subpart.

#include <string>
#include <string_view>

namespace platform {

std::string utf16ToUtf8(std::u16string_view text);
std::u16string utf8ToUtf16(std::string_view text);

} // namespace platform
