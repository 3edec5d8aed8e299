// Rules of the flat job ticket API that hold for every function or every output: handle
// validation and its messages, the diagnostic names in what a session that is not silent
// shows, the two caches of a session and when they are refilled, the kinds of print
// instructions, and the stock size turned to the printer's paper feed.

#include "tpjt.h"

#include "common/jobticket/tpjtsession/sessionregistry.h"
#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/resourcelibrary.h"
#include "common/jobticket/utility/tformat.h"
#include "platform/memoryregistrystore.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarvo {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Shown = platform::HeadlessUserInterface::Shown;

// The PDL passed to every session opened by these tests; only the model varies between them.
constexpr std::int32_t kPdl = 1;
constexpr const char16_t* kResourceLibrary = u"" QM_RESOURCE_LIBRARY_FILE;

// The fixture's own store_ and ui_ are installed, so tests can look into the registry values
// written and the dialogs shown. session_ is a silent model 1 session, and settings_ is that
// session's own settings handle.
class SessionRulesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // store_ and ui_ are created by their member initialisers when the fixture is constructed, so
    // they exist before SetUp installs them.
    platform::setRegistryStore(store_);
    platform::setUserInterface(ui_);
    session_ = open(1, true);
    ASSERT_NE(session_, nullptr);
    ASSERT_EQ(TPJT_getTarvoJtSettingsFromSession(session_, &settings_), TPJT_RC_SUCCESS);
  }
  // session_ and any second session stored in other_ are closed here. Storing a session in other_
  // therefore gets it closed even when an ASSERT ends the test early.
  void TearDown() override {
    for (TPJTSessionHandle* s : {&session_, &other_}) {
      if (*s != nullptr) {
        EXPECT_EQ(TPJT_closeSession(s), TPJT_RC_SUCCESS);
      }
    }
    platform::setUserInterface(nullptr);
    platform::setRegistryStore(nullptr);
  }

  // The silent flag is passed as 1 or 0. A non-silent session is what makes failures appear in
  // ui_.
  static TPJTSessionHandle open(std::int32_t model, bool silent, const char16_t* resources = kResourceLibrary) {
    TPJTSessionHandle session = nullptr;
    EXPECT_EQ(TPJT_openSession(TPJT_API_VERSION, model, kPdl, TPJT_PROTOCOL_DOVA, resources, silent ? 1 : 0, u"TP Test",
                               1, &session),
              TPJT_RC_SUCCESS);
    return session;
  }

  // The four outputs that go through a session's caches.
  enum class Output { Tpif, Persistent, InstructionsTpif, InstructionsPostScript };

  // length is both the buffer capacity on input and the output length on return, for every output
  // kind. The -1 is returned only for an Output value outside the four listed.
  static TPJT_Result fetch(TPJTSessionHandle session, Output output, std::uint8_t* buffer, std::uint32_t& length) {
    switch (output) {
    case Output::Tpif:
      return TPJT_exportJobTicket(session, buffer, &length, TPJT_FORMAT_TPIF);
    case Output::Persistent:
      return TPJT_exportJobTicket(session, buffer, &length, TPJT_FORMAT_PERSISTENT);
    case Output::InstructionsTpif:
      return TPJT_getPrintInstructions(session, buffer, &length, TPJT_PRINT_INSTRUCTIONS_TPIF);
    case Output::InstructionsPostScript:
      return TPJT_getPrintInstructions(session, buffer, &length, TPJT_PRINT_INSTRUCTIONS_POSTSCRIPT);
    }
    return -1;
  }

  // A size query; the session's cache holds the output afterwards.
  static std::uint32_t query(TPJTSessionHandle session, Output output) {
    std::uint32_t length = 0;
    EXPECT_EQ(fetch(session, output, nullptr, length), TPJT_RC_SUCCESS);
    return length;
  }

  // Takes the output with a buffer larger than any ticket here, without asking its size first.
  static Bytes take(TPJTSessionHandle session, Output output) {
    // The buffer is 1 << 20 bytes, that is 1,048,576. Passing that as the capacity without a prior
    // size query means the call returns whatever the session has ready at that moment, which is
    // what the cache tests need.
    Bytes buffer(1 << 20);
    auto length = static_cast<std::uint32_t>(buffer.size());
    EXPECT_EQ(fetch(session, output, buffer.data(), length), TPJT_RC_SUCCESS);
    buffer.resize(length);
    return buffer;
  }

  // The output as a caller usually gets it: a size query, then the bytes.
  static Bytes output(TPJTSessionHandle session, Output output) {
    // The size query fills the cache. The second call with a buffer of exactly that length then
    // takes the bytes.
    std::uint32_t length = query(session, output);
    Bytes bytes(length);
    EXPECT_EQ(fetch(session, output, bytes.data(), length), TPJT_RC_SUCCESS);
    return bytes;
  }

  std::shared_ptr<platform::MemoryRegistryStore> store_ = std::make_shared<platform::MemoryRegistryStore>();
  std::shared_ptr<platform::HeadlessUserInterface> ui_ = std::make_shared<platform::HeadlessUserInterface>();
  TPJTSessionHandle session_ = nullptr;
  TarvoJtSettingsType settings_ = nullptr;
  TPJTSessionHandle other_ = nullptr;
};

