#include "common/jobticket/utility/trace.h"

namespace tarvo {

void traceMessage(TStringView /*message*/) noexcept {}

void reportError(const std::exception* /*caught*/, const char* /*guardName*/, TStringView /*message*/) noexcept {}

} // namespace tarvo
