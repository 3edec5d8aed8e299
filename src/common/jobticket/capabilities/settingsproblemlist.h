#pragma once
// The problems that one validation found, in the order found, with a cursor.

#include "common/jobticket/capabilities/settingsproblem.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace tarvo {

class SettingsProblemList {
public:
  SettingsProblemList() = default;
  SettingsProblemList(const SettingsProblemList& other);
  SettingsProblemList& operator=(const SettingsProblemList& other);
  SettingsProblemList(SettingsProblemList&&) noexcept = default;
  SettingsProblemList& operator=(SettingsProblemList&&) noexcept = default;
  ~SettingsProblemList() = default;

  void add(std::unique_ptr<SettingsProblem> problem) { problems_.push_back(std::move(problem)); }
  std::size_t size() const { return problems_.size(); }
  bool empty() const { return problems_.empty(); }
  const SettingsProblem& operator[](std::size_t index) const { return *problems_[index]; }
  void clear();

  void reset() { cursor_ = 0; }
  bool hasMoreSettingsProblems() const { return cursor_ < problems_.size(); }
  // The problem at the cursor, which then moves on; throws NodeAccessOutOfBoundsException past
  // the end.
  const SettingsProblem& getNextSettingsProblem();

private:
  std::vector<std::unique_ptr<SettingsProblem>> problems_;
  std::size_t cursor_ = 0;
};

} // namespace tarvo
