#pragma once
// Color adjustments (ColorSettings with its parts: numbers that the printer may decide,
// profile selections, trapping, rendering intents), and the user's preferences and job notes
// as setting objects.

#include "common/jobticket/utility/observer.h"
#include "common/settings/jobticketsession.h"
#include "common/settings/papersettings.h"
#include "common/settings/tpdsettingscol.h"

#include <vector>

namespace tarvo::tpd {

// A FreeValue number and the Selection flag that tells whether the printer decides it: the
// number goes into the job ticket only when the flag is not its unspecified option, and comes
// back with the flag set to its other option.
class TpdIntegerSettings : public TpdSettingsColOf<TpdIntegerSettings> {
public:
  struct Definition {
    std::u16string_view key;
    FeatureEnum feature;
    std::u16string_view flagKey;
    FeatureEnum flagFeature;
    ValueEnum specifiedValue;   // the flag's option when the number is given
    ValueEnum unspecifiedValue; // the flag's option when the printer decides
  };

  TpdIntegerSettings(platform::HostDriver& host, const TpdTpifDataBase& db, const Definition& definition);
  bool membersEqual(const TpdIntegerSettings& /*other*/) const { return true; }

  void exportToTpif(JobTicketSettings& settings) const override;
  void importFromTpif(JobTicketSettings& settings) override;

private:
  FeatureEnum feature_;
  FeatureEnum flagFeature_;
  ValueEnum specifiedValue_;
  ValueEnum unspecifiedValue_;
};

// Trapping (126) with its height (127, 128) and width (129, 130), each a number the printer may
// decide.
class TrappingSettings : public TpdSettingsColOf<TrappingSettings> {
public:
  TrappingSettings(platform::HostDriver& host, const TpdTpifDataBase& db);
  bool membersEqual(const TrappingSettings& /*other*/) const { return true; }

  void exportToTpif(JobTicketSettings& settings) const override;
  void importFromTpif(JobTicketSettings& settings) override;
};

// The rendering intents of images, text and graphics (136 to 138) and whether one serves all
// (135); the per-setting rules.
class RenderingIntentSettings : public TpdSettingsColOf<RenderingIntentSettings> {
public:
  RenderingIntentSettings(platform::HostDriver& host, const TpdTpifDataBase& db);
  bool membersEqual(const RenderingIntentSettings& /*other*/) const { return true; }

  // One line per intent, "%s: %s".
  void addToSummary(platform::HostDriver& host, SettingsSummary& summary) const override;
};

// The color adjustments of the job: black overprint (105) and output color (140) in its list,
// lightness, contrast, saturation and the three color casts as numbers the printer may decide,
// the source and destination profiles with their custom names, trapping and rendering intents.
// It tells its observers when it changed.
class ColorSettings : public TpdSettingsColOf<ColorSettings>, public ObserverSubject {
public:
  // The host keys whose presence makes the color settings exist.
  static constexpr std::u16string_view kPresenceKey = u"PKeyColorSelect";

  ColorSettings(platform::HostDriver& host, const TpdTpifDataBase& db);
  ColorSettings(const ColorSettings& other);
  ColorSettings& operator=(const ColorSettings&) = delete;
  bool membersEqual(const ColorSettings& other) const;

  void addToSummary(platform::HostDriver& host, SettingsSummary& summary) const override;
  void readFromHost(platform::HostDriver& host) override;
  void writeToHost(platform::HostDriver& host) const override;
  void exportToTpif(JobTicketSettings& settings) const override;
  void importFromTpif(JobTicketSettings& settings) override;
  void onChanged() override { notify(); }
  // Takes the other's values, keeping this object (and its observers) in place.
  void copyFrom(const ColorSettings& other);

  const std::vector<std::unique_ptr<TpdSettingsCol>>& parts() const { return parts_; }

private:
  std::vector<std::unique_ptr<TpdSettingsCol>> parts_;
};

// Whether the document name and the login name fill the job notes (43 to 45). Kept with the
// user's preferences, never in a job ticket.
class PreferenceSettings : public TpdSettingsColOf<PreferenceSettings> {
public:
  PreferenceSettings(platform::HostDriver& host, const TpdTpifDataBase& db);
  bool membersEqual(const PreferenceSettings& /*other*/) const { return true; }

  void exportToTpif(JobTicketSettings& /*settings*/) const override {}
  void importFromTpif(JobTicketSettings& /*settings*/) override {}

  // The user's preferences of the session's library: "JOB_NAME_PREFERENCE" (43),
  // "USE_LOGON_NAME_PREFERENCE" (44) and "USE_LOGON_NAME_PREFERENCE_RECIPIENT" (45). Saving
  // stores true exactly for "OpKeyPreferenceCheckTrue"; loading sets that option for a
  // preference stored as true and "OpKeyPreferenceCheckFalse" otherwise, also for one never
  // stored. Both throw JobTicketLibraryMethodFailureException when the library fails.
  void saveToSession(JobTicketSession& session) const;
  void loadFromSession(JobTicketSession& session);
};

// The job notes' texts (37 to 42): job, sender and recipient names, banner and start messages,
// accounting information; the per-setting rules.
class JobNotesSettings : public TpdSettingsColOf<JobNotesSettings> {
public:
  JobNotesSettings(platform::HostDriver& host, const TpdTpifDataBase& db);
  bool membersEqual(const JobNotesSettings& /*other*/) const { return true; }
};

} // namespace tarvo::tpd
