/*
 * Turns a caught exception into a textual error code or a numeric return code for a C boundary.
 */
#include "common/jobticket/utility/errorcode.h"

#include "common/jobticket/utility/tarvoexception.h"

#include <new>

namespace tarvo {

std::string errorCodeOf(const std::exception& e) {
  // Library exceptions report their own codes, and any other exception gets the fixed code.
  if (const auto* own = dynamic_cast<const TarvoException*>(&e)) return own->errorCode();
  return "000:000:000";
}

std::int32_t returnCodeOf(const std::exception& e) {
  if (const auto* own = dynamic_cast<const TarvoException*>(&e)) return own->errorNumber();
  if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return kReturnOutOfMemory;
  return kReturnStandardException;
}

std::int32_t returnCodeOfCurrentException() noexcept {
  try {
    // Rethrowing the active exception lets the catch clauses sort it by type.
    throw;
  } catch (const std::exception& e) {
    return returnCodeOf(e);
  } catch (...) {
    return kReturnUnknownFailure;
  }
}

} // namespace tarvo
