/*
 * Builds the problem report text and answers report() by mode; modes outside 1 to 5 refuse without
 * showing anything.
 */
#include "common/jobticket/capabilities/settingsproblemreporter.h"

#include "common/jobticket/utility/trace.h"

namespace tarvo {

TString SettingsProblemReporter::reportText(SettingsProblemList& problems) {
  TString text;
  // Rewinds first, because an earlier reader may have left the cursor part-way through the list.
  problems.reset();
  while (problems.hasMoreSettingsProblems()) {
    // The separator goes only between lines, so a single problem gives no "\r\n".
    if (!text.empty()) text.append(u"\r\n");
    text.append(problems.getNextSettingsProblem().getReportLine());
  }
  // Rewinds again so the next reader starts at the first problem.
  problems.reset();
  return text;
}

std::int32_t SettingsProblemReporter::report(SettingsProblemList& problems) {
  switch (mode_) {
  case FixSilently:
    return kFix;
  case FixSilentlyAndTrace:
    traceMessage(u"*Settings problems fixed: " + reportText(problems));
    return kFix;
  case InformAndFix:
  case InformAndReject:
    if (ui_ != nullptr) ui_->messageBox(reportText(problems), title_);
    return mode_ == InformAndFix ? kFix : kRefuse;
  default:
    return kRefuse;
  }
}

} // namespace tarvo
