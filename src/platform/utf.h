#pragma once
// Conversions between UTF-16 (the system's text) and UTF-8 (files, the console, libxml2).
// Invalid input never fails: an unpaired surrogate or a malformed UTF-8 sequence becomes
// U+FFFD, one replacement per maximal invalid subpart.

#include <string>
#include <string_view>

namespace platform {

std::string utf16ToUtf8(std::u16string_view text);
std::u16string utf8ToUtf16(std::string_view text);

// Paths as the system gives them: bytes, mostly UTF-8. A byte that is no part of valid UTF-8
// becomes one of U+DC80..U+DCFF (never valid text on its own) and turns back into the same
// byte, so that every name survives the trip through UTF-16 unchanged.
std::string pathToBytes(std::u16string_view path);
std::u16string pathFromBytes(std::string_view bytes);

} // namespace platform
