#pragma once
// The setting objects of the job that exist only where the host has their keys: image shift,
// print darkness, offset and subsets, background forms and highlight color.

#include "common/settings/tpdsettingscol.h"

namespace tarvo::tpd {

// The image shift of side 1 (28, 29) and side 2 (30, 31) and how they relate (32; 33 in the form
// used for tabs, which shifts side 1 across only).
class ImageShiftSettings : public TpdSettingsColOf<ImageShiftSettings> {
public:
  ImageShiftSettings(platform::HostDriver& host, const TpdTpifDataBase& db, bool tabShiftForm = false);
  bool membersEqual(const ImageShiftSettings& other) const { return tabShiftForm_ == other.tabShiftForm_; }

  // The shifts go out only when their options are specified; side 2 only when the job may be
  // printed on two sides (the duplex setting, when given, is not "OpKeyDup1Sided").
  void exportToTpif(JobTicketSettings& settings, const TpdSetting* duplex) const;
  void exportToTpif(JobTicketSettings& settings) const override { exportToTpif(settings, nullptr); }
  // Shifts found in the job ticket make the options "independent" (each side as given).
  void importFromTpif(JobTicketSettings& settings) override;

private:
  FeatureEnum optionsFeature() const { return tabShiftForm_ ? FE_TAB_SHIFT_OPTIONS : FE_IMAGE_SHIFT_OPTIONS; }
  bool tabShiftForm_;
};

// Lighter or darker print (34) and whether the printer decides it (35).
class PrintDarknessSettings : public TpdSettingsColOf<PrintDarknessSettings> {
public:
  PrintDarknessSettings(platform::HostDriver& host, const TpdTpifDataBase& db);
  bool membersEqual(const PrintDarknessSettings& /*other*/) const { return true; }

  // The darkness of the other object only when it does not leave it to the printer.
  void copySpecifiedFrom(const TpdSettingsCol& other) override;
  void exportToTpif(JobTicketSettings& settings) const override;
  void importFromTpif(JobTicketSettings& settings) override;
};

// Offsetting sets and subsets in the output tray (73), subsets on or off (74) and their size
// (75): the values of "job-offset" and "pages-per-subset".
class OffsetSubsetSettings : public TpdSettingsColOf<OffsetSubsetSettings> {
public:
  OffsetSubsetSettings(platform::HostDriver& host, const TpdTpifDataBase& db);
  bool membersEqual(const OffsetSubsetSettings& /*other*/) const { return true; }

  void exportToTpif(JobTicketSettings& settings) const override;
  void importFromTpif(JobTicketSettings& settings) override;
};

// A background form printed with the job: whether one is used (77), its name (78), the page
// it starts on (79) and its shift (80, 81).
class BackgroundFormSettings : public TpdSettingsColOf<BackgroundFormSettings> {
public:
  BackgroundFormSettings(platform::HostDriver& host, const TpdTpifDataBase& db);
  bool membersEqual(const BackgroundFormSettings& /*other*/) const { return true; }

  void exportToTpif(JobTicketSettings& settings) const override;
  void importFromTpif(JobTicketSettings& settings) override;
};

// Highlight color printing (82 to 85) with a custom mapping color (86: RGB or HSV; 87 to 89
// RGB; 90 to 92 HSV).
class HighlightColorSettings : public TpdSettingsColOf<HighlightColorSettings> {
public:
  HighlightColorSettings(platform::HostDriver& host, const TpdTpifDataBase& db);
  bool membersEqual(const HighlightColorSettings& /*other*/) const { return true; }

  void exportToTpif(JobTicketSettings& settings) const override;
  void importFromTpif(JobTicketSettings& settings) override;
};

} // namespace tarvo::tpd