// Every function but openSession, called with the session and settings handles given; the
// other arguments are valid, except where a function takes no settings handle: there they are
// chosen to fail (a null output, a well-known preference of another type, data that is no
// state), with the code given.
struct Call {
  const char* name; // the diagnostic name's tail: "TPJT::fn" + name + "()"
  bool takesSettings;
  TPJT_Result failure; // for functions without a settings handle, on a valid session
  // The arguments are the session under test, the settings handle under test, and a settings
  // handle valid in that same session. The page-level setter uses the valid one as its other side.
  std::function<TPJT_Result(TPJTSessionHandle, TarvoJtSettingsType, TarvoJtSettingsType)> call;
};

// The output variables are static because the lambdas capture nothing, and the pointers they hand
// out must stay valid after everyFunction returns. All entries share them, and their contents are
// never checked.
std::vector<Call> everyFunction() {
  static std::int32_t n = 0;
  static std::int32_t m = 0;
  static std::int32_t k = 0;
  static std::uint32_t count = 0;
  // The in/out size is reset to 8 before each string or data call, because an earlier call may
  // have written a different value into it.
  static std::uint32_t size = 8;
  static TPJT_Bool flag = 0;
  static TPJT_Bool flag2 = 0;
  static char16_t text[8] = {};
  static std::uint8_t bytes[8] = {};
  static TarvoJtSettingsType made = nullptr;
  // These three bytes are passed as a persistent state to updateUserContextInformation. The call
  // is expected to reject them with TPJT_RC_BAD_PERSISTENT_FORMAT.
  static const std::uint8_t notAState[] = {1, 2, 3};
  using S = TPJTSessionHandle;
  using T = TarvoJtSettingsType;
  return {
      {"CloseSession", false, 0,
       [](S s, T, T) {
         // The session is closed through a copy, so the caller's handle variable is left untouched
         // whatever closeSession writes back.
         S copy = s;
         return TPJT_closeSession(&copy);
       }},
      {"ImportJobTicket", true, 0,
       [](S s, T t, T) { return TPJT_importJobTicket(s, t, 1, bytes, 1, 1, nullptr, &flag, &flag2); }},
      {"ExportJobTicket", false, TPJT_RC_STANDARD_EXCEPTION,
       [](S s, T, T) { return TPJT_exportJobTicket(s, nullptr, nullptr, TPJT_FORMAT_TPIF); }},
      {"UpdateUserContextInformation", false, TPJT_RC_BAD_PERSISTENT_FORMAT,
       [](S s, T, T) {
         size = 8;
         return TPJT_updateUserContextInformation(s, notAState, sizeof notAState, bytes, &size);
       }},
      {"GetPrintInstructions", false, TPJT_RC_STANDARD_EXCEPTION,
       [](S s, T, T) { return TPJT_getPrintInstructions(s, nullptr, nullptr, 2); }},
      {"GetTarvoJtSettingsFromSession", false, TPJT_RC_STANDARD_EXCEPTION,
       [](S s, T, T) { return TPJT_getTarvoJtSettingsFromSession(s, nullptr); }},
      {"CreateNewTarvoJtSettings", false, TPJT_RC_STANDARD_EXCEPTION,
       [](S s, T, T) { return TPJT_createNewTarvoJtSettings(s, nullptr); }},
      {"ReleaseTarvoJtSettings", true, 0, [](S s, T t, T) { return TPJT_releaseTarvoJtSettings(s, t); }},
      {"IsEmpty", true, 0, [](S s, T t, T) { return TPJT_isEmpty(s, t, &flag); }},
      {"IsSpecified", true, 0, [](S s, T t, T) { return TPJT_isSpecified(s, t, u"copies", &flag); }},
      {"GetNumberOfValues", true, 0, [](S s, T t, T) { return TPJT_getNumberOfValues(s, t, u"page-ranges", &count); }},
      {"GetStringValue", true, 0,
       [](S s, T t, T) {
         size = 8;
         return TPJT_getStringValue(s, t, u"job-name", text, &size, 0, &flag);
       }},
      {"GetNumberValue", true, 0, [](S s, T t, T) { return TPJT_getNumberValue(s, t, u"copies", &n, 0, &flag); }},
      {"GetRangeValues", true, 0,
       [](S s, T t, T) { return TPJT_getRangeValues(s, t, u"page-ranges", &n, &m, 0, &flag); }},
      {"GetResolutionValue", true, 0,
       [](S s, T t, T) { return TPJT_getResolutionValue(s, t, u"printer-resolution", &n, &m, &k, 0, &flag); }},
      {"GetStockSizeValues", true, 0, [](S s, T t, T) { return TPJT_getStockSizeValues(s, t, &n, &m, &flag); }},
      {"UnspecifyFeature", true, 0, [](S s, T t, T) { return TPJT_unspecifyFeature(s, t, u"copies"); }},
      {"UnspecifyAllFeatures", true, 0, [](S s, T t, T) { return TPJT_unspecifyAllFeatures(s, t); }},
      {"SetStringValue", true, 0, [](S s, T t, T) { return TPJT_setStringValue(s, t, u"job-name", u"x", 0); }},
      {"SetNumberValue", true, 0, [](S s, T t, T) { return TPJT_setNumberValue(s, t, u"copies", 2, 0); }},
      {"SetRangeValues", true, 0, [](S s, T t, T) { return TPJT_setRangeValues(s, t, u"page-ranges", 1, 2, 0); }},
      {"SetResolutionValue", true, 0,
       [](S s, T t, T) { return TPJT_setResolutionValue(s, t, u"printer-resolution", 600, 600, 3, 0); }},
      {"SetStockSizeValues", true, 0, [](S s, T t, T) { return TPJT_setStockSizeValues(s, t, 21000, 29700); }},
      {"CreateTarvoJtSettingsFromPageLevelFeature", true, 0,
       [](S s, T t, T) { return TPJT_createTarvoJtSettingsFromPageLevelFeature(s, t, u"cover-front", 0, &made); }},
      {"SetPageLevelFeatureFromTarvoJtSettings", true, 0,
       [](S s, T t, T valid) { return TPJT_setPageLevelFeatureFromTarvoJtSettings(s, t, u"cover-front", 0, valid); }},
      // The same function with a bad source and a good target.
      {"SetPageLevelFeatureFromTarvoJtSettings", true, 0,
       [](S s, T t, T valid) { return TPJT_setPageLevelFeatureFromTarvoJtSettings(s, valid, u"cover-front", 0, t); }},
      {"RemovePageLevelFeatureFromTarvoJtSettings", true, 0,
       [](S s, T t, T) { return TPJT_removePageLevelFeatureFromTarvoJtSettings(s, t, u"insert-sheet", 0); }},
      {"ApplyPrinterCapabilitiesToSettingsSilently", true, 0,
       [](S s, T t, T) { return TPJT_applyPrinterCapabilitiesToSettingsSilently(s, 1, t, nullptr, &flag, &flag2); }},
      {"GetPreferenceBoolValue", false, TPJT_RC_PREFERENCE_TYPE_MISMATCH,
       [](S s, T, T) { return TPJT_getPreferenceBoolValue(s, u"TOOL_BAR_PREFERENCE", &flag, &flag2); }},
      {"GetPreferenceNumberValue", false, TPJT_RC_PREFERENCE_TYPE_MISMATCH,
       [](S s, T, T) { return TPJT_getPreferenceNumberValue(s, u"JOB_NAME_PREFERENCE", &n, &flag); }},
      {"GetPreferenceStringValue", false, TPJT_RC_PREFERENCE_TYPE_MISMATCH,
       [](S s, T, T) {
         size = 8;
         return TPJT_getPreferenceStringValue(s, u"TOOL_BAR_PREFERENCE", text, &size, &flag);
       }},
      {"GetPreferenceDataValue", false, TPJT_RC_PREFERENCE_TYPE_MISMATCH,
       [](S s, T, T) {
         size = 8;
         return TPJT_getPreferenceDataValue(s, u"PREFERRED_JOB_TICKET", bytes, &size, &flag, 0);
       }},
      {"SetPreferenceBoolValue", false, TPJT_RC_PREFERENCE_TYPE_MISMATCH,
       [](S s, T, T) { return TPJT_setPreferenceBoolValue(s, u"TOOL_BAR_PREFERENCE", 1); }},
      {"SetPreferenceNumberValue", false, TPJT_RC_PREFERENCE_TYPE_MISMATCH,
       [](S s, T, T) { return TPJT_setPreferenceNumberValue(s, u"JOB_NAME_PREFERENCE", 1); }},
      {"SetPreferenceStringValue", false, TPJT_RC_PREFERENCE_TYPE_MISMATCH,
       [](S s, T, T) { return TPJT_setPreferenceStringValue(s, u"JOB_NAME_PREFERENCE", u"x"); }},
      {"SetPreferenceDataValue", false, TPJT_RC_PREFERENCE_TYPE_MISMATCH,
       [](S s, T, T) { return TPJT_setPreferenceDataValue(s, u"PREFERRED_JOB_TICKET", bytes, 1); }},
  };
}

