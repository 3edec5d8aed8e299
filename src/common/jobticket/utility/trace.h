#pragma once
// The trace hook and the error-report hook. Code passes its diagnostics here; both receive
// everything and discard it: the system writes no trace output and has no trace settings.

#include "common/jobticket/utility/tstring.h"

#include <exception>

namespace tarvo {

void traceMessage(TStringView message) noexcept;
// From a guard: the exception it caught, the guard's name and a message.
void reportError(const std::exception* caught, const char* guardName, TStringView message) noexcept;

} // namespace tarvo
