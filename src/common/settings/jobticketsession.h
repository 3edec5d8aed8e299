#pragma once
// One session of the job ticket library, opened at construction and closed at destruction. A
// session that could not be opened is not valid; its lastReturnCode() tells why. Every call made
// through the session, by it or by the settings objects over it (JobTicketSettingsRef), records
// its return code here.

#include "common/jobticket/utility/tstring.h"
#include "common/settings/jobticketlibrary.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tarvo::tpd {

class JobTicketSession {
public:
  // The printer that a session is opened for (the arguments of TPJT_openSession).
  struct Printer {
    std::int32_t model = 1;
    std::int32_t pdl = 1;
    std::int32_t jobTicketProtocol = TPJT_PROTOCOL_DOVA;
    TString resourceLibraryPath;
    bool silent = true;
    TString userPreferencesSubkey;
    bool nonDriver = false;
  };

  // Opens the session; a failure leaves it invalid and does not throw. The library must outlive
  // the session.
  JobTicketSession(JobTicketLibrary& library, const Printer& printer);
  ~JobTicketSession();
  JobTicketSession(const JobTicketSession&) = delete;
  JobTicketSession& operator=(const JobTicketSession&) = delete;

  bool isValid() const { return handle_ != nullptr; }
  TPJTSessionHandle handle() const { return handle_; }
  JobTicketLibrary& library() const { return *library_; }
  const TPJTEntryPoints& entryPoints() const { return library_->entryPoints(); }
  TPJT_Result lastReturnCode() const { return lastReturnCode_; }
  // Records the code of a call made over this session and tells whether it succeeded.
  bool record(TPJT_Result returnCode) {
    lastReturnCode_ = returnCode;
    return returnCode == TPJT_RC_SUCCESS;
  }

  // Imports a job ticket into the session's settings (format TPJT_FORMAT_TPIF or
  // TPJT_FORMAT_PERSISTENT) and applies the printer's capabilities with the mode given. Returns
  // whether the ticket was taken; a failing call throws JobTicketLibraryMethodFailureException
  // under the operation name given, and leaves the session's settings as they were.
  bool importJobTicket(const char* operation, std::int32_t format, std::span<const std::uint8_t> data,
                       std::int32_t mode = 1, bool* changed = nullptr);
  // The session's settings in a job ticket format: the length is asked first, then the bytes
  // are exported into a zero-filled buffer of that length. Throws like importJobTicket.
  std::vector<std::uint8_t> exportJobTicket(const char* operation, std::int32_t format);
  // The print instructions of a kind (TPJT_PRINT_INSTRUCTIONS_*), asked for in the same way.
  std::vector<std::uint8_t> getPrintInstructions(const char* operation, std::int32_t kind);

private:
  // Throws JobTicketLibraryMethodFailureException for a code other than TPJT_RC_SUCCESS.
  void check(const char* operation, TPJT_Result returnCode);

  JobTicketLibrary* library_;
  TPJTSessionHandle handle_ = nullptr;
  TPJT_Result lastReturnCode_ = TPJT_RC_SUCCESS;
};

} // namespace tarvo::tpd