// Handles are checked through the session registry directly, so both the exception type and its
// exact message and error number can be compared.
TEST_F(SessionRulesTest, HandlesAreValidatedWithTheirMessages) {
  const TPJTSessionHandle nullSession = nullptr;
  try {
    sessionregistry::getSessionObject(nullSession);
    ADD_FAILURE() << "a null session handle was taken";
  } catch (const InvalidTpjtSessionException& e) {
    // The expected text is formatted with tformat and %p, just like the message itself, so the
    // pointer is printed the same way on every platform.
    EXPECT_EQ(e.message(), tformat("TPJTSession::getSessionObject: Opaque session pointer 0x%p is not a valid "
                                   "session ojbect.",
                                   static_cast<const void*>(nullptr)));
    EXPECT_EQ(e.errorNumber(), TPJT_RC_INVALID_SESSION);
  }
  TPJTSession& session = sessionregistry::getSessionObject(session_);
  // A settings handle where a session handle belongs, and the other way round.
  EXPECT_THROW(sessionregistry::getSessionObject(settings_), InvalidTpjtSessionException);
  try {
    // Conversely, the session handle is refused as a settings handle of that same session.
    sessionregistry::getSettingsObject(session, session_);
    ADD_FAILURE() << "a session handle was taken as settings";
  } catch (const InvalidTarvoJtSettingsException& e) {
    EXPECT_EQ(e.message(), tformat("TPJTSession::getSettingsObject: Opaque TarvoJtSettingsType pointer 0x%p is not "
                                   "a valid FeatureSettings ojbect.",
                                   static_cast<const void*>(session_)));
    EXPECT_EQ(e.errorNumber(), TPJT_RC_INVALID_SETTINGS);
  }
  // A session's own settings handle resolves to the very object getSettings() returns, not to a
  // copy.
  EXPECT_EQ(&sessionregistry::getSettingsObject(session, settings_), &session.getSettings());
}

