/*
 * Fixes problems from last to first, counts each fix that found its node, then exports the
 * settings into the state.
 */
#include "common/jobticket/capabilities/settingsproblemfixer.h"

namespace tarvo {

std::size_t SettingsProblemFixer::fix(SettingsProblemList& problems, AttrNodeList& settings) {
  std::size_t changed = 0;
  for (std::size_t i = problems.size(); i-- > 0;) {
    if (problems[i].applyFix(settings) != SettingsProblem::NodeGone) ++changed;
  }
  // Runs even when no fix changed anything.
  state_.exportSettings(settings);
  return changed;
}

} // namespace tarvo
