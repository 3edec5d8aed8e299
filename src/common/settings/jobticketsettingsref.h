#pragma once
// One settings object of a job ticket session: the session's own settings, a new empty object,
// or a view over one value of a page-level attribute ("cover-front", "insert-sheet",
// "pcl-paper-source-col"). Attribute names and values pass through unchanged. A failing call
// throws JobTicketLibraryMethodFailureException with "JobTicketSettingsRef::<operation>():
// Failed with return code enum of <code>!" and the session's last return code.
//
// The session is not owned and must outlive the object. Objects made by createNew or from a
// page-level value own their handle and release it when destroyed (or by release()).

#include "common/settings/jobticketsession.h"
#include "common/settings/jobticketsettings.h"

#include <memory>

namespace tarvo::tpd {

class JobTicketSettingsRef : public JobTicketSettings {
public:
  // The session's own settings. Throws JobTicketLibraryMethodFailureException or
  // JobTicketLibraryConstructionFailureException for a session that is not valid, and
  // JobTicketLibraryMethodFailureException when the session does not give its settings.
  explicit JobTicketSettingsRef(JobTicketSession& session);
  ~JobTicketSettingsRef() override;
  JobTicketSettingsRef(const JobTicketSettingsRef&) = delete;
  JobTicketSettingsRef& operator=(const JobTicketSettingsRef&) = delete;

  // A new empty settings object of the session, owned by the returned object.
  static std::unique_ptr<JobTicketSettingsRef> createNew(JobTicketSession& session);

  TarvoJtSettingsType handle() const { return handle_; }
  JobTicketSession& session() const { return *session_; }
  bool isEmpty();
  // Releases an owned settings object now; afterwards the object must not be used.
  void release();

  bool isSpecified(TStringView name) override;
  std::uint32_t getNumberOfValues(TStringView name) override;
  bool getStringValue(TStringView name, TString& value, std::uint32_t index = 0) override;
  bool getNumberValue(TStringView name, std::int32_t& value, std::uint32_t index = 0) override;
  bool getRangeValues(TStringView name, std::int32_t& lower, std::int32_t& upper, std::uint32_t index = 0) override;
  bool getResolutionValue(TStringView name, std::int32_t& crossFeed, std::int32_t& feed, std::int32_t& units,
                          std::uint32_t index = 0) override;
  bool getStockSizeValues(std::int32_t& width, std::int32_t& height) override;
  void unspecifyFeature(TStringView name) override;
  void unspecifyAllFeatures() override;
  void setStringValue(TStringView name, TStringView value, std::uint32_t index = 0) override;
  void setNumberValue(TStringView name, std::int32_t value, std::uint32_t index = 0) override;
  void setRangeValues(TStringView name, std::int32_t lower, std::int32_t upper, std::uint32_t index = 0) override;
  void setResolutionValue(TStringView name, std::int32_t crossFeed, std::int32_t feed, std::int32_t units,
                          std::uint32_t index = 0) override;
  void setStockSizeValues(std::int32_t width, std::int32_t height) override;
  std::unique_ptr<JobTicketSettings> createJobTicketSettingsRefFromPageLevelFeature(TStringView name,
                                                                                    std::uint32_t index) override;
  void setPageLevelFeatureFromJobTicketSettingsRef(TStringView name, std::uint32_t index,
                                                   JobTicketSettings& source) override;
  void removePageLevelFeature(TStringView name, std::uint32_t index) override;

private:
  JobTicketSettingsRef(JobTicketSession& session, TarvoJtSettingsType handle, bool owned)
      : session_(&session), handle_(handle), owned_(owned) {}
  static void validateConstructorSession(const JobTicketSession& session);
  // Records the code in the session; throws for a code other than TPJT_RC_SUCCESS.
  void check(const char* operation, TPJT_Result returnCode) const;
  const TPJTEntryPoints& api() const { return session_->entryPoints(); }

  JobTicketSession* session_;
  TarvoJtSettingsType handle_ = nullptr;
  bool owned_ = false;
};

} // namespace tarvo::tpd
