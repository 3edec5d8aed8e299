#pragma once
// All driver settings of a job that a job ticket carries, read from the host: the paper, the
// forced page size, pages, copies, collation, finishing and job type, a list of single settings
// (duplex, output, rotation, draft, emulation, anti-aliasing, halftone, quality, OPI), and the
// objects that exist only where the host has their keys. Every walk goes over the list first and
// then over the owned objects in the order of construction; an absent object is skipped.
//
// Components built elsewhere (the special pages, the job notes, the PCL trays) join the walks
// through addComponent, after the objects built here.

#include "common/settings/colorsettings.h"
#include "common/settings/jobsettings.h"
#include "common/settings/optionalsettings.h"
#include "common/settings/papersettings.h"

#include <memory>
#include <vector>

namespace tarvo::tpd {

class TpifJobTicketSettings : public TpdSettingsColOf<TpifJobTicketSettings> {
public:
  TpifJobTicketSettings(platform::HostDriver& host, const TpdTpifDataBase& db);
  TpifJobTicketSettings(const TpifJobTicketSettings& other);
  TpifJobTicketSettings& operator=(const TpifJobTicketSettings&) = delete;
  bool membersEqual(const TpifJobTicketSettings& other) const;

  void addToSummary(platform::HostDriver& host, SettingsSummary& summary) const override;
  void readFromHost(platform::HostDriver& host) override;
  void writeToHost(platform::HostDriver& host) const override;
  void exportToTpif(JobTicketSettings& settings) const override;
  // The whole aggregate: its list, then every owned object. (importFromTpif alone takes only
  // the list.) The forced page size is not forced by a job ticket: it takes its defaults, since
  // the job ticket's one stock size is the document's.
  void importAllFromTpif(JobTicketSettings& settings);

  // Takes a component into every walk, after the objects built here.
  void addComponent(std::unique_ptr<TpdSettingsCol> component) { parts_.push_back(std::move(component)); }

  PaperSettings& paper() const { return *paper_; }
  PaperSizeSettings& forcedPageSize() const { return *forcedPageSize_; }
  PagesToPrintSettings& pagesToPrint() const { return *pagesToPrint_; }
  CopiesSettings& copies() const { return *copies_; }
  CollationSettings& collation() const { return *collation_; }
  FinishingSettings& finishing() const { return *finishing_; }
  JobTypeSettings& jobType() const { return *jobType_; }
  // The optional objects; null where the host lacks their keys.
  ImageShiftSettings* imageShift() const { return imageShift_; }
  PrintDarknessSettings* printDarkness() const { return printDarkness_; }
  OffsetSubsetSettings* offsetSubset() const { return offsetSubset_; }
  BackgroundFormSettings* backgroundForm() const { return backgroundForm_; }
  HighlightColorSettings* highlightColor() const { return highlightColor_; }
  ColorSettings* color() const { return color_; }
  TpdSelectionSettings* trc() const { return trc_; }
  const std::vector<std::unique_ptr<TpdSettingsCol>>& parts() const { return parts_; }

private:
  template <class T>
  T* own(std::unique_ptr<T> part) {
    T* raw = part.get();
    parts_.push_back(std::move(part));
    return raw;
  }
  // Points the typed accessors at the parts, by position, after a copy.
  void bindParts();

  std::vector<std::unique_ptr<TpdSettingsCol>> parts_;
  PaperSettings* paper_ = nullptr;
  PaperSizeSettings* forcedPageSize_ = nullptr;
  PagesToPrintSettings* pagesToPrint_ = nullptr;
  CopiesSettings* copies_ = nullptr;
  CollationSettings* collation_ = nullptr;
  FinishingSettings* finishing_ = nullptr;
  JobTypeSettings* jobType_ = nullptr;
  ImageShiftSettings* imageShift_ = nullptr;
  PrintDarknessSettings* printDarkness_ = nullptr;
  OffsetSubsetSettings* offsetSubset_ = nullptr;
  BackgroundFormSettings* backgroundForm_ = nullptr;
  HighlightColorSettings* highlightColor_ = nullptr;
  ColorSettings* color_ = nullptr;
  TpdSelectionSettings* trc_ = nullptr;
};

} // namespace tarvo::tpd