// A closed session or a released settings object is often followed by a new one at the same
// address; the old handle must not reach it.
TEST_F(SessionRulesTest, OldHandlesStayInvalidWhenNewObjectsTakeTheirPlace) {
  // Five rounds give the allocator several chances to place a new session or settings object where
  // a freed one was.
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    TPJTSessionHandle closed = open(1, true);
    const TPJTSessionHandle stale = closed;
    ASSERT_EQ(TPJT_closeSession(&closed), TPJT_RC_SUCCESS);
    TPJTSessionHandle reopened = open(1, true);
    // The reopened session's handle differs from the closed one. The stale handle is then refused
    // by both a getter and a second close.
    EXPECT_NE(reopened, stale);
    TarvoJtSettingsType own = nullptr;
    EXPECT_EQ(TPJT_getTarvoJtSettingsFromSession(stale, &own), TPJT_RC_INVALID_SESSION);
    TPJTSessionHandle again = stale;
    EXPECT_EQ(TPJT_closeSession(&again), TPJT_RC_INVALID_SESSION);

    TarvoJtSettingsType released = nullptr;
    ASSERT_EQ(TPJT_createNewTarvoJtSettings(reopened, &released), TPJT_RC_SUCCESS);
    ASSERT_EQ(TPJT_releaseTarvoJtSettings(reopened, released), TPJT_RC_SUCCESS);
    TarvoJtSettingsType made = nullptr;
    ASSERT_EQ(TPJT_createNewTarvoJtSettings(reopened, &made), TPJT_RC_SUCCESS);
    // The same checks for settings: the released handle stays refused even after a new settings
    // object is created right after it.
    EXPECT_NE(made, released);
    EXPECT_EQ(TPJT_setNumberValue(reopened, released, u"copies", 5, 0), TPJT_RC_INVALID_SETTINGS);
    EXPECT_EQ(TPJT_releaseTarvoJtSettings(reopened, released), TPJT_RC_INVALID_SETTINGS);
    TPJT_Bool empty = 0;
    // The new settings object starts empty, so nothing from the released object shows through it.
    EXPECT_EQ(TPJT_isEmpty(reopened, made, &empty), TPJT_RC_SUCCESS);
    EXPECT_EQ(empty, 1);
    EXPECT_EQ(TPJT_closeSession(&reopened), TPJT_RC_SUCCESS);
  }
}

