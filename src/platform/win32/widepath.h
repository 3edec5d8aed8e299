#pragma once
// The system's UTF-16 text as the wide-character API takes it. wchar_t has 2 bytes here, so
// the units pass unchanged.

#include <string>

namespace platform::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the wide API takes UTF-16 units");

inline const wchar_t* wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

inline std::u16string fromWide(const wchar_t* text, std::size_t length) {
  return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

// A text that the API would cut at an embedded terminator names something else: refuse it.
inline bool hasEmbeddedNul(const std::u16string& text) { return text.find(u'\0') != std::u16string::npos; }

} // namespace platform::win32
