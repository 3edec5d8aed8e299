/*
 * Opens one library session for a printer description and keeps its handle and return codes. It
 * turns job ticket import, export and print-instruction reads into single calls that throw on any
 * failure code.
 */
#include "common/settings/jobticketsession.h"

#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/tformat.h"

namespace tarvo::tpd {

JobTicketSession::JobTicketSession(JobTicketLibrary& library, const Printer& printer) : library_(&library) {
  // Calls the entry point directly rather than JobTicketLibrary::openSession, so a failure is only
  // recorded and never throws, whatever the library's flag.
  record(entryPoints().openSession(TPJT_API_VERSION, printer.model, printer.pdl, printer.jobTicketProtocol,
                                   printer.resourceLibraryPath.c_str(), printer.silent ? 1 : 0,
                                   printer.userPreferencesSubkey.c_str(), printer.nonDriver ? 1 : 0, &handle_));
  // A null handle marks the session invalid and keeps the destructor from closing a session that
  // never opened.
  if (lastReturnCode_ != TPJT_RC_SUCCESS) handle_ = nullptr;
}

JobTicketSession::~JobTicketSession() {
  // The close code is neither recorded nor checked.
  if (handle_ != nullptr) entryPoints().closeSession(&handle_);
}

void JobTicketSession::check(const char* operation, TPJT_Result returnCode) {
  if (record(returnCode)) return;
  throw JobTicketLibraryMethodFailureException(
      __FILE__, __LINE__, returnCode,
      tformat("JobTicketLibrary::%S(): Failed with return code enum of %ld!", operation, returnCode));
}

bool JobTicketSession::importJobTicket(const char* operation, std::int32_t format, std::span<const std::uint8_t> data,
                                       std::int32_t mode, bool* changed) {
  TarvoJtSettingsType settings = nullptr;
  // The import writes into the session's own settings object, so that object is fetched first.
  check(operation, entryPoints().getTarvoJtSettingsFromSession(handle_, &settings));
  TPJT_Bool wasChanged = 0;
  TPJT_Bool ok = 0;
  check(operation,
        entryPoints().importJobTicket(handle_, settings, format, data.data(), static_cast<std::uint32_t>(data.size()),
                                      mode, nullptr, &wasChanged, &ok));
  if (changed != nullptr) *changed = wasChanged != 0;
  return ok != 0;
}

std::vector<std::uint8_t> JobTicketSession::exportJobTicket(const char* operation, std::int32_t format) {
  std::uint32_t length = 0;
  check(operation, entryPoints().exportJobTicket(handle_, nullptr, &length, format));
  // A reported length of 0 gives an empty vector. The resize after the second call drops any tail
  // the library did not fill.
  std::vector<std::uint8_t> bytes(length, 0);
  check(operation, entryPoints().exportJobTicket(handle_, bytes.data(), &length, format));
  bytes.resize(length);
  return bytes;
}

std::vector<std::uint8_t> JobTicketSession::getPrintInstructions(const char* operation, std::int32_t kind) {
  std::uint32_t length = 0;
  check(operation, entryPoints().getPrintInstructions(handle_, nullptr, &length, kind));
  std::vector<std::uint8_t> bytes(length, 0);
  check(operation, entryPoints().getPrintInstructions(handle_, bytes.data(), &length, kind));
  bytes.resize(length);
  return bytes;
}

} // namespace tarvo::tpd
