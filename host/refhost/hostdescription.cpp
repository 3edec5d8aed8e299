/*
 * Turns the line-based description text into a HostDescription. Each non-blank line that does not
 * start with '#' begins with a directive word. The small helpers here split the rest of the line
 * into words, KEY = VALUE pairs, quoted values, numbers and byte lists. A malformed line throws
 * HostDescriptionError with its 1-based line number. Every map is filled by assignment, so a later
 * line with the same key replaces the earlier entry. loadHostDescription reads a file and passes
 * its folder to the parser, so relative config-file names resolve beside the file.
 */
#include "refhost/hostdescription.h"

#include "platform/files.h"
#include "platform/utf.h"

#include <charconv>
#include <utility>

namespace qmhost {

namespace {

// Strips spaces and tabs at both ends, and a carriage return at the end, so lines ending in CR LF
// parse the same as lines ending in LF.
std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Splits on runs of spaces and tabs. An empty or blank text gives no words, so callers check the
// count before reading parts[0].
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  while (true) {
    text = trim(text);
    if (text.empty()) return out;
    const auto end = text.find_first_of(" \t");
    out.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return out;
    text.remove_prefix(end);
  }
}

std::u16string wide(std::string_view text) { return platform::utf8ToUtf16(text); }

// A value: the rest of the line, with one pair of double quotes removed.
std::string_view unquote(std::string_view text) {
  text = trim(text);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

// Reads decimal, or hexadecimal after a 0x or 0X prefix, and rejects empty text, trailing
// characters and anything above max. The prefix counts only when something follows it, so "0x"
// alone is read as decimal and fails at the x.
std::uint64_t parseNumber(std::string_view text, std::size_t line, std::uint64_t max) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || value > max) {
    throw HostDescriptionError(line, "not a number in range: " + std::string(text));
  }
  return value;
}

// "hex 01 02 ..." or "block SIZE u32@OFFSET=VALUE u8@OFFSET=VALUE ..." or text.
std::vector<std::uint8_t> parseBytes(std::string_view text, std::size_t line) {
  const auto parts = words(text);
  std::vector<std::uint8_t> bytes;
  if (!parts.empty() && parts[0] == "hex") {
    for (std::size_t i = 1; i < parts.size(); ++i) {
      std::string_view digits = parts[i];
      // Digits come in pairs so each byte is exact: "0a0B" gives the bytes 0x0A and 0x0B, while
      // "abc" throws.
      if (digits.size() % 2 != 0) throw HostDescriptionError(line, "odd hex digits: " + std::string(digits));
      for (std::size_t j = 0; j < digits.size(); j += 2) {
        // Each pair is reparsed with a 0x prefix so that parseNumber checks it as one hexadecimal
        // byte no larger than 0xFF.
        bytes.push_back(static_cast<std::uint8_t>(parseNumber("0x" + std::string(digits.substr(j, 2)), line, 0xFF)));
      }
    }
    return bytes;
  }
  if (!parts.empty() && parts[0] == "block") {
    if (parts.size() < 2) throw HostDescriptionError(line, "block without a size");
    // The block starts as SIZE zero bytes, at most 65536, and the fields that follow overwrite
    // parts of it.
    bytes.assign(parseNumber(parts[1], line, 65536), 0);
    for (std::size_t i = 2; i < parts.size(); ++i) {
      const std::string_view field = parts[i];
      const auto at = field.find('@');
      const auto equals = field.find('=');
      if (at == std::string_view::npos || equals == std::string_view::npos || equals < at) {
        throw HostDescriptionError(line, "expected u32@OFFSET=VALUE or u8@OFFSET=VALUE: " + std::string(field));
      }
      const std::string_view kind = field.substr(0, at);
      const std::size_t width = kind == "u32" ? 4 : kind == "u8" ? 1 : 0;
      if (width == 0) throw HostDescriptionError(line, "unknown field kind: " + std::string(kind));
      // An offset is first checked only against the block size. The width check below catches a
      // field that starts inside the block but runs past its end.
      const std::uint64_t offset = parseNumber(field.substr(at + 1, equals - at - 1), line, bytes.size());
      const std::uint64_t value = parseNumber(field.substr(equals + 1), line, width == 4 ? 0xFFFFFFFFu : 0xFFu);
      if (offset + width > bytes.size()) throw HostDescriptionError(line, "field outside the block");
      // Stores the value little-endian. In "block 8 u32@4=0x01020304", bytes 4 to 7 become 04 03
      // 02 01, and u32@5 would throw because 5 + 4 exceeds 8.
      for (std::size_t b = 0; b < width; ++b) bytes[offset + b] = static_cast<std::uint8_t>(value >> (8 * b));
    }
    return bytes;
  }
  // Any other value is taken as its raw UTF-8 bytes after unquoting, with no terminator added.
  const std::string_view raw = unquote(text);
  return {raw.begin(), raw.end()};
}

