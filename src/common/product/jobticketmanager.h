#pragma once
// The job ticket of one document's driver settings, as the product user interface and the
// print-time code use it. The manager owns the mapping database, the job ticket data block of
// the document and the special pages, each made on first use, and opens job ticket sessions per
// operation, filled from the data block:
// - loading: the special pages are read from the data block when first asked for;
// - saving: the present components export into a session made from the block, and the session's
//   persistent form replaces the block (when it fits: the block keeps its contents otherwise);
// - TPIF import and export, with the person's answers through JobTicketImportUi;
// - the print instructions block that travels with a job.
//
// The manager observes its special pages: a change marks the settings changed and writes the
// special pages to the host.

#include "common/jobticket/utility/bytebuffer.h"
#include "common/jobticket/utility/observer.h"
#include "common/product/specialpages.h"
#include "common/product/tpdjobticketdata.h"
#include "common/settings/jobticketsession.h"
#include "common/settings/tpdtpifdatabase.h"

#include <functional>
#include <memory>

namespace tarvo::tpd {

// What the manager asks the person during an import.
class JobTicketImportUi {
public:
  virtual ~JobTicketImportUi() = default;
  // A question with Yes and No buttons and the exclamation icon; true for Yes.
  virtual bool askYesNo(const TString& text, const TString& caption) = 0;
  // The import summary, shown modally; true when the person accepts the imported settings.
  virtual bool showImportSummary(const SettingsSummary& summary) = 0;
  // The wait cursor while the imported settings are written.
  virtual void setWaitCursor(bool /*waiting*/) {}
};

class JobTicketManager : public Observer {
public:
  // The header of the print instructions block: its size, the block kind and the payload size
  // as 32-bit little-endian numbers, then zeros.
  static constexpr std::size_t kPrintInstructionsHeaderSize = 36;
  static constexpr std::uint32_t kPrintInstructionsBlockKind = 2;

  // The host and the library must outlive the manager. printer describes the sessions to open;
  // its protocol is chosen per session.
  JobTicketManager(platform::HostDriver& host, JobTicketLibrary& library, JobTicketSession::Printer printer);
  ~JobTicketManager() override;
  JobTicketManager(const JobTicketManager&) = delete;
  JobTicketManager& operator=(const JobTicketManager&) = delete;

  platform::HostDriver& getHost() const { return *host_; }
  const TpdTpifDataBase& getDataBase();
  TpdJobTicketData& getJobTicketData();
  // Null when the host lacks the special pages keys; otherwise made and loaded from the job
  // ticket data on first use.
  SpecialPages* getSpecialPages();

  bool hasSpecialPages() const { return hasSpecialPages_; }
  bool hasJobNotes() const { return hasJobNotes_; }
  bool hasPclTrays() const { return hasPclTrays_; }
  bool hasColorSettings() const { return hasColorSettings_; }
  // Whether the settings changed since they were loaded or saved.
  bool isChanged() const { return changed_; }
  void setChanged(bool changed) { changed_ = changed; }
  bool mayWriteBack() const { return mayWriteBack_; }
  void setMayWriteBack(bool mayWriteBack) { mayWriteBack_ = mayWriteBack; }

  // A session of the private protocol when the host has "PKeyVelmorJobTicket", of the standard
  // one otherwise, its settings cleared (keeping the job's names when job notes are present, and
  // asking for color when color settings are) and then filled from the job ticket data block.
  std::unique_ptr<JobTicketSession> createSessionFromJobTicketData();

  // Refreshes the data block from the host and loads the present components from it again.
  void reloadFromJobTicketData();

  // Stores the present components in the job ticket data block and writes the block to the
  // host. Throws JobTicketDataOverflowException when they do not fit; the block and the host's
  // copy then keep their previous contents and the changed flag stays.
  void saveToJobTicketData();

  // Imports a TPIF job ticket into the driver settings. When the printer's capabilities changed
  // it, the person is asked whether to go on (false on No). After the person accepts the
  // summary, the imported components replace the manager's own and are written to the host;
  // the result is whether they were taken. A ticket that cannot be read throws, changing
  // nothing.
  bool importTpifBuffer(const ByteBuffer& buffer, JobTicketImportUi& ui);
  bool importTpifFile(const TString& path, JobTicketImportUi& ui);
  // The current settings as a TPIF job ticket.
  ByteBuffer exportTpifBuffer();
  void exportTpifFile(const TString& path);

  // The print instructions block of the current settings: the header, then the instructions of
  // the kind (TPJT_PRINT_INSTRUCTIONS_*).
  ByteBuffer generatePrintInstructions(std::int32_t kind);
  // The same for print time, with a manager of its own: the block goes to the callback and the
  // result is 1; any failure is reported through the trace hook and the result is 0.
  static std::uint32_t tryToGeneratePrintInstructions(platform::HostDriver& host, JobTicketLibrary& library,
                                                      const JobTicketSession::Printer& printer, std::int32_t kind,
                                                      const std::function<void(const ByteBuffer&)>& callback);

  void update(std::uint32_t subjectId) override;

private:
  std::unique_ptr<JobTicketSession> openSession(std::int32_t protocol);
  // Creates the special pages (when present and not yet made) and imports them from settings.
  void createSpecialPagesFrom(JobTicketSettings& settings);
  void exportComponents(JobTicketSettings& settings);

  platform::HostDriver* host_;
  JobTicketLibrary* library_;
  JobTicketSession::Printer printer_;
  std::unique_ptr<TpdTpifDataBase> db_;
  std::unique_ptr<TpdJobTicketData> data_;
  std::unique_ptr<SpecialPages> specialPages_;
  bool hasSpecialPages_;
  bool hasJobNotes_;
  bool hasPclTrays_;
  bool hasColorSettings_;
  bool mayWriteBack_ = true;
  bool changed_ = false;
};

} // namespace tarvo::tpd
