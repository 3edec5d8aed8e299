#pragma once
// The lines of a settings summary as the driver setting objects add them: a setting's display
// name with its display value, or with no value when the setting leaves the choice to the
// printer. The summary dialog decides how an unspecified line is shown.

#include "common/jobticket/utility/tstring.h"

#include <vector>

namespace tarvo::tpd {

class SettingsSummary {
public:
  struct Line {
    TString name;
    TString value;
    bool unspecified = false;
    friend bool operator==(const Line&, const Line&) = default;
  };

  void add(TString name, TString value) { lines_.push_back({std::move(name), std::move(value), false}); }
  void addUnspecified(TString name) { lines_.push_back({std::move(name), {}, true}); }
  const std::vector<Line>& lines() const { return lines_; }

private:
  std::vector<Line> lines_;
};

} // namespace tarvo::tpd
