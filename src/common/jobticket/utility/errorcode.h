#pragma once
// Error codes and return codes of caught exceptions, and the one wrapper that every C
// boundary (the flat job ticket API, the plug-in's exports) puts around its work.

#include <cstdint>
#include <exception>
#include <string>

namespace tarvo {

inline constexpr std::int32_t kReturnOutOfMemory = 18;
inline constexpr std::int32_t kReturnStandardException = 31;
inline constexpr std::int32_t kReturnUnknownFailure = 32;

// "LLL:NNN:LLLL" for the library's exceptions, "000:000:000" for any other.
std::string errorCodeOf(const std::exception& e);

// The error number of the library's exceptions; 18 for out of memory; 31 for another
// standard exception.
std::int32_t returnCodeOf(const std::exception& e);

// The return code of the exception being handled: call only inside a catch block. 32 for
// anything that is not a standard exception.
std::int32_t returnCodeOfCurrentException() noexcept;

// Runs work, which returns the call's own code on success; any exception becomes its return
// code. Nothing passes the boundary.
template <class Work>
std::int32_t callReturningCode(Work&& work) noexcept {
  try {
    return work();
  } catch (...) {
    return returnCodeOfCurrentException();
  }
}

} // namespace tarvo
