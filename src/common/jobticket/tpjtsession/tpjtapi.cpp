// The flat job ticket API (include/tpjt.h). Every function runs inside sessionCall, which
// validates the session, turns every exception into its return code and, for sessions that
// are not silent, shows the failure.

#include "tpjt.h"

#include "common/jobticket/anlxlate/jobticketfolder.h"
#include "common/jobticket/anlxlate/tpiftranslator.h"
#include "common/jobticket/featuresettings/featurevaluedatabase.h"
#include "common/jobticket/tpjtsession/sessionregistry.h"
#include "common/jobticket/tpjtsession/tpjtsession.h"
#include "common/jobticket/utility/errorcode.h"
#include "common/jobticket/utility/exceptionreport.h"
#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/registry.h"
#include "common/jobticket/utility/resourcelibrary.h"
#include "common/jobticket/utility/trace.h"
#include "common/jobticket/xmlparser/tpifdtd.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/userinfo.h"

#include <cctype>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace tarvo {

namespace {

// Resource string number of the general failure text. unexpectedFailureText falls back to the
// built-in English sentence when the string can't be read.
constexpr std::uint32_t kUnexpectedFailureText = 12019;

// "TPJT::fn" and the function's name with its first letter in upper case.
TString diagnosticName(std::string_view function) {
  // "TPJT::fn" has eight characters, so index 8 is the first letter of the function name;
  // "openSession" becomes "TPJT::fnOpenSession()".
  std::string name = "TPJT::fn";
  name += function;
  name[8] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[8])));
  name += "()";
  return fromUtf8(name);
}

TString unexpectedFailureText() {
  try {
    // A resource library is built on each call; any failure, including in construction, yields the
    // built-in text instead.
    ResourceLibrary library;
    return library.getString(kUnexpectedFailureText);
  } catch (...) {
    return u"An unexpected error occurred in the job ticket library.";
  }
}

// Shows the exception being handled; call only inside a catch block. Never throws.
void showCurrentFailure(std::string_view function) noexcept {
  try {
    // Holding the shared_ptr keeps the UI service alive while the dialog is shown.
    const std::shared_ptr<platform::UserInterface> service = platform::userInterface();
    platform::UserInterface& ui = *service;
    try {
      // Rethrowing the exception in flight lets the handlers below dispatch on its type; a bare
      // throw works only inside an active catch block, hence the precondition.
      throw;
    } catch (const ResourceLibraryConstructionException& e) {
      // Resource library failures get a plain message box with only the report, skipping
      // unexpectedFailureText, which reads from that library.
      ui.messageBox(buildExceptionReport(e), u"Tarvo Job Ticket");
    } catch (const std::exception& e) {
      // Other standard exceptions show their error code, plus the general text, the API function's
      // name and the exception report joined by CRLF.
      ui.errorDialog(fromUtf8(errorCodeOf(e)),
                     unexpectedFailureText() + u"\r\n" + diagnosticName(function) + u"\r\n" + buildExceptionReport(e));
    } catch (...) {
      // Unknown exception types have neither an error code nor a report, so only a fixed code and
      // the general text are shown.
      ui.errorDialog(u"000:000:000", unexpectedFailureText());
    }
  } catch (...) {
    // Showing is best effort.
  }
}

TPJTSession& getSessionObject(TPJTSessionHandle handle) {
  return sessionregistry::getSessionObject(static_cast<const void*>(handle));
}

FeatureSettings& getSettingsObject(TPJTSession& session, TarvoJtSettingsType handle) {
  return sessionregistry::getSettingsObject(session, static_cast<const void*>(handle));
}

TarvoJtSettingsType handleOf(TPJTSession& session, FeatureSettings& settings) {
  // The session maps its settings object to an opaque handle; the const_cast only reshapes the
  // pointer type for the C API.
  return static_cast<TarvoJtSettingsType>(const_cast<void*>(session.handleOf(settings)));
}

