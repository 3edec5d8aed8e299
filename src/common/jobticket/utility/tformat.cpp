/*
 * Renders a pattern, already checked against its arguments, with those arguments into UTF-16 text.
 * render walks the pattern once: it copies literal runs, turns "%%" into one percent sign, and
 * hands each conversion, parsed by parseSpec, to the renderer of its argument's kind, taking the
 * arguments in order. Each renderer builds the converted body and passes it to pad for width and
 * alignment.
 */
#include "common/jobticket/utility/tformat.h"

#include <algorithm>

namespace tarvo::format_detail {

namespace {

void appendAscii(TString& out, std::string_view text) { out.append(text.begin(), text.end()); }

// Emits the least significant digit first, then reverses; the do-while gives "0" for a zero value.
std::string digitsOf(std::uint64_t value, unsigned base, bool upper) {
  const char* const digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  do {
    out.push_back(digits[value % base]);
    value /= base;
  } while (value != 0);
  std::reverse(out.begin(), out.end());
  return out;
}

// signLength counts the leading characters, a sign or a "0x" prefix, that zero padding goes after:
// for %05d of -42 the body is "-42", signLength is 1, and the output is "-0042". A body at least
// as wide as the width is copied unchanged.
void pad(TString& out, const TString& body, const Spec& spec, std::size_t signLength = 0, bool zeroAllowed = false) {
  const std::size_t width = spec.width < 0 ? 0 : static_cast<std::size_t>(spec.width);
  if (body.size() >= width) {
    out += body;
  } else if (spec.leftAlign) {
    out += body;
    out.append(width - body.size(), u' ');
  } else if (spec.zeroPad && zeroAllowed) {
    out.append(body, 0, signLength);
    out.append(width - body.size(), u'0');
    out.append(body, signLength);
  } else {
    out.append(width - body.size(), u' ');
    out += body;
  }
}

void renderInteger(TString& out, const Spec& spec, const Arg& arg) {
  const bool isSigned = spec.conversion == 'd' || spec.conversion == 'i';
  std::uint64_t value = arg.magnitude;
  bool negative = false;
  // Signed conversions print the magnitude after a sign; %u and %x of a negative number print its
  // two's complement instead, so -1 held in a 32-bit int prints as ffffffff.
  if (isSigned) {
    negative = arg.negative;
  } else if (arg.negative) {
    value = arg.twosComplement;
  }
  const bool hex = spec.conversion == 'x' || spec.conversion == 'X';
  std::string digits = digitsOf(value, hex ? 16 : 10, spec.conversion == 'X');
  if (spec.precision >= 0) {
    // As in C, precision 0 prints no digits for zero, and a larger precision pads with zeros: %.3d
    // of 7 gives "007".
    if (spec.precision == 0 && value == 0) digits.clear();
    if (digits.size() < static_cast<std::size_t>(spec.precision)) {
      digits.insert(0, static_cast<std::size_t>(spec.precision) - digits.size(), '0');
    }
  }
  std::string prefix;
  if (negative)
    prefix = "-";
  else if (isSigned && spec.plus)
    prefix = "+";
  else if (isSigned && spec.space)
    prefix = " ";
  // The "#" prefix is left out for zero, so %#x of 0 prints "0".
  if (hex && spec.alternate && value != 0) prefix += spec.conversion == 'X' ? "0X" : "0x";
  TString body;
  appendAscii(body, prefix);
  appendAscii(body, digits);
  // As in C, "0" pads only when no precision is given.
  pad(out, body, spec, prefix.size(), spec.precision < 0);
}

void renderString(TString& out, const Spec& spec, const Arg& arg) {
  TString body = arg.isWide ? TString(arg.wide) : fromUtf8(arg.narrow);
  // Precision cuts the text to at most that many UTF-16 code units.
  if (spec.precision >= 0 && body.size() > static_cast<std::size_t>(spec.precision)) {
    body.resize(static_cast<std::size_t>(spec.precision));
  }
  pad(out, body, spec);
}

void renderCharacter(TString& out, const Spec& spec, const Arg& arg) {
  TString body;
  const auto cp = static_cast<char32_t>(arg.magnitude);
  // Code points above the basic plane become a surrogate pair: 0x1F600 gives 0xD83D and then
  // 0xDE00. Anything beyond 0x10FFFF becomes U+FFFD.
  if (cp >= 0x10000 && cp <= 0x10FFFF) {
    body.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
    body.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
  } else {
    body.push_back(cp > 0x10FFFF ? u'\uFFFD' : static_cast<char16_t>(cp));
  }
  pad(out, body, spec);
}

void renderPointer(TString& out, const Spec& spec, const Arg& arg) {
  // As the system's runtime prints pointers: upper-case hexadecimal, the full width of an address.
  std::string digits = digitsOf(arg.magnitude, 16, true);
  // Pads with zeros to two digits per address byte, which is 16 digits on a 64-bit build: address
  // 0x1A prints as 000000000000001A.
  digits.insert(0, 2 * sizeof(void*) - std::min(digits.size(), 2 * sizeof(void*)), '0');
  TString body;
  appendAscii(body, digits);
  pad(out, body, spec);
}

} // namespace

TString render(std::string_view pattern, std::span<const Arg> args) {
  TString out;
  out.reserve(pattern.size() + 16 * args.size());
  std::size_t next = 0;
  std::size_t literalStart = 0;
  for (std::size_t pos = 0; pos < pattern.size(); ++pos) {
    if (pattern[pos] != '%') continue;
    out += fromUtf8(pattern.substr(literalStart, pos - literalStart));
    if (pos + 1 < pattern.size() && pattern[pos + 1] == '%') {
      out.push_back(u'%');
      ++pos;
      literalStart = pos + 1;
      continue;
    }
    Spec spec;
    const std::size_t end = parseSpec(pattern, pos + 1, spec);
    // The callers have checked the pattern; this guards the checks themselves.
    if (end == std::string_view::npos || next >= args.size()) throw std::invalid_argument("malformed format pattern");
    const Arg& arg = args[next++];
    if (arg.kind != kindOfConversion(spec.conversion)) throw std::invalid_argument("format argument of the wrong type");
    switch (arg.kind) {
    case Kind::String:
      renderString(out, spec, arg);
      break;
    case Kind::Integer:
      renderInteger(out, spec, arg);
      break;
    case Kind::Character:
      renderCharacter(out, spec, arg);
      break;
    case Kind::Pointer:
      renderPointer(out, spec, arg);
      break;
    case Kind::Invalid:
      throw std::invalid_argument("format argument of no known type");
    }
    // The loop's increment then moves pos to end, just past the conversion.
    pos = end - 1;
    literalStart = end;
  }
  // The tail after the last conversion, or the whole pattern when it has no conversions.
  out += fromUtf8(pattern.substr(literalStart));
  return out;
}

} // namespace tarvo::format_detail
