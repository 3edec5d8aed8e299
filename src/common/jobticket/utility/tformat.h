#pragma once
// printf-style formatting of the system's message patterns into UTF-16 text.
//
// Conversions: %s and %S (any string: TString, u16string_view, const char16_t*, std::string,
// string_view, const char*; narrow text is UTF-8), %d %i %u %x %X (any integer), %c (a
// character), %p (a pointer), %% (a percent sign); flags "-", "0", "+", " ", "#", a width, a
// precision, and the length modifiers h, l, ll, I, I32, I64, z, which change nothing:
// integers print with their full value. A negative number given to %u or %x prints as the
// two's complement of its own type.
//
// tformat checks the pattern against the argument types at compile time: a wrong count or a
// wrong type does not compile. tformatRuntime checks a pattern that is only known at run time
// and throws std::invalid_argument when it does not fit the arguments.

#include "common/jobticket/utility/tstring.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace tarvo {

namespace format_detail {

enum class Kind : std::uint8_t { Invalid, String, Integer, Character, Pointer };

template <class T>
constexpr Kind kindOf() {
  using U = std::remove_cvref_t<std::decay_t<T>>;
  if constexpr (std::is_same_v<U, char> || std::is_same_v<U, char16_t> || std::is_same_v<U, char32_t> ||
                std::is_same_v<U, wchar_t>) {
    return Kind::Character;
    // NOLINTNEXTLINE(bugprone-branch-clone): a bool is refused on purpose, before the integers
  } else if constexpr (std::is_same_v<U, bool>) {
    return Kind::Invalid; // "%d" of a bool is almost always a slip; convert explicitly
  } else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) {
    return Kind::Integer;
  } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*> ||
                       std::is_same_v<U, const char16_t*> || std::is_same_v<U, char16_t*> ||
                       std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view> ||
                       std::is_same_v<U, std::u16string> || std::is_same_v<U, std::u16string_view>) {
    return Kind::String;
  } else if constexpr (std::is_pointer_v<U> || std::is_null_pointer_v<U>) {
    return Kind::Pointer;
  } else {
    return Kind::Invalid;
  }
}

// Which argument kind a conversion character takes; Invalid for a character that is no
// conversion.
constexpr Kind kindOfConversion(char c) {
  switch (c) {
  case 's':
  case 'S':
    return Kind::String;
  case 'd':
  case 'i':
  case 'u':
  case 'x':
  case 'X':
    return Kind::Integer;
  case 'c':
  case 'C':
    return Kind::Character;
  case 'p':
    return Kind::Pointer;
  default:
    return Kind::Invalid;
  }
}

struct Spec {
  bool leftAlign = false;
  bool zeroPad = false;
  bool plus = false;
  bool space = false;
  bool alternate = false;
  int width = -1;
  int precision = -1;
  char conversion = 0;
};

// Parses one conversion after its "%" at text[pos]; returns the position after it, or npos
// when the conversion is malformed.
constexpr std::size_t parseSpec(std::string_view text, std::size_t pos, Spec& spec) {
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '-')
      spec.leftAlign = true;
    else if (c == '0')
      spec.zeroPad = true;
    else if (c == '+')
      spec.plus = true;
    else if (c == ' ')
      spec.space = true;
    else if (c == '#')
      spec.alternate = true;
    else
      break;
  }
  const auto readNumber = [&](int& out) {
    out = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      if (out > 100000) return false;
      out = out * 10 + (text[pos] - '0');
      ++pos;
    }
    return true;
  };
  if (pos < text.size() && text[pos] >= '1' && text[pos] <= '9' && !readNumber(spec.width))
    return std::string_view::npos;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    if (!readNumber(spec.precision)) return std::string_view::npos;
  }
  // Length modifiers: they name the argument's size in C; here the argument's own type does.
  if (text.substr(pos, 3) == "I64" || text.substr(pos, 3) == "I32")
    pos += 3;
  else if (text.substr(pos, 2) == "ll" || text.substr(pos, 2) == "hh")
    pos += 2;
  else if (pos < text.size() && (text[pos] == 'l' || text[pos] == 'h' || text[pos] == 'I' || text[pos] == 'z'))
    ++pos;
  if (pos >= text.size() || kindOfConversion(text[pos]) == Kind::Invalid) return std::string_view::npos;
  spec.conversion = text[pos];
  return pos + 1;
}

// True when the pattern is well formed and its conversions take exactly these kinds.
constexpr bool patternFits(std::string_view text, std::span<const Kind> kinds) {
  std::size_t next = 0;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] != '%') continue;
    if (pos + 1 < text.size() && text[pos + 1] == '%') {
      ++pos;
      continue;
    }
    Spec spec;
    const std::size_t end = parseSpec(text, pos + 1, spec);
    if (end == std::string_view::npos || next >= kinds.size() || kinds[next] != kindOfConversion(spec.conversion)) {
      return false;
    }
    ++next;
    pos = end - 1;
  }
  return next == kinds.size();
}

