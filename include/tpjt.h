/*
 * tpjt.h: the flat C interface of the job ticket library (libtpjt).
 *
 * A caller opens a session for one printer, imports and exports job tickets, reads and writes
 * the features of the session's settings and of further settings objects, applies the
 * printer's capabilities and reads and writes user preferences. Every function returns a
 * TPJT_RC_* code and never lets an exception pass; 1 (TPJT_RC_SUCCESS) is success.
 *
 * Handles. Sessions and settings objects reach the caller only as opaque handles. The library
 * keeps a registry of the handles it issued: a null, unknown or already closed session handle
 * returns TPJT_RC_INVALID_SESSION. A settings handle is valid with the session that made it:
 * a null, released or another session's settings handle returns TPJT_RC_INVALID_SETTINGS.
 * Closing a session releases every settings object made through it. Handles are tokens that
 * are never issued twice in a process, so an old handle stays invalid when a new session or
 * settings object takes its place.
 * A settings object made from a page-level feature (a view over one value of that feature)
 * lives as long as that value: releasing its parent, or changing the parent so that the value
 * is gone, releases the view too.
 *
 * Threads. A session and its settings objects are used by one thread at a time; different
 * sessions may be used on different threads.
 *
 * Text. Every string is UTF-16 (char16_t), terminated by a zero unit. In C, char16_t is
 * uint_least16_t: the same type as uint16_t, and on Windows as wchar_t, so uint16_t arrays and
 * L"" literals pass unchanged. Features are named by their unique IDs ("media", "copies",
 * "page-ranges"), values by their keywords.
 *
 * Outputs. Pointers to the values a function reads are required: a null one returns
 * TPJT_RC_STANDARD_EXCEPTION. The "specified", "found", "changed" and "ok" flags may be null
 * when the caller does not want them.
 *
 * Buffers. A function that returns text or bytes takes a buffer and an in/out size (UTF-16
 * units for text, bytes for data). With a null buffer it returns TPJT_RC_SUCCESS and the size
 * needed (a size query); with a buffer smaller than that it returns TPJT_RC_BUFFER_TOO_SMALL
 * and leaves the buffer untouched; otherwise it fills the buffer (text with its terminating
 * zero). In every case *size becomes the size needed.
 */
#ifndef TPJT_H
#define TPJT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#else
#include <uchar.h>
#endif

#if defined(_WIN32)
#define TPJT_API
#elif defined(__GNUC__)
#define TPJT_API __attribute__((visibility("default")))
#else
#define TPJT_API
#endif

/* The interface version that TPJT_openSession accepts. */
#define TPJT_API_VERSION 34

/* Return codes. Any code not listed here is the error number of one of the library's
   exceptions. */
#define TPJT_RC_SUCCESS 1
/* TPJT_openSession: the API version is not TPJT_API_VERSION; nothing was created. */
#define TPJT_RC_UNSUPPORTED_API_VERSION 2
/* TPJT_importJobTicket, TPJT_exportJobTicket: the job ticket format is not 1 or 2. */
#define TPJT_RC_UNSUPPORTED_FORMAT 3
/* Applying capabilities: the report mode is outside 1 to 5. */
#define TPJT_RC_UNSUPPORTED_MODE 4
#define TPJT_RC_INVALID_SESSION 6
#define TPJT_RC_INVALID_SETTINGS 7
/* A text or data output did not fit the caller's buffer; the size needed was returned. */
#define TPJT_RC_BUFFER_TOO_SMALL 8
/* A well-known preference was read or written as another type. */
#define TPJT_RC_PREFERENCE_TYPE_MISMATCH 10
/* The resource library could not be loaded. */
#define TPJT_RC_RESOURCE_LIBRARY 11
/* An unknown feature or value. */
#define TPJT_RC_UNKNOWN_FEATURE 12
/* An attribute of another type than the operation needs. */
#define TPJT_RC_ATTRIBUTE_TYPE_MISMATCH 13
/* Compressed data that cannot be read or written. */
#define TPJT_RC_COMPRESSION 15
#define TPJT_RC_INVALID_ATTRIBUTE_ID 16
/* Persistent-settings data (job ticket format 2) that is not of a known layout. */
#define TPJT_RC_BAD_PERSISTENT_FORMAT 17
#define TPJT_RC_OUT_OF_MEMORY 18
#define TPJT_RC_RESOURCE_ACQUISITION 19
#define TPJT_RC_MISSING_CAPABILITY_DATA 20
#define TPJT_RC_REGISTRY 21
/* An index or a case outside the tables (e.g. an unknown printer model). */
#define TPJT_RC_OUT_OF_BOUNDS 29
/* Another failure of the library (its exceptions without an error number of their own). */
#define TPJT_RC_LIBRARY_FAILURE 30
/* A standard exception that is not one of the library's own, or a required null pointer. */
#define TPJT_RC_STANDARD_EXCEPTION 31
/* Any other failure. */
#define TPJT_RC_UNKNOWN_FAILURE 32

