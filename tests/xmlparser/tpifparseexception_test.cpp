/*
 * Checks that each parse code maps to a name of its own, with one shared fallback for codes past
 * the table. It also checks that a thrown TpifParseException carries its code, a location code, an
 * error code ending in the throw's line, a return code, and a report built from these.
 */
#include "common/jobticket/xmlparser/tpifparseexception.h"

#include "common/jobticket/utility/errorcode.h"
#include "common/jobticket/utility/exceptionreport.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvo {
namespace {

TEST(TpifParseException, CodeNamesFollowTheTable) {
  const struct {
    std::uint16_t code;
    std::u16string_view name;
  } cases[] = {
      {0, u"ILLEGAL_TPIFPARSE_EXCEPTION_CODE"},
      {1, u"XMLEXCEPTION_RAISED_DURING_PARSE"},
      {7, u"NO_CATEGORY_FOR_TPIF_ATTRIBUTE"},
      {10, u"REQUIRED_DTD_NOT_SPECIFIED"},
      {19, u"WRITEFILE_FAILED"},
      {24, u"COM_INITIALIZATION_FAILURE"},
      {25, u"<Unknown code!!!>"},
      {0xFFFF, u"<Unknown code!!!>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(tpifParseCodeName(c.code), c.name);
  }
  std::set<std::u16string_view> names;
  // Codes 0 through 24 must give 25 distinct names, so no two codes share one and none falls back
  // to the unknown text.
  for (std::uint16_t code = 0; code <= COM_INITIALIZATION_FAILURE; ++code) names.insert(tpifParseCodeName(code));
  EXPECT_EQ(names.size(), 25u) << "every code has a name of its own";
}

TEST(TpifParseException, ErrorCodeReportAndReturnCode) {
  try {
    TPIF_PARSE_THROW(REQUIRED_DTD_NOT_SPECIFIED, "Stream::op(): %s", "no DTD");
  } catch (const TpifParseException& e) {
    EXPECT_EQ(e.parseCode(), REQUIRED_DTD_NOT_SPECIFIED);
    EXPECT_EQ(e.locationCode(), "001:010");
    EXPECT_EQ(e.errorCode(), "001:010:" + std::to_string(10000 + e.line()).substr(1));
    EXPECT_EQ(errorCodeOf(e), e.errorCode());
    EXPECT_EQ(returnCodeOf(e), 30);
    EXPECT_STREQ(e.className(), "TpifParseException");
    // The report joins the class name, the code's name, the source file and line, and the
    // formatted message, with CRLF line ends.
    EXPECT_EQ(toUtf8(buildExceptionReport(e)), "TpifParseException\r\n\tError Type: REQUIRED_DTD_NOT_SPECIFIED\r\n"
                                               "Location: tpifparseexception_test.cpp, line " +
                                                   std::to_string(e.line()) +
                                                   "\r\nMessage is:\r\n\tStream::op(): no DTD");
  }
}

} // namespace
} // namespace tarvo
