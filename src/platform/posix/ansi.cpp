/*
 * On POSIX, the ANSI form of a text is its UTF-8.
 */
#include "platform/ansi.h"

#include "platform/utf.h"

namespace platform {

std::string utf16ToAnsi(std::u16string_view text) { return utf16ToUtf8(text); }

} // namespace platform
