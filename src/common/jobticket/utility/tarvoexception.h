#pragma once
// The root of the library's exceptions: a message, the source file (its name only) and the
// line that threw, an error number (the session API's return code) and a location code of
// three digits, a colon and three digits that names the module and the exception.

#include "common/jobticket/utility/tformat.h"
#include "common/jobticket/utility/tstring.h"

#include <cstdint>
#include <exception>
#include <string>

namespace tarvo {

class TarvoException : public std::exception {
public:
  TarvoException(std::string_view file, std::int32_t line, TString message);

  // The message in UTF-8.
  const char* what() const noexcept override { return what_.c_str(); }
  virtual std::int32_t errorNumber() const { return 30; }
  virtual std::string locationCode() const = 0;
  // The class name, as reports and messages that name a caught exception print it.
  virtual const char* className() const = 0;
  // Lines that a subclass adds to the report after the class name (each ending "\r\n").
  virtual TString reportDetail() const { return {}; }

  // The location code, a colon and the line with at least four digits: "010:000:0409".
  std::string errorCode() const;

  const TString& file() const { return file_; }
  std::int32_t line() const { return line_; }
  const TString& message() const { return message_; }

private:
  TString file_;
  std::int32_t line_;
  TString message_;
  std::string what_;
};

// The file name of a source path: everything after the last backslash or slash.
std::string_view sourceFileName(std::string_view path);

} // namespace tarvo

// Throws an exception of the library with the current file and line and a message formatted
// from a checked pattern: TARVO_THROW(PagesFormatException, "...%s...", text).
#define TARVO_THROW(ExceptionClass, ...) throw ExceptionClass(__FILE__, __LINE__, ::tarvo::tformat(__VA_ARGS__))
