/*
 * Looks up a key in INI-style profile text. The bytes are decoded to UTF-16 and split into trimmed
 * lines, and each section header decides whether the keys that follow it count. The first matching
 * key in any matching section ends the search. readProfileString only adds reading the file first.
 */
#include "platform/profilefile.h"

#include "platform/bytereader.h"
#include "platform/files.h"
#include "platform/utf.h"

#include <cstdint>
#include <vector>

namespace platform {

namespace {

// Only A to Z fold; every other character must match exactly.
char16_t foldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool equalNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldAscii(a[i]) != foldAscii(b[i])) return false;
  }
  return true;
}

// Carriage returns count as space, so CRLF line ends leave no trailing CR on names or values.
std::u16string_view trim(std::u16string_view text) {
  const auto isSpace = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::u16string decode(std::string_view bytes) {
  // After an FF FE mark the rest is read two bytes per unit with loadU16; an odd last byte is
  // dropped.
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    std::u16string text;
    text.reserve((bytes.size() - 2) / 2);
    const auto* units = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) text.push_back(static_cast<char16_t>(loadU16(units + i)));
    return text;
  }
  // A UTF-8 byte-order mark is skipped before converting.
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return utf8ToUtf16(bytes);
}

} // namespace

std::optional<std::u16string> findProfileString(std::string_view fileBytes, const std::u16string& section,
                                                const std::u16string& key, std::size_t maxLength) {
  const std::u16string text = decode(fileBytes);
  bool inSection = false;
  std::size_t start = 0;
  // The <= lets a last line with no newline be read; after a final newline, one empty pass ends
  // the loop. For "a\n" the passes see "a", then "".
  while (start <= text.size()) {
    std::size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    const std::u16string_view line = trim(std::u16string_view(text).substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == u';') continue;
    if (line.front() == u'[') {
      const auto close = line.find(u']');
      // A header with no ] ends any section in force, so the keys below it are skipped; text after
      // ] is ignored.
      inSection = close != std::u16string_view::npos && equalNoCase(trim(line.substr(1, close - 1)), section);
      continue;
    }
    if (!inSection) continue;
    const auto equals = line.find(u'=');
    if (equals == std::u16string_view::npos || !equalNoCase(trim(line.substr(0, equals)), key)) continue;
    std::u16string_view value = trim(line.substr(equals + 1));
    // Quotes come off only when both ends match: "x" gives x, while "x' stays as written.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    // The cut comes after the quotes are removed and counts UTF-16 units.
    return std::u16string(value.substr(0, maxLength));
  }
  return std::nullopt;
}

std::optional<std::u16string> readProfileString(const std::u16string& path, const std::u16string& section,
                                                const std::u16string& key, std::size_t maxLength) {
  std::vector<std::uint8_t> bytes;
  if (path.empty() || readWholeFile(path, bytes) != 0) return std::nullopt;
  return findProfileString(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), section, key,
                           maxLength);
}

} // namespace platform
