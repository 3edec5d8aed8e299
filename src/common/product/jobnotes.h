#pragma once
// The job notes of a job: its name, sender and recipient, the banner and start messages and the
// accounting text, as one JobNotesSettings. They travel in the job ticket as "job-name",
// "requesting-user-name", "job-recipient-name", "job-sheet-message", "job-message-to-operator"
// and "job-accounting-data". Observers (the job notes tab, the job ticket manager) are told
// after each change through changed().
//
// The host and the database are not owned; both must outlive the object.

#include "common/jobticket/utility/observer.h"
#include "common/settings/colorsettings.h"

#include <string_view>

namespace tarvo::tpd {

class JobNotes : public ObserverSubject {
public:
  // The host keys of the job notes; a host with at least one of them has job notes.
  static constexpr std::u16string_view kKeys[] = {u"PKeyJobName",         u"PKeySenderName",
                                                  u"PKeyRecipientName",   u"PKeyBannerMessage",
                                                  u"PKeyJobStartMessage", u"PKeyAdditionalAccountInfo"};

  // The texts as the host has them; a key the host lacks stays empty.
  JobNotes(platform::HostDriver& host, const TpdTpifDataBase& db);

  static bool isSupportedBy(platform::HostDriver& host);

  JobNotesSettings& getSettings() { return settings_; }
  const JobNotesSettings& getSettings() const { return settings_; }
  // Tells the observers that the job notes changed.
  void changed() { notify(); }

  void readFromHost() { settings_.readFromHost(*host_); }
  void writeToHost() const { settings_.writeToHost(*host_); }
  // An empty text is exported as unspecified; an attribute missing on import gives an empty
  // text.
  void exportToTpif(JobTicketSettings& settings) const { settings_.exportToTpif(settings); }
  void importFromTpif(JobTicketSettings& settings) { settings_.importFromTpif(settings); }
  // Takes the other's texts; this object and its observers stay in place.
  void copyFrom(const JobNotesSettings& other);
  void copyFrom(const JobNotes& other) { copyFrom(other.settings_); }
  bool isSame(const JobNotes& other) const { return settings_.isEqual(other.settings_); }
  void addToSummary(SettingsSummary& summary) const { settings_.addToSummary(*host_, summary); }

private:
  platform::HostDriver* host_;
  JobNotesSettings settings_;
};

} // namespace tarvo::tpd