TEST_F(SessionRulesTest, EveryFunctionChecksItsHandlesAndShowsItsFailuresUnderItsName) {
  // A non-silent session, so failures reach ui_. It is stored in other_ so TearDown closes it.
  const TPJTSessionHandle loud = open(1, false);
  ASSERT_NE(loud, nullptr);
  TarvoJtSettingsType loudSettings = nullptr;
  ASSERT_EQ(TPJT_getTarvoJtSettingsFromSession(loud, &loudSettings), TPJT_RC_SUCCESS);
  other_ = loud;
  TPJTSessionHandle closed = open(1, false);
  const TPJTSessionHandle stale = closed;
  ASSERT_EQ(TPJT_closeSession(&closed), TPJT_RC_SUCCESS);
  // This string must open every error dialog checked below.
  const TString unexpectedFailure = ResourceLibrary().getString(12019);

  for (const Call& c : everyFunction()) {
    SCOPED_TRACE(c.name);
    ui_->clear();
    // Null, closed and foreign session handles: refused, and nobody is told, since no session
    // says whether to.
    for (const TPJTSessionHandle bad :
         {TPJTSessionHandle{}, stale, reinterpret_cast<TPJTSessionHandle>(loudSettings)}) {
      EXPECT_EQ(c.call(bad, loudSettings, loudSettings), TPJT_RC_INVALID_SESSION);
    }
    EXPECT_TRUE(ui_->shown().empty());
    if (c.failure == 0 && !c.takesSettings) continue; // closeSession of a valid session cannot fail

    // Null, foreign and another session's settings handles; or the failure the call is
    // built to have.
    std::vector<TarvoJtSettingsType> badSettings{nullptr};
    if (c.takesSettings) {
      // These are a session handle cast to a settings handle, and settings_, which belongs to
      // session_ rather than to loud.
      badSettings.push_back(reinterpret_cast<TarvoJtSettingsType>(loud));
      badSettings.push_back(settings_);
    }
    for (const TarvoJtSettingsType bad : badSettings) {
      ui_->clear();
      const TPJT_Result result = c.call(loud, bad, loudSettings);
      EXPECT_EQ(result, c.takesSettings ? TPJT_RC_INVALID_SETTINGS : c.failure);
      // The same in a silent session shows nothing.
      EXPECT_EQ(c.call(session_, bad == settings_ ? loudSettings : bad, settings_), result);
      const std::vector<Shown> shown = ui_->shown();
      ASSERT_EQ(shown.size(), 1U);
      EXPECT_EQ(shown[0].kind, Shown::Kind::ErrorDialog);
      // The name is taken from Call.name. Both SetPageLevelFeatureFromTarvoJtSettings entries,
      // with a bad target and with a bad source, must show the same name.
      const TString name = u"TPJT::fn" + fromUtf8(c.name) + u"()";
      const std::u16string& text = shown[0].second;
      EXPECT_EQ(text.find(unexpectedFailure), 0U) << toUtf8(text);
      // The name is searched for only after the leading unexpectedFailure text, so that text
      // cannot supply the match.
      EXPECT_NE(text.find(name, unexpectedFailure.size()), std::u16string::npos) << toUtf8(text);
      if (c.takesSettings) {
        // For a settings failure, the first field of the dialog starts with this fixed
        // eight-character prefix.
        EXPECT_EQ(shown[0].first.substr(0, 8), u"026:000:");
        // The dialog text includes the registry's own exception message, formatted with the bad
        // pointer. That includes a null pointer printed through %p.
        const TString message = tformat("TPJTSession::getSettingsObject: Opaque TarvoJtSettingsType pointer 0x%p is "
                                        "not a valid FeatureSettings ojbect.",
                                        static_cast<const void*>(bad));
        EXPECT_NE(text.find(message), std::u16string::npos) << toUtf8(text);
      }
    }
  }
  // Writing a well-known preference as another type stored nothing.
  platform::RegistryValue stored;
  // The preferences key ends with the application name passed to openSession.
  const char16_t* key = u"SOFTWARE\\Tarvo\\Tarvo Production Printing Services\\TP Test";
  // After all the wrong-type setters have run, neither preference name has a value in the store.
  EXPECT_NE(store_->queryValue(key, u"JOB_NAME_PREFERENCE", stored), 0);
  EXPECT_NE(store_->queryValue(key, u"TOOL_BAR_PREFERENCE", stored), 0);
}

TEST_F(SessionRulesTest, AFailureWithoutTheResourceLibraryIsShownInAMessageBox) {
  // The state is exported from session_, whose resource library works, before the session with the
  // missing library is opened.
  const Bytes state = output(session_, Output::Persistent);
  // Opening with a library path that does not exist still succeeds, and so does taking the
  // settings. The missing library shows only at the import.
  const TPJTSessionHandle loud = open(1, false, u"/no/such/folder/QMProdUiRes.dll");
  ASSERT_NE(loud, nullptr);
  other_ = loud;
  TarvoJtSettingsType settings = nullptr;
  ASSERT_EQ(TPJT_getTarvoJtSettingsFromSession(loud, &settings), TPJT_RC_SUCCESS);
  TPJT_Bool ok = 1;
  // The capabilities that the import applies are read from the resource library.
  EXPECT_EQ(TPJT_importJobTicket(loud, settings, TPJT_FORMAT_PERSISTENT, state.data(),
                                 static_cast<std::uint32_t>(state.size()), 1, nullptr, nullptr, &ok),
            TPJT_RC_RESOURCE_LIBRARY);
  // ok was set to 1 beforehand, so reading 0 shows that the failed import wrote it.
  EXPECT_EQ(ok, 0);
  const std::vector<Shown> shown = ui_->shown();
  ASSERT_EQ(shown.size(), 1U);
  // Unlike the error dialogs above, a message box holds its text in first and its caption in
  // second.
  EXPECT_EQ(shown[0].kind, Shown::Kind::MessageBox);
  EXPECT_EQ(shown[0].second, u"Tarvo Job Ticket");
  // The text starts with the exception's type name and a CRLF, and it names the path that could
  // not be loaded.
  EXPECT_EQ(shown[0].first.find(u"ResourceLibraryConstructionException\r\n"), 0U) << toUtf8(shown[0].first);
  EXPECT_NE(shown[0].first.find(u"/no/such/folder/QMProdUiRes.dll"), std::u16string::npos);
}

TEST_F(SessionRulesTest, AStringOutputIsCopiedWhateverSizeTheCallerClaims) {
  ASSERT_EQ(TPJT_setStringValue(session_, settings_, u"job-name", u"abc", 0), TPJT_RC_SUCCESS);
  // 4 is an exact fit. The larger claims, including those with the top bit set, must still produce
  // exactly "abc", its terminator and a size of 4.
  for (const std::uint32_t claimed : {4U, 0x7FFFFFFFU, 0x80000000U, 0xFFFFFFFFU}) {
    SCOPED_TRACE(claimed);
    std::u16string buffer(4, u'#');
    std::uint32_t size = claimed;
    TPJT_Bool specified = 0;
    EXPECT_EQ(TPJT_getStringValue(session_, settings_, u"job-name", buffer.data(), &size, 0, &specified),
              TPJT_RC_SUCCESS);
    EXPECT_EQ(buffer, std::u16string(u"abc") + u'\0');
    EXPECT_EQ(size, 4U);
    EXPECT_EQ(specified, 1);
  }
}

