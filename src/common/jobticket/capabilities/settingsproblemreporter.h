#pragma once
// Reports the problems of one validation and decides whether they are fixed.
//
// Report modes:
//   1 FixSilently            nothing is shown; the problems are fixed.
//   2 FixSilentlyAndTrace    nothing is shown; each problem's line is traced; fixed.
//   3 InformAndFix           the problems are listed to the user (when there is a user
//                            interface); fixed.
//   4 InformAndReject        the problems are listed to the user; the settings are refused.
//   5 Reject                 nothing is shown; the settings are refused.

#include "common/jobticket/capabilities/settingsproblemlist.h"
#include "common/jobticket/utility/tstring.h"
#include "platform/userinterface.h"

#include <cstdint>

namespace tarvo {

class SettingsProblemReporter {
public:
  enum Mode : std::uint32_t {
    FixSilently = 1,
    FixSilentlyAndTrace = 2,
    InformAndFix = 3,
    InformAndReject = 4,
    Reject = 5,
  };
  // Returned by report when the problems are to be fixed.
  static constexpr std::int32_t kFix = 1;
  static constexpr std::int32_t kRefuse = 0;

  // Without a user interface: modes 3 and 4 show nothing but decide as they would.
  explicit SettingsProblemReporter(std::uint32_t mode) : mode_(mode) {}
  // With one: modes 3 and 4 show the report in a message box with this caption.
  SettingsProblemReporter(std::uint32_t mode, platform::UserInterface& ui, TString title)
      : mode_(mode), ui_(&ui), title_(std::move(title)) {}

  static bool isValidMode(std::uint32_t mode) { return mode >= FixSilently && mode <= Reject; }

  // kFix when the problems are to be fixed, kRefuse otherwise (also for a mode outside 1 to 5).
  std::int32_t report(SettingsProblemList& problems);
  // The report: one line per problem ("\r\n" between lines), in list order.
  static TString reportText(SettingsProblemList& problems);

  std::uint32_t getMode() const { return mode_; }

private:
  std::uint32_t mode_;
  platform::UserInterface* ui_ = nullptr;
  TString title_;
};

} // namespace tarvo
