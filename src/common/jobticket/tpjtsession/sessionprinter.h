#pragma once
// The printer part of a session: the printer description that openSession passes, and the
// user preferences that belong to it.

#include "common/jobticket/utility/tstring.h"
#include "common/jobticket/utility/userpreferences.h"

#include <cstdint>

namespace tarvo {

class SessionPrinter {
public:
  SessionPrinter(std::uint32_t model, std::uint32_t pdl, std::uint32_t protocol, TStringView preferencesSubkey,
                 bool nonDriver);
  virtual ~SessionPrinter() = default;

  // The printer's own subkey when one was given; otherwise the subkey of printers used
  // without a driver.
  virtual UserPreferences getUserPreferences() const;
  virtual std::uint32_t getJobTicketProtocol() const { return protocol_; }

  std::uint32_t getModel() const { return model_; }
  std::uint32_t getPdl() const { return pdl_; }
  bool isNonDriver() const { return nonDriver_; }

private:
  std::uint32_t model_;
  std::uint32_t pdl_;
  std::uint32_t protocol_;
  TString subkey_;
  bool nonDriver_;
};

} // namespace tarvo
