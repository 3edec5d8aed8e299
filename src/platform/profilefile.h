#pragma once
// Profile files: INI text of [sections] and key=value lines, read as the Windows profile
// functions read them. Section and key names compare without regard to ASCII case; spaces
// around names and values are dropped, and one pair of quotes around a value is removed. Lines
// starting with ';' are comments. The first of several equal keys counts.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The value of key in section of the file at path, cut to maxLength characters; none when the
// file, the section or the key is missing.
std::optional<std::u16string> readProfileString(const std::u16string& path, const std::u16string& section,
                                                const std::u16string& key, std::size_t maxLength);

// The same lookup over the text of a profile file (UTF-8, or UTF-16 with its byte-order mark).
std::optional<std::u16string> findProfileString(std::string_view fileBytes, const std::u16string& section,
                                                const std::u16string& key, std::size_t maxLength);

} // namespace platform
