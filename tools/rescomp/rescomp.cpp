// Packs a resource script (STRINGTABLE blocks and "ID TYPE "file"" items) into the resource
// file of the Linux build. Usage: qm_rescomp INPUT.rc OUTPUT
#include "platform/files.h"
#include "platform/resourcepack.h"
#include "platform/utf.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
  std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, what.c_str());
  std::exit(1);
}

// Strips spaces, tabs and carriage returns at both ends, so CRLF scripts parse like LF ones; an
// all-blank line becomes empty.
std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A quoted string of the resource language: "" is a quote; \n \t \\ \" are escapes.
bool parseQuoted(const std::string& text, std::size_t& pos, std::string& out) {
  // On success pos ends just past the closing quote; false means there is no opening quote at pos
  // or no closing quote before the line ends.
  if (pos >= text.size() || text[pos] != '"') return false;
  ++pos;
  out.clear();
  while (pos < text.size()) {
    const char c = text[pos++];
    if (c == '"') {
      if (pos < text.size() && text[pos] == '"') {
        out.push_back('"');
        ++pos;
        continue;
      }
      return true;
    }
    // A backslash as the line's last character is kept as an ordinary character, and the string
    // then fails for lack of a closing quote.
    if (c == '\\' && pos < text.size()) {
      const char e = text[pos++];
      switch (e) {
      case 'n':
        out.push_back('\n');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case 't':
        out.push_back('\t');
        break;
      case '\\':
        out.push_back('\\');
        break;
      case '"':
        out.push_back('"');
        break;
      // An unknown escape keeps both characters, so \q stays \q.
      default:
        out.push_back('\\');
        out.push_back(e);
        break;
      }
      continue;
    }
    out.push_back(c);
  }
  return false;
}

std::u16string typeName(const std::string& token) {
  // The three known type words become numbered type names; any other word is kept as written,
  // converted to UTF-16.
  if (token == "RCDATA") return u"#10";
  if (token == "BITMAP") return u"#2";
  if (token == "HTML") return u"#23";
  return platform::utf8ToUtf16(token);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qm_rescomp INPUT.rc OUTPUT\n");
    return 2;
  }
  const std::string input = argv[1];
  // The input's folder including its slash, so item file names resolve relative to the script;
  // with no slash, npos + 1 wraps to 0 and the folder is empty.
  const std::string folder = input.substr(0, input.find_last_of('/') + 1);
  std::vector<std::uint8_t> source;
  if (platform::readWholeFile(platform::utf8ToUtf16(input), source) != 0) fail(input, 0, "cannot read");
  platform::ResourcePack::Strings strings;
  platform::ResourcePack::Items items;
  const std::string text(source.begin(), source.end());
  bool inTable = false;
  bool inBlock = false;
  int lineNumber = 0;
  std::size_t start = 0;
  // Uses <= so a last line without a newline is still read; end is clamped to text.size() when no
  // newline remains.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = trim(text.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    // Comment lines starting with // and lines starting with # are skipped.
    if (line.empty() || line.rfind("//", 0) == 0 || line[0] == '#') continue;
    if (line == "STRINGTABLE") {
      inTable = true;
      continue;
    }
    // After STRINGTABLE, every line up to BEGIN or { is ignored.
    if (inTable && !inBlock) {
      if (line == "BEGIN" || line == "{") inBlock = true;
      continue;
    }
    if (inBlock && (line == "END" || line == "}")) {
      inTable = inBlock = false;
      continue;
    }
    // Both kinds of entry start with a decimal number: inside a block it numbers a string, outside
    // it numbers an item.
    std::size_t pos = 0;
    while (pos < line.size() && std::isdigit(static_cast<unsigned char>(line[pos]))) ++pos;
    if (pos == 0) fail(input, lineNumber, "expected a resource number");
    const auto id = static_cast<std::uint32_t>(std::stoul(line.substr(0, pos)));
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == ',')) ++pos;
    std::string value;
    if (inBlock) {
      if (!parseQuoted(line, pos, value)) fail(input, lineNumber, "expected a quoted string");
      // A repeated string number is an error; it does not overwrite the first string.
      if (!strings.emplace(id, platform::utf8ToUtf16(value)).second) fail(input, lineNumber, "duplicate string number");
      continue;
    }
    // An item needs a type word followed by whitespace; a line that ends right after the type has
    // no file name and fails.
    const std::size_t typeEnd = line.find_first_of(" \t", pos);
    if (typeEnd == std::string::npos) fail(input, lineNumber, "expected a resource type and a file");
    const std::string type = line.substr(pos, typeEnd - pos);
    pos = line.find_first_not_of(" \t", typeEnd);
    if (pos == std::string::npos || !parseQuoted(line, pos, value))
      fail(input, lineNumber, "expected a quoted file name");
    std::vector<std::uint8_t> bytes;
    if (platform::readWholeFile(platform::utf8ToUtf16(folder + value), bytes) != 0) {
      fail(input, lineNumber, "cannot read " + value);
    }
    // Items are keyed by type name and number together, so one number may serve several types.
    if (!items.emplace(std::make_pair(typeName(type), id), std::move(bytes)).second) {
      fail(input, lineNumber, "duplicate resource item");
    }
  }
  // The pack is built only after the whole script has parsed, so any error exits before OUTPUT is
  // written.
  const std::string packed = platform::ResourcePack(std::move(strings), std::move(items)).serialize();
  if (platform::writeWholeFileAtomically(platform::utf8ToUtf16(argv[2]),
                                         reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size()) != 0) {
    fail(argv[2], 0, "cannot write");
  }
  return 0;
}
