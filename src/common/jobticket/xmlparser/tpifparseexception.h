#pragma once
// The exception of the XML document layer: a TarvoException that also carries one of the
// layer's parse codes. Its location code is "001:" followed by the code with three digits, so
// the full error code of code 10 thrown at line 133 reads "001:010:0133".

#include "common/jobticket/utility/tarvoexception.h"

#include <cstdint>
#include <string_view>

namespace tarvo {

enum TpifParseCode : std::uint16_t {
  ILLEGAL_TPIFPARSE_EXCEPTION_CODE = 0,          // never raised
  XMLEXCEPTION_RAISED_DURING_PARSE = 1,          // the parser could not load (or rejected) the document
  ERROR_REPORTED_DURING_PARSE = 2,               // not raised by this layer
  XMLEXCEPTION_RAISED_DURING_XML_GENERATION = 3, // the document could not be serialised
  HANDLEOUTPUT_METHOD_FAILED_IN_WRITECHARS = 4,  // the output callback returned false
  DOMEXCEPTION_DURING_NODE_CONVERSION = 5,       // reading: one element could not become a node
  DOMEXCEPTION_DURING_NODE_CREATION = 6,         // writing: one node could not become an element
  NO_CATEGORY_FOR_TPIF_ATTRIBUTE = 7,            // TPIF writing: an attribute of neither category
  NO_XML_SOURCE_BUFFER_SPECIFIED = 8,            // stream read without input
  NO_XML_OUTPUT_RECEIVER_SPECIFIED = 9,          // stream write without output callback
  REQUIRED_DTD_NOT_SPECIFIED = 10,               // TPIF stream without DTD path
  TYPE_OF_XML_DATA_NOT_SPECIFIED = 11,           // unknown document kind
  READFILE_FAILED = 12,
  FAILED_ALLOCATION_OF_XML_FILE_BUFFER = 13,
  FAILED_GETFILESIZE_DURING_READ = 14,
  FAILED_CREATFILE_DURING_READ = 15,
  FILE_TO_READ_NOT_SPECIFIED = 16,
  FAILED_CREATFILE_DURING_WRITE = 17,
  FILE_TO_WRITE_NOT_SPECIFIED = 18,
  WRITEFILE_FAILED = 19,
  ATTEMPT_TO_INIT_TPXML_AFTER_TERMINATION = 20,  // not raised by this layer
  MULTIPLE_TERMINATION_OF_TPXML = 21,            // not raised by this layer
  XMLEXCEPTION_DURING_TPXML_INITIALIZATION = 22, // not raised by this layer
  NULL_DOMDOC_OBJECT_RETURNED = 23,              // no document object could be made
  COM_INITIALIZATION_FAILURE = 24,               // kept for the table; the libxml2 parser needs no COM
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
