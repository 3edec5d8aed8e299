#pragma once
// The text report of an exception and the way it is shown to the user.

#include "common/jobticket/utility/tstring.h"

#include <exception>

namespace tarvo {

// The class name of the exception's run-time type, then for the library's exceptions its
// location and message, lines ending with "\r\n".
TString buildExceptionReport(const std::exception& e);

// The class name of an exception's run-time type, as reports print it.
std::string exceptionClassName(const std::exception& e);

// Shows the exception through the platform's user interface: a fixed message box when the
// resource library is missing, strings 12006/12007 for out of memory, otherwise the error
// dialog with the error code and the report. A null exception stands for a failure that is
// not an exception of the program (string 12019). Never throws.
void showException(const std::exception* e) noexcept;

} // namespace tarvo
