#pragma once
// The driver setting objects of the job as a whole: pages to print, copies, collation,
// finishing and job type. Each reads its features from the host keys named in its constructor
// and has its own rules for the job ticket attributes that several of its features share.

#include "common/settings/tpdsettingscol.h"

namespace tarvo::tpd {

// The range of pages to print (51) from 52 to 53; "page-ranges" in the job ticket.
class PagesToPrintSettings : public TpdSettingsColOf<PagesToPrintSettings> {
public:
  PagesToPrintSettings(platform::HostDriver& host, const TpdTpifDataBase& db);
  bool membersEqual(const PagesToPrintSettings& /*other*/) const { return true; }

  // One line: the range as "%s - %s", or unspecified when all pages print.
  void addToSummary(platform::HostDriver& host, SettingsSummary& summary) const override;
  void exportToTpif(JobTicketSettings& settings) const override;
  void importFromTpif(JobTicketSettings& settings) override;
};

// Where the copy count comes from (54: the application, an override, the printer) and the three
// counts (55 the application's, 56 the driver's, 57 the override); "copies" in the job ticket.
class CopiesSettings : public TpdSettingsColOf<CopiesSettings> {
public:
  // The largest count that the application's and the driver's count fields hold; a job ticket
  // asking for more is taken as an override.
  static constexpr std::int32_t kMaxApplicationCopies = 9999;

  CopiesSettings(platform::HostDriver& host, const TpdTpifDataBase& db);
  bool membersEqual(const CopiesSettings& /*other*/) const { return true; }

  void exportToTpif(JobTicketSettings& settings) const override;
  void importFromTpif(JobTicketSettings& settings) override;
};

// Collation chosen in the driver (58) and the application's collation (59); "sheet-collate".
class CollationSettings : public TpdSettingsColOf<CollationSettings> {
public:
  CollationSettings(platform::HostDriver& host, const TpdTpifDataBase& db);
  bool membersEqual(const CollationSettings& /*other*/) const { return true; }

  void exportToTpif(JobTicketSettings& settings) const override;
  void importFromTpif(JobTicketSettings& settings) override;
};

// The finishing choice (60) and its details: staples (61 to 63), hole punch (64), fold (65),
// half-sheet Z-fold (66), binding (67) and a custom template name (68). The job ticket keeps the
// numbers of the chosen finishings as the values of "finishings".
class FinishingSettings : public TpdSettingsColOf<FinishingSettings> {
public:
  FinishingSettings(platform::HostDriver& host, const TpdTpifDataBase& db);
  bool membersEqual(const FinishingSettings& /*other*/) const { return true; }

  void exportToTpif(JobTicketSettings& settings) const override;
  void importFromTpif(JobTicketSettings& settings) override;
};

// What the printer does with the job (69: print, hold, save, print and save, create a
// background form), how a saved job is named (70, 71), its saved format (72) and the name of a
// background form to create (77).
class JobTypeSettings : public TpdSettingsColOf<JobTypeSettings> {
public:
  static constexpr std::u16string_view kSaveLocation = u"file:///job-repository/";

  JobTypeSettings(platform::HostDriver& host, const TpdTpifDataBase& db);
  bool membersEqual(const JobTypeSettings& /*other*/) const { return true; }

  void exportToTpif(JobTicketSettings& settings) const override;
  void importFromTpif(JobTicketSettings& settings) override;
};

} // namespace tarvo::tpd