/* Job ticket formats. */
#define TPJT_FORMAT_TPIF 1
#define TPJT_FORMAT_PERSISTENT 2

/* Job ticket protocols of TPJT_openSession. */
#define TPJT_PROTOCOL_DOVA 1
#define TPJT_PROTOCOL_PRIVATE 2
#define TPJT_PROTOCOL_FROM_MODEL 3

/* Kinds of print instructions. */
#define TPJT_PRINT_INSTRUCTIONS_TPIF 1
#define TPJT_PRINT_INSTRUCTIONS_POSTSCRIPT 2

typedef int32_t TPJT_Result;
typedef int32_t TPJT_Bool;
typedef char16_t TPJT_Char;
typedef struct TPJTSessionTag* TPJTSessionHandle;
typedef struct TarvoJtSettingsTag* TarvoJtSettingsType;

/* ---- Sessions and job tickets ---- */

/* Opens a session for a printer: its model, page description language, job ticket protocol
   (TPJT_PROTOCOL_*), the path of the resource library, whether failures stay silent (when
   not, they are also shown to the user), the subkey of the user preferences (null or empty:
   chosen by the printer) and whether the printer is used without a driver. On success
   *session is a new session that the caller closes with TPJT_closeSession; otherwise
   *session is null. An unknown model returns TPJT_RC_OUT_OF_BOUNDS. */
TPJT_API TPJT_Result TPJT_openSession(int32_t apiVersion, int32_t printerModel, int32_t pdl, int32_t jobTicketProtocol,
                                      const TPJT_Char* resourceLibraryPath, TPJT_Bool silent,
                                      const TPJT_Char* userPreferencesSubkey, TPJT_Bool nonDriver,
                                      TPJTSessionHandle* session);

/* Closes *session, releases every settings object made through it, and sets *session to
   null. */
TPJT_API TPJT_Result TPJT_closeSession(TPJTSessionHandle* session);

/* Imports a job ticket (TPJT_FORMAT_TPIF: TPIF text; TPJT_FORMAT_PERSISTENT: persistent
   settings) and applies the printer's capabilities to it with the report mode 1 to 5 (1 and
   2 fix the settings silently; 3 to 5 may ask the user, in a dialog titled title, or with
   the library's own title when title is null). settings is a settings handle of the caller
   (validated only). *changed tells whether the capabilities changed or questioned the
   ticket; *ok whether the ticket was taken: only then it replaces the session's settings
   (whose handle stays the same) and persistent state. On any failure, and when *ok is false,
   the session keeps everything. */
TPJT_API TPJT_Result TPJT_importJobTicket(TPJTSessionHandle session, TarvoJtSettingsType settings, int32_t format,
                                          const uint8_t* data, uint32_t dataLength, int32_t mode,
                                          const TPJT_Char* title, TPJT_Bool* changed, TPJT_Bool* ok);

/* Exports the session's settings in a job ticket format into buffer (bytes; see Buffers).
   TPIF text is UTF-8 XML. */
TPJT_API TPJT_Result TPJT_exportJobTicket(TPJTSessionHandle session, uint8_t* buffer, uint32_t* length, int32_t format);

/* Reads data as persistent settings, writes the current user context (user name and
   preferences) into it, and returns the result (see Buffers). */
TPJT_API TPJT_Result TPJT_updateUserContextInformation(TPJTSessionHandle session, const uint8_t* data,
                                                       uint32_t dataLength, uint8_t* buffer, uint32_t* length);

/* The print instructions of the session's settings (see Buffers): TPJT_PRINT_INSTRUCTIONS_TPIF
   gives TPIF text, any other kind the block of PostScript comment lines. */
TPJT_API TPJT_Result TPJT_getPrintInstructions(TPJTSessionHandle session, uint8_t* buffer, uint32_t* length,
                                               int32_t kind);

/* ---- Settings objects ---- */

/* The session's own settings; the handle is valid until the session is closed and cannot be
   released. */
TPJT_API TPJT_Result TPJT_getTarvoJtSettingsFromSession(TPJTSessionHandle session, TarvoJtSettingsType* settings);

/* A new empty settings object, released with TPJT_releaseTarvoJtSettings (or with the
   session). */