// A session whose own settings hold copies, a cover and a job name longer than the printer
// takes; each change below changes all four outputs.
class SessionCachesTest : public SessionRulesTest {
protected:
  // Every SessionCachesTest starts with session_ filled by fill(). Changes made on top of that
  // alter all four outputs.
  void SetUp() override {
    SessionRulesTest::SetUp();
    fill(session_, settings_);
  }

  // The cover is built in a separate settings object, set as page-level value 0 of "cover-front",
  // and released. The session's settings keep the cover after the release.
  static void fill(TPJTSessionHandle session, TarvoJtSettingsType settings) {
    ASSERT_EQ(TPJT_setNumberValue(session, settings, u"copies", 2, 0), TPJT_RC_SUCCESS);
    ASSERT_EQ(TPJT_setStringValue(session, settings, u"job-name", std::u16string(300, u'n').c_str(), 0),
              TPJT_RC_SUCCESS);
    TarvoJtSettingsType cover = nullptr;
    ASSERT_EQ(TPJT_createNewTarvoJtSettings(session, &cover), TPJT_RC_SUCCESS);
    ASSERT_EQ(TPJT_setStringValue(session, cover, u"media", u"iso-a4-white", 0), TPJT_RC_SUCCESS);
    ASSERT_EQ(TPJT_setPageLevelFeatureFromTarvoJtSettings(session, settings, u"cover-front", 0, cover),
              TPJT_RC_SUCCESS);
    ASSERT_EQ(TPJT_releaseTarvoJtSettings(session, cover), TPJT_RC_SUCCESS);
  }

  // The two export formats and the two kinds of print instructions. Each one goes through one of
  // the session's two caches.
  static constexpr Output kOutputs[] = {Output::Tpif, Output::Persistent, Output::InstructionsTpif,
                                        Output::InstructionsPostScript};
};

TEST_F(SessionCachesTest, AChangeOfTheSessionsOwnSettingsRefillsBothCaches) {
  struct Change {
    const char* name;
    std::function<void(TPJTSessionHandle, TarvoJtSettingsType)> apply;
  };
  // Each change runs on a fresh session for each output, so no change builds on an earlier one.
  const Change changes[] = {
      {"a value of its own settings",
       [](TPJTSessionHandle s, TarvoJtSettingsType own) {
         ASSERT_EQ(TPJT_setNumberValue(s, own, u"copies", 3, 0), TPJT_RC_SUCCESS);
       }},
      {"a value through a view of a page-level feature",
       [](TPJTSessionHandle s, TarvoJtSettingsType own) {
         TarvoJtSettingsType view = nullptr;
         // A view over the cover page-level value. Setting media-color through it changes the
         // owner's own settings, and so the outputs.
         ASSERT_EQ(TPJT_createTarvoJtSettingsFromPageLevelFeature(s, own, u"cover-front", 0, &view), TPJT_RC_SUCCESS);
         ASSERT_EQ(TPJT_setStringValue(s, view, u"media-color", u"blue", 0), TPJT_RC_SUCCESS);
       }},
      {"the capabilities applied to its own settings",
       [](TPJTSessionHandle s, TarvoJtSettingsType own) {
         TPJT_Bool changed = 0;
         TPJT_Bool usable = 0;
         ASSERT_EQ(TPJT_applyPrinterCapabilitiesToSettingsSilently(s, 1, own, nullptr, &changed, &usable),
                   TPJT_RC_SUCCESS);
         // The 300-character job name exceeds the printer's limit, so applying the capabilities
         // must report a change.
         ASSERT_EQ(changed, 1);
       }},
      {"all features unspecified",
       [](TPJTSessionHandle s, TarvoJtSettingsType own) {
         ASSERT_EQ(TPJT_unspecifyAllFeatures(s, own), TPJT_RC_SUCCESS);
       }},
  };
  for (const Change& change : changes) {
    for (const Output out : kOutputs) {
      SCOPED_TRACE(testing::Message() << change.name << ", output " << static_cast<int>(out));
      TPJTSessionHandle session = open(1, true);
      TarvoJtSettingsType own = nullptr;
      ASSERT_EQ(TPJT_getTarvoJtSettingsFromSession(session, &own), TPJT_RC_SUCCESS);
      fill(session, own);
      const Bytes before = output(session, out);
      // After this query the cache holds the old bytes. The take after the change returns them
      // unless the change emptied the cache.
      query(session, out); // the cache holds the output now
      change.apply(session, own);
      const Bytes after = take(session, out);
      // The take differs from before, so the cache was emptied. It also equals a fresh output, so
      // whatever the take gets is current.
      EXPECT_NE(after, before);
      EXPECT_EQ(after, output(session, out));
      EXPECT_EQ(TPJT_closeSession(&session), TPJT_RC_SUCCESS);
    }
  }
}

