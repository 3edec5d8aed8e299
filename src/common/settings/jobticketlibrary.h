/*
 * Gives the driver one object for the flat job ticket API. Each operation hands its arguments to
 * its entry point and its code to check, and the throw flag decides whether a failure throws or
 * returns false. The flag can change between calls, so the same object serves callers that want
 * exceptions and callers that test results. JobTicketSession and JobTicketSettingsRef take the
 * table through entryPoints() and call its slots themselves. Their codes are therefore recorded in
 * the session, not in lastReturnCode_.
 */
#pragma once
// The job ticket library as the driver side calls it: the table of the flat API's entry points
// (include/tpjt.h), filled in the table's order at construction, and one operation per entry
// point with the entry point's own arguments. Each operation returns true when the entry point
// returned TPJT_RC_SUCCESS. On any other code it throws JobTicketLibraryMethodFailureException
// ("JobTicketLibrary::<operation>(): Failed with return code enum of <code>!", the code kept in
// the exception) when the throw-on-failure flag is set, and returns false otherwise; the code is
// then lastReturnCode().

#include "tpjt.h"

#include <cstdint>

namespace tarvo::tpd {

class JobTicketLibrary {
public:
  // throwOnFailure defaults to true, so a library built with no argument throws on its first
  // failing operation. Pass false to get false results and read lastReturnCode() instead.
  explicit JobTicketLibrary(bool throwOnFailure = true);

  bool throwsOnFailure() const { return throwOnFailure_; }
  // Takes effect from the next operation on. It does not affect JobTicketSession or
  // JobTicketSettingsRef, whose own check functions throw on any failure code whatever this flag
  // says.
  void setThrowOnFailure(bool throwOnFailure) { throwOnFailure_ = throwOnFailure; }
  // The code of the last call, TPJT_RC_SUCCESS before the first.
  TPJT_Result lastReturnCode() const { return lastReturnCode_; }
  // Returns a const reference to the table held here, so callers such as JobTicketSession call its
  // slots directly. Those calls bypass check, so lastReturnCode_ and the throw flag play no part
  // in them.
  const TPJTEntryPoints& entryPoints() const { return table_; }

