/*
 * Builds the table of parse code names from the same list as the enum, and checks at compile time
 * that each code indexes its own name. It then formats the two report parts of a
 * TpifParseException from its code: for code 10, locationCode() gives "001:010" and reportDetail()
 * gives a tab, "Error Type: ", the code's name and CR LF.
 */
#include "common/jobticket/xmlparser/tpifparseexception.h"

#include <iterator>

namespace tarvo {

namespace {

// Indexed by the parse code.
constexpr std::u16string_view kCodeNames[] = {
#define TPIF_PARSE_CODE(name, number) u## #name,
#include "common/jobticket/xmlparser/tpifparsecodes.def"
#undef TPIF_PARSE_CODE
};
// The table is one entry longer than COM_INITIALIZATION_FAILURE. Together with the check below,
// this makes that code the last in the list, so a code added after it fails here.
static_assert(std::size(kCodeNames) == COM_INITIALIZATION_FAILURE + 1, "one name per parse code");

// The list is in number order without gaps, so a code indexes its name.
constexpr bool codesAreIndices() {
  std::uint16_t index = 0;
  bool dense = true;
// Each entry compares its number with its position and then advances the position. A single number
// out of step, such as a gap after code 5, makes the whole result false.
#define TPIF_PARSE_CODE(name, number) dense = dense && (number) == index++;
#include "common/jobticket/xmlparser/tpifparsecodes.def"
#undef TPIF_PARSE_CODE
  return dense;
}
static_assert(codesAreIndices(), "parse codes are listed in number order without gaps");

} // namespace

std::u16string_view tpifParseCodeName(std::uint16_t code) {
  // A number at or past the table's end gets the placeholder instead of reading beyond the array.
  return code < std::size(kCodeNames) ? kCodeNames[code] : std::u16string_view(u"<Unknown code!!!>");
}

std::string TpifParseException::locationCode() const { return toUtf8(tformat("001:%03d", code_)); }

TString TpifParseException::reportDetail() const { return tformat("\tError Type: %s\r\n", tpifParseCodeName(code_)); }

} // namespace tarvo