template <class T>
T& required(T* pointer, const char* what) {
  // A null required output becomes std::invalid_argument, which sessionCall turns into a return
  // code like any other exception.
  if (pointer == nullptr) throw std::invalid_argument(std::string("a required output is null: ") + what);
  return *pointer;
}

template <class T>
void setFlag(T* flag, bool value) {
  // Optional flags: a null pointer is skipped, and any other gets 1 or 0.
  if (flag != nullptr) *flag = value ? 1 : 0;
}

// A null C string becomes an empty view, so later code never reads through null.
TStringView text(const TPJT_Char* chars) { return chars == nullptr ? TStringView() : TStringView(chars); }

// Copies units of text and a terminating zero into the caller's buffer by the rules of
// include/tpjt.h (Buffers).
TPJT_Result copyText(TStringView value, TPJT_Char* buffer, std::uint32_t* size) {
  std::uint32_t& capacity = required(size, "size");
  // Guards the +1 below: a size of UINT32_MAX would wrap the needed count to zero.
  if (value.size() >= std::numeric_limits<std::uint32_t>::max()) throw std::length_error("text too long");
  const auto needed = static_cast<std::uint32_t>(value.size() + 1);
  const std::uint32_t given = capacity;
  // size is always set to the needed count, terminator included, before either early return, so a
  // first call with a null buffer learns the capacity. Example: for "abc" size becomes 4; a caller
  // who gave 3 gets TPJT_RC_BUFFER_TOO_SMALL and nothing is copied.
  capacity = needed;
  if (buffer == nullptr) return TPJT_RC_SUCCESS;
  if (given < needed) return TPJT_RC_BUFFER_TOO_SMALL;
  // Only value.size() units are copied and the terminator is written separately, so the view
  // itself need not be zero-terminated.
  std::memcpy(buffer, value.data(), value.size() * sizeof(TPJT_Char));
  buffer[value.size()] = 0;
  return TPJT_RC_SUCCESS;
}

// As copyText for bytes; taken() runs once the bytes were copied.
template <class Taken>
TPJT_Result copyBytes(const ByteBuffer& bytes, std::uint8_t* buffer, std::uint32_t* length, Taken&& taken) {
  std::uint32_t& capacity = required(length, "length");
  // There is no terminator here, so the byte count itself must fit in 32 bits.
  if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("data too long");
  const auto needed = static_cast<std::uint32_t>(bytes.size());
  const std::uint32_t given = capacity;
  capacity = needed;
  if (buffer == nullptr) return TPJT_RC_SUCCESS;
  if (given < needed) return TPJT_RC_BUFFER_TOO_SMALL;
  // memcpy is skipped for zero length, where bytes.data() may be null.
  if (needed != 0) std::memcpy(buffer, bytes.data(), needed);
  // taken runs only after a real copy; a size query or a too-small buffer does not call it.
  taken();
  return TPJT_RC_SUCCESS;
}

ByteBuffer bytesOf(const std::uint8_t* data, std::uint32_t length) {
  // A null pointer with length zero is an empty buffer; a null pointer with a positive length is
  // refused rather than read.
  if (data == nullptr && length != 0) throw std::invalid_argument("null data with a length");
  return data == nullptr ? ByteBuffer() : ByteBuffer(data, length);
}

// The frame of every function but openSession: the session is validated, the work runs, and
// any exception becomes the return code (and is shown when the session is not silent).
template <class Work>
TPJT_Result sessionCall(std::string_view function, TPJTSessionHandle handle, Work&& work) noexcept {
  // Starts true, so a failing handle lookup is never shown: there is no session to say whether it
  // is silent.
  bool silent = true; // a call without a valid session shows nothing
  try {
    TPJTSession& session = getSessionObject(handle);
    // Read before work runs, so a failure inside work is shown or hidden according to the
    // session's setting.
    silent = session.isSilent();
    return work(session);
  } catch (...) {
    if (!silent) showCurrentFailure(function);
    // Every exception ends here as a return code; nothing escapes the noexcept frame.
    return returnCodeOfCurrentException();
  }
}

