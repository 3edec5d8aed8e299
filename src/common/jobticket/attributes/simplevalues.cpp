/*
 * Implements the simple values: lenient integer parsing and formatting, the boolean's two text
 * readings, and type-checked equality. Each isEqual first compares getType, and only then
 * downcasts and compares the stored contents.
 */
#include "common/jobticket/attributes/simplevalues.h"

#include "common/jobticket/utility/exceptions.h"

#include <array>

namespace tarvo {

namespace {

// Space and the controls tab through carriage return (U+0009 to U+000D), the characters that
// leading-space skipping passes over.
bool isBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

} // namespace

std::int32_t PrimitiveInteger::parse(TStringView text) {
  std::size_t pos = 0;
  while (pos < text.size() && isBlank(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
    negative = text[pos] == u'-';
    ++pos;
  }
  // Unsigned arithmetic wraps by definition; the conversion back to int32 is modular (C++20).
  std::uint32_t magnitude = 0;
  // Stops at the first non-digit. For example, "  -12abc" gives -12, "" and "+" give 0, and
  // "4294967297" wraps to 1.
  for (; pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9'; ++pos)
    magnitude = magnitude * 10U + static_cast<std::uint32_t>(text[pos] - u'0');
  // Negation happens in unsigned arithmetic, so "-2147483648" gives a magnitude of 2147483648,
  // which becomes 2147483648U and converts to INT32_MIN without overflow.
  return static_cast<std::int32_t>(negative ? 0U - magnitude : magnitude);
}

TString PrimitiveInteger::getValueString() const {
  // Twelve slots hold at most ten digits plus a sign, so writing backwards from the end cannot run
  // out of room.
  std::array<char16_t, 12> digits{};
  std::size_t start = digits.size();
  const bool negative = value_ < 0;
  // Negating in unsigned arithmetic keeps INT32_MIN representable: its magnitude 2147483648 does
  // not fit in int32.
  auto magnitude = negative ? 0U - static_cast<std::uint32_t>(value_) : static_cast<std::uint32_t>(value_);
  do {
    digits[--start] = static_cast<char16_t>(u'0' + magnitude % 10U);
    magnitude /= 10U;
  } while (magnitude != 0);
  if (negative) digits[--start] = u'-';
  return TString(digits.data() + start, digits.size() - start);
}

void PrimitiveInteger::setIppValue(TStringView text) { value_ = parse(text); }

// Equal types guarantee the same class family, so the downcasts below are safe.
bool PrimitiveInteger::isEqual(const AttrValue& other) const {
  return other.getType() == getType() && static_cast<const PrimitiveInteger&>(other).value_ == value_;
}

bool PrimitiveString::isEqual(const AttrValue& other) const {
  return other.getType() == getType() && static_cast<const PrimitiveString&>(other).value_ == value_;
}

IppBoolean::IppBoolean(TStringView text)
    : AttrValue(AVTE_BOOLEAN), value_(text == u"true" || text == u"1" || text == u"yes") {}

void IppBoolean::setIppValue(TStringView text) {
  if (text == u"true") {
    value_ = true;
  } else if (text == u"false") {
    value_ = false;
  } else {
    TARVO_THROW(UnknownCaseException,
                "IppBoolean::setIppValue(): illegal attribute value string specified for this class(%s).", text);
  }
}

bool IppBoolean::isEqual(const AttrValue& other) const {
  return other.getType() == getType() && static_cast<const IppBoolean&>(other).value_ == value_;
}

bool IppNull::isEqual(const AttrValue& other) const {
  return other.getType() == getType() && static_cast<const IppNull&>(other).syntax_ == syntax_;
}

} // namespace tarvo