TPJT_API TPJT_Result TPJT_createNewTarvoJtSettings(TPJTSessionHandle session, TarvoJtSettingsType* settings);

/* Releases a settings object made by TPJT_createNewTarvoJtSettings or
   TPJT_createTarvoJtSettingsFromPageLevelFeature, and the views made from it. */
TPJT_API TPJT_Result TPJT_releaseTarvoJtSettings(TPJTSessionHandle session, TarvoJtSettingsType settings);

TPJT_API TPJT_Result TPJT_isEmpty(TPJTSessionHandle session, TarvoJtSettingsType settings, TPJT_Bool* empty);

TPJT_API TPJT_Result TPJT_isSpecified(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                      const TPJT_Char* featureId, TPJT_Bool* specified);

/* The number of values of a list feature ("page-ranges", "insert-sheet"). */
TPJT_API TPJT_Result TPJT_getNumberOfValues(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                            const TPJT_Char* featureId, uint32_t* count);

/* The text of value index (see Buffers; units of UTF-16). A feature without that value gives
   the empty text and *specified false. */
TPJT_API TPJT_Result TPJT_getStringValue(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                         const TPJT_Char* featureId, TPJT_Char* buffer, uint32_t* size, uint32_t index,
                                         TPJT_Bool* specified);

/* Value index as a number (an integer or enum); *number is unchanged when not specified. */
TPJT_API TPJT_Result TPJT_getNumberValue(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                         const TPJT_Char* featureId, int32_t* number, uint32_t index,
                                         TPJT_Bool* specified);

TPJT_API TPJT_Result TPJT_getRangeValues(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                         const TPJT_Char* featureId, int32_t* lower, int32_t* upper, uint32_t index,
                                         TPJT_Bool* specified);

TPJT_API TPJT_Result TPJT_getResolutionValue(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                             const TPJT_Char* featureId, int32_t* crossFeed, int32_t* feedDirection,
                                             int32_t* units, uint32_t index, TPJT_Bool* specified);

/* The media size ("x-dimension", "y-dimension", hundredths of a millimetre), turned to the
   orientation that the printer's media size ranges accept. */
TPJT_API TPJT_Result TPJT_getStockSizeValues(TPJTSessionHandle session, TarvoJtSettingsType settings, int32_t* width,
                                             int32_t* height, TPJT_Bool* specified);

/* Removes the feature's first value (and the containers it leaves empty). */
TPJT_API TPJT_Result TPJT_unspecifyFeature(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                           const TPJT_Char* featureId);

/* Removes every feature. */
TPJT_API TPJT_Result TPJT_unspecifyAllFeatures(TPJTSessionHandle session, TarvoJtSettingsType settings);

/* Sets value index to a keyword of the feature; a feature that accepts names or URIs also
   takes new texts, and a text that is no value of the feature is stored as the feature's
   primary syntax reads it. */
TPJT_API TPJT_Result TPJT_setStringValue(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                         const TPJT_Char* featureId, const TPJT_Char* value, uint32_t index);

TPJT_API TPJT_Result TPJT_setNumberValue(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                         const TPJT_Char* featureId, int32_t number, uint32_t index);

TPJT_API TPJT_Result TPJT_setRangeValues(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                         const TPJT_Char* featureId, int32_t lower, int32_t upper, uint32_t index);

TPJT_API TPJT_Result TPJT_setResolutionValue(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                             const TPJT_Char* featureId, int32_t crossFeed, int32_t feedDirection,
                                             int32_t units, uint32_t index);

/* Stores the shorter side as "x-dimension" and the longer as "y-dimension". */
TPJT_API TPJT_Result TPJT_setStockSizeValues(TPJTSessionHandle session, TarvoJtSettingsType settings, int32_t width,
                                             int32_t height);

/* A settings object over value index of a page-level feature ("cover-front", "insert-sheet",
   "page-overrides"): a view that reads and writes that value in place when it exists, a new
   empty object otherwise. Released with TPJT_releaseTarvoJtSettings. */
TPJT_API TPJT_Result TPJT_createTarvoJtSettingsFromPageLevelFeature(TPJTSessionHandle session,
                                                                    TarvoJtSettingsType settings,
                                                                    const TPJT_Char* featureId, uint32_t index,
                                                                    TarvoJtSettingsType* pageLevelSettings);

/* Sets value index of a page-level feature to a copy of the settings of source. */
TPJT_API TPJT_Result TPJT_setPageLevelFeatureFromTarvoJtSettings(TPJTSessionHandle session,
                                                                 TarvoJtSettingsType settings,
                                                                 const TPJT_Char* featureId, uint32_t index,
                                                                 TarvoJtSettingsType source);

