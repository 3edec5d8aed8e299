#pragma once
// The exception of the XML document layer: a TarvoException that also carries one of the
// layer's parse codes. Its location code is "001:" followed by the code with three digits, so
// the full error code of code 10 thrown at line 133 reads "001:010:0133".

#include "common/jobticket/utility/tarvoexception.h"

#include <cstdint>
#include <string_view>

namespace tarvo {

// The codes and their names are listed once, in tpifparsecodes.def.
enum TpifParseCode : std::uint16_t {
#define TPIF_PARSE_CODE(name, number) name = (number),
#include "common/jobticket/xmlparser/tpifparsecodes.def"
#undef TPIF_PARSE_CODE
};

// The name of a parse code ("XMLEXCEPTION_RAISED_DURING_PARSE"); "<Unknown code!!!>" for a
// number outside the table.
std::u16string_view tpifParseCodeName(std::uint16_t code);

class TpifParseException : public TarvoException {
public:
  TpifParseException(std::string_view file, std::int32_t line, TpifParseCode code, TString message)
      : TarvoException(file, line, std::move(message)), code_(code) {}

  TpifParseCode parseCode() const { return code_; }

  // "001:%03d" with the parse code.
  std::string locationCode() const override;
  const char* className() const override { return "TpifParseException"; }
  // "\tError Type: %s\r\n" with the name of the parse code.
  TString reportDetail() const override;

private:
  TpifParseCode code_;
};

} // namespace tarvo

// Throws a TpifParseException with the current file and line, a parse code and a message
// formatted from a checked pattern.
#define TPIF_PARSE_THROW(code, ...)                                                                                    \
  throw ::tarvo::TpifParseException(__FILE__, __LINE__, code, ::tarvo::tformat(__VA_ARGS__))