// The frame of the functions over one settings object: the work receives the settings and,
// when it returns true (it changed them), the session learns of the change.
template <class Work>
TPJT_Result settingsCall(std::string_view function, TPJTSessionHandle handle, TarvoJtSettingsType settings,
                         Work&& work) noexcept {
  // The settings handle is checked inside the session frame, so an unknown one yields the
  // invalid-settings return code.
  return sessionCall(function, handle, [&](TPJTSession& session) {
    FeatureSettings& target = getSettingsObject(session, settings);
    // settingsChanged runs only when work returned true; a throw inside work skips the
    // notification. Read-only calls return false.
    if (work(session, target)) session.settingsChanged(target);
    // The work's result is only a change flag, so a settingsCall function returns success unless
    // something throws; functions that need other codes use sessionCall directly.
    return TPJT_RC_SUCCESS;
  });
}

// Sets occurrence n of a feature to a text: a value of the feature when the value database
// has it (a feature that takes names or URIs registers a new one), otherwise the text in the
// feature's primary syntax.
void setStringValue(FeatureSettings& settings, const FeatureItem& item, TStringView value, std::size_t n) {
  FeatureValue featureValue;
  try {
    FeatureValueDataBase values;
    // A text that is not yet a value of a feature taking free values (names, URIs) is registered
    // as a new value. Otherwise the existing value's info is looked up, and an unknown text there
    // takes the catch path below.
    if (!values.isFeatureValue(item.getFeatureEnum(), value) && item.acceptsFreeValue()) {
      featureValue =
          FeatureValue(values.getOrCreateValueEnum(item.getFeatureEnum(), value, item.freeValueSyntax(), AVTE_UNKNOWN));
    } else {
      featureValue = FeatureValue(values.getFeatureValueInfo(item.getFeatureEnum(), value).getValueEnum());
    }
  } catch (const UnknownFeatureRequestException&) {
    settings.setString(item, value, n);
    return;
  }
  // Set outside the try, so an UnknownFeatureRequestException thrown by setValue itself propagates
  // instead of falling back to setString.
  settings.setValue(item, featureValue, n);
}

} // namespace

} // namespace tarvo

using namespace tarvo;

