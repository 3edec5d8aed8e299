/*
 * Keeps a job's ticket data block and the settings components built from it: special pages, job
 * notes, PCL trays, color settings and preferences. Each component exists only when the host has
 * its keys, which the constructor checks once. A component is made on first request by opening a
 * short-lived session that holds the block's settings and importing from it. From then on the
 * manager observes it, so update() marks the job as changed and writes some components back to the
 * host. Saving exports the made components into a persistent ticket stored in the block, and TPIF
 * import and export run through buffers or files. Every session is a unique_ptr that closes when
 * its scope ends.
 */
#include "common/product/jobticketmanager.h"

#include "common/jobticket/anlxlate/persistentsettings.h"
#include "common/jobticket/utility/tarvoexception.h"
#include "common/jobticket/utility/trace.h"
#include "common/product/file.h"
#include "common/settings/jobticketsettingsref.h"
#include "common/settings/tpifjobticketsettings.h"

#include <algorithm>
#include <span>

namespace tarvo::tpd {
namespace {

// The question after an import with problems: its caption is the title of the import (the same
// string titles the dialog that chooses the file), its text asks whether to go on.
constexpr std::uint32_t kImportProblemsCaption = 3648;
constexpr std::uint32_t kImportProblemsText = 3671;

// The job's names, which a cleared session keeps when the job notes are present.
constexpr TStringView kJobNames[] = {u"job-name", u"requesting-user-name", u"job-recipient-name"};

// The color settings are the manager's when the host has lightness; the aggregate of a job's
// settings has its own when the host has the output color.
constexpr std::u16string_view kColorPresenceKey = u"PKeyLightness";
// The preferences exist when the host has at least one of these keys.
constexpr std::u16string_view kPreferenceKeys[] = {u"PKeyUseDocumentNameAsJobName", u"PKeyUseLoginNameAsSenderName",
                                                   u"PKeyUseLoginNameAsRecipientName"};

// Returns true at the first key the host has; an empty or absent match gives false.
template <std::size_t N>
bool hostHasAny(platform::HostDriver& host, const std::u16string_view (&keys)[N]) {
  for (const std::u16string_view key : keys) {
    if (host.hasFeature(std::u16string(key))) return true;
  }
  return false;
}

// Whether two states agree in their data structures outside the user context (the user name
// and the three preference bytes), which saving writes anew in any case.
bool sameDataStructureOutsideUserContext(const ByteBuffer& one, const ByteBuffer& other) {
  // Unpacks a state into its major components, then its compressed block, then that block's data
  // structure.
  const auto dataStructureOf = [](const ByteBuffer& state) {
    return PersistentSettings::getComponentsFromCompressedDataBuffer(
               PersistentSettings::getMajorComponentsFromStateDataBuffer(state).compressedBlock)
        .dataStructure;
  };
  const ByteBuffer a = dataStructureOf(one);
  const ByteBuffer b = dataStructureOf(other);
  // The first byte after the three preference bytes. The bytes from kUserNameOffset up to here are
  // left out of the comparison, and the structures must be the same size before anything else is
  // compared.
  constexpr std::size_t kContextEnd = PersistentSettings::kPreferencesOffset + 3;
  const std::span<const std::uint8_t> x = a.bytes();
  const std::span<const std::uint8_t> y = b.bytes();
  return x.size() == y.size() && std::equal(x.begin(), x.begin() + PersistentSettings::kUserNameOffset, y.begin()) &&
         std::equal(x.begin() + kContextEnd, x.end(), y.begin() + kContextEnd);
}

// Writes least significant byte first: 12 at offset 8 gives the bytes 0C 00 00 00. The buffer must
// already hold offset + 4 bytes, because nothing is appended.
void putLong(ByteBuffer& buffer, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) buffer.data()[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

// Only the presence flags are set here. The database, the data block and every component are made
// on first need.
JobTicketManager::JobTicketManager(platform::HostDriver& host, JobTicketLibrary& library,
                                   JobTicketSession::Printer printer)
    : host_(&host), library_(&library), printer_(std::move(printer)),
      hasSpecialPages_(SpecialPages::isSupportedBy(host)), hasJobNotes_(JobNotes::isSupportedBy(host)),
      hasPclTrays_(host.hasFeature(std::u16string(PclTraySettingsList::kPresenceKey))),
      hasColorSettings_(host.hasFeature(std::u16string(kColorPresenceKey))),
      hasPreferences_(hostHasAny(host, kPreferenceKeys)) {}

JobTicketManager::~JobTicketManager() = default;

// Made once and kept for the manager's life, so the returned reference stays valid.
const TpdTpifDataBase& JobTicketManager::getDataBase() {
  if (!db_) db_ = std::make_unique<TpdTpifDataBase>(*host_);
  return *db_;
}

TpdJobTicketData& JobTicketManager::getJobTicketData() {
  if (!data_) data_ = std::make_unique<TpdJobTicketData>(*host_);
  return *data_;
}

// The first call on a host with special pages loads them from a session over the data block; the
// session lives only for the load. On a host without them the result is always null.
SpecialPages* JobTicketManager::getSpecialPages() {
  if (hasSpecialPages_ && !specialPages_) {
    const std::unique_ptr<JobTicketSession> session = createSessionFromJobTicketData();
    JobTicketSettingsRef settings(*session);
    loadSpecialPages(settings, Load::IfNew);
  }
  return specialPages_.get();
}

// Loading the job notes also reloads the preferences (see loadJobNotes).
JobNotes* JobTicketManager::getJobNotes() {
  if (hasJobNotes_ && !jobNotes_) {
    const std::unique_ptr<JobTicketSession> session = createSessionFromJobTicketData();
    JobTicketSettingsRef settings(*session);
    loadJobNotes(*session, settings, Load::IfNew);
  }
  return jobNotes_.get();
}

PclTraySettingsList* JobTicketManager::getPclTraySettingsList() {
  if (hasPclTrays_ && !pclTrays_) {
    const std::unique_ptr<JobTicketSession> session = createSessionFromJobTicketData();
    JobTicketSettingsRef settings(*session);
    loadPclTrays(settings, Load::IfNew);
  }
  return pclTrays_.get();
}

ColorSettings* JobTicketManager::getColorSettings() {
  if (hasColorSettings_ && !colorSettings_) {
    const std::unique_ptr<JobTicketSession> session = createSessionFromJobTicketData();
    JobTicketSettingsRef settings(*session);
    loadColorSettings(settings, Load::IfNew);
  }
  return colorSettings_.get();
}

PreferenceSettings* JobTicketManager::getPreferenceSettings() {
  if (hasPreferences_ && !preferences_) {
    // The preferences are the user's, not the document's: a session without the data block.
    const std::unique_ptr<JobTicketSession> session = openSession(TPJT_PROTOCOL_DOVA);
    loadPreferences(*session, Load::IfNew);
  }
  return preferences_.get();
}

// Load::IfNew leaves an existing component as it is, and Load::Always re-imports it. A missing
// component is made and imported whichever load is asked for.
template <class Component>
void JobTicketManager::loadComponent(std::unique_ptr<Component>& component, JobTicketSettings& settings, Load load) {
  if (component) {
    if (load == Load::Always) component->importFromTpif(settings);
    return;
  }
  // A new component joins the manager only once it is loaded, and is observed from then on.
  auto made = std::make_unique<Component>(*host_, getDataBase());
  made->importFromTpif(settings);
  made->attach(this);
  component = std::move(made);
}

void JobTicketManager::loadSpecialPages(JobTicketSettings& settings, Load load) {
  if (hasSpecialPages_) loadComponent(specialPages_, settings, load);
}

// The preferences are never attached as observed, so their changes do not set changed_. They are
// written only by savePreferences.
void JobTicketManager::loadPreferences(JobTicketSession& session, Load load) {
  if (!hasPreferences_) return;
  if (preferences_) {
    if (load == Load::Always) preferences_->loadFromSession(session);
    return;
  }
  auto preferences = std::make_unique<PreferenceSettings>(*host_, getDataBase());
  preferences->loadFromSession(session);
  preferences_ = std::move(preferences);
}

// Whenever the notes load, the preferences are reloaded first from the same session, with
// Load::Always even when they already exist.
void JobTicketManager::loadJobNotes(JobTicketSession& session, JobTicketSettings& settings, Load load) {
  if (!hasJobNotes_ || (jobNotes_ && load == Load::IfNew)) return;
  loadPreferences(session, Load::Always);
  loadComponent(jobNotes_, settings, Load::Always);
}

void JobTicketManager::loadPclTrays(JobTicketSettings& settings, Load load) {
  if (hasPclTrays_) loadComponent(pclTrays_, settings, load);
}

void JobTicketManager::loadColorSettings(JobTicketSettings& settings, Load load) {
  if (hasColorSettings_) loadComponent(colorSettings_, settings, load);
}

// Components already made keep their current, possibly unsaved values. Only the missing ones are
// read from the session.
void JobTicketManager::loadMissingComponents(JobTicketSession& session, JobTicketSettings& settings) {
  loadSpecialPages(settings, Load::IfNew);
  loadJobNotes(session, settings, Load::IfNew);
  loadPclTrays(settings, Load::IfNew);
  loadColorSettings(settings, Load::IfNew);
}

bool JobTicketManager::anyComponentMade() const { return specialPages_ || jobNotes_ || pclTrays_ || colorSettings_; }

// A component the host lacks counts as made. For example, on a host without trays, this is true
// once the other three present components exist.
bool JobTicketManager::allComponentsMade() const {
  return (!hasSpecialPages_ || specialPages_) && (!hasJobNotes_ || jobNotes_) && (!hasPclTrays_ || pclTrays_) &&
         (!hasColorSettings_ || colorSettings_);
}

// Any text value of the key, even an empty one, selects the private protocol.
std::int32_t JobTicketManager::blockProtocol() const {
  const bool privateTicket = host_->getFeature(u"PKeyVelmorJobTicket", platform::HostDriver::kValueText).has_value();
  return privateTicket ? TPJT_PROTOCOL_PRIVATE : TPJT_PROTOCOL_DOVA;
}

// Copies the printer description and changes only its protocol; printer_ itself is left as it is.
std::unique_ptr<JobTicketSession> JobTicketManager::openSession(std::int32_t protocol) {
  JobTicketSession::Printer printer = printer_;
  printer.jobTicketProtocol = protocol;
  return std::make_unique<JobTicketSession>(*library_, printer);
}

// The session starts cleared except for the three job names (kept only when the host has job
// notes) and, on a host with color settings, the "color" effects type. A non-empty block imported
// afterwards lays its own values over these. With an empty block, the session holds only those
// defaults.
std::unique_ptr<JobTicketSession> JobTicketManager::createSessionFromJobTicketData() {
  std::unique_ptr<JobTicketSession> session = openSession(blockProtocol());
  {
    JobTicketSettingsRef settings(*session);
    // A name the session lacks stays unset and is not written back, so it remains unspecified
    // after clearing.
    std::optional<TString> names[std::size(kJobNames)];
    if (hasJobNotes_) {
      for (std::size_t i = 0; i < std::size(kJobNames); ++i) {
        TString value;
        if (settings.getStringValue(kJobNames[i], value)) names[i] = std::move(value);
      }
    }
    settings.unspecifyAllFeatures();
    for (std::size_t i = 0; i < std::size(kJobNames); ++i) {
      if (names[i]) settings.setStringValue(kJobNames[i], *names[i]);
    }
    if (hasColorSettings_) settings.setStringValue(u"color-effects-type", u"color");
  }
  const ByteBuffer& block = getJobTicketData().data();
  if (!block.empty()) {
    session->importJobTicket("JobTicketManager::createSessionFromJobTicketData()", TPJT_FORMAT_PERSISTENT,
                             block.bytes());
  }
  return session;
}

// Only components already made are reloaded. When none is made, no session is opened.
void JobTicketManager::reloadFromJobTicketData() {
  getJobTicketData().reload();
  if (!anyComponentMade()) return;
  const std::unique_ptr<JobTicketSession> session = createSessionFromJobTicketData();
  JobTicketSettingsRef settings(*session);
  if (specialPages_) loadSpecialPages(settings, Load::Always);
  if (jobNotes_) loadJobNotes(*session, settings, Load::Always);
  if (pclTrays_) loadPclTrays(settings, Load::Always);
  if (colorSettings_) loadColorSettings(settings, Load::Always);
}

// Unlike reloadFromJobTicketData, this loads every component the host has and makes any that are
// missing. It then writes the special pages back to the host.
void JobTicketManager::reloadAfterDevmodeChange() {
  getJobTicketData().reload();
  if (!hasSpecialPages_ && !hasJobNotes_ && !hasPclTrays_ && !hasColorSettings_) return;
  const std::unique_ptr<JobTicketSession> session = createSessionFromJobTicketData();
  JobTicketSettingsRef settings(*session);
  loadSpecialPages(settings, Load::Always);
  loadJobNotes(*session, settings, Load::Always);
  loadPclTrays(settings, Load::Always);
  loadColorSettings(settings, Load::Always);
  if (specialPages_) specialPages_->writeToHost();
}

void JobTicketManager::reloadPclTraySettings() {
  getJobTicketData().reload();
  if (!hasPclTrays_) return;
  const std::unique_ptr<JobTicketSession> session = createSessionFromJobTicketData();
  JobTicketSettingsRef settings(*session);
  loadPclTrays(settings, Load::Always);
}

void JobTicketManager::reloadColorSettings() {
  getJobTicketData().reload();
  if (!hasColorSettings_) return;
  const std::unique_ptr<JobTicketSession> session = createSessionFromJobTicketData();
  JobTicketSettingsRef settings(*session);
  loadColorSettings(settings, Load::Always);
}

// The preferences come here from a session over the data block, whereas getPreferenceSettings
// reads them from a session without it.
void JobTicketManager::reloadPreferenceSettings() {
  getJobTicketData().reload();
  if (!hasPreferences_) return;
  const std::unique_ptr<JobTicketSession> session = createSessionFromJobTicketData();
  loadPreferences(*session, Load::Always);
}

// Does nothing when the preferences were never made.
void JobTicketManager::savePreferences() {
  if (!preferences_) return;
  const std::unique_ptr<JobTicketSession> session = openSession(TPJT_PROTOCOL_DOVA);
  preferences_->saveToSession(*session);
}

// Only made components export, so a feature of a component not yet made stays as the settings
// already have it.
void JobTicketManager::exportComponents(JobTicketSettings& settings) {
  if (specialPages_) specialPages_->exportToTpif(settings);
  if (jobNotes_) jobNotes_->exportToTpif(settings);
  if (pclTrays_) pclTrays_->exportToTpif(settings);
  if (colorSettings_) colorSettings_->exportToTpif(settings);
}

// Fast path of saving: exports the components into a cleared session without reading the block.
// The result is used only when it matches the stored block's data structure outside the user
// context. Nullopt means the caller must take the full path, and an unreadable block also gives
// nullopt. An empty block is not compared, and the export is returned as it is.
std::optional<std::vector<std::uint8_t>> JobTicketManager::exportWithoutStoredSettings() {
  const ByteBuffer& block = getJobTicketData().data();
  std::optional<PersistentSettings> stored;
  if (!block.empty()) {
    try {
      // The same reading as the session's import: older layouts converted, the content and its
      // settings checked.
      stored.emplace(block, false);
    } catch (const TarvoException&) {
      return std::nullopt;
    }
  }
  std::vector<std::uint8_t> bytes;
  {
    // The session closes when it leaves this scope, also when a step throws.
    const std::unique_ptr<JobTicketSession> session = openSession(blockProtocol());
    JobTicketSettingsRef settings(*session);
    settings.unspecifyAllFeatures();
    exportComponents(settings);
    bytes = session->exportJobTicket("JobTicketManager::saveToJobTicketData()", TPJT_FORMAT_PERSISTENT);
  }
  // A differing structure means the export would lose something the stored block holds, so the
  // full path is taken instead.
  if (stored && !sameDataStructureOutsideUserContext(stored->getState(), ByteBuffer(bytes))) return std::nullopt;
  return bytes;
}

// Takes the fast path only when every component the host has is made, so nothing needs to come
// from the block. Otherwise the components are loaded into a session over the block before
// everything is cleared and exported. changed_ is cleared only after the block is stored, so an
// overflow exception leaves it set as before.
void JobTicketManager::saveToJobTicketData() {
  std::optional<std::vector<std::uint8_t>> quick;
  if (allComponentsMade()) quick = exportWithoutStoredSettings();
  std::vector<std::uint8_t> bytes;
  if (quick) {
    bytes = std::move(*quick);
  } else {
    // The session closes when it leaves this scope, also when a step throws.
    const std::unique_ptr<JobTicketSession> session = createSessionFromJobTicketData();
    JobTicketSettingsRef settings(*session);
    loadMissingComponents(*session, settings);
    settings.unspecifyAllFeatures();
    exportComponents(settings);
    bytes = session->exportJobTicket("JobTicketManager::saveToJobTicketData()", TPJT_FORMAT_PERSISTENT);
  }
  TpdJobTicketData& data = getJobTicketData();
  data.importFromBuffer(ByteBuffer(bytes));
  data.exportToStorage();
  changed_ = false;
}

// Reads the ticket into a session without the data block. Problems, or a ticket not taken, ask the
// user whether to go on, and a no returns false before anything is touched. The job's settings and
// the special pages are then imported into separate objects and summarised. A declined summary
// puts the kept paper and duplex back and returns false. An accepted one writes the import to the
// host, copies it into the manager's components and marks the job as changed. The wait cursor is
// reset both on success and on any exception.
bool JobTicketManager::importTpifBuffer(const ByteBuffer& buffer, JobTicketImportUi& ui) {
  const std::unique_ptr<JobTicketSession> session = openSession(TPJT_PROTOCOL_DOVA);
  bool problems = false;
  const bool taken =
      session->importJobTicket("JobTicketManager::importTpifBuffer()", TPJT_FORMAT_TPIF, buffer.bytes(), 1, &problems);
  if (problems || !taken) {
    const TString text = host_->loadString(kImportProblemsText).value_or(u"");
    const TString caption = host_->loadString(kImportProblemsCaption).value_or(u"");
    if (!ui.askYesNo(text, caption)) return false;
  }

  JobTicketSettingsRef settings(*session);
  const TpdTpifDataBase& db = getDataBase();
  // The job's whole settings as the ticket has them, with the components the host has; the
  // trays' list must outlive the aggregate, which refers to it.
  PclTraySettingsList importedTrays(*host_, db);
  TpifJobTicketSettings imported(*host_, db);
  JobNotesSettings* importedNotes = nullptr;
  if (hasJobNotes_) {
    auto notes = std::make_unique<JobNotesSettings>(*host_, db);
    importedNotes = notes.get();
    imported.addComponent(std::move(notes));
  }
  if (hasPclTrays_) imported.addComponent(std::make_unique<PclTraySettingsPart>(*host_, db, importedTrays));
  ColorSettings* importedColor = nullptr;
  if (hasColorSettings_) {
    // The aggregate may already carry its own color component; one is added only when it does not,
    // so importedColor is never null on a host with color settings.
    importedColor = imported.color();
    if (importedColor == nullptr) {
      auto color = std::make_unique<ColorSettings>(*host_, db);
      importedColor = color.get();
      imported.addComponent(std::move(color));
    }
  }
  imported.importAllFromTpif(settings);
  std::unique_ptr<SpecialPages> importedPages;
  if (hasSpecialPages_) {
    importedPages = std::make_unique<SpecialPages>(*host_, db);
    importedPages->importFromTpif(settings);
  }
  // The host's paper and duplex as they are now; a decline writes them back.
  const PaperSettings keptPaper(*host_, db);
  // Uses "PKeyDuplex" when the host has it, and "MSKEY_DUPLEX" otherwise.
  const TpdSetting keptDuplex(*host_, host_->hasFeature(u"PKeyDuplex") ? u"PKeyDuplex" : u"MSKEY_DUPLEX", FE_PLEX);

  SettingsSummary summary;
  imported.addToSummary(*host_, summary);
  if (importedPages) importedPages->addToSummary(summary);
  if (!ui.showImportSummary(summary)) {
    keptPaper.writeToHost(*host_);
    if (keptDuplex.hasHostKey(*host_)) keptDuplex.writeToHost(*host_);
    return false;
  }

  ui.setWaitCursor(true);
  try {
    // The manager's own components, loaded from the data block where not made yet, before
    // anything is written: a block that cannot be read leaves the host as it was.
    SpecialPages* ownPages = getSpecialPages();
    JobNotes* ownNotes = getJobNotes();
    PclTraySettingsList* ownTrays = getPclTraySettingsList();
    ColorSettings* ownColor = getColorSettings();

    imported.writeToHost(*host_);
    // ownPages is non-null only on a host with special pages, where importedPages was made above.
    // Likewise, ownNotes and ownColor imply importedNotes and importedColor.
    if (ownPages != nullptr) {
      importedPages->writeToHost();
      ownPages->copyFrom(*importedPages);
    }
    if (ownNotes != nullptr) ownNotes->copyFrom(*importedNotes);
    // The manager's tray list is replaced by a copy of the imported items, so it no longer depends
    // on importedTrays, which ends with this call.
    if (ownTrays != nullptr) ownTrays->items() = std::vector<PclTraySettings>(importedTrays.items());
    if (ownColor != nullptr) ownColor->copyFrom(*importedColor);
    changed_ = true;
  } catch (...) {
    ui.setWaitCursor(false);
    throw;
  }
  ui.setWaitCursor(false);
  return true;
}

// A file that cannot be read throws before any session is opened.
bool JobTicketManager::importTpifFile(const TString& path, JobTicketImportUi& ui) {
  return importTpifBuffer(File(path).read(), ui);
}

ByteBuffer JobTicketManager::exportTpifBuffer() {
  const std::unique_ptr<JobTicketSession> session = createSessionFromJobTicketData();
  JobTicketSettingsRef settings(*session);
  // No features are cleared here, unlike when saving.
  loadMissingComponents(*session, settings);
  // The job's settings as the host has them now, but with the manager's color settings in place
  // of the host's: a number the manager leaves to the printer would otherwise go out with the
  // host's value. Then the components.
  TpifJobTicketSettings job(*host_, getDataBase());
  if (colorSettings_ && job.color() != nullptr) job.color()->copyFrom(*colorSettings_);
  job.exportToTpif(settings);
  exportComponents(settings);
  return ByteBuffer(session->exportJobTicket("JobTicketManager::exportTpifBuffer()", TPJT_FORMAT_TPIF));
}

// The whole buffer is built before the file is touched, so a failing export leaves the file as it
// was.
void JobTicketManager::exportTpifFile(const TString& path) { File(path).write(exportTpifBuffer()); }

// Only the special pages are exported over the block's settings. The result is a header of
// kPrintInstructionsHeaderSize zeroed bytes, whose first three longs hold the header size, the
// block kind and the payload size, followed by the payload. A 200-byte payload gives C8 00 00 00
// at bytes 8 to 11. The header size must be at least 12.
ByteBuffer JobTicketManager::generatePrintInstructions(std::int32_t kind) {
  const std::unique_ptr<JobTicketSession> session = createSessionFromJobTicketData();
  {
    JobTicketSettingsRef settings(*session);
    // Called to load the special pages; it opens its own session over the block when they are not
    // made yet.
    getSpecialPages();
    if (specialPages_) specialPages_->exportToTpif(settings);
  }
  const std::vector<std::uint8_t> payload =
      session->getPrintInstructions("JobTicketManager::generatePrintInstructions()", kind);
  ByteBuffer block;
  block.vector().assign(kPrintInstructionsHeaderSize, 0);
  putLong(block, 0, static_cast<std::uint32_t>(kPrintInstructionsHeaderSize));
  putLong(block, 4, kPrintInstructionsBlockKind);
  putLong(block, 8, static_cast<std::uint32_t>(payload.size()));
  block.append(payload.data(), payload.size());
  return block;
}

// Uses a throwaway manager. Returns 1 once the callback has run. Any exception, including one
// thrown by the callback, is reported and gives 0, so nothing leaves this call.
std::uint32_t JobTicketManager::tryToGeneratePrintInstructions(platform::HostDriver& host, JobTicketLibrary& library,
                                                               const JobTicketSession::Printer& printer,
                                                               std::int32_t kind,
                                                               const std::function<void(const ByteBuffer&)>& callback) {
  try {
    JobTicketManager manager(host, library, printer);
    const ByteBuffer block = manager.generatePrintInstructions(kind);
    callback(block);
    return 1;
  } catch (const std::exception& e) {
    reportError(&e, "JobTicketManager::tryToGeneratePrintInstructions()",
                u"Exception thrown while trying to generate the print instructions.");
  } catch (...) {
    reportError(nullptr, "JobTicketManager::tryToGeneratePrintInstructions()",
                u"Exception thrown while trying to generate the print instructions.");
  }
  return 0;
}

// Matches the notifying subject by id against each made component; an id that matches none is
// ignored. Special pages are written to the host at once, color settings only when mayWriteBack_
// is set.
void JobTicketManager::update(std::uint32_t subjectId) {
  if (specialPages_ && subjectId == specialPages_->id()) {
    changed_ = true;
    specialPages_->writeToHost();
  } else if (colorSettings_ && subjectId == colorSettings_->id()) {
    changed_ = true;
    if (mayWriteBack_) colorSettings_->writeToHost(*host_);
  } else if ((pclTrays_ && subjectId == pclTrays_->id()) || (jobNotes_ && subjectId == jobNotes_->id())) {
    // The trays have no host keys; the job notes tab keeps the job notes' keys itself. Either
    // goes into the data block with the next save.
    changed_ = true;
  }
}

} // namespace tarvo::tpd