TEST_F(SessionCachesTest, ASuccessfulImportRefillsBothCaches) {
  // A second session with 9 copies supplies a ticket that differs from session_'s own state.
  other_ = open(1, true);
  TarvoJtSettingsType otherSettings = nullptr;
  ASSERT_EQ(TPJT_getTarvoJtSettingsFromSession(other_, &otherSettings), TPJT_RC_SUCCESS);
  ASSERT_EQ(TPJT_setNumberValue(other_, otherSettings, u"copies", 9, 0), TPJT_RC_SUCCESS);
  const Bytes ticket = output(other_, Output::Persistent);
  const Bytes original = output(session_, Output::Persistent);
  const auto import = [&](const Bytes& state) {
    TPJT_Bool ok = 0;
    EXPECT_EQ(TPJT_importJobTicket(session_, settings_, TPJT_FORMAT_PERSISTENT, state.data(),
                                   static_cast<std::uint32_t>(state.size()), 1, nullptr, nullptr, &ok),
              TPJT_RC_SUCCESS);
    EXPECT_EQ(ok, 1);
  };
  for (const Output out : kOutputs) {
    SCOPED_TRACE(static_cast<int>(out));
    import(original);
    const Bytes before = output(session_, out);
    // The query puts the pre-import bytes into the cache. The take after the second import shows
    // whether the import emptied it.
    query(session_, out);
    import(ticket);
    const Bytes after = take(session_, out);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, output(session_, out));
  }
}

TEST_F(SessionCachesTest, TheExportCacheOutlivesSizeQueriesRefusalsAndOtherSettings) {
  const Bytes before = output(session_, Output::Persistent);
  // The same bytes again: the state is rebuilt the same way while nothing changes.
  ASSERT_EQ(output(session_, Output::Persistent), before);

  const std::uint32_t length = query(session_, Output::Persistent);
  Bytes small(length - 1);
  std::uint32_t smallLength = length - 1;
  // A buffer one byte short is refused with TPJT_RC_BUFFER_TOO_SMALL, and the cache keeps the
  // prepared bytes.
  EXPECT_EQ(fetch(session_, Output::Persistent, small.data(), smallLength), TPJT_RC_BUFFER_TOO_SMALL);
  // The user context that an export adds changes, and settings that are not the session's
  // own change: neither touches the bytes already prepared.
  ASSERT_EQ(TPJT_setPreferenceBoolValue(session_, u"JOB_NAME_PREFERENCE", 0), TPJT_RC_SUCCESS);
  TarvoJtSettingsType made = nullptr;
  ASSERT_EQ(TPJT_createNewTarvoJtSettings(session_, &made), TPJT_RC_SUCCESS);
  // made is not the session's own settings, so changing its copies leaves the cache alone.
  ASSERT_EQ(TPJT_setNumberValue(session_, made, u"copies", 7, 0), TPJT_RC_SUCCESS);
  EXPECT_EQ(take(session_, Output::Persistent), before);
  // Taken, the cache is empty: the next export has the new user context.
  EXPECT_NE(output(session_, Output::Persistent), before);
}

TEST_F(SessionCachesTest, EachCacheHoldsOneFormatOrKindAtATime) {
  struct Case {
    Output queried;
    Output taken;
  };
  const Case cases[] = {
      {Output::Tpif, Output::Persistent},
      {Output::Persistent, Output::Tpif},
      {Output::InstructionsTpif, Output::InstructionsPostScript},
      {Output::InstructionsPostScript, Output::InstructionsTpif},
      // The two caches are apart: print instructions do not take an export's bytes.
      {Output::Tpif, Output::InstructionsPostScript},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.queried) << " then " << static_cast<int>(c.taken));
    // The expected bytes for the taken output come first. Then the other output is queried, so its
    // bytes sit in the cache when the take happens.
    const Bytes expected = output(session_, c.taken);
    query(session_, c.queried);
    // The take returns the taken output's own bytes, not the queried output's cached ones. The
    // queried output can still be taken afterwards and matches a fresh output.
    EXPECT_EQ(take(session_, c.taken), expected);
    EXPECT_EQ(take(session_, c.queried), output(session_, c.queried));
  }
}

TEST_F(SessionCachesTest, EveryKindOfPrintInstructionsButOneIsPostScriptComments) {
  const Bytes tpif = output(session_, Output::InstructionsTpif);
  const Bytes postScript = output(session_, Output::InstructionsPostScript);
  ASSERT_NE(tpif, postScript);
  // PostScript instructions start with "%TVO".
  EXPECT_EQ(std::string(postScript.begin(), postScript.begin() + 4), "%TVO");
  // None of these kind values is the TPIF kind. Each gives exactly the same bytes as the
  // PostScript kind, through a size query and then a fill.
  for (const std::int32_t kind : {0, 3, -1, 99}) {
    SCOPED_TRACE(kind);
    std::uint32_t length = 0;
    ASSERT_EQ(TPJT_getPrintInstructions(session_, nullptr, &length, kind), TPJT_RC_SUCCESS);
    Bytes bytes(length);
    ASSERT_EQ(TPJT_getPrintInstructions(session_, bytes.data(), &length, kind), TPJT_RC_SUCCESS);
    EXPECT_EQ(bytes, postScript);
  }
}