extern "C" {

TPJT_Result TPJT_openSession(int32_t apiVersion, int32_t printerModel, int32_t pdl, int32_t jobTicketProtocol,
                             const TPJT_Char* resourceLibraryPath, TPJT_Bool silent,
                             const TPJT_Char* userPreferencesSubkey, TPJT_Bool nonDriver, TPJTSessionHandle* session) {
  // The output is cleared first so no stale handle is left after a failure. A version mismatch
  // returns before the try block and so is never shown.
  if (session != nullptr) *session = nullptr;
  if (apiVersion != TPJT_API_VERSION) return TPJT_RC_UNSUPPORTED_API_VERSION;
  try {
    TPJTSessionHandle& out = required(session, "session");
    // The job ticket folder's DTD when it is there; otherwise the DTD in use stays (by default the
    // one built into the library), so that a machine with no installed DTD still reads tickets.
    // Without a common application data folder there is no job ticket folder either: a relative
    // one would name the current folder's files.
    if (!platform::commonAppDataFolder().empty()) {
      const TString folder = jobTicketDataFolder();
      traceMessage(folder);
      // setDtdPath is called only when the DTD file actually exists in the folder.
      if (platform::pathExists(folder + TString(kTpifDtdName))) TpifTranslator::setDtdPath(folder);
    }
    // Set process-wide before the session is created; a null path is passed as empty text.
    ResourceLibrary::setDefaultResourceLibraryPathAndFileName(TString(text(resourceLibraryPath)));
    // Signed arguments are reinterpreted as unsigned: for example, -1 becomes 4294967295.
    auto created = std::make_unique<TPJTSession>(
        static_cast<std::uint32_t>(printerModel), static_cast<std::uint32_t>(pdl),
        static_cast<std::uint32_t>(jobTicketProtocol), text(userPreferencesSubkey), nonDriver != 0, silent != 0);
    // The handle is the registry's token cast to the opaque type; from here on, the registry owns
    // the session.
    out = static_cast<TPJTSessionHandle>(const_cast<void*>(sessionregistry::add(std::move(created))));
    return TPJT_RC_SUCCESS;
  } catch (...) {
    // openSession has no session to ask yet, so whether to show the failure comes from the silent
    // argument.
    if (silent == 0) showCurrentFailure("openSession");
    return returnCodeOfCurrentException();
  }
}

TPJT_Result TPJT_closeSession(TPJTSessionHandle* session) {
  // A null pointer gives a null handle, which the registry never issues, so the call fails with
  // the invalid-session code before the work dereferences session.
  const TPJTSessionHandle handle = session == nullptr ? nullptr : *session;
  return sessionCall("closeSession", handle, [&](TPJTSession& /*open*/) {
    // The removed session is destroyed when closed leaves scope at the end of the lambda; its
    // handle is unknown from then on.
    std::unique_ptr<TPJTSession> closed = sessionregistry::remove(handle);
    *session = nullptr;
    return TPJT_RC_SUCCESS;
  });
}

TPJT_Result TPJT_importJobTicket(TPJTSessionHandle session, TarvoJtSettingsType settings, int32_t format,
                                 const uint8_t* data, uint32_t dataLength, int32_t mode, const TPJT_Char* title,
                                 TPJT_Bool* changed, TPJT_Bool* ok) {
  // The outputs are cleared before the session is checked, so they read false after any failure.
  setFlag(changed, false);
  setFlag(ok, false);
  return sessionCall("importJobTicket", session, [&](TPJTSession& s) {
    // The result is discarded: the call only makes an unknown settings handle throw, and the
    // import itself goes through the session.
    getSettingsObject(s, settings);
    bool wasChanged = false;
    bool taken = false;
    // The session's own return code is passed on, so an import can fail without throwing.
    const TPJT_Result result =
        s.importJobTicket(format, bytesOf(data, dataLength), mode, text(title), wasChanged, taken);
    setFlag(changed, wasChanged);
    setFlag(ok, taken);
    return result;
  });
}

TPJT_Result TPJT_exportJobTicket(TPJTSessionHandle session, uint8_t* buffer, uint32_t* length, int32_t format) {
  return sessionCall("exportJobTicket", session, [&](TPJTSession& s) {
    const ByteBuffer* exported = s.exportJobTicket(format);
    // A null export means the format is not supported; this is a return code, not an exception.
    if (exported == nullptr) return TPJT_RC_UNSUPPORTED_FORMAT;
    // takeExportCache runs only after the bytes reached the caller's buffer, so a size query
    // leaves the export in the session for the second call.
    return copyBytes(*exported, buffer, length, [&] { s.takeExportCache(); });
  });
}

TPJT_Result TPJT_updateUserContextInformation(TPJTSessionHandle session, const uint8_t* data, uint32_t dataLength,
                                              uint8_t* buffer, uint32_t* length) {
  return sessionCall("updateUserContextInformation", session, [&](TPJTSession& s) {
    // There is no cache to release here, so the taken step does nothing.
    return copyBytes(s.updateUserContextInformation(bytesOf(data, dataLength)), buffer, length, [] {});
  });
}

TPJT_Result TPJT_getPrintInstructions(TPJTSessionHandle session, uint8_t* buffer, uint32_t* length, int32_t kind) {
  return sessionCall("getPrintInstructions", session, [&](TPJTSession& s) {
    // As with export: the instructions cache is released only after a successful copy.
    return copyBytes(s.getSessionPrintInstructions(kind), buffer, length, [&] { s.takePrintInstructionsCache(); });
  });
}

TPJT_Result TPJT_getTarvoJtSettingsFromSession(TPJTSessionHandle session, TarvoJtSettingsType* settings) {
  return sessionCall("getTarvoJtSettingsFromSession", session, [&](TPJTSession& s) {
    // Returns the handle of the session's own settings object, which the caller must not release
    // as if it had created it.
    required(settings, "settings") = handleOf(s, s.getSettings());
    return TPJT_RC_SUCCESS;
  });
}

TPJT_Result TPJT_createNewTarvoJtSettings(TPJTSessionHandle session, TarvoJtSettingsType* settings) {
  return sessionCall("createNewTarvoJtSettings", session, [&](TPJTSession& s) {
    TarvoJtSettingsType& out = required(settings, "settings");
    // The new object is owned by the session and stays reachable through this handle until it is
    // released.
    out = handleOf(s, s.createSettings());
    return TPJT_RC_SUCCESS;
  });
}

TPJT_Result TPJT_releaseTarvoJtSettings(TPJTSessionHandle session, TarvoJtSettingsType settings) {
  return sessionCall("releaseTarvoJtSettings", session, [&](TPJTSession& s) {
    FeatureSettings& target = getSettingsObject(s, settings);
    // A handle that getSettingsObject accepts can still be refused by release; the refusal is
    // reported as the same invalid-settings error as an unknown handle.
    if (!s.release(&target)) sessionregistry::throwInvalidSettings(static_cast<const void*>(settings));
    return TPJT_RC_SUCCESS;
  });
}

TPJT_Result TPJT_isEmpty(TPJTSessionHandle session, TarvoJtSettingsType settings, TPJT_Bool* empty) {
  return settingsCall("isEmpty", session, settings, [&](TPJTSession&, FeatureSettings& target) {
    // Read-only, so it returns false and settingsChanged is not called.
    required(empty, "empty") = target.isEmpty() ? 1 : 0;
    return false;
  });
}

TPJT_Result TPJT_isSpecified(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                             TPJT_Bool* specified) {
  return settingsCall("isSpecified", session, settings, [&](TPJTSession&, FeatureSettings& target) {
    const FeatureItem item(text(featureId));
    required(specified, "specified") = target.isSpecified(item) ? 1 : 0;
    return false;
  });
}

TPJT_Result TPJT_getNumberOfValues(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                                   uint32_t* count) {
  return settingsCall("getNumberOfValues", session, settings, [&](TPJTSession&, FeatureSettings& target) {
    const FeatureItem item(text(featureId));
    required(count, "count") = static_cast<std::uint32_t>(target.getNumberOfValues(item));
    return false;
  });
}

TPJT_Result TPJT_getStringValue(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                                TPJT_Char* buffer, uint32_t* size, uint32_t index, TPJT_Bool* specified) {
  // This uses sessionCall, not settingsCall, because copyText's TPJT_RC_BUFFER_TOO_SMALL must
  // reach the caller, and settingsCall always returns success.
  return sessionCall("getStringValue", session, [&](TPJTSession& s) {
    FeatureSettings& target = getSettingsObject(s, settings);
    const FeatureItem item(text(featureId));
    TString value;
    const bool found = target.getString(item, value, index);
    // specified is set before the copy, so it is reported on a size query too.
    setFlag(specified, found);
    return copyText(value, buffer, size);
  });
}

TPJT_Result TPJT_getNumberValue(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                                int32_t* number, uint32_t index, TPJT_Bool* specified) {
  return settingsCall("getNumberValue", session, settings, [&](TPJTSession&, FeatureSettings& target) {
    const FeatureItem item(text(featureId));
    // number is required even when the value is not specified; getNumber writes straight into the
    // caller's variable.
    setFlag(specified, target.getNumber(item, required(number, "number"), index));
    return false;
  });
}

TPJT_Result TPJT_getRangeValues(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                                int32_t* lower, int32_t* upper, uint32_t index, TPJT_Bool* specified) {
  return settingsCall("getRangeValues", session, settings, [&](TPJTSession&, FeatureSettings& target) {
    const FeatureItem item(text(featureId));
    setFlag(specified, target.getRange(item, required(lower, "lower"), required(upper, "upper"), index));
    return false;
  });
}

TPJT_Result TPJT_getResolutionValue(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                                    int32_t* crossFeed, int32_t* feedDirection, int32_t* units, uint32_t index,
                                    TPJT_Bool* specified) {
  return settingsCall("getResolutionValue", session, settings, [&](TPJTSession&, FeatureSettings& target) {
    const FeatureItem item(text(featureId));
    // All three outputs are required up front, so a null one fails before any read. They are
    // written only when a value is found; otherwise they keep the caller's values.
    std::int32_t& cross = required(crossFeed, "crossFeed");
    std::int32_t& feed = required(feedDirection, "feedDirection");
    std::int32_t& unit = required(units, "units");
    Resolution resolution;
    const bool found = target.getResolution(item, resolution, index);
    if (found) {
      cross = resolution.getCrossFeed();
      feed = resolution.getFeedDirection();
      unit = resolution.getUnits();
    }
    setFlag(specified, found);
    return false;
  });
}

TPJT_Result TPJT_getStockSizeValues(TPJTSessionHandle session, TarvoJtSettingsType settings, int32_t* width,
                                    int32_t* height, TPJT_Bool* specified) {
  return settingsCall("getStockSizeValues", session, settings, [&](TPJTSession& s, FeatureSettings& target) {
    std::int32_t& w = required(width, "width");
    std::int32_t& h = required(height, "height");
    const StockSize size = target.getStockSize();
    if (size.isSpecified()) {
      // The stored size is fitted to the session's media size ranges only for this answer; target
      // is not changed.
      const StockSize fitted = s.fitToMediaSizeRanges(size);
      w = fitted.getWidth();
      h = fitted.getHeight();
    }
    setFlag(specified, size.isSpecified());
    return false;
  });
}

TPJT_Result TPJT_unspecifyFeature(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId) {
  return settingsCall("unspecifyFeature", session, settings, [&](TPJTSession&, FeatureSettings& target) {
    target.unspecify(FeatureItem(text(featureId)), 0);
    return true;
  });
}

TPJT_Result TPJT_unspecifyAllFeatures(TPJTSessionHandle session, TarvoJtSettingsType settings) {
  return settingsCall("unspecifyAllFeatures", session, settings, [&](TPJTSession&, FeatureSettings& target) {
    target.clear();
    return true;
  });
}

TPJT_Result TPJT_setStringValue(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                                const TPJT_Char* value, uint32_t index) {
  return settingsCall("setStringValue", session, settings, [&](TPJTSession&, FeatureSettings& target) {
    tarvo::setStringValue(target, FeatureItem(text(featureId)), text(value), index);
    return true;
  });
}

TPJT_Result TPJT_setNumberValue(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                                int32_t number, uint32_t index) {
  return settingsCall("setNumberValue", session, settings, [&](TPJTSession&, FeatureSettings& target) {
    target.setNumber(FeatureItem(text(featureId)), number, index);
    return true;
  });
}

TPJT_Result TPJT_setRangeValues(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                                int32_t lower, int32_t upper, uint32_t index) {
  return settingsCall("setRangeValues", session, settings, [&](TPJTSession&, FeatureSettings& target) {
    target.setRange(FeatureItem(text(featureId)), lower, upper, index);
    return true;
  });
}

TPJT_Result TPJT_setResolutionValue(TPJTSessionHandle session, TarvoJtSettingsType settings, const TPJT_Char* featureId,
                                    int32_t crossFeed, int32_t feedDirection, int32_t units, uint32_t index) {
  return settingsCall("setResolutionValue", session, settings, [&](TPJTSession&, FeatureSettings& target) {
    const Resolution resolution(crossFeed, feedDirection, units);
    target.setResolution(FeatureItem(text(featureId)), resolution, index);
    return true;
  });
}

TPJT_Result TPJT_setStockSizeValues(TPJTSessionHandle session, TarvoJtSettingsType settings, int32_t width,
                                    int32_t height) {
  return settingsCall("setStockSizeValues", session, settings, [&](TPJTSession&, FeatureSettings& target) {
    target.setStockSize(StockSize::byDimensions(width, height));
    return true;
  });
}

TPJT_Result TPJT_createTarvoJtSettingsFromPageLevelFeature(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                                           const TPJT_Char* featureId, uint32_t index,
                                                           TarvoJtSettingsType* pageLevelSettings) {
  return sessionCall("createTarvoJtSettingsFromPageLevelFeature", session, [&](TPJTSession& s) {
    FeatureSettings& parent = getSettingsObject(s, settings);
    TarvoJtSettingsType& out = required(pageLevelSettings, "pageLevelSettings");
    // The parent handle is validated before the output pointer, and the new page-level settings
    // get a handle owned by the session.
    out = handleOf(s, s.createSubSettings(parent, FeatureItem(text(featureId)), index));
    return TPJT_RC_SUCCESS;
  });
}

TPJT_Result TPJT_setPageLevelFeatureFromTarvoJtSettings(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                                        const TPJT_Char* featureId, uint32_t index,
                                                        TarvoJtSettingsType source) {
  return settingsCall("setPageLevelFeatureFromTarvoJtSettings", session, settings,
                      [&](TPJTSession& s, FeatureSettings& target) {
                        // The source must belong to the same session; it is checked by the same
                        // lookup as the target.
                        const FeatureSettings& from = getSettingsObject(s, source);
                        target.setSubSettings(FeatureItem(text(featureId)), from, index);
                        return true;
                      });
}

TPJT_Result TPJT_removePageLevelFeatureFromTarvoJtSettings(TPJTSessionHandle session, TarvoJtSettingsType settings,
                                                           const TPJT_Char* featureId, uint32_t index) {
  return settingsCall("removePageLevelFeatureFromTarvoJtSettings", session, settings,
                      [&](TPJTSession&, FeatureSettings& target) {
                        target.unspecify(FeatureItem(text(featureId)), index);
                        return true;
                      });
}

TPJT_Result TPJT_applyPrinterCapabilitiesToSettingsSilently(TPJTSessionHandle session, int32_t mode,
                                                            TarvoJtSettingsType settings, const TPJT_Char* title,
                                                            TPJT_Bool* changed, TPJT_Bool* usable) {
  setFlag(changed, false);
  setFlag(usable, false);
  return sessionCall("applyPrinterCapabilitiesToSettingsSilently", session, [&](TPJTSession& s) {
    FeatureSettings& target = getSettingsObject(s, settings);
    // The mode is checked after the settings handle, so a bad handle takes precedence; only modes
    // 1 through 5 are accepted.
    if (mode < 1 || mode > 5) return TPJT_RC_UNSUPPORTED_MODE;
    bool wasChanged = false;
    const bool canUse = s.applyCapabilitiesSilently(target, mode, text(title), wasChanged);
    // The change notification depends on the session's report, not on a work result, which is why
    // this uses sessionCall directly.
    if (wasChanged) s.settingsChanged(target);
    setFlag(changed, wasChanged);
    setFlag(usable, canUse);
    return TPJT_RC_SUCCESS;
  });
}

TPJT_Result TPJT_getPreferenceBoolValue(TPJTSessionHandle session, const TPJT_Char* name, TPJT_Bool* value,
                                        TPJT_Bool* found) {
  return sessionCall("getPreferenceBoolValue", session, [&](TPJTSession& s) {
    TPJT_Bool& out = required(value, "value");
    const UserPreferences preferences = s.getUserPreferences();
    // The value is written even when the preference is absent: it is whatever getBooleanPreference
    // returns for that name. found comes from a separate session query.
    out = preferences.getBooleanPreference(text(name)) ? 1 : 0;
    setFlag(found, s.hasPreference(text(name)));
    return TPJT_RC_SUCCESS;
  });
}

TPJT_Result TPJT_getPreferenceNumberValue(TPJTSessionHandle session, const TPJT_Char* name, int32_t* value,
                                          TPJT_Bool* found) {
  return sessionCall("getPreferenceNumberValue", session, [&](TPJTSession& s) {
    std::int32_t& out = required(value, "value");
    // As with the Boolean getter, the value is written first and found is reported separately.
    out = s.getUserPreferences().getLongPreference(text(name));
    setFlag(found, s.hasPreference(text(name)));
    return TPJT_RC_SUCCESS;
  });
}

TPJT_Result TPJT_getPreferenceStringValue(TPJTSessionHandle session, const TPJT_Char* name, TPJT_Char* buffer,
                                          uint32_t* size, TPJT_Bool* found) {
  return sessionCall("getPreferenceStringValue", session, [&](TPJTSession& s) {
    const TString value = s.getUserPreferences().getStringPreference(text(name));
    setFlag(found, s.hasPreference(text(name)));
    // found is set before the copy, so it is reported on a size query as well.
    return copyText(value, buffer, size);
  });
}

TPJT_Result TPJT_getPreferenceDataValue(TPJTSessionHandle session, const TPJT_Char* name, uint8_t* buffer,
                                        uint32_t* size, TPJT_Bool* found, int32_t /*reserved*/) {
  return sessionCall("getPreferenceDataValue", session, [&](TPJTSession& s) {
    const ByteBuffer value = s.getUserPreferences().getDataPreference(text(name));
    setFlag(found, s.hasPreference(text(name)));
    // Preference data has no session cache, so the taken step is empty.
    return copyBytes(value, buffer, size, [] {});
  });
}

TPJT_Result TPJT_setPreferenceBoolValue(TPJTSessionHandle session, const TPJT_Char* name, TPJT_Bool value) {
  return sessionCall("setPreferenceBoolValue", session, [&](TPJTSession& s) {
    // A TPJT_Bool counts as true for any non-zero value.
    s.getUserPreferences().setBooleanPreference(text(name), value != 0);
    return TPJT_RC_SUCCESS;
  });
}

TPJT_Result TPJT_setPreferenceNumberValue(TPJTSessionHandle session, const TPJT_Char* name, int32_t value) {
  return sessionCall("setPreferenceNumberValue", session, [&](TPJTSession& s) {
    s.getUserPreferences().setLongPreference(text(name), value);
    return TPJT_RC_SUCCESS;
  });
}

TPJT_Result TPJT_setPreferenceStringValue(TPJTSessionHandle session, const TPJT_Char* name, const TPJT_Char* value) {
  return sessionCall("setPreferenceStringValue", session, [&](TPJTSession& s) {
    s.getUserPreferences().setStringPreference(text(name), text(value));
    return TPJT_RC_SUCCESS;
  });
}

TPJT_Result TPJT_setPreferenceDataValue(TPJTSessionHandle session, const TPJT_Char* name, const uint8_t* data,
                                        uint32_t length) {
  return sessionCall("setPreferenceDataValue", session, [&](TPJTSession& s) {
    // bytesOf refuses a null pointer with a non-zero length before anything is stored.
    s.getUserPreferences().setDataPreference(text(name), bytesOf(data, length));
    return TPJT_RC_SUCCESS;
  });
}

} // extern "C"
