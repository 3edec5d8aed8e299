#include "common/product/pagesparser.h"

#include "common/jobticket/utility/exceptions.h"

#include <limits>

namespace tarvo {

PageNumbers::const_iterator::const_iterator(const PageRange* range, const PageRange* end)
    : range_(range), end_(end), page_(range != end ? range->from() : 0) {}

PageNumbers::const_iterator& PageNumbers::const_iterator::operator++() {
  // Compared before stepping, so a range that ends at the largest 32-bit page does not wrap.
  if (page_ != range_->to()) {
    ++page_;
    return *this;
  }
  ++range_;
  page_ = range_ != end_ ? range_->from() : 0;
  return *this;
}

PageNumbers::PageNumbers(std::vector<PageRange> ranges) : ranges_(std::move(ranges)) {
  for (const PageRange& range : ranges_) size_ += std::uint64_t{range.to()} - range.from() + 1;
}

namespace {

enum class State {
  ItemStart = 1,      // at the start of an item
  FirstNumber,        // in the first number
  AfterFirstNumber,   // after the first number and one or more blanks
  AfterHyphen,        // after "-" that followed a first number
  AfterLeadingHyphen, // after a "-" at the start of an item
  SecondNumber,       // in the second number
  AfterSecondNumber,  // after the second number and one or more blanks
};

enum class Kind { Digit, Hyphen, Comma, Blank, End, Other };

Kind kindOf(char16_t c) {
  if (c >= u'0' && c <= u'9') return Kind::Digit;
  if (c == u'-') return Kind::Hyphen;
  if (c == u',') return Kind::Comma;
  if (c == u' ' || c == u'\t') return Kind::Blank;
  return Kind::Other;
}

// The character that stands for the end of the text; the messages name it in words, as a
// message that holds a U+0000 would be cut short wherever it is shown as a C string.
constexpr char16_t kEndOfText = u'\0';

[[noreturn]] void throwExpectingNumber(char16_t c, Kind kind) {
  if (kind == Kind::End) {
    TARVO_THROW(PagesFormatException,
                "PagesParser::parsePages(): Expecting a number next, but encountered the end of text!");
  }
  TARVO_THROW(PagesFormatException, "PagesParser::parsePages(): Expecting a number next, but encountered '%c'!", c);
}

} // namespace

void PagesParser::parsePages(TStringView text, std::uint32_t minimum, std::uint32_t maximum,
                             std::vector<PageRange>& ranges) {
  text_.assign(text);
  minimum_ = minimum;
  maximum_ = maximum;
  parse();
  ranges = ranges_;
}

void PagesParser::parsePages(TStringView text, std::uint32_t minimum, std::uint32_t maximum, PageNumbers& pages) {
  text_.assign(text);
  minimum_ = minimum;
  maximum_ = maximum;
  parse();
  pages = PageNumbers(ranges_);
}

void PagesParser::parse() {
  ranges_.clear();
  first_ = {};
  second_ = {};
  State state = State::ItemStart;
  for (std::size_t i = 0; i <= text_.size(); ++i) {
    const char16_t c = i < text_.size() ? text_[i] : kEndOfText;
    const Kind kind = i < text_.size() ? kindOf(c) : Kind::End;
    switch (state) {
    case State::ItemStart:
      if (kind == Kind::Digit) {
        startNumber(first_, i);
        state = State::FirstNumber;
      } else if (kind == Kind::Hyphen) {
        first_ = {.present = true, .value = 1};
        state = State::AfterLeadingHyphen;
      } else if (kind == Kind::Other) {
        throwInvalidCharacter(i);
      }
      break;

    case State::FirstNumber:
    case State::SecondNumber: {
      const bool second = state == State::SecondNumber;
      if (kind == Kind::Digit) {
        appendDigit(second ? second_ : first_, c);
      } else if (kind == Kind::Hyphen) {
        if (second) {
          TARVO_THROW(PagesFormatException,
                      "PagesParser::parsePages(): Already getting the second number in a range, but encountered '%c'!",
                      c);
        }
        state = State::AfterHyphen;
      } else if (kind == Kind::Comma) {
        store();
        state = State::ItemStart;
      } else if (kind == Kind::Blank) {
        if (second) store();
        state = second ? State::AfterSecondNumber : State::AfterFirstNumber;
      } else if (kind == Kind::Other) {
        throwInvalidCharacter(i);
      }
      break;
    }

    case State::AfterFirstNumber:
    case State::AfterSecondNumber:
      if (kind == Kind::Digit) {
        store();
        startNumber(first_, i);
        state = State::FirstNumber;
      } else if (kind == Kind::Hyphen) {
        if (state == State::AfterSecondNumber) {
          TARVO_THROW(PagesFormatException,
                      "PagesParser::parsePages(): Already done with the second number in a range and had not, yet, "
                      "received a valid delimiter when '%c' was encountered!",
                      c);
        }
        state = State::AfterHyphen;
      } else if (kind == Kind::Comma) {
        store();
        state = State::ItemStart;
      } else if (kind == Kind::Other) {
        throwInvalidCharacter(i);
      }
      break;

    case State::AfterHyphen:
    case State::AfterLeadingHyphen:
      if (kind == Kind::Digit) {
        startNumber(second_, i);
        state = State::SecondNumber;
      } else if (kind == Kind::Hyphen) {
        throwExpectingNumber(c, kind);
      } else if (kind == Kind::Comma || kind == Kind::End) {
        if (state == State::AfterLeadingHyphen) throwExpectingNumber(c, kind);
        second_ = {.present = true, .value = maximum_}; // "5-" runs to the last allowed page
        if (kind == Kind::Comma) {
          store();
          state = State::ItemStart;
        }
      } else if (kind == Kind::Other) {
        throwInvalidCharacter(i);
      }
      break;
    }
  }
  store();
}

void PagesParser::startNumber(Number& number, std::size_t position) {
  number = {.present = true, .digitsStart = position};
  appendDigit(number, text_[position]);
}

void PagesParser::appendDigit(Number& number, char16_t digit) {
  ++number.digitsLength;
  if (number.tooLarge) return;
  const std::uint64_t value = std::uint64_t{number.value} * 10 + static_cast<std::uint32_t>(digit - u'0');
  if (value > std::numeric_limits<std::uint32_t>::max()) {
    number.tooLarge = true;
  } else {
    number.value = static_cast<std::uint32_t>(value);
  }
}

void PagesParser::store() {
  if (!first_.present) return;
  const Number& last = second_.present ? second_ : first_;
  if (first_.tooLarge || last.tooLarge || first_.value > maximum_ || last.value > maximum_) {
    // The numbers print as decimal text, so one too large for 32 bits shows as it was typed.
    TARVO_THROW(PageNumberTooLargeException,
                "PagesParser::parsePages(): One or both of the from (%s) and to (%s) values exceed the maximum "
                "allowable page number (%lu)!",
                numberText(first_), numberText(last), maximum_);
  }
  if (first_.value < minimum_ || last.value < minimum_) {
    TARVO_THROW(PageNumberTooSmallException,
                "PagesParser::parsePages(): One or both of the from (%lu) and to (%lu) values are below the minimum "
                "allowable page number (%lu)!",
                first_.value, last.value, minimum_);
  }
  ranges_.emplace_back(first_.value, last.value);
  first_ = {};
  second_ = {};
}

TString PagesParser::numberText(const Number& number) const {
  if (!number.tooLarge) return tformat("%lu", number.value);
  TStringView digits = TStringView(text_).substr(number.digitsStart, number.digitsLength);
  // Leading zeros cannot make a number too large, so at least one digit remains.
  digits.remove_prefix(digits.find_first_not_of(u'0'));
  return TString(digits);
}

void PagesParser::throwInvalidCharacter(std::size_t position) const {
  const char16_t c = text_[position];
  // A character outside the basic plane prints whole rather than as half of its pair.
  if (c >= 0xD800 && c <= 0xDBFF && position + 1 < text_.size() && text_[position + 1] >= 0xDC00 &&
      text_[position + 1] <= 0xDFFF) {
    const char32_t pair = 0x10000 + ((char32_t{c} - 0xD800) << 10) + (char32_t{text_[position + 1]} - 0xDC00);
    TARVO_THROW(PagesFormatException, "PagesParser::parsePages(): Encountered an invalid character (%c)!", pair);
  }
  TARVO_THROW(PagesFormatException, "PagesParser::parsePages(): Encountered an invalid character (%c)!", c);
}

} // namespace tarvo