/* Removes value index of a page-level feature. */
TPJT_API TPJT_Result TPJT_removePageLevelFeatureFromTarvoJtSettings(TPJTSessionHandle session,
                                                                    TarvoJtSettingsType settings,
                                                                    const TPJT_Char* featureId, uint32_t index);

/* Applies the printer's capabilities to settings without asking the user, with a report
   mode of 1 to 5; title is kept for the report. *changed tells whether the capabilities found
   problems, *usable whether the (fixed) settings may be used. */
TPJT_API TPJT_Result TPJT_applyPrinterCapabilitiesToSettingsSilently(TPJTSessionHandle session, int32_t mode,
                                                                     TarvoJtSettingsType settings,
                                                                     const TPJT_Char* title, TPJT_Bool* changed,
                                                                     TPJT_Bool* usable);

/* ---- User preferences of the session's printer ---- */

/* Each getter returns the stored value, or the preference's default when none is stored;
   *found tells whether a value was stored or the preference is a well-known one. Reading or
   writing a well-known preference as another type returns
   TPJT_RC_PREFERENCE_TYPE_MISMATCH. */
TPJT_API TPJT_Result TPJT_getPreferenceBoolValue(TPJTSessionHandle session, const TPJT_Char* name, TPJT_Bool* value,
                                                 TPJT_Bool* found);
TPJT_API TPJT_Result TPJT_getPreferenceNumberValue(TPJTSessionHandle session, const TPJT_Char* name, int32_t* value,
                                                   TPJT_Bool* found);
/* See Buffers (units of UTF-16). */
TPJT_API TPJT_Result TPJT_getPreferenceStringValue(TPJTSessionHandle session, const TPJT_Char* name, TPJT_Char* buffer,
                                                   uint32_t* size, TPJT_Bool* found);
/* See Buffers (bytes). reserved is kept for callers of earlier versions and not used. */
TPJT_API TPJT_Result TPJT_getPreferenceDataValue(TPJTSessionHandle session, const TPJT_Char* name, uint8_t* buffer,
                                                 uint32_t* size, TPJT_Bool* found, int32_t reserved);
TPJT_API TPJT_Result TPJT_setPreferenceBoolValue(TPJTSessionHandle session, const TPJT_Char* name, TPJT_Bool value);
TPJT_API TPJT_Result TPJT_setPreferenceNumberValue(TPJTSessionHandle session, const TPJT_Char* name, int32_t value);
TPJT_API TPJT_Result TPJT_setPreferenceStringValue(TPJTSessionHandle session, const TPJT_Char* name,
                                                   const TPJT_Char* value);
TPJT_API TPJT_Result TPJT_setPreferenceDataValue(TPJTSessionHandle session, const TPJT_Char* name, const uint8_t* data,
                                                 uint32_t length);

/* ---- The table of entry points ----
   The 36 functions in the order above, for callers that load the library at run time and
   fill a table of pointers by name. */
