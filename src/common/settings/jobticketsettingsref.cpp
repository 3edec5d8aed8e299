/*
 * Implements JobTicketSettings over one settings handle of a JobTicketSession. Each operation
 * calls the session's entry-point table directly and passes the code to check, which records it in
 * the session and throws on failure. lastReturnCode() there therefore shows the latest call made
 * by any reference on that session. Names and string values are first copied into zero-terminated
 * strings. References from createNew and from page-level features are built before their handle
 * exists and receive it only after a successful call. A failed creation thus leaves a null handle,
 * which the destructor skips.
 */
#include "common/settings/jobticketsettingsref.h"

#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/tformat.h"

namespace tarvo::tpd {

namespace {

// The flat API takes zero-terminated names; the views handed in need not be.
TString terminated(TStringView text) { return TString(text); }

} // namespace

// A valid session passes. An invalid one with a failure code is reported under that code. If the
// recorded code is still TPJT_RC_SUCCESS there is no code to give, so a construction-failure
// exception is thrown instead.
void JobTicketSettingsRef::validateConstructorSession(const JobTicketSession& session) {
  if (session.isValid()) return;
  if (session.lastReturnCode() != TPJT_RC_SUCCESS) {
    throw JobTicketLibraryMethodFailureException(
        __FILE__, __LINE__, session.lastReturnCode(),
        tformat(
            "JobTicketSettingsRef::validateConstructorSession(): An invalid JobTicketSession object was provided to "
            "the JobTicketSettingsRef constructor. The last return code stored by the JobTicketSession is %ld.",
            session.lastReturnCode()));
  }
  TARVO_THROW(JobTicketLibraryConstructionFailureException,
              "JobTicketSettingsRef::validateConstructorSession(): An invalid JobTicketSession object was provided to "
              "the JobTicketSettingsRef constructor.");
}

JobTicketSettingsRef::JobTicketSettingsRef(JobTicketSession& session) : session_(&session) {
  validateConstructorSession(session);
  // Wraps the session's own settings. The code is recorded in the session before the throw, so the
  // exception and lastReturnCode() agree.
  if (!session.record(api().getTarvoJtSettingsFromSession(session.handle(), &handle_))) {
    throw JobTicketLibraryMethodFailureException(
        __FILE__, __LINE__, session.lastReturnCode(),
        tformat("JobTicketSettingsRef::JobTicketSettingsRef(session settings): Failed call to "
                "JobTicketSession::getTarvoJtSettingsFromSession() during constructor. The last return code stored "
                "by the JobTicketSession is %ld.",
                session.lastReturnCode()));
  }
}

std::unique_ptr<JobTicketSettingsRef> JobTicketSettingsRef::createNew(JobTicketSession& session) {
  validateConstructorSession(session);
  TarvoJtSettingsType handle = nullptr;
  // Made before the handle exists so check can record through it. If creation throws, the
  // unique_ptr destroys it with a null handle and nothing is released.
  std::unique_ptr<JobTicketSettingsRef> created(new JobTicketSettingsRef(session, nullptr, true));
  created->check("createNewTarvoJtSettings", created->api().createNewTarvoJtSettings(session.handle(), &handle));
  created->handle_ = handle;
  return created;
}

JobTicketSettingsRef::~JobTicketSettingsRef() {
  // Records the release code but cannot throw from a destructor, so a failed release shows only in
  // the session's lastReturnCode().
  if (owned_ && handle_ != nullptr) session_->record(api().releaseTarvoJtSettings(session_->handle(), handle_));
}

void JobTicketSettingsRef::release() {
  if (!owned_ || handle_ == nullptr) return;
  const TarvoJtSettingsType handle = handle_;
  // Cleared before the call so that, if check throws, the destructor does not release the same
  // handle a second time.
  handle_ = nullptr;
  check("releaseTarvoJtSettings", api().releaseTarvoJtSettings(session_->handle(), handle));
}

void JobTicketSettingsRef::check(const char* operation, TPJT_Result returnCode) const {
  // Every reference on the session writes to the same recorded code, so reading it after another
  // reference's call shows that call's code.
  if (session_->record(returnCode)) return;
  throw JobTicketLibraryMethodFailureException(
      __FILE__, __LINE__, returnCode,
      tformat("JobTicketSettingsRef::%s(): Failed with return code enum of %ld!", operation, returnCode));
}

bool JobTicketSettingsRef::isEmpty() {
  TPJT_Bool empty = 0;
  check("isEmpty", api().isEmpty(session_->handle(), handle_, &empty));
  return empty != 0;
}

bool JobTicketSettingsRef::isSpecified(TStringView name) {
  TPJT_Bool specified = 0;
  // The temporary from terminated lives until the end of the full expression, so its c_str()
  // pointer stays valid through the call.
  check("isSpecified", api().isSpecified(session_->handle(), handle_, terminated(name).c_str(), &specified));
  return specified != 0;
}

std::uint32_t JobTicketSettingsRef::getNumberOfValues(TStringView name) {
  std::uint32_t count = 0;
  check("getNumberOfValues", api().getNumberOfValues(session_->handle(), handle_, terminated(name).c_str(), &count));
  return count;
}

bool JobTicketSettingsRef::getStringValue(TStringView name, TString& value, std::uint32_t index) {
  // Kept in a named string because both calls need it.
  const TString id = terminated(name);
  std::uint32_t size = 0;
  TPJT_Bool specified = 0;
  // The first call passes a null buffer only to learn the size and whether the value exists. An
  // absent value returns false and leaves value untouched.
  check("getStringValue",
        api().getStringValue(session_->handle(), handle_, id.c_str(), nullptr, &size, index, &specified));
  if (specified == 0) return false;
  TString buffer(size, u'\0');
  check("getStringValue",
        api().getStringValue(session_->handle(), handle_, id.c_str(), buffer.data(), &size, index, &specified));
  // size counts the terminator, so a size of 4 for "red" keeps 3 characters. A size of 0 stays 0
  // instead of wrapping round.
  buffer.resize(size > 0 ? size - 1 : 0);
  value = std::move(buffer);
  return true;
}

bool JobTicketSettingsRef::getNumberValue(TStringView name, std::int32_t& value, std::uint32_t index) {
  TPJT_Bool specified = 0;
  std::int32_t number = 0;
  // Results go to locals first, so the caller's out-values change only when the value is
  // specified.
  check("getNumberValue",
        api().getNumberValue(session_->handle(), handle_, terminated(name).c_str(), &number, index, &specified));
  if (specified == 0) return false;
  value = number;
  return true;
}

bool JobTicketSettingsRef::getRangeValues(TStringView name, std::int32_t& lower, std::int32_t& upper,
                                          std::uint32_t index) {
  TPJT_Bool specified = 0;
  std::int32_t low = 0;
  std::int32_t high = 0;
  check("getRangeValues",
        api().getRangeValues(session_->handle(), handle_, terminated(name).c_str(), &low, &high, index, &specified));
  if (specified == 0) return false;
  lower = low;
  upper = high;
  return true;
}

bool JobTicketSettingsRef::getResolutionValue(TStringView name, std::int32_t& crossFeed, std::int32_t& feed,
                                              std::int32_t& units, std::uint32_t index) {
  TPJT_Bool specified = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t u = 0;
  check("getResolutionValue",
        api().getResolutionValue(session_->handle(), handle_, terminated(name).c_str(), &x, &y, &u, index, &specified));
  if (specified == 0) return false;
  crossFeed = x;
  feed = y;
  units = u;
  return true;
}

bool JobTicketSettingsRef::getStockSizeValues(std::int32_t& width, std::int32_t& height) {
  TPJT_Bool specified = 0;
  std::int32_t w = 0;
  std::int32_t h = 0;
  check("getStockSizeValues", api().getStockSizeValues(session_->handle(), handle_, &w, &h, &specified));
  if (specified == 0) return false;
  width = w;
  height = h;
  return true;
}

void JobTicketSettingsRef::unspecifyFeature(TStringView name) {
  check("unspecifyFeature", api().unspecifyFeature(session_->handle(), handle_, terminated(name).c_str()));
}

void JobTicketSettingsRef::unspecifyAllFeatures() {
  check("unspecifyAllFeatures", api().unspecifyAllFeatures(session_->handle(), handle_));
}

void JobTicketSettingsRef::setStringValue(TStringView name, TStringView value, std::uint32_t index) {
  // Both name and value are copied to terminated strings, and each temporary lasts until the call
  // returns.
  check("setStringValue",
        api().setStringValue(session_->handle(), handle_, terminated(name).c_str(), terminated(value).c_str(), index));
}

void JobTicketSettingsRef::setNumberValue(TStringView name, std::int32_t value, std::uint32_t index) {
  check("setNumberValue", api().setNumberValue(session_->handle(), handle_, terminated(name).c_str(), value, index));
}

void JobTicketSettingsRef::setRangeValues(TStringView name, std::int32_t lower, std::int32_t upper,
                                          std::uint32_t index) {
  check("setRangeValues",
        api().setRangeValues(session_->handle(), handle_, terminated(name).c_str(), lower, upper, index));
}

void JobTicketSettingsRef::setResolutionValue(TStringView name, std::int32_t crossFeed, std::int32_t feed,
                                              std::int32_t units, std::uint32_t index) {
  check("setResolutionValue",
        api().setResolutionValue(session_->handle(), handle_, terminated(name).c_str(), crossFeed, feed, units, index));
}

void JobTicketSettingsRef::setStockSizeValues(std::int32_t width, std::int32_t height) {
  check("setStockSizeValues", api().setStockSizeValues(session_->handle(), handle_, width, height));
}

std::unique_ptr<JobTicketSettings>
JobTicketSettingsRef::createJobTicketSettingsRefFromPageLevelFeature(TStringView name, std::uint32_t index) {
  // Built with a null handle before the call, as in createNew, so a failing call destroys it
  // without a release.
  std::unique_ptr<JobTicketSettingsRef> view(new JobTicketSettingsRef(*session_, nullptr, true));
  TarvoJtSettingsType handle = nullptr;
  check("createJobTicketSettingsRefFromPageLevelFeature",
        api().createTarvoJtSettingsFromPageLevelFeature(session_->handle(), handle_, terminated(name).c_str(), index,
                                                        &handle));
  view->handle_ = handle;
  return view;
}

void JobTicketSettingsRef::setPageLevelFeatureFromJobTicketSettingsRef(TStringView name, std::uint32_t index,
                                                                       JobTicketSettings& source) {
  // A dynamic_cast to a reference throws std::bad_cast when source is any other JobTicketSettings,
  // such as the in-memory one. Only a JobTicketSettingsRef has a handle to pass.
  auto& ref = dynamic_cast<JobTicketSettingsRef&>(source);
  check("setPageLevelFeatureFromJobTicketSettingsRef",
        api().setPageLevelFeatureFromTarvoJtSettings(session_->handle(), handle_, terminated(name).c_str(), index,
                                                     ref.handle_));
}

void JobTicketSettingsRef::removePageLevelFeature(TStringView name, std::uint32_t index) {
  check("removePageLevelFeature",
        api().removePageLevelFeatureFromTarvoJtSettings(session_->handle(), handle_, terminated(name).c_str(), index));
}

} // namespace tarvo::tpd
