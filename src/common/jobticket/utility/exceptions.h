/*
 * Declares the library's concrete exception classes by expanding exceptions.def through three
 * class-generating macros. Each generated class derives from TarvoException, directly or through
 * FileException, and inherits its constructors. A shared body macro gives each class its fixed
 * error number, location code and class name. The RC variant also takes a return code in its
 * constructor and keeps it for callers. The body macro is undefined after the table, but the three
 * class macros stay defined for code that includes this header.
 */
#pragma once
// Every concrete exception class of the library (the table is exceptions.def). Each fixes
// its error number and location code and adds nothing else, but for FileException, the
// abstract base of the four file exceptions, and JobTicketLibraryMethodFailureException,
// which also keeps the failed return code.

#include "common/jobticket/utility/tarvoexception.h"

// The macros below take a class name, which cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)

namespace tarvo {

// Overrides none of the identifying members, so only the file classes generated below supply them,
// and a single catch of FileException handles all of them.
class FileException : public TarvoException {
public:
  using TarvoException::TarvoException;
};

// #name turns the class name into a string, so className() returns exactly the name given in the
// table.
#define TARVO_EXCEPTION_BODY(name, location, number)                                                                   \
  std::int32_t errorNumber() const override { return number; }                                                         \
  std::string locationCode() const override { return location; }                                                       \
  const char* className() const override { return #name; }

// Inherits every TarvoException constructor unchanged, so these classes are thrown like the base.
#define TARVO_EXCEPTION(name, location, number)                                                                        \
  class name : public TarvoException {                                                                                 \
  public:                                                                                                              \
    using TarvoException::TarvoException;                                                                              \
    TARVO_EXCEPTION_BODY(name, location, number)                                                                       \
  };
// Derives from FileException rather than TarvoException, so these classes can be caught as file
// failures.
#define TARVO_FILE_EXCEPTION(name, location, number)                                                                   \
  class name : public FileException {                                                                                  \
  public:                                                                                                              \
    using FileException::FileException;                                                                                \
    TARVO_EXCEPTION_BODY(name, location, number)                                                                       \
  };
// Declares its own constructor in place of the inherited ones, with the return code placed between
// the line and the message.
#define TARVO_RC_EXCEPTION(name, location, number)                                                                     \
  class name : public TarvoException {                                                                                 \
  public:                                                                                                              \
    name(std::string_view file, std::int32_t line, std::int32_t returnCode, TString message)                           \
        : TarvoException(file, line, std::move(message)), returnCode_(returnCode) {}                                   \
    std::int32_t returnCode() const { return returnCode_; }                                                            \
    TARVO_EXCEPTION_BODY(name, location, number)                                                                       \
  private:                                                                                                             \
    std::int32_t returnCode_;                                                                                          \
  };
#include "common/jobticket/utility/exceptions.def"
#undef TARVO_EXCEPTION_BODY

} // namespace tarvo

// NOLINTEND(bugprone-macro-parentheses)
