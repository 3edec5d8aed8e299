#pragma once
// Whether the tests run under Wine rather than on Windows itself: Wine's ntdll exports
// wine_get_version. A test whose expectation holds only on real Windows starts with
// QM_SKIP_UNDER_WINE("why"), which skips it under Wine and says so.

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace qmtest {

inline bool runningUnderWine() {
#ifdef _WIN32
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
  return false;
#endif
}

} // namespace qmtest

#define QM_SKIP_UNDER_WINE(reason)                                                                                     \
  do {                                                                                                                 \
    if (::qmtest::runningUnderWine()) GTEST_SKIP() << "holds only on real Windows, not under Wine: " << (reason);      \
  } while (false)
