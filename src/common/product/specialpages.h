#pragma once
// The special pages of a job: the inserted sheets, the exception pages and the two covers, with
// their conversion to and from the job ticket's page-level attributes ("insert-sheet",
// "page-overrides", "cover-front", "cover-back"). Observers (the special pages tab and its
// dialogs, the job ticket manager) are told after each change through changed().
//
// The host and the database are not owned; both must outlive the object.

#include "common/jobticket/utility/observer.h"
#include "common/product/specialpageitemlist.h"

namespace tarvo::tpd {

class SpecialPages : public ObserverSubject {
public:
  SpecialPages(platform::HostDriver& host, const TpdTpifDataBase& db);

  // Whether a host has the keys that special pages need.
  static bool isSupportedBy(platform::HostDriver& host);

  InsertList& getInsertList() { return inserts_; }
  const InsertList& getInsertList() const { return inserts_; }
  ExceptionList& getExceptionList() { return exceptions_; }
  const ExceptionList& getExceptionList() const { return exceptions_; }
  CoverSettings& getFrontCover() { return frontCover_; }
  const CoverSettings& getFrontCover() const { return frontCover_; }
  CoverSettings& getBackCover() { return backCover_; }
  const CoverSettings& getBackCover() const { return backCover_; }

  // Tells the observers that the special pages changed.
  void changed() { notify(); }

  // Every item's settings from or to the host: inserts, exceptions, then the covers.
  void readFromHost();
  void writeToHost() const;

  // The lists and the covers as the page-level attributes of the settings.
  void exportToTpif(JobTicketSettings& settings) const;
  // Replaces the lists and the covers by those of the settings. When the settings hold too many
  // items or a bad value, the exception leaves and nothing has changed.
  void importFromTpif(JobTicketSettings& settings);

  // Copies of the other's items and covers.
  void copyFrom(const SpecialPages& other);
  bool isSame(const SpecialPages& other) const;

  // The inserts' and the exceptions' summaries.
  void addToSummary(SettingsSummary& summary) const;

private:
  platform::HostDriver* host_;
  InsertList inserts_;
  ExceptionList exceptions_;
  CoverSettings frontCover_;
  CoverSettings backCover_;
};

} // namespace tarvo::tpd
