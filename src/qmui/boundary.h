#pragma once
// The one guard around every export of the plug-in: nothing thrown inside passes to the host.
// A caught exception goes to the error-report hook with the export's name, and the export
// answers its "not handled" result.

#include "common/jobticket/utility/trace.h"

#include <exception>
#include <type_traits>

namespace qmui {

template <class Result, class Work>
Result guardedExport(const char* exportName, Result notHandled, Work&& work) noexcept {
  try {
    if constexpr (std::is_void_v<Result>) {
      work();
    } else {
      return work();
    }
  } catch (const std::exception& e) {
    tarvo::reportError(&e, exportName, u"*PU: export failed");
  } catch (...) {
    tarvo::reportError(nullptr, exportName, u"*PU: export failed");
  }
  if constexpr (!std::is_void_v<Result>) return notHandled;
}

template <class Work>
void guardedExport(const char* exportName, Work&& work) noexcept {
  try {
    work();
  } catch (const std::exception& e) {
    tarvo::reportError(&e, exportName, u"*PU: export failed");
  } catch (...) {
    tarvo::reportError(nullptr, exportName, u"*PU: export failed");
  }
}

} // namespace qmui