  // Passes TPJT_API_VERSION as the interface version.
  bool openSession(std::int32_t printerModel, std::int32_t pdl, std::int32_t jobTicketProtocol,
                   const TPJT_Char* resourceLibraryPath, bool silent, const TPJT_Char* userPreferencesSubkey,
                   bool nonDriver, TPJTSessionHandle* session);
  // Takes the handle's address, the same form in which JobTicketSession's destructor passes it to
  // the entry point.
  bool closeSession(TPJTSessionHandle* session);
  bool importJobTicket(TPJTSessionHandle session, TarvoJtSettingsType settings, std::int32_t format,
                       const std::uint8_t* data, std::uint32_t dataLength, std::int32_t mode, const TPJT_Char* title,
                       TPJT_Bool* changed, TPJT_Bool* ok);
  // length is in-out. JobTicketSession first calls the entry point with a null buffer to learn the
  // length, then calls it again with a buffer of that length, and keeps only as many bytes as the
  // second call reports.
  bool exportJobTicket(TPJTSessionHandle session, std::uint8_t* buffer, std::uint32_t* length, std::int32_t format);
  bool updateUserContextInformation(TPJTSessionHandle session, const std::uint8_t* data, std::uint32_t dataLength,
                                    std::uint8_t* buffer, std::uint32_t* length);
  bool getPrintInstructions(TPJTSessionHandle session, std::uint8_t* buffer, std::uint32_t* length, std::int32_t kind);
  // Fetches the settings object the session itself holds, whereas createNewTarvoJtSettings makes a
  // new one. JobTicketSettingsRef uses the first in its public constructor and the second in
  // createNew.
  bool getTarvoJtSettingsFromSession(TPJTSessionHandle session, TarvoJtSettingsType* settings);
  bool createNewTarvoJtSettings(TPJTSessionHandle session, TarvoJtSettingsType* settings);
  bool releaseTarvoJtSettings(TPJTSessionHandle session, TarvoJtSettingsType settings);
  bool isEmpty(TPJTSessionHandle session, TarvoJtSettingsType settings, TPJT_Bool* empty);
  bool isSpecified(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                   TPJT_Bool* specified);
  bool getNumberOfValues(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                         std::uint32_t* count);
  // size is in-out, and JobTicketSettingsRef reads it as counting the terminating zero. For a
  // 3-character value, a null-buffer call returns 4 and 3 characters are kept. specified reports
  // an absent value separately from the result.
  bool getStringValue(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                      TPJT_Char* buffer, std::uint32_t* size, std::uint32_t index, TPJT_Bool* specified);
  bool getNumberValue(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                      std::int32_t* number, std::uint32_t index, TPJT_Bool* specified);
  bool getRangeValues(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                      std::int32_t* lower, std::int32_t* upper, std::uint32_t index, TPJT_Bool* specified);
  bool getResolutionValue(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                          std::int32_t* crossFeed, std::int32_t* feedDirection, std::int32_t* units,
                          std::uint32_t index, TPJT_Bool* specified);
  bool getStockSizeValues(TPJTSessionHandle session, TarvoJtSettingsType settings, std::int32_t* width,
                          std::int32_t* height, TPJT_Bool* specified);
  bool unspecifyFeature(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId);
  bool unspecifyAllFeatures(TPJTSessionHandle session, TarvoJtSettingsType settings);
  bool setStringValue(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                      const TPJT_Char* value, std::uint32_t index);
  bool setNumberValue(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                      std::int32_t number, std::uint32_t index);
  bool setRangeValues(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                      std::int32_t lower, std::int32_t upper, std::uint32_t index);
  bool setResolutionValue(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                          std::int32_t crossFeed, std::int32_t feedDirection, std::int32_t units, std::uint32_t index);
  bool setStockSizeValues(TPJTSessionHandle session, TarvoJtSettingsType settings, std::int32_t width,
                          std::int32_t height);
  // pageLevelSettings receives a settings object for the value at index of a page-level feature.
  // JobTicketSettingsRef wraps it in a new reference whose handle stays null if this call fails.
  bool createTarvoJtSettingsFromPageLevelFeature(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                                 const TPJT_Char* featureId, std::uint32_t index,
                                                 TarvoJtSettingsType* pageLevelSettings);
  // source is a second settings handle whose content is written into the page-level value at
  // index.
  bool setPageLevelFeatureFromTarvoJtSettings(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                              const TPJT_Char* featureId, std::uint32_t index,
                                              TarvoJtSettingsType source);
  bool removePageLevelFeatureFromTarvoJtSettings(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                                 const TPJT_Char* featureId, std::uint32_t index);
  bool applyPrinterCapabilitiesToSettingsSilently(TPJTSessionHandle session, std::int32_t mode,
                                                  TarvoJtSettingsType settings, const TPJT_Char* title,
                                                  TPJT_Bool* changed, TPJT_Bool* usable);
  // The result reports only the call's return code; whether the preference exists comes back
  // through found.
  bool getPreferenceBoolValue(TPJTSessionHandle session, const TPJT_Char* name, TPJT_Bool* value, TPJT_Bool* found);
  bool getPreferenceNumberValue(TPJTSessionHandle session, const TPJT_Char* name, std::int32_t* value,
                                TPJT_Bool* found);
  bool getPreferenceStringValue(TPJTSessionHandle session, const TPJT_Char* name, TPJT_Char* buffer,
                                std::uint32_t* size, TPJT_Bool* found);
  bool getPreferenceDataValue(TPJTSessionHandle session, const TPJT_Char* name, std::uint8_t* buffer,
                              std::uint32_t* size, TPJT_Bool* found, std::int32_t reserved);
  bool setPreferenceBoolValue(TPJTSessionHandle session, const TPJT_Char* name, TPJT_Bool value);
  bool setPreferenceNumberValue(TPJTSessionHandle session, const TPJT_Char* name, std::int32_t value);
  bool setPreferenceStringValue(TPJTSessionHandle session, const TPJT_Char* name, const TPJT_Char* value);
  bool setPreferenceDataValue(TPJTSessionHandle session, const TPJT_Char* name, const std::uint8_t* data,
                              std::uint32_t length);

private:
  // Records the code; TPJT_RC_SUCCESS gives true, any other code throws or gives false.
  bool check(const char* operation, TPJT_Result returnCode);

  // Has no default initializer, so the constructor is what sets it.
  bool throwOnFailure_;
  TPJT_Result lastReturnCode_ = TPJT_RC_SUCCESS;
  // Exposed only through the const reference from entryPoints(), so holders of the library can
  // call its slots but cannot replace them.
  TPJTEntryPoints table_;
};

} // namespace tarvo::tpd
