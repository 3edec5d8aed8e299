#pragma once
// Text in the system's narrow ("ANSI") code page, as print streams carry it: the active code
// page on Windows (characters it lacks become its default character), UTF-8 elsewhere.

#include <string>
#include <string_view>

namespace platform {

std::string utf16ToAnsi(std::u16string_view text);

} // namespace platform
