#pragma once
// The paper of PCL trays: each tray, named by its PCL paper source number, with a paper of its
// own. The job ticket keeps them as the values of the page-level attribute
// "pcl-paper-source-col", each a collection with "paper-source-number" and the paper's
// attributes. The list exists where the host has "PKeyPCLTray" and tells its observers when it
// changed.

#include "common/jobticket/utility/observer.h"
#include "common/settings/papersettings.h"
#include "common/settings/tpdsettingscol.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tarvo::tpd {

class PclTraySettings {
public:
  // A tray by its PCL paper source number; throws UnknownPclTrayException for a number that is
  // no tray (valid: 1 to 6 and 20 to 40).
  PclTraySettings(platform::HostDriver& host, const TpdTpifDataBase& db, std::int32_t trayNumber);
  PclTraySettings(const PclTraySettings& other) : trayNumber_(other.trayNumber_), paper_(other.paper_) {}

  std::int32_t trayNumber() const { return trayNumber_; }
  PaperSettings& paper() { return paper_; }
  const PaperSettings& paper() const { return paper_; }

  // The number of a host tray option ("OpKeyStandard" 1 ... "OpKeyLargeCapacity22" 40); throws
  // UnknownPclTrayException for an option without one.
  static std::int32_t getTrayEnumFromTpdValue(TStringView option);
  // The host tray option of a number; throws UnknownPclTrayException for an invalid number.
  static TString getTpdValueFromTrayEnum(std::int32_t trayNumber);
  static void validateTray(std::int32_t trayNumber, const char* operation);

private:
  std::int32_t trayNumber_;
  PaperSettings paper_;
};

class PclTraySettingsList : public ObserverSubject {
public:
  static constexpr std::u16string_view kPresenceKey = u"PKeyPCLTray";
  static constexpr std::u16string_view kAttribute = u"pcl-paper-source-col";

  // Not owned; both must outlive the list.
  PclTraySettingsList(platform::HostDriver& host, const TpdTpifDataBase& db) : host_(&host), db_(&db) {}

  // Appends a tray with a paper read from the host. The reference lasts until the list changes.
  PclTraySettings& addTray(std::int32_t trayNumber);
  void removeAll() { items_.clear(); }
  const std::vector<PclTraySettings>& items() const { return items_; }
  std::vector<PclTraySettings>& items() { return items_; }

  // Every value of the attribute is removed; then each tray whose paper is not all left to the
  // printer is stored, in list order, as the next value.
  void exportToTpif(JobTicketSettings& settings) const;
  // The trays are replaced by one for each value of the attribute, in order. A value with a
  // number that is no tray throws UnknownPclTrayException and leaves the list as it was.
  void importFromTpif(JobTicketSettings& settings);

private:
  platform::HostDriver* host_;
  const TpdTpifDataBase* db_;
  std::vector<PclTraySettings> items_;
};

// The trays as a part of a job's settings: joins the walks of the aggregate
// (TpifJobTicketSettings::addComponent), so that the trays are exported and imported with the
// rest of the job. The list is not owned and must outlive every copy of the part; the trays have
// no feature keys of their own, so reading and writing the host leave them alone.
class PclTraySettingsPart : public TpdSettingsColOf<PclTraySettingsPart> {
public:
  PclTraySettingsPart(platform::HostDriver& host, const TpdTpifDataBase& db, PclTraySettingsList& list)
      : TpdSettingsColOf(host, db), list_(&list) {}
  PclTraySettingsPart(const PclTraySettingsPart& other) = default;
  PclTraySettingsPart& operator=(const PclTraySettingsPart&) = delete;

  // Equal when both lists hold the same trays, in order, with equal papers.
  bool membersEqual(const PclTraySettingsPart& other) const;
  void exportToTpif(JobTicketSettings& settings) const override { list_->exportToTpif(settings); }
  void importFromTpif(JobTicketSettings& settings) override { list_->importFromTpif(settings); }
  PclTraySettingsList& list() const { return *list_; }

private:
  PclTraySettingsList* list_;
};

} // namespace tarvo::tpd
