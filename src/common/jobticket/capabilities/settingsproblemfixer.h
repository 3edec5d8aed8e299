#pragma once
// Applies the fixes of a problem list to settings and keeps a persistent state in step.

#include "common/jobticket/anlxlate/persistentsettings.h"
#include "common/jobticket/attributes/attrnodelist.h"
#include "common/jobticket/capabilities/settingsproblemlist.h"

namespace tarvo {

class SettingsProblemFixer {
public:
  explicit SettingsProblemFixer(PersistentSettings& state) : state_(state) {}
  // Fixes the problems in settings, from the last to the first (so that removing a node never
  // moves a node that a remaining problem names), then exports the fixed settings into the
  // state. Returns the number of nodes that were changed or removed.
  std::size_t fix(SettingsProblemList& problems, AttrNodeList& settings);

private:
  PersistentSettings& state_;
};

} // namespace tarvo
