#include "common/product/jobticketmanager.h"

#include "common/jobticket/utility/trace.h"
#include "common/product/file.h"
#include "common/settings/jobticketsettingsref.h"
#include "common/settings/tpifjobticketsettings.h"

namespace tarvo::tpd {
namespace {

constexpr std::uint32_t kImportProblemsText = 3648;
constexpr std::uint32_t kImportProblemsCaption = 3671;

// The job's names, which a cleared session keeps when the job notes are present.
constexpr TStringView kJobNames[] = {u"job-name", u"requesting-user-name", u"job-recipient-name"};

void putLong(ByteBuffer& buffer, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) buffer.data()[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

JobTicketManager::JobTicketManager(platform::HostDriver& host, JobTicketLibrary& library,
                                   JobTicketSession::Printer printer)
    : host_(&host), library_(&library), printer_(std::move(printer)),
      hasSpecialPages_(SpecialPages::isSupportedBy(host)), hasJobNotes_(host.hasFeature(u"PKeyJobName")),
      hasPclTrays_(host.hasFeature(u"PKeyPCLTray")), hasColorSettings_(host.hasFeature(u"PKeyLightness")) {}

JobTicketManager::~JobTicketManager() = default;

const TpdTpifDataBase& JobTicketManager::getDataBase() {
  if (!db_) db_ = std::make_unique<TpdTpifDataBase>(*host_);
  return *db_;
}

TpdJobTicketData& JobTicketManager::getJobTicketData() {
  if (!data_) data_ = std::make_unique<TpdJobTicketData>(*host_);
  return *data_;
}

SpecialPages* JobTicketManager::getSpecialPages() {
  if (!hasSpecialPages_) return nullptr;
  if (!specialPages_) {
    const std::unique_ptr<JobTicketSession> session = createSessionFromJobTicketData();
    JobTicketSettingsRef settings(*session);
    createSpecialPagesFrom(settings);
  }
  return specialPages_.get();
}

void JobTicketManager::createSpecialPagesFrom(JobTicketSettings& settings) {
  if (!hasSpecialPages_ || specialPages_) return;
  auto pages = std::make_unique<SpecialPages>(*host_, getDataBase());
  pages->importFromTpif(settings);
  pages->attach(this);
  specialPages_ = std::move(pages);
}

std::unique_ptr<JobTicketSession> JobTicketManager::openSession(std::int32_t protocol) {
  JobTicketSession::Printer printer = printer_;
  printer.jobTicketProtocol = protocol;
  return std::make_unique<JobTicketSession>(*library_, printer);
}

std::unique_ptr<JobTicketSession> JobTicketManager::createSessionFromJobTicketData() {
  const bool privateTicket = host_->getFeature(u"PKeyVelmorJobTicket", platform::HostDriver::kValueText).has_value();
  std::unique_ptr<JobTicketSession> session = openSession(privateTicket ? TPJT_PROTOCOL_PRIVATE : TPJT_PROTOCOL_DOVA);
  {
    JobTicketSettingsRef settings(*session);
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

void JobTicketManager::reloadFromJobTicketData() {
  getJobTicketData().reload();
  if (!hasSpecialPages_) return;
  const std::unique_ptr<JobTicketSession> session = createSessionFromJobTicketData();
  JobTicketSettingsRef settings(*session);
  if (specialPages_) {
    specialPages_->importFromTpif(settings);
  } else {
    createSpecialPagesFrom(settings);
  }
}

void JobTicketManager::exportComponents(JobTicketSettings& settings) {
  if (specialPages_) specialPages_->exportToTpif(settings);
}

void JobTicketManager::saveToJobTicketData() {
  // The session closes when it leaves this scope, also when a step throws.
  const std::unique_ptr<JobTicketSession> session = createSessionFromJobTicketData();
  JobTicketSettingsRef settings(*session);
  createSpecialPagesFrom(settings);
  settings.unspecifyAllFeatures();
  exportComponents(settings);
  const std::vector<std::uint8_t> bytes =
      session->exportJobTicket("JobTicketManager::saveToJobTicketData()", TPJT_FORMAT_PERSISTENT);
  TpdJobTicketData& data = getJobTicketData();
  data.importFromBuffer(ByteBuffer(bytes));
  data.exportToStorage();
  changed_ = false;
}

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
  TpifJobTicketSettings imported(*host_, db);
  imported.importAllFromTpif(settings);
  std::unique_ptr<SpecialPages> importedPages;
  if (hasSpecialPages_) {
    importedPages = std::make_unique<SpecialPages>(*host_, db);
    importedPages->importFromTpif(settings);
  }
  // The host's paper and duplex as they are now; a decline writes them back.
  const PaperSettings keptPaper(*host_, db);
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
    imported.writeToHost(*host_);
    if (importedPages) {
      SpecialPages* own = getSpecialPages();
      importedPages->writeToHost();
      own->copyFrom(*importedPages);
    }
    changed_ = true;
  } catch (...) {
    ui.setWaitCursor(false);
    throw;
  }
  ui.setWaitCursor(false);
  return true;
}

bool JobTicketManager::importTpifFile(const TString& path, JobTicketImportUi& ui) {
  return importTpifBuffer(File(path).read(), ui);
}

ByteBuffer JobTicketManager::exportTpifBuffer() {
  const std::unique_ptr<JobTicketSession> session = createSessionFromJobTicketData();
  JobTicketSettingsRef settings(*session);
  getSpecialPages();
  // The job's settings as the host has them now, then the components kept in the data block.
  TpifJobTicketSettings(*host_, getDataBase()).exportToTpif(settings);
  exportComponents(settings);
  return ByteBuffer(session->exportJobTicket("JobTicketManager::exportTpifBuffer()", TPJT_FORMAT_TPIF));
}

void JobTicketManager::exportTpifFile(const TString& path) { File(path).write(exportTpifBuffer()); }

ByteBuffer JobTicketManager::generatePrintInstructions(std::int32_t kind) {
  const std::unique_ptr<JobTicketSession> session = createSessionFromJobTicketData();
  {
    JobTicketSettingsRef settings(*session);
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

void JobTicketManager::update(std::uint32_t subjectId) {
  if (specialPages_ && subjectId == specialPages_->id()) {
    changed_ = true;
    specialPages_->writeToHost();
  }
}

} // namespace tarvo::tpd