// "KEY = VALUE": the key and the value's text.
std::pair<std::string_view, std::string_view> keyValue(std::string_view rest, std::size_t line) {
  const auto equals = rest.find('=');
  if (equals == std::string_view::npos) throw HostDescriptionError(line, "expected KEY = VALUE");
  // The key is everything before the first '=', so a value may itself contain '='.
  const std::string_view key = trim(rest.substr(0, equals));
  if (key.empty() || key.find_first_of(" \t") != std::string_view::npos) {
    throw HostDescriptionError(line, "a key is one word");
  }
  return {key, trim(rest.substr(equals + 1))};
}

} // namespace

HostDescription parseHostDescription(std::string_view text, const std::u16string& folder) {
  HostDescription description;
  std::size_t number = 0;
  // Every '\n' counts as a line, including blank and comment lines, so an error names the line as
  // it appears in the file.
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (line.empty() || line.front() == '#') continue;
    const auto space = line.find_first_of(" \t");
    const std::string_view directive = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view() : trim(line.substr(space));
    if (directive == "printer") {
      description.printerName = wide(unquote(rest));
    } else if (directive == "flags") {
      description.flags = static_cast<std::uint32_t>(parseNumber(rest, number, 0xFFFFFFFFu));
    } else if (directive == "feature") {
      const auto [key, value] = keyValue(rest, number);
      HostFeature feature;
      // Text after the first colon lists the options of a pick-one feature. For example, "feature
      // Duplex = On : On Off" stores the value On with the options On and Off, and the value must
      // be one of them.
      const auto colon = value.find(':');
      feature.value = wide(unquote(value.substr(0, colon)));
      if (colon != std::string_view::npos) {
        for (const std::string_view option : words(value.substr(colon + 1))) feature.options.push_back(wide(option));
        if (feature.options.empty()) throw HostDescriptionError(number, "a pick-one feature needs options");
        bool known = false;
        for (const auto& option : feature.options) known = known || option == feature.value;
        if (!known) throw HostDescriptionError(number, "the value is not one of the options");
      }
      description.features[wide(key)] = std::move(feature);
    } else if (directive == "request") {
      const auto [key, value] = keyValue(rest, number);
      description.requests[wide(key)] = wide(unquote(value));
    } else if (directive == "printer-string") {
      const auto [key, value] = keyValue(rest, number);
      description.printerStrings[wide(key)] = wide(unquote(value));
    } else if (directive == "printer-data") {
      const auto [key, value] = keyValue(rest, number);
      description.printerData[wide(key)] = parseBytes(value, number);
    } else if (directive == "bidi-switch") {
      const auto [key, value] = keyValue(rest, number);
      // Only 0 and 1 are accepted, because parseNumber is given a max of 1.
      description.bidiSwitches[wide(key)] = parseNumber(value, number, 1) != 0;
    } else if (directive == "config-file") {
      const std::u16string name = wide(unquote(rest));
      // A leading slash or backslash, or a colon in the second character, marks the name absolute.
      // Otherwise the name is joined to the folder with '/', unless the folder is empty.
      const bool absolute =
          !name.empty() && (name.front() == u'/' || name.front() == u'\\' || (name.size() > 1 && name[1] == u':'));
      std::u16string path = absolute || folder.empty() ? std::u16string() : folder + u"/";
      path += name;
      description.configurationFile = std::move(path);
    } else if (directive == "string") {
      const auto [key, value] = keyValue(rest, number);
      // The key of a string line must be a number; it becomes the id that the loadString callback
      // looks up.
      description.strings[static_cast<std::uint32_t>(parseNumber(key, number, 0xFFFFFFFFu))] = wide(unquote(value));
    } else if (directive == "byte-block") {
      const auto [key, value] = keyValue(rest, number);
      // A byte block starts zero-filled at the given capacity, which is bounded by
      // kMaximumByteBlockCapacity.
      description.byteBlocks[wide(key)].assign(parseNumber(value, number, kMaximumByteBlockCapacity), 0);
    } else {
      throw HostDescriptionError(number, "unknown directive: " + std::string(directive));
    }
  }
  return description;
}

HostDescription loadHostDescription(const std::u16string& path) {
  std::vector<std::uint8_t> bytes;
  if (platform::readWholeFile(path, bytes) != 0) {
    throw HostDescriptionError(0, "cannot read " + platform::utf16ToUtf8(path));
  }
  const auto slash = path.find_last_of(u"/\\");
  // A path with no separator gets the folder ".", so a relative config-file name resolves against
  // the current directory.
  const std::u16string folder = slash == std::u16string::npos ? u"." : path.substr(0, slash);
  return parseHostDescription(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), folder);
}

} // namespace qmhost
