/*
 * Converts between UTF-16 and UTF-8 in one pass per string, with two policies for invalid input:
 * Replace writes U+FFFD for each bad unit or broken sequence, and Escape maps each bad byte to
 * U+DC80..U+DCFF and back again. The text functions use Replace and the path functions use Escape.
 * appendUtf8 and appendUtf16 each encode one code point for the two directions.
 */
#include "platform/utf.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Encodes one code point in one to four bytes, chosen by its range; callers pass at most 0x10FFFF,
// the largest value a surrogate pair gives. Example: U+00E9 gives 0xC0|3 = 0xC3, then 0x80|0x29 =
// 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// From U+10000 up a surrogate pair is written: U+1F600 minus 0x10000 is 0xF600, giving 0xD800+0x3D
// = 0xD83D and 0xDC00+0x200 = 0xDE00.
void appendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

// Bytes that are no part of valid UTF-8 become U+FFFD (text) or U+DC80..U+DCFF, one per byte
// (paths, so that they can be given back unchanged).
enum class Invalid { Replace, Escape };

// A high surrogate directly followed by a low one is joined into one code point. The branch order
// matters: under Escape a lone U+DC80..U+DCFF goes back to its single byte before the general
// surrogate case can replace it.
std::string toUtf8(std::u16string_view text, Invalid invalid) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (invalid == Invalid::Escape && unit >= 0xDC80 && unit <= 0xDCFF) {
      // unit - 0xDC00 lies in 0x80..0xFF, the very byte that toUtf16 escaped.
      out.push_back(static_cast<char>(unit - 0xDC00));
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

// The lead byte fixes the sequence length and the range allowed for the second byte; the narrowed
// ranges reject overlong forms (E0, F0), surrogates (ED) and code points above U+10FFFF (F4).
std::u16string toUtf16(std::string_view text, Invalid invalid) {
  std::u16string out;
  out.reserve(text.size());
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = byteAt(i);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    int length = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      cp = lead & 0x0F;
      if (lead == 0xE0) lo = 0xA0;
      if (lead == 0xED) hi = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      cp = lead & 0x07;
      if (lead == 0xF0) lo = 0x90;
      if (lead == 0xF4) hi = 0x8F;
    } else {
      // Continuation bytes 0x80..0xBF and the leads 0xC0, 0xC1 and 0xF5..0xFF start no sequence,
      // so each gets one replacement or escape and the next byte is tried.
      out.push_back(invalid == Invalid::Escape ? static_cast<char16_t>(0xDC00 + lead) : kReplacement);
      ++i;
      continue;
    }
    // Consume the longest valid prefix; a broken sequence yields one replacement.
    std::size_t j = i + 1;
    bool ok = true;
    // j stops at the first byte that does not fit, and that byte is read again in the next round:
    // E2 82 41 consumes E2 82 as one broken sequence, then reads 41 as 'A'.
    for (int k = 1; k < length; ++k, ++j) {
      if (j >= text.size()) {
        ok = false;
        break;
      }
      const unsigned char b = byteAt(j);
      const unsigned char low = k == 1 ? lo : 0x80;
      const unsigned char high = k == 1 ? hi : 0xBF;
      if (b < low || b > high) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    if (ok) {
      appendUtf16(out, cp);
    } else if (invalid == Invalid::Escape) {
      // Escape writes one unit per consumed byte, so the broken E2 82 becomes U+DCE2 U+DC82.
      for (std::size_t k = i; k < j; ++k) out.push_back(static_cast<char16_t>(0xDC00 + byteAt(k)));
    } else {
      out.push_back(kReplacement);
    }
    i = j;
  }
  return out;
}

} // namespace

std::string utf16ToUtf8(std::u16string_view text) { return toUtf8(text, Invalid::Replace); }
std::u16string utf8ToUtf16(std::string_view text) { return toUtf16(text, Invalid::Replace); }
std::string pathToBytes(std::u16string_view path) { return toUtf8(path, Invalid::Escape); }
std::u16string pathFromBytes(std::string_view bytes) { return toUtf16(bytes, Invalid::Escape); }

} // namespace platform