typedef struct TPJTEntryPoints {
  TPJT_Result (*openSession)(int32_t, int32_t, int32_t, int32_t, const TPJT_Char*, TPJT_Bool, const TPJT_Char*,
                             TPJT_Bool, TPJTSessionHandle*);
  TPJT_Result (*closeSession)(TPJTSessionHandle*);
  TPJT_Result (*importJobTicket)(TPJTSessionHandle, TarvoJtSettingsType, int32_t, const uint8_t*, uint32_t, int32_t,
                                 const TPJT_Char*, TPJT_Bool*, TPJT_Bool*);
  TPJT_Result (*exportJobTicket)(TPJTSessionHandle, uint8_t*, uint32_t*, int32_t);
  TPJT_Result (*updateUserContextInformation)(TPJTSessionHandle, const uint8_t*, uint32_t, uint8_t*, uint32_t*);
  TPJT_Result (*getPrintInstructions)(TPJTSessionHandle, uint8_t*, uint32_t*, int32_t);
  TPJT_Result (*getTarvoJtSettingsFromSession)(TPJTSessionHandle, TarvoJtSettingsType*);
  TPJT_Result (*createNewTarvoJtSettings)(TPJTSessionHandle, TarvoJtSettingsType*);
  TPJT_Result (*releaseTarvoJtSettings)(TPJTSessionHandle, TarvoJtSettingsType);
  TPJT_Result (*isEmpty)(TPJTSessionHandle, TarvoJtSettingsType, TPJT_Bool*);
  TPJT_Result (*isSpecified)(TPJTSessionHandle, TarvoJtSettingsType, const TPJT_Char*, TPJT_Bool*);
  TPJT_Result (*getNumberOfValues)(TPJTSessionHandle, TarvoJtSettingsType, const TPJT_Char*, uint32_t*);
  TPJT_Result (*getStringValue)(TPJTSessionHandle, TarvoJtSettingsType, const TPJT_Char*, TPJT_Char*, uint32_t*,
                                uint32_t, TPJT_Bool*);
  TPJT_Result (*getNumberValue)(TPJTSessionHandle, TarvoJtSettingsType, const TPJT_Char*, int32_t*, uint32_t,
                                TPJT_Bool*);
  TPJT_Result (*getRangeValues)(TPJTSessionHandle, TarvoJtSettingsType, const TPJT_Char*, int32_t*, int32_t*, uint32_t,
                                TPJT_Bool*);
  TPJT_Result (*getResolutionValue)(TPJTSessionHandle, TarvoJtSettingsType, const TPJT_Char*, int32_t*, int32_t*,
                                    int32_t*, uint32_t, TPJT_Bool*);
  TPJT_Result (*getStockSizeValues)(TPJTSessionHandle, TarvoJtSettingsType, int32_t*, int32_t*, TPJT_Bool*);
  TPJT_Result (*unspecifyFeature)(TPJTSessionHandle, TarvoJtSettingsType, const TPJT_Char*);
  TPJT_Result (*unspecifyAllFeatures)(TPJTSessionHandle, TarvoJtSettingsType);
  TPJT_Result (*setStringValue)(TPJTSessionHandle, TarvoJtSettingsType, const TPJT_Char*, const TPJT_Char*, uint32_t);
  TPJT_Result (*setNumberValue)(TPJTSessionHandle, TarvoJtSettingsType, const TPJT_Char*, int32_t, uint32_t);
  TPJT_Result (*setRangeValues)(TPJTSessionHandle, TarvoJtSettingsType, const TPJT_Char*, int32_t, int32_t, uint32_t);
  TPJT_Result (*setResolutionValue)(TPJTSessionHandle, TarvoJtSettingsType, const TPJT_Char*, int32_t, int32_t, int32_t,
                                    uint32_t);
  TPJT_Result (*setStockSizeValues)(TPJTSessionHandle, TarvoJtSettingsType, int32_t, int32_t);
  TPJT_Result (*createTarvoJtSettingsFromPageLevelFeature)(TPJTSessionHandle, TarvoJtSettingsType, const TPJT_Char*,
                                                           uint32_t, TarvoJtSettingsType*);
  TPJT_Result (*setPageLevelFeatureFromTarvoJtSettings)(TPJTSessionHandle, TarvoJtSettingsType, const TPJT_Char*,
                                                        uint32_t, TarvoJtSettingsType);
  TPJT_Result (*removePageLevelFeatureFromTarvoJtSettings)(TPJTSessionHandle, TarvoJtSettingsType, const TPJT_Char*,
                                                           uint32_t);
  TPJT_Result (*applyPrinterCapabilitiesToSettingsSilently)(TPJTSessionHandle, int32_t, TarvoJtSettingsType,
                                                            const TPJT_Char*, TPJT_Bool*, TPJT_Bool*);
  TPJT_Result (*getPreferenceBoolValue)(TPJTSessionHandle, const TPJT_Char*, TPJT_Bool*, TPJT_Bool*);
  TPJT_Result (*getPreferenceNumberValue)(TPJTSessionHandle, const TPJT_Char*, int32_t*, TPJT_Bool*);
  TPJT_Result (*getPreferenceStringValue)(TPJTSessionHandle, const TPJT_Char*, TPJT_Char*, uint32_t*, TPJT_Bool*);
  TPJT_Result (*getPreferenceDataValue)(TPJTSessionHandle, const TPJT_Char*, uint8_t*, uint32_t*, TPJT_Bool*, int32_t);
  TPJT_Result (*setPreferenceBoolValue)(TPJTSessionHandle, const TPJT_Char*, TPJT_Bool);
  TPJT_Result (*setPreferenceNumberValue)(TPJTSessionHandle, const TPJT_Char*, int32_t);
  TPJT_Result (*setPreferenceStringValue)(TPJTSessionHandle, const TPJT_Char*, const TPJT_Char*);
  TPJT_Result (*setPreferenceDataValue)(TPJTSessionHandle, const TPJT_Char*, const uint8_t*, uint32_t);
} TPJTEntryPoints;

#ifdef __cplusplus
}
#endif

#endif /* TPJT_H */
