#include "terminaltext.h"

#include "platform/utf.h"

#include <cstdio>

namespace tpjt {

namespace {

std::string escaped(std::string_view utf8, bool multiLine) {
  // Decoded keeping every byte: one that is no part of UTF-8 comes back as U+DC80..U+DCFF.
  const std::u16string text = platform::pathFromBytes(utf8);
  std::string out;
  out.reserve(utf8.size());
  std::size_t plain = 0; // the start of the run not yet copied
  const auto flush = [&](std::size_t end) {
    out += platform::utf16ToUtf8(std::u16string_view(text).substr(plain, end - plain));
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    const bool lineBreak = unit == u'\n' || (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n');
    if (multiLine && (unit == u'\t' || lineBreak)) {
      if (unit == u'\r') { // CR LF is one line break
        flush(i);
        plain = i + 1;
      }
      continue;
    }
    char escape[8] = {};
    if (unit < 0x20 || unit == 0x7F) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(unit));
    } else if (unit >= 0x80 && unit <= 0x9F) {
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(unit));
    } else if (unit >= 0xDC80 && unit <= 0xDCFF && (i == 0 || text[i - 1] < 0xD800 || text[i - 1] > 0xDBFF)) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(unit - 0xDC00));
    } else {
      continue;
    }
    flush(i);
    out += escape;
    plain = i + 1;
  }
  flush(text.size());
  return out;
}

} // namespace

std::string terminalText(std::string_view utf8) { return escaped(utf8, false); }

std::string terminalMessage(std::string_view utf8) { return escaped(utf8, true); }

} // namespace tpjt
