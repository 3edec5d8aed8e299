#include "common/jobticket/xmlparser/tpifparseexception.h"

#include <array>

namespace tarvo {

namespace {

// Indexed by the parse code.
constexpr std::array<std::u16string_view, 25> kCodeNames = {
    u"ILLEGAL_TPIFPARSE_EXCEPTION_CODE",
    u"XMLEXCEPTION_RAISED_DURING_PARSE",
    u"ERROR_REPORTED_DURING_PARSE",
    u"XMLEXCEPTION_RAISED_DURING_XML_GENERATION",
    u"HANDLEOUTPUT_METHOD_FAILED_IN_WRITECHARS",
    u"DOMEXCEPTION_DURING_NODE_CONVERSION",
    u"DOMEXCEPTION_DURING_NODE_CREATION",
    u"NO_CATEGORY_FOR_TPIF_ATTRIBUTE",
    u"NO_XML_SOURCE_BUFFER_SPECIFIED",
    u"NO_XML_OUTPUT_RECEIVER_SPECIFIED",
    u"REQUIRED_DTD_NOT_SPECIFIED",
    u"TYPE_OF_XML_DATA_NOT_SPECIFIED",
    u"READFILE_FAILED",
    u"FAILED_ALLOCATION_OF_XML_FILE_BUFFER",
    u"FAILED_GETFILESIZE_DURING_READ",
    u"FAILED_CREATFILE_DURING_READ",
    u"FILE_TO_READ_NOT_SPECIFIED",
    u"FAILED_CREATFILE_DURING_WRITE",
    u"FILE_TO_WRITE_NOT_SPECIFIED",
    u"WRITEFILE_FAILED",
    u"ATTEMPT_TO_INIT_TPXML_AFTER_TERMINATION",
    u"MULTIPLE_TERMINATION_OF_TPXML",
    u"XMLEXCEPTION_DURING_TPXML_INITIALIZATION",
    u"NULL_DOMDOC_OBJECT_RETURNED",
    u"COM_INITIALIZATION_FAILURE",
};
static_assert(kCodeNames.size() == COM_INITIALIZATION_FAILURE + 1, "one name per parse code");

} // namespace

std::u16string_view tpifParseCodeName(std::uint16_t code) {
  return code < kCodeNames.size() ? kCodeNames[code] : std::u16string_view(u"<Unknown code!!!>");
}

std::string TpifParseException::locationCode() const { return toUtf8(tformat("001:%03d", code_)); }

TString TpifParseException::reportDetail() const { return tformat("\tError Type: %s\r\n", tpifParseCodeName(code_)); }

} // namespace tarvo
