/*
 * Gives SettingsProblemList deep copies and cursor handling. A copy clones every problem and keeps
 * the source's cursor position, assignment builds a full copy before moving it in, clear() empties
 * the list and rewinds the cursor, and getNextSettingsProblem() hands out problems in order until
 * it throws.
 */
#include "common/jobticket/capabilities/settingsproblemlist.h"

#include "common/jobticket/utility/exceptions.h"

namespace tarvo {

SettingsProblemList::SettingsProblemList(const SettingsProblemList& other) : cursor_(other.cursor_) {
  problems_.reserve(other.problems_.size());
  for (const auto& problem : other.problems_) problems_.push_back(problem->clone());
}

SettingsProblemList& SettingsProblemList::operator=(const SettingsProblemList& other) {
  if (this != &other) {
    // The copy is built first so that a throwing clone() leaves *this untouched.
    SettingsProblemList copy(other);
    *this = std::move(copy);
  }
  return *this;
}

void SettingsProblemList::clear() {
  problems_.clear();
  cursor_ = 0;
}

const SettingsProblem& SettingsProblemList::getNextSettingsProblem() {
  if (!hasMoreSettingsProblems()) {
    TARVO_THROW(NodeAccessOutOfBoundsException,
                "SettingsProblemList::getNextSettingsProblem(): No more SettingsProblems to get. Caller failed to "
                "test with hasMoreSettingsProblems() first!");
  }
  return *problems_[cursor_++];
}

} // namespace tarvo
