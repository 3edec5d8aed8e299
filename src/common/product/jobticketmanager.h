#pragma once
// The job ticket of one document's driver settings, as the product user interface and the
// print-time code use it. The manager owns the mapping database, the job ticket data block of
// the document and the components that the job ticket keeps for the driver: the special pages,
// the job notes, the PCL trays and the color settings, and the user's name preferences that go
// with the job notes. Each component exists only where the host has its keys, and is made and
// loaded from the data block on first use. Sessions are opened per operation, filled from the
// data block:
// - loading: one session from the data block; the components import from its settings in the
//   order special pages, preferences and job notes, PCL trays, color settings;
// - saving: the present components export into a session made from the block, and the session's
//   persistent form replaces the block (when it fits: the block keeps its contents otherwise);
// - TPIF import and export, with the person's answers through JobTicketImportUi;
// - the print instructions block that travels with a job.
//
// The manager observes its components: a change marks the settings changed; a change of the
// special pages is also written to the host, and one of the color settings when writing back is
// allowed.

#include "common/jobticket/utility/bytebuffer.h"
#include "common/jobticket/utility/observer.h"
#include "common/product/jobnotes.h"
#include "common/product/specialpages.h"
#include "common/product/tpdjobticketdata.h"
#include "common/settings/colorsettings.h"
#include "common/settings/jobticketsession.h"
#include "common/settings/pcltraysettings.h"
#include "common/settings/tpdtpifdatabase.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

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
  // The components: null when the host lacks their keys; otherwise made and loaded from the job
  // ticket data on first use (the job notes after the preferences).
  SpecialPages* getSpecialPages();
  JobNotes* getJobNotes();
  PclTraySettingsList* getPclTraySettingsList();
  ColorSettings* getColorSettings();
  // Null when the host has none of the preference keys; otherwise made on first use and loaded
  // from the user's preferences kept by the job ticket library.
  PreferenceSettings* getPreferenceSettings();

  // Whether the host has the keys of a component: "PKeyInsertsDefined" and
  // "PKeyExceptionsDefined"; one of the job notes keys; "PKeyPCLTray"; "PKeyLightness"; one of
  // the preference keys.
  bool hasSpecialPages() const { return hasSpecialPages_; }
  bool hasJobNotes() const { return hasJobNotes_; }
  bool hasPclTrays() const { return hasPclTrays_; }
  bool hasColorSettings() const { return hasColorSettings_; }
  bool hasPreferenceSettings() const { return hasPreferences_; }
  // Whether the settings changed since they were loaded or saved.
  bool isChanged() const { return changed_; }
  void setChanged(bool changed) { changed_ = changed; }
  bool mayWriteBack() const { return mayWriteBack_; }
  void setMayWriteBack(bool mayWriteBack) { mayWriteBack_ = mayWriteBack; }

  // A session of the private protocol when the host has "PKeyVelmorJobTicket", of the standard
  // one otherwise, its settings cleared (keeping the job's names when job notes are present, and
  // asking for color when color settings are) and then filled from the job ticket data block.
  std::unique_ptr<JobTicketSession> createSessionFromJobTicketData();

  // Refreshes the data block from the host and loads the components made so far from it again,
  // all from one session: the special pages, the preferences and the job notes, the PCL trays,
  // the color settings.
  void reloadFromJobTicketData();
  // The same after the document settings changed, for every component the host has (making
  // those not made yet); the special pages are then written to the host.
  void reloadAfterDevmodeChange();
  // One component alone, after refreshing the data block; nothing when the host lacks its keys.
  void reloadPclTraySettings();
  void reloadColorSettings();
  void reloadPreferenceSettings();
  // Stores the preferences (when made) with the user's preferences of the job ticket library.
  void savePreferences();

  // Stores the present components in the job ticket data block and writes the block to the
  // host. Components the host has that are not made yet are made from the block first, so that
  // they keep what the block held. Throws JobTicketDataOverflowException when they do not fit;
  // the block and the host's copy then keep their previous contents and the changed flag stays.
  void saveToJobTicketData();

  // Imports a TPIF job ticket into the driver settings. When the printer's capabilities changed
  // it, the person is asked whether to go on (false on No, nothing changed). After the person
  // accepts the summary, the imported settings are written to the host and the imported
  // components (special pages, job notes, PCL trays, color settings) replace the manager's own;
  // the result is whether they were taken. On a decline the host's paper and duplex are written
  // back. A ticket that cannot be read throws, changing nothing.
  bool importTpifBuffer(const ByteBuffer& buffer, JobTicketImportUi& ui);
  bool importTpifFile(const TString& path, JobTicketImportUi& ui);
  // The current settings as a TPIF job ticket: the data block's, then the host's current job
  // settings, then the components.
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

protected:
  // Opens a session of the protocol (TPJT_PROTOCOL_*) for the manager's printer; every session
  // of the manager starts here.
  virtual std::unique_ptr<JobTicketSession> openSession(std::int32_t protocol);

private:
  // Whether a component that is made already imports again.
  enum class Load { IfNew, Always };

  // Each makes its component when the host has it and it is not made yet, and imports it (a new
  // one always, a made one with Load::Always). A new component that fails to import is dropped.
  // Makes the component (observed by the manager) and loads it from settings; one already made
  // is loaded again only with Load::Always.
  template <class Component>
  void loadComponent(std::unique_ptr<Component>& component, JobTicketSettings& settings, Load load);
  void loadSpecialPages(JobTicketSettings& settings, Load load);
  void loadPreferences(JobTicketSession& session, Load load);
  // The preferences are loaded from the session first.
  void loadJobNotes(JobTicketSession& session, JobTicketSettings& settings, Load load);
  void loadPclTrays(JobTicketSettings& settings, Load load);
  void loadColorSettings(JobTicketSettings& settings, Load load);
  // Makes every component the host has that is not made yet, from these settings.
  void loadMissingComponents(JobTicketSession& session, JobTicketSettings& settings);
  bool anyComponentMade() const;
  // Whether every component the host has is made.
  bool allComponentsMade() const;
  // The protocol of the sessions that read the data block.
  std::int32_t blockProtocol() const;
  // The block that saving stores, made without importing the stored block into the session:
  // when every component is made, the settings the import brings are cleared before anything
  // reads them, and only the stored block's data structure outside the user context reaches
  // the saved bytes. Empty when that data structure differs from a new one's, or the stored
  // block does not read; the caller then takes the way through the import, which fails as it
  // always has.
  std::optional<std::vector<std::uint8_t>> exportWithoutStoredSettings();
  // The components made, in the order special pages, job notes, PCL trays, color settings.
  void exportComponents(JobTicketSettings& settings);

  platform::HostDriver* host_;
  JobTicketLibrary* library_;
  JobTicketSession::Printer printer_;
  std::unique_ptr<TpdTpifDataBase> db_;
  std::unique_ptr<TpdJobTicketData> data_;
  std::unique_ptr<SpecialPages> specialPages_;
  std::unique_ptr<JobNotes> jobNotes_;
  std::unique_ptr<PclTraySettingsList> pclTrays_;
  std::unique_ptr<ColorSettings> colorSettings_;
  std::unique_ptr<PreferenceSettings> preferences_;
  bool hasSpecialPages_;
  bool hasJobNotes_;
  bool hasPclTrays_;
  bool hasColorSettings_;
  bool hasPreferences_;
  bool mayWriteBack_ = true;
  bool changed_ = false;
};

} // namespace tarvo::tpd