TEST_F(SessionRulesTest, TheStockSizeIsTurnedToWhatThePrintersPaperFeedTakes) {
  // Model 1 feeds widths of 140 to 320 mm and heights of 182 to 488 mm; model 14 widths of 178
  // to 320 mm and heights of 148 to 488 mm.
  struct Case {
    // Sizes are in hundredths of a millimetre, so 15000 is 150 mm.
    std::int32_t model;
    std::int32_t width;
    std::int32_t height;
    std::int32_t expectedWidth;
    std::int32_t expectedHeight;
  };
  // Model 14 at 150 by 200 mm: a width of 150 is below 178, but turned, 200 by 150 fits, since 200
  // is between 178 and 320 and 150 is between 148 and 488. At 100 by 120 mm, neither 100 nor 120
  // reaches 178, so the size stays as stored.
  const Case cases[] = {
      {1, 15000, 20000, 15000, 20000},  // fits as stored
      {14, 15000, 20000, 20000, 15000}, // fits only turned
      {14, 20000, 30000, 20000, 30000}, // fits as stored
      {14, 10000, 12000, 10000, 12000}, // fits neither way: as stored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << ", " << c.width << " x " << c.height);
    // Each case opens its own session for the case's model, because the paper feed ranges depend
    // on the model.
    TPJTSessionHandle session = open(c.model, true);
    TarvoJtSettingsType settings = nullptr;
    ASSERT_EQ(TPJT_getTarvoJtSettingsFromSession(session, &settings), TPJT_RC_SUCCESS);
    ASSERT_EQ(TPJT_setStockSizeValues(session, settings, c.width, c.height), TPJT_RC_SUCCESS);
    std::int32_t width = 0;
    std::int32_t height = 0;
    TPJT_Bool specified = 0;
    EXPECT_EQ(TPJT_getStockSizeValues(session, settings, &width, &height, &specified), TPJT_RC_SUCCESS);
    EXPECT_EQ(specified, 1);
    EXPECT_EQ(width, c.expectedWidth);
    EXPECT_EQ(height, c.expectedHeight);
    EXPECT_EQ(TPJT_closeSession(&session), TPJT_RC_SUCCESS);
  }
}

// The list of a removed value is freed, and the value set next in its place is often built at
// the same address: the view over the removed value must not take it for its own.
TEST_F(SessionRulesTest, AViewOfARemovedValueStaysEndedWhenANewValueTakesItsPlace) {
  // This settings object supplies the insert-sheet value in every round.
  TarvoJtSettingsType insert = nullptr;
  ASSERT_EQ(TPJT_createNewTarvoJtSettings(session_, &insert), TPJT_RC_SUCCESS);
  for (std::int32_t round = 1; round <= 5; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(TPJT_setNumberValue(session_, insert, u"copies", 1, 0), TPJT_RC_SUCCESS);
    ASSERT_EQ(TPJT_setPageLevelFeatureFromTarvoJtSettings(session_, settings_, u"insert-sheet", 0, insert),
              TPJT_RC_SUCCESS);
    TarvoJtSettingsType view = nullptr;
    // A view over the current insert-sheet value, with 1 copy. The next lines remove that value
    // and set a new one with 2 copies in its place.
    ASSERT_EQ(TPJT_createTarvoJtSettingsFromPageLevelFeature(session_, settings_, u"insert-sheet", 0, &view),
              TPJT_RC_SUCCESS);
    ASSERT_EQ(TPJT_removePageLevelFeatureFromTarvoJtSettings(session_, settings_, u"insert-sheet", 0), TPJT_RC_SUCCESS);
    ASSERT_EQ(TPJT_setNumberValue(session_, insert, u"copies", 2, 0), TPJT_RC_SUCCESS);
    ASSERT_EQ(TPJT_setPageLevelFeatureFromTarvoJtSettings(session_, settings_, u"insert-sheet", 0, insert),
              TPJT_RC_SUCCESS);

    // The old view is refused even if the new value sits at the same address, so the 99 lands
    // nowhere.
    EXPECT_EQ(TPJT_setNumberValue(session_, view, u"copies", 99, 0), TPJT_RC_INVALID_SETTINGS);
    TarvoJtSettingsType current = nullptr;
    ASSERT_EQ(TPJT_createTarvoJtSettingsFromPageLevelFeature(session_, settings_, u"insert-sheet", 0, &current),
              TPJT_RC_SUCCESS);
    std::int32_t copies = 0;
    // A fresh view reads 2, which confirms that the refused call left the new value unchanged.
    EXPECT_EQ(TPJT_getNumberValue(session_, current, u"copies", &copies, 0, nullptr), TPJT_RC_SUCCESS);
    EXPECT_EQ(copies, 2);
    ASSERT_EQ(TPJT_releaseTarvoJtSettings(session_, current), TPJT_RC_SUCCESS);
    // Clearing the session's settings means each round sets insert-sheet from an empty state.
    ASSERT_EQ(TPJT_unspecifyAllFeatures(session_, settings_), TPJT_RC_SUCCESS);
  }
}

} // namespace
} // namespace tarvo