// One argument, erased to what the formatter needs.
struct Arg {
  Kind kind = Kind::Invalid;
  bool negative = false;
  std::uint64_t magnitude = 0; // integers: absolute value; characters: code point; pointers: address
  std::uint64_t twosComplement = 0;
  std::u16string_view wide;
  std::string_view narrow;
  bool isWide = false;
};

template <class U>
struct IntegerOf {
  using type = U;
};
template <class U>
requires std::is_enum_v<U>
struct IntegerOf<U> {
  using type = std::underlying_type_t<U>;
};

template <class T>
Arg makeArg(const T& value) {
  using U = std::remove_cvref_t<std::decay_t<T>>;
  Arg arg;
  arg.kind = kindOf<T>();
  if constexpr (kindOf<T>() == Kind::Character) {
    arg.magnitude = static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<U>>(value));
  } else if constexpr (kindOf<T>() == Kind::Integer) {
    using I = typename IntegerOf<U>::type;
    const I v = static_cast<I>(value);
    using UI = std::make_unsigned_t<I>;
    arg.twosComplement = static_cast<UI>(v);
    if constexpr (std::is_signed_v<I>) {
      arg.negative = v < 0;
      arg.magnitude = arg.negative
                          ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(static_cast<std::int64_t>(v))
                          : static_cast<std::uint64_t>(v);
    } else {
      arg.magnitude = v;
    }
  } else if constexpr (kindOf<T>() == Kind::Pointer) {
    arg.magnitude = reinterpret_cast<std::uintptr_t>(value);
  } else if constexpr (kindOf<T>() == Kind::String) {
    if constexpr (std::is_array_v<std::remove_cvref_t<T>>) {
      // A literal or an array of characters: the text up to its terminator.
      if constexpr (std::is_same_v<U, const char16_t*> || std::is_same_v<U, char16_t*>) {
        arg.isWide = true;
        arg.wide = std::u16string_view(value);
      } else {
        arg.narrow = std::string_view(value);
      }
    } else if constexpr (std::is_same_v<U, const char16_t*> || std::is_same_v<U, char16_t*>) {
      arg.isWide = true;
      arg.wide = value != nullptr ? std::u16string_view(value) : std::u16string_view(u"(null)");
    } else if constexpr (std::is_same_v<U, std::u16string> || std::is_same_v<U, std::u16string_view>) {
      arg.isWide = true;
      arg.wide = value;
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
      arg.narrow = value != nullptr ? std::string_view(value) : std::string_view("(null)");
    } else {
      arg.narrow = value;
    }
  }
  return arg;
}

TString render(std::string_view pattern, std::span<const Arg> args);

} // namespace format_detail

// A pattern that the compiler has checked against the argument types.
template <class... Args>
class FormatPattern {
public:
  template <class S>
  requires std::convertible_to<const S&, std::string_view>
  consteval FormatPattern(const S& text) : text_(text) {
    constexpr format_detail::Kind kinds[] = {format_detail::kindOf<Args>()..., format_detail::Kind::Invalid};
    if (!format_detail::patternFits(text_, std::span<const format_detail::Kind>(kinds, sizeof...(Args)))) {
      throw "the pattern does not fit the arguments"; // not a constant expression: a compile error
    }
  }
  constexpr std::string_view text() const { return text_; }

private:
  std::string_view text_;
};

template <class... Args>
TString tformat(FormatPattern<std::type_identity_t<Args>...> pattern, const Args&... args) {
  const format_detail::Arg erased[] = {format_detail::makeArg(args)..., format_detail::Arg{}};
  return format_detail::render(pattern.text(), std::span<const format_detail::Arg>(erased, sizeof...(Args)));
}

template <class... Args>
TString tformatRuntime(std::string_view pattern, const Args&... args) {
  static_assert(((format_detail::kindOf<Args>() != format_detail::Kind::Invalid) && ...),
                "an argument type that no conversion takes");
  constexpr format_detail::Kind kinds[] = {format_detail::kindOf<Args>()..., format_detail::Kind::Invalid};
  if (!format_detail::patternFits(pattern, std::span<const format_detail::Kind>(kinds, sizeof...(Args)))) {
    throw std::invalid_argument("format pattern does not fit its arguments: " + std::string(pattern));
  }
  const format_detail::Arg erased[] = {format_detail::makeArg(args)..., format_detail::Arg{}};
  return format_detail::render(pattern, std::span<const format_detail::Arg>(erased, sizeof...(Args)));
}

} // namespace tarvo
