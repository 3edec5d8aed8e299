/*
 * Builds the text report of an exception and shows it through the platform user interface. It
 * picks a dialog by the exception's type, and it falls back to built-in English text when resource
 * strings cannot be loaded.
 */
#include "common/jobticket/utility/exceptionreport.h"

#include "common/jobticket/utility/errorcode.h"
#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/resourcelibrary.h"
#include "platform/platform.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <new>
#include <typeinfo>

namespace tarvo {

namespace {

constexpr std::uint32_t kOutOfMemoryText = 12006;
constexpr std::uint32_t kOutOfMemoryCaption = 12007;
constexpr std::uint32_t kNotAnExceptionText = 12019;

// A string of the default resource library, or the fallback when it cannot be had.
TString resourceStringOr(std::uint32_t id, TStringView fallback) {
  // Creating the library throws when no default library is set or loading fails, and getString
  // throws for a missing or empty string; either way the fallback text is used.
  try {
    ResourceLibrary library;
    return library.getString(id);
  } catch (...) {
    return TString(fallback);
  }
}

} // namespace

std::string exceptionClassName(const std::exception& e) {
  // Library exceptions carry their own class name, and for others the run-time type name is
  // demangled.
  if (const auto* own = dynamic_cast<const TarvoException*>(&e)) return own->className();
  const char* mangled = typeid(e).name();
  int status = 0;
  // The demangled buffer is allocated with malloc, so it is released with std::free.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  // A nonzero status means demangling failed, and then the raw mangled name is used.
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

TString buildExceptionReport(const std::exception& e) {
  TString report = tformat("%S\r\n", exceptionClassName(e));
  if (const auto* own = dynamic_cast<const TarvoException*>(&e)) {
    report += own->reportDetail();
    report += tformat("Location: %s, line %d\r\n", own->file(), own->line());
    report += u"Message is:\r\n\t";
    report += own->message();
  } else {
    report += u"No additional information available.\r\n";
  }
  return report;
}

void showException(const std::exception* e) noexcept {
  try {
    const std::shared_ptr<platform::UserInterface> ui = platform::userInterface();
    // This case is tested first because its message cannot come from the resource library, so the
    // text is fixed.
    if (e != nullptr && dynamic_cast<const ResourceLibraryConstructionException*>(e) != nullptr) {
      // The translated strings themselves are unavailable.
      ui->messageBox(u"Could not load the resource DLL. It's probably missing. Translated strings are not available. "
                     u"Please reinstall the driver.",
                     u"Tarvo Printer Driver");
    } else if (e != nullptr && dynamic_cast<const std::bad_alloc*>(e) != nullptr) {
      ui->messageBox(resourceStringOr(kOutOfMemoryText, u"Out of memory."),
                     resourceStringOr(kOutOfMemoryCaption, u"Tarvo Printer Driver"));
    } else if (e != nullptr) {
      // The error code is converted from UTF-8 to the string type of the dialog.
      ui->errorDialog(fromUtf8(errorCodeOf(*e)), buildExceptionReport(*e));
    } else {
      ui->errorDialog(u"000:000:000", resourceStringOr(kNotAnExceptionText, u"An unexpected error occurred."));
    }
  } catch (...) {
    // Showing is best effort; a failure to show must not become a failure of the caller.
  }
}

} // namespace tarvo
