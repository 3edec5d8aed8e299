/*
 * Wraps the job ticket library's C entry points in JobTicketLibrary methods. The constructor fills
 * table_ with the TPJT_ functions. Each method forwards its arguments to one table entry, changing
 * only bool flags to 1 or 0 and adding the API version for openSession, and passes the result code
 * with its own name to check. check stores the code in lastReturnCode_. On any code other than
 * TPJT_RC_SUCCESS, it either returns false or throws JobTicketLibraryMethodFailureException, as
 * throwOnFailure_ chose at construction. Callers therefore test the bool result or catch the
 * exception, and can read the code afterwards.
 */
#include "common/settings/jobticketlibrary.h"

#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/tformat.h"

namespace tarvo::tpd {

// Entries are matched to the table's members by position, so this list must follow the member
// order. Two swapped entries of the same signature would still compile and call the wrong
// function.
JobTicketLibrary::JobTicketLibrary(bool throwOnFailure)
    : throwOnFailure_(throwOnFailure), table_{TPJT_openSession,
                                              TPJT_closeSession,
                                              TPJT_importJobTicket,
                                              TPJT_exportJobTicket,
                                              TPJT_updateUserContextInformation,
                                              TPJT_getPrintInstructions,
                                              TPJT_getTarvoJtSettingsFromSession,
                                              TPJT_createNewTarvoJtSettings,
                                              TPJT_releaseTarvoJtSettings,
                                              TPJT_isEmpty,
                                              TPJT_isSpecified,
                                              TPJT_getNumberOfValues,
                                              TPJT_getStringValue,
                                              TPJT_getNumberValue,
                                              TPJT_getRangeValues,
                                              TPJT_getResolutionValue,
                                              TPJT_getStockSizeValues,
                                              TPJT_unspecifyFeature,
                                              TPJT_unspecifyAllFeatures,
                                              TPJT_setStringValue,
                                              TPJT_setNumberValue,
                                              TPJT_setRangeValues,
                                              TPJT_setResolutionValue,
                                              TPJT_setStockSizeValues,
                                              TPJT_createTarvoJtSettingsFromPageLevelFeature,
                                              TPJT_setPageLevelFeatureFromTarvoJtSettings,
                                              TPJT_removePageLevelFeatureFromTarvoJtSettings,
                                              TPJT_applyPrinterCapabilitiesToSettingsSilently,
                                              TPJT_getPreferenceBoolValue,
                                              TPJT_getPreferenceNumberValue,
                                              TPJT_getPreferenceStringValue,
                                              TPJT_getPreferenceDataValue,
                                              TPJT_setPreferenceBoolValue,
                                              TPJT_setPreferenceNumberValue,
                                              TPJT_setPreferenceStringValue,
                                              TPJT_setPreferenceDataValue} {}

// Central result handling for every wrapper; operation is used only to name the call in the
// exception message.
bool JobTicketLibrary::check(const char* operation, TPJT_Result returnCode) {
  // Stored before the success test, so the last code is kept for successful calls too, not only
  // for failures.
  lastReturnCode_ = returnCode;
  if (returnCode == TPJT_RC_SUCCESS) return true;
  // Without throwing, a failure only returns false and leaves the code in lastReturnCode_ for the
  // caller to read.
  if (!throwOnFailure_) return false;
  // The exception carries the raw code, and its message names the operation and that code.
  throw JobTicketLibraryMethodFailureException(
      __FILE__, __LINE__, returnCode,
      tformat("JobTicketLibrary::%S(): Failed with return code enum of %ld!", operation, returnCode));
}

bool JobTicketLibrary::openSession(std::int32_t printerModel, std::int32_t pdl, std::int32_t jobTicketProtocol,
                                   const TPJT_Char* resourceLibraryPath, bool silent,
                                   const TPJT_Char* userPreferencesSubkey, bool nonDriver, TPJTSessionHandle* session) {
  // TPJT_API_VERSION is passed as the first argument, and silent and nonDriver are passed as 1 or
  // 0.
  return check("openSession",
               table_.openSession(TPJT_API_VERSION, printerModel, pdl, jobTicketProtocol, resourceLibraryPath,
                                  silent ? 1 : 0, userPreferencesSubkey, nonDriver ? 1 : 0, session));
}

// Takes the handle by pointer, as the table entry does, unlike the other calls, which take the
// handle by value.
bool JobTicketLibrary::closeSession(TPJTSessionHandle* session) {
  return check("closeSession", table_.closeSession(session));
}

// data and dataLength go through unchanged. A true result reflects only the return code; changed
// and ok are separate outputs that the caller must inspect.
bool JobTicketLibrary::importJobTicket(TPJTSessionHandle session, TarvoJtSettingsType settings, std::int32_t format,
                                       const std::uint8_t* data, std::uint32_t dataLength, std::int32_t mode,
                                       const TPJT_Char* title, TPJT_Bool* changed, TPJT_Bool* ok) {
  return check("importJobTicket",
               table_.importJobTicket(session, settings, format, data, dataLength, mode, title, changed, ok));
}

// buffer and length are handed to the library as given; the result tells nothing about how much
// was written beyond the return code.
bool JobTicketLibrary::exportJobTicket(TPJTSessionHandle session, std::uint8_t* buffer, std::uint32_t* length,
                                       std::int32_t format) {
  return check("exportJobTicket", table_.exportJobTicket(session, buffer, length, format));
}

// Passes the input data and the output buffer with its length pointer straight through.
bool JobTicketLibrary::updateUserContextInformation(TPJTSessionHandle session, const std::uint8_t* data,
                                                    std::uint32_t dataLength, std::uint8_t* buffer,
                                                    std::uint32_t* length) {
  return check("updateUserContextInformation",
               table_.updateUserContextInformation(session, data, dataLength, buffer, length));
}

// kind is forwarded unchanged and selects nothing in this wrapper.
bool JobTicketLibrary::getPrintInstructions(TPJTSessionHandle session, std::uint8_t* buffer, std::uint32_t* length,
                                            std::int32_t kind) {
  return check("getPrintInstructions", table_.getPrintInstructions(session, buffer, length, kind));
}

// The settings handle is written through the pointer by the library call.
bool JobTicketLibrary::getTarvoJtSettingsFromSession(TPJTSessionHandle session, TarvoJtSettingsType* settings) {
  return check("getTarvoJtSettingsFromSession", table_.getTarvoJtSettingsFromSession(session, settings));
}

// As with the session's settings, the new handle is returned through the pointer.
bool JobTicketLibrary::createNewTarvoJtSettings(TPJTSessionHandle session, TarvoJtSettingsType* settings) {
  return check("createNewTarvoJtSettings", table_.createNewTarvoJtSettings(session, settings));
}

// Takes the handle by value; the wrapper keeps no record of released handles.
bool JobTicketLibrary::releaseTarvoJtSettings(TPJTSessionHandle session, TarvoJtSettingsType settings) {
  return check("releaseTarvoJtSettings", table_.releaseTarvoJtSettings(session, settings));
}

// A true result means only that the call succeeded; whether the settings are empty is reported
// through empty.
bool JobTicketLibrary::isEmpty(TPJTSessionHandle session, TarvoJtSettingsType settings, TPJT_Bool* empty) {
  return check("isEmpty", table_.isEmpty(session, settings, empty));
}

// Success and being specified are separate: a true result with specified false is possible.
bool JobTicketLibrary::isSpecified(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                                   TPJT_Bool* specified) {
  return check("isSpecified", table_.isSpecified(session, settings, featureId, specified));
}

// FinishingSettings uses this count as the next free index when appending a value.
bool JobTicketLibrary::getNumberOfValues(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                         const TPJT_Char* featureId, std::uint32_t* count) {
  return check("getNumberOfValues", table_.getNumberOfValues(session, settings, featureId, count));
}

// size is passed by pointer with the buffer; index picks one value of a multi-valued attribute.
bool JobTicketLibrary::getStringValue(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                      const TPJT_Char* featureId, TPJT_Char* buffer, std::uint32_t* size,
                                      std::uint32_t index, TPJT_Bool* specified) {
  return check("getStringValue", table_.getStringValue(session, settings, featureId, buffer, size, index, specified));
}

// index picks one value of a multi-valued attribute, as FinishingSettings does when it reads each
// finishing.
bool JobTicketLibrary::getNumberValue(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                      const TPJT_Char* featureId, std::int32_t* number, std::uint32_t index,
                                      TPJT_Bool* specified) {
  return check("getNumberValue", table_.getNumberValue(session, settings, featureId, number, index, specified));
}

// Both bounds come back through pointers for the value at index.
bool JobTicketLibrary::getRangeValues(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                      const TPJT_Char* featureId, std::int32_t* lower, std::int32_t* upper,
                                      std::uint32_t index, TPJT_Bool* specified) {
  return check("getRangeValues", table_.getRangeValues(session, settings, featureId, lower, upper, index, specified));
}

// crossFeed, feedDirection and units come back together for the value at index.
bool JobTicketLibrary::getResolutionValue(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                          const TPJT_Char* featureId, std::int32_t* crossFeed,
                                          std::int32_t* feedDirection, std::int32_t* units, std::uint32_t index,
                                          TPJT_Bool* specified) {
  return check("getResolutionValue", table_.getResolutionValue(session, settings, featureId, crossFeed, feedDirection,
                                                               units, index, specified));
}

// Unlike the other getters, this one takes no feature name or index.
bool JobTicketLibrary::getStockSizeValues(TPJTSessionHandle session, TarvoJtSettingsType settings, std::int32_t* width,
                                          std::int32_t* height, TPJT_Bool* specified) {
  return check("getStockSizeValues", table_.getStockSizeValues(session, settings, width, height, specified));
}

// Removes a single feature by name from the given settings.
bool JobTicketLibrary::unspecifyFeature(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                        const TPJT_Char* featureId) {
  return check("unspecifyFeature", table_.unspecifyFeature(session, settings, featureId));
}

// Applies to all features of the given settings at once.
bool JobTicketLibrary::unspecifyAllFeatures(TPJTSessionHandle session, TarvoJtSettingsType settings) {
  return check("unspecifyAllFeatures", table_.unspecifyAllFeatures(session, settings));
}

// index selects which value of the attribute to write.
bool JobTicketLibrary::setStringValue(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                      const TPJT_Char* featureId, const TPJT_Char* value, std::uint32_t index) {
  return check("setStringValue", table_.setStringValue(session, settings, featureId, value, index));
}

// Writing at the current value count appends, which is how FinishingSettings adds the hole punch
// number.
bool JobTicketLibrary::setNumberValue(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                      const TPJT_Char* featureId, std::int32_t number, std::uint32_t index) {
  return check("setNumberValue", table_.setNumberValue(session, settings, featureId, number, index));
}

// One range is written at index, as page-ranges is by PagesToPrintSettings.
bool JobTicketLibrary::setRangeValues(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                      const TPJT_Char* featureId, std::int32_t lower, std::int32_t upper,
                                      std::uint32_t index) {
  return check("setRangeValues", table_.setRangeValues(session, settings, featureId, lower, upper, index));
}

// The three resolution parts are written together at index.
bool JobTicketLibrary::setResolutionValue(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                          const TPJT_Char* featureId, std::int32_t crossFeed,
                                          std::int32_t feedDirection, std::int32_t units, std::uint32_t index) {
  return check("setResolutionValue",
               table_.setResolutionValue(session, settings, featureId, crossFeed, feedDirection, units, index));
}

// Width and height are written together, with no feature name or index.
bool JobTicketLibrary::setStockSizeValues(TPJTSessionHandle session, TarvoJtSettingsType settings, std::int32_t width,
                                          std::int32_t height) {
  return check("setStockSizeValues", table_.setStockSizeValues(session, settings, width, height));
}

// The new page-level settings handle comes back through pageLevelSettings.
bool JobTicketLibrary::createTarvoJtSettingsFromPageLevelFeature(TPJTSessionHandle session,
                                                                 TarvoJtSettingsType settings,
                                                                 const TPJT_Char* featureId, std::uint32_t index,
                                                                 TarvoJtSettingsType* pageLevelSettings) {
  return check(
      "createTarvoJtSettingsFromPageLevelFeature",
      table_.createTarvoJtSettingsFromPageLevelFeature(session, settings, featureId, index, pageLevelSettings));
}

// source supplies the page-level feature's content at index.
bool JobTicketLibrary::setPageLevelFeatureFromTarvoJtSettings(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                                              const TPJT_Char* featureId, std::uint32_t index,
                                                              TarvoJtSettingsType source) {
  return check("setPageLevelFeatureFromTarvoJtSettings",
               table_.setPageLevelFeatureFromTarvoJtSettings(session, settings, featureId, index, source));
}

// Removes the page-level feature value at index.
bool JobTicketLibrary::removePageLevelFeatureFromTarvoJtSettings(TPJTSessionHandle session,
                                                                 TarvoJtSettingsType settings,
                                                                 const TPJT_Char* featureId, std::uint32_t index) {
  return check("removePageLevelFeatureFromTarvoJtSettings",
               table_.removePageLevelFeatureFromTarvoJtSettings(session, settings, featureId, index));
}

// changed and usable are outputs apart from the bool result.
bool JobTicketLibrary::applyPrinterCapabilitiesToSettingsSilently(TPJTSessionHandle session, std::int32_t mode,
                                                                  TarvoJtSettingsType settings, const TPJT_Char* title,
                                                                  TPJT_Bool* changed, TPJT_Bool* usable) {
  return check("applyPrinterCapabilitiesToSettingsSilently",
               table_.applyPrinterCapabilitiesToSettingsSilently(session, mode, settings, title, changed, usable));
}

// found tells whether the preference exists, separately from the call's success.
bool JobTicketLibrary::getPreferenceBoolValue(TPJTSessionHandle session, const TPJT_Char* name, TPJT_Bool* value,
                                              TPJT_Bool* found) {
  return check("getPreferenceBoolValue", table_.getPreferenceBoolValue(session, name, value, found));
}

// As for the bool preference, found is reported apart from the result.
bool JobTicketLibrary::getPreferenceNumberValue(TPJTSessionHandle session, const TPJT_Char* name, std::int32_t* value,
                                                TPJT_Bool* found) {
  return check("getPreferenceNumberValue", table_.getPreferenceNumberValue(session, name, value, found));
}

// buffer and size pass through as for the string getter on settings.
bool JobTicketLibrary::getPreferenceStringValue(TPJTSessionHandle session, const TPJT_Char* name, TPJT_Char* buffer,
                                                std::uint32_t* size, TPJT_Bool* found) {
  return check("getPreferenceStringValue", table_.getPreferenceStringValue(session, name, buffer, size, found));
}

// reserved is forwarded unchanged.
bool JobTicketLibrary::getPreferenceDataValue(TPJTSessionHandle session, const TPJT_Char* name, std::uint8_t* buffer,
                                              std::uint32_t* size, TPJT_Bool* found, std::int32_t reserved) {
  return check("getPreferenceDataValue", table_.getPreferenceDataValue(session, name, buffer, size, found, reserved));
}

// The TPJT_Bool value is passed as given, without conversion.
bool JobTicketLibrary::setPreferenceBoolValue(TPJTSessionHandle session, const TPJT_Char* name, TPJT_Bool value) {
  return check("setPreferenceBoolValue", table_.setPreferenceBoolValue(session, name, value));
}

// The number is forwarded unchanged.
bool JobTicketLibrary::setPreferenceNumberValue(TPJTSessionHandle session, const TPJT_Char* name, std::int32_t value) {
  return check("setPreferenceNumberValue", table_.setPreferenceNumberValue(session, name, value));
}

// The string pointer is forwarded unchanged.
bool JobTicketLibrary::setPreferenceStringValue(TPJTSessionHandle session, const TPJT_Char* name,
                                                const TPJT_Char* value) {
  return check("setPreferenceStringValue", table_.setPreferenceStringValue(session, name, value));
}

// data and length go to the library as given.
bool JobTicketLibrary::setPreferenceDataValue(TPJTSessionHandle session, const TPJT_Char* name,
                                              const std::uint8_t* data, std::uint32_t length) {
  return check("setPreferenceDataValue", table_.setPreferenceDataValue(session, name, data, length));
}

} // namespace tarvo::tpd
