// The flat job ticket API through its C functions: handles, the buffer rules, settings,
// page-level views, import and export, preferences and the reporting of failures.

#include "tpjt.h"

#include "common/jobticket/anlxlate/persistentsettings.h"
#include "common/jobticket/featuresettings/featureitem.h"
#include "common/jobticket/featuresettings/featurevaluedatabase.h"
#include "common/jobticket/tpjtsession/sessionregistry.h"
#include "platform/memoryregistrystore.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tarvo {
namespace {

// Drives the flat job ticket API through its C entry points under GoogleTest. Each test installs
// an in-memory registry store and a headless user interface, so preferences and shown dialogs can
// be inspected. The TpjtApiTest fixture opens one silent session and takes its settings handle in
// SetUp, then closes it in TearDown. Its helpers wrap the size-query-then-fill pattern used for
// strings and exports. Tests that need a second side open extra sessions and close them
// themselves. CapabilitiesThroughTheApi adds a second session and an exported ticket with a
// too-long job name, to see how import and apply modes fix, reject or report it.
constexpr std::int32_t kModel = 1;
// kModel must be a model the printer tables hold; an unknown one such as 9999 makes the open fail
// with TPJT_RC_OUT_OF_BOUNDS.
constexpr std::int32_t kPdl = 1;

// GoogleTest builds a new fixture for every test, so each test gets its own store_, ui_ and
// session.
class TpjtApiTest : public ::testing::Test {
protected:
  // The hooks are installed before the session opens, so the session's preference writes and error
  // dialogs land in this test's store_ and ui_.
  void SetUp() override {
    platform::setRegistryStore(store_);
    platform::setUserInterface(ui_);
    ASSERT_EQ(open(true, session_), TPJT_RC_SUCCESS);
    ASSERT_EQ(TPJT_getTarvoJtSettingsFromSession(session_, &settings_), TPJT_RC_SUCCESS);
  }
  // Closes only when SetUp got as far as opening. Resetting both hooks to nullptr keeps the next
  // test from seeing this test's store or UI.
  void TearDown() override {
    if (session_ != nullptr) {
      EXPECT_EQ(TPJT_closeSession(&session_), TPJT_RC_SUCCESS);
    }
    platform::setUserInterface(nullptr);
    platform::setRegistryStore(nullptr);
  }

  // silent is mapped to the API's 0/1 flag. subkey names where preferences are stored, which
  // PreferencesOfTheSessionsPrinter checks under TP Test.
  static TPJT_Result open(bool silent, TPJTSessionHandle& session, const char16_t* subkey = u"TP Test") {
    return TPJT_openSession(TPJT_API_VERSION, kModel, kPdl, TPJT_PROTOCOL_DOVA, kResourceLibrary, silent ? 1 : 0,
                            subkey, 1, &session);
  }

  // The first call, with a null buffer, yields the size including the terminator. The second fills
  // a string of exactly that size, whose last unit must be the 0 and is then popped. An
  // unspecified value is returned as the marker <unspecified>, so tests can tell it apart from an
  // empty string.
  std::u16string getString(TarvoJtSettingsType settings, const char16_t* feature, std::uint32_t index = 0) {
    std::uint32_t size = 0;
    TPJT_Bool specified = 0;
    EXPECT_EQ(TPJT_getStringValue(session_, settings, feature, nullptr, &size, index, &specified), TPJT_RC_SUCCESS);
    // The '#' fill shows up in the result if the call writes fewer units than it reported.
    std::u16string value(size, u'#');
    EXPECT_EQ(TPJT_getStringValue(session_, settings, feature, value.data(), &size, index, &specified),
              TPJT_RC_SUCCESS);
    EXPECT_EQ(value.back(), u'\0');
    value.pop_back();
    return specified != 0 ? value : u"<unspecified>";
  }

  // Same two-step sizing as getString. The length returned by the second call must equal the
  // buffer size, so a ticket whose size changed between the calls fails here.
  std::vector<std::uint8_t> exportTicket(std::int32_t format) {
    std::uint32_t length = 0;
    EXPECT_EQ(TPJT_exportJobTicket(session_, nullptr, &length, format), TPJT_RC_SUCCESS);
    std::vector<std::uint8_t> bytes(length);
    EXPECT_EQ(TPJT_exportJobTicket(session_, bytes.data(), &length, format), TPJT_RC_SUCCESS);
    EXPECT_EQ(length, bytes.size());
    return bytes;
  }

  bool isSpecified(TarvoJtSettingsType settings, const char16_t* feature) {
    // Starts at 7, neither 0 nor 1, so a call that never writes the flag reads as specified.
    TPJT_Bool specified = 7;
    EXPECT_EQ(TPJT_isSpecified(session_, settings, feature, &specified), TPJT_RC_SUCCESS);
    return specified != 0;
  }

  // Adjacent literals take the u prefix, so the narrow build macro becomes a char16_t path.
  static constexpr const char16_t* kResourceLibrary = u"" QM_RESOURCE_LIBRARY_FILE;

  std::shared_ptr<platform::MemoryRegistryStore> store_ = std::make_shared<platform::MemoryRegistryStore>();
  std::shared_ptr<platform::HeadlessUserInterface> ui_ = std::make_shared<platform::HeadlessUserInterface>();
  TPJTSessionHandle session_ = nullptr;
  TarvoJtSettingsType settings_ = nullptr;
};

// Each version in the list must be refused, must overwrite the non-null handle with nullptr, and
// must leave the registry's session count unchanged.
TEST_F(TpjtApiTest, OpenSessionWithAnotherApiVersionCreatesNothing) {
  const std::size_t before = sessionregistry::size();
  for (const std::int32_t version : {0, 33, 35, -34}) {
    SCOPED_TRACE(version);
    int placeholder = 0;
    // Points at a local int only so that a nullptr afterwards proves the call wrote the handle; it
    // is never dereferenced.
    auto session = reinterpret_cast<TPJTSessionHandle>(&placeholder); // must be overwritten
    EXPECT_EQ(TPJT_openSession(version, kModel, kPdl, 1, kResourceLibrary, 1, nullptr, 1, &session),
              TPJT_RC_UNSUPPORTED_API_VERSION);
    EXPECT_EQ(session, nullptr);
    EXPECT_EQ(sessionregistry::size(), before);
  }
}

// Only the handle passed to a successful close is set to nullptr. A stale copy of the closed
// handle is refused and left holding its old value. Passing nullptr instead of a handle address is
// refused too.
TEST_F(TpjtApiTest, CloseSessionNullsTheHandleAndASecondCloseIsRefused) {
  TPJTSessionHandle other = nullptr;
  ASSERT_EQ(open(true, other), TPJT_RC_SUCCESS);
  ASSERT_NE(other, nullptr);
  const TPJTSessionHandle copy = other;
  EXPECT_EQ(TPJT_closeSession(&other), TPJT_RC_SUCCESS);
  EXPECT_EQ(other, nullptr);
  TPJTSessionHandle stale = copy;
  EXPECT_EQ(TPJT_closeSession(&stale), TPJT_RC_INVALID_SESSION);
  EXPECT_EQ(stale, copy);
  EXPECT_EQ(TPJT_closeSession(&other), TPJT_RC_INVALID_SESSION);
  EXPECT_EQ(TPJT_closeSession(nullptr), TPJT_RC_INVALID_SESSION);
}

// A null handle and a closed one are each run through a sample of entry points. settings_ is a
// live handle of another session, yet the result is INVALID_SESSION, so the session is checked
// before the settings.
TEST_F(TpjtApiTest, EveryFunctionRefusesANullOrClosedSession) {
  TPJTSessionHandle closed = nullptr;
  ASSERT_EQ(open(true, closed), TPJT_RC_SUCCESS);
  const TPJTSessionHandle stale = closed;
  ASSERT_EQ(TPJT_closeSession(&closed), TPJT_RC_SUCCESS);
  for (TPJTSessionHandle s : {TPJTSessionHandle{}, stale}) {
    TarvoJtSettingsType settings = nullptr;
    TPJT_Bool flag = 0;
    std::int32_t number = 0;
    std::uint32_t size = 0;
    std::uint8_t byte = 0;
    EXPECT_EQ(TPJT_getTarvoJtSettingsFromSession(s, &settings), TPJT_RC_INVALID_SESSION);
    EXPECT_EQ(TPJT_createNewTarvoJtSettings(s, &settings), TPJT_RC_INVALID_SESSION);
    EXPECT_EQ(TPJT_isEmpty(s, settings_, &flag), TPJT_RC_INVALID_SESSION);
    EXPECT_EQ(TPJT_setNumberValue(s, settings_, u"copies", 2, 0), TPJT_RC_INVALID_SESSION);
    EXPECT_EQ(TPJT_exportJobTicket(s, nullptr, &size, 1), TPJT_RC_INVALID_SESSION);
    EXPECT_EQ(TPJT_importJobTicket(s, settings_, 1, &byte, 1, 1, nullptr, &flag, &flag), TPJT_RC_INVALID_SESSION);
    EXPECT_EQ(TPJT_getPrintInstructions(s, nullptr, &size, 1), TPJT_RC_INVALID_SESSION);
    EXPECT_EQ(TPJT_getPreferenceNumberValue(s, u"TOOL_BAR_PREFERENCE", &number, &flag), TPJT_RC_INVALID_SESSION);
    EXPECT_EQ(TPJT_setPreferenceBoolValue(s, u"JOB_NAME_PREFERENCE", 1), TPJT_RC_INVALID_SESSION);
  }
  // Refusals for a missing session show no dialog on the headless UI.
  EXPECT_TRUE(ui_->shown().empty());
}

// A settings handle is accepted only by its own session. nullptr, another session's own settings,
// and a made object used through the wrong session all give INVALID_SETTINGS.
TEST_F(TpjtApiTest, SettingsHandlesAreCheckedAgainstTheirSession) {
  TarvoJtSettingsType made = nullptr;
  ASSERT_EQ(TPJT_createNewTarvoJtSettings(session_, &made), TPJT_RC_SUCCESS);
  TPJTSessionHandle other = nullptr;
  ASSERT_EQ(open(true, other), TPJT_RC_SUCCESS);
  TarvoJtSettingsType othersOwn = nullptr;
  ASSERT_EQ(TPJT_getTarvoJtSettingsFromSession(other, &othersOwn), TPJT_RC_SUCCESS);

  TPJT_Bool empty = 0;
  EXPECT_EQ(TPJT_isEmpty(session_, nullptr, &empty), TPJT_RC_INVALID_SETTINGS);
  EXPECT_EQ(TPJT_isEmpty(session_, othersOwn, &empty), TPJT_RC_INVALID_SETTINGS);
  EXPECT_EQ(TPJT_isEmpty(other, made, &empty), TPJT_RC_INVALID_SETTINGS);
  // A newly created settings object starts empty, just like a session's own settings.
  EXPECT_EQ(TPJT_isEmpty(session_, made, &empty), TPJT_RC_SUCCESS);
  EXPECT_EQ(empty, 1);
  // The session's own settings live as long as the session.
  EXPECT_EQ(TPJT_releaseTarvoJtSettings(session_, settings_), TPJT_RC_INVALID_SETTINGS);
  EXPECT_EQ(TPJT_isEmpty(session_, settings_, &empty), TPJT_RC_SUCCESS);

  // After a release, a second release of the same handle and any other use of it are refused.
  EXPECT_EQ(TPJT_releaseTarvoJtSettings(session_, made), TPJT_RC_SUCCESS);
  EXPECT_EQ(TPJT_releaseTarvoJtSettings(session_, made), TPJT_RC_INVALID_SETTINGS);
  EXPECT_EQ(TPJT_setNumberValue(session_, made, u"copies", 2, 0), TPJT_RC_INVALID_SETTINGS);
  EXPECT_EQ(TPJT_closeSession(&other), TPJT_RC_SUCCESS);
}

// Required outputs give STANDARD_EXCEPTION when they are null: the empty flag, the settings
// handle, and the size of a string. The optional specified flag of getNumberValue may be null.
TEST_F(TpjtApiTest, NullOutputsAreRefusedAndNullFlagsAreSkipped) {
  EXPECT_EQ(TPJT_isEmpty(session_, settings_, nullptr), TPJT_RC_STANDARD_EXCEPTION);
  EXPECT_EQ(TPJT_getTarvoJtSettingsFromSession(session_, nullptr), TPJT_RC_STANDARD_EXCEPTION);
  EXPECT_EQ(TPJT_getStringValue(session_, settings_, u"media", nullptr, nullptr, 0, nullptr),
            TPJT_RC_STANDARD_EXCEPTION);
  ASSERT_EQ(TPJT_setNumberValue(session_, settings_, u"copies", 4, 0), TPJT_RC_SUCCESS);
  std::int32_t copies = 0;
  EXPECT_EQ(TPJT_getNumberValue(session_, settings_, u"copies", &copies, 0, nullptr), TPJT_RC_SUCCESS);
  EXPECT_EQ(copies, 4);
}

TEST_F(TpjtApiTest, StringOutputFollowsTheSizeQueryAndBufferRules) {
  ASSERT_EQ(TPJT_setStringValue(session_, settings_, u"job-name", u"Quarterly report", 0), TPJT_RC_SUCCESS);
  const std::u16string expected = u"Quarterly report";

  std::uint32_t size = 0;
  TPJT_Bool specified = 0;
  // "Quarterly report" has 16 units, so the size query returns 17, counting the terminator.
  EXPECT_EQ(TPJT_getStringValue(session_, settings_, u"job-name", nullptr, &size, 0, &specified), TPJT_RC_SUCCESS);
  EXPECT_EQ(size, expected.size() + 1);
  EXPECT_EQ(specified, 1);

  // A 16-unit buffer is one short. The call is refused, reports the needed 17 in size, and writes
  // nothing, as the untouched '#' fill shows.
  std::u16string small(expected.size(), u'#');
  size = static_cast<std::uint32_t>(small.size());
  EXPECT_EQ(TPJT_getStringValue(session_, settings_, u"job-name", small.data(), &size, 0, &specified),
            TPJT_RC_BUFFER_TOO_SMALL);
  EXPECT_EQ(size, expected.size() + 1);
  EXPECT_EQ(small, std::u16string(expected.size(), u'#'));

  // size still holds the 17 reported by the refusal, which matches this buffer, so it is reused
  // without resetting.
  std::u16string exact(expected.size() + 1, u'#');
  EXPECT_EQ(TPJT_getStringValue(session_, settings_, u"job-name", exact.data(), &size, 0, &specified), TPJT_RC_SUCCESS);
  EXPECT_EQ(exact, expected + u'\0');

  // An absent value is the empty text.
  size = 5;
  // The absent media value still succeeds: size comes back as 1, specified as 0, and only the
  // terminator is written.
  std::u16string buffer(5, u'#');
  EXPECT_EQ(TPJT_getStringValue(session_, settings_, u"media", buffer.data(), &size, 0, &specified), TPJT_RC_SUCCESS);
  EXPECT_EQ(size, 1U);
  EXPECT_EQ(specified, 0);
  EXPECT_EQ(buffer[0], u'\0');
}

TEST_F(TpjtApiTest, SetStringValueTakesKnownValuesNewNamesAndPlainTexts) {
  EXPECT_EQ(TPJT_setStringValue(session_, settings_, u"media", u"iso-a4-white", 0), TPJT_RC_SUCCESS);
  EXPECT_EQ(getString(settings_, u"media"), u"iso-a4-white");

  // A new name of a feature that takes names becomes a value of the catalogue.
  const FeatureValueDataBase values;
  // values is a separate catalogue object, yet it sees the name added through the session, so all
  // catalogue objects share one store of values.
  const FeatureEnum media = FeatureItem(u"media").getFeatureEnum();
  ASSERT_FALSE(values.isFeatureValue(media, u"Letterhead blue"));
  EXPECT_EQ(TPJT_setStringValue(session_, settings_, u"media", u"Letterhead blue", 0), TPJT_RC_SUCCESS);
  EXPECT_TRUE(values.isFeatureValue(media, u"Letterhead blue"));
  // The added name gets a value number no lower than 608.
  EXPECT_GE(values.getFeatureValueInfo(media, u"Letterhead blue").getValueEnum(), 608U);
  EXPECT_EQ(getString(settings_, u"media"), u"Letterhead blue");

  // A text that no value of the feature has is stored in the feature's own syntax.
  EXPECT_EQ(TPJT_setStringValue(session_, settings_, u"copies", u"many", 0), TPJT_RC_SUCCESS);
  std::int32_t copies = -1;
  TPJT_Bool specified = 0;
  EXPECT_EQ(TPJT_getNumberValue(session_, settings_, u"copies", &copies, 0, &specified), TPJT_RC_SUCCESS);
  EXPECT_EQ(specified, 1);
  // A non-numeric text for copies still counts as specified and reads back as 0.
  EXPECT_EQ(copies, 0);

  // Unknown names are refused with UNKNOWN_FEATURE.
  EXPECT_EQ(TPJT_setStringValue(session_, settings_, u"no-such-feature", u"x", 0), TPJT_RC_UNKNOWN_FEATURE);
  // A null feature name is refused the same way as an unknown one.
  EXPECT_EQ(TPJT_setStringValue(session_, settings_, nullptr, u"x", 0), TPJT_RC_UNKNOWN_FEATURE);
}

TEST_F(TpjtApiTest, TypedValuesReadBackAsTheyWereSet) {
  // Index 0 and then index 1 give page-ranges two values, 1–5 and 9–12.
  ASSERT_EQ(TPJT_setRangeValues(session_, settings_, u"page-ranges", 1, 5, 0), TPJT_RC_SUCCESS);
  ASSERT_EQ(TPJT_setRangeValues(session_, settings_, u"page-ranges", 9, 12, 1), TPJT_RC_SUCCESS);
  ASSERT_EQ(TPJT_setResolutionValue(session_, settings_, u"printer-resolution", 600, 1200, 3, 0), TPJT_RC_SUCCESS);

  std::uint32_t count = 0;
  EXPECT_EQ(TPJT_getNumberOfValues(session_, settings_, u"page-ranges", &count), TPJT_RC_SUCCESS);
  EXPECT_EQ(count, 2U);
  std::int32_t lower = 0;
  std::int32_t upper = 0;
  TPJT_Bool specified = 0;
  EXPECT_EQ(TPJT_getRangeValues(session_, settings_, u"page-ranges", &lower, &upper, 1, &specified), TPJT_RC_SUCCESS);
  EXPECT_EQ(specified, 1);
  EXPECT_EQ(lower, 9);
  EXPECT_EQ(upper, 12);
  // Index 2 is past the last value, so it reads as unspecified with success rather than an error.
  EXPECT_EQ(TPJT_getRangeValues(session_, settings_, u"page-ranges", &lower, &upper, 2, &specified), TPJT_RC_SUCCESS);
  EXPECT_EQ(specified, 0);

  std::int32_t cross = 0;
  std::int32_t feed = 0;
  std::int32_t units = 0;
  EXPECT_EQ(TPJT_getResolutionValue(session_, settings_, u"printer-resolution", &cross, &feed, &units, 0, &specified),
            TPJT_RC_SUCCESS);
  EXPECT_EQ(specified, 1);
  EXPECT_EQ(cross, 600);
  EXPECT_EQ(feed, 1200);
  EXPECT_EQ(units, 3);

  // A number where a range is stored is an attribute of the wrong type.
  std::int32_t number = 0;
  EXPECT_EQ(TPJT_getNumberValue(session_, settings_, u"printer-resolution", &number, 0, &specified),
            TPJT_RC_ATTRIBUTE_TYPE_MISMATCH);

  // Unspecifying one feature leaves the others set, and unspecifyAllFeatures returns the object to
  // empty.
  EXPECT_EQ(TPJT_unspecifyFeature(session_, settings_, u"printer-resolution"), TPJT_RC_SUCCESS);
  EXPECT_FALSE(isSpecified(settings_, u"printer-resolution"));
  EXPECT_TRUE(isSpecified(settings_, u"page-ranges"));
  EXPECT_EQ(TPJT_unspecifyAllFeatures(session_, settings_), TPJT_RC_SUCCESS);
  TPJT_Bool empty = 0;
  EXPECT_EQ(TPJT_isEmpty(session_, settings_, &empty), TPJT_RC_SUCCESS);
  EXPECT_EQ(empty, 1);
}

TEST_F(TpjtApiTest, StockSizeIsStoredShorterSideFirst) {
  std::int32_t width = -1;
  std::int32_t height = -1;
  TPJT_Bool specified = 1;
  // Before any set the call succeeds and reports unspecified, leaving width at its -1 start.
  EXPECT_EQ(TPJT_getStockSizeValues(session_, settings_, &width, &height, &specified), TPJT_RC_SUCCESS);
  EXPECT_EQ(specified, 0);
  EXPECT_EQ(width, -1);

  // Given 27900 by 21600, the smaller 21600 goes to x-dimension and comes back as width, and 27900
  // comes back as height.
  ASSERT_EQ(TPJT_setStockSizeValues(session_, settings_, 27900, 21600), TPJT_RC_SUCCESS);
  std::int32_t x = 0;
  EXPECT_EQ(TPJT_getNumberValue(session_, settings_, u"x-dimension", &x, 0, &specified), TPJT_RC_SUCCESS);
  EXPECT_EQ(x, 21600);
  EXPECT_EQ(TPJT_getStockSizeValues(session_, settings_, &width, &height, &specified), TPJT_RC_SUCCESS);
  EXPECT_EQ(specified, 1);
  EXPECT_EQ(width, 21600);
  EXPECT_EQ(height, 27900);
}

TEST_F(TpjtApiTest, PageLevelViewsReadAndWriteTheirValueInPlace) {
  TarvoJtSettingsType insert = nullptr;
  ASSERT_EQ(TPJT_createNewTarvoJtSettings(session_, &insert), TPJT_RC_SUCCESS);
  ASSERT_EQ(TPJT_setStringValue(session_, insert, u"media", u"iso-a4-white", 0), TPJT_RC_SUCCESS);
  // The same insert object fills occurrences 0 and 1 of insert-sheet; the views below are made
  // over occurrence 1.
  ASSERT_EQ(TPJT_setPageLevelFeatureFromTarvoJtSettings(session_, settings_, u"insert-sheet", 0, insert),
            TPJT_RC_SUCCESS);
  ASSERT_EQ(TPJT_setPageLevelFeatureFromTarvoJtSettings(session_, settings_, u"insert-sheet", 1, insert),
            TPJT_RC_SUCCESS);

  TarvoJtSettingsType second = nullptr;
  ASSERT_EQ(TPJT_createTarvoJtSettingsFromPageLevelFeature(session_, settings_, u"insert-sheet", 1, &second),
            TPJT_RC_SUCCESS);
  EXPECT_EQ(getString(second, u"media"), u"iso-a4-white");
  // Writing through the view changes the session's settings and so its exports.
  const std::vector<std::uint8_t> before = exportTicket(TPJT_FORMAT_TPIF);
  ASSERT_EQ(TPJT_setNumberValue(session_, second, u"copies", 3, 0), TPJT_RC_SUCCESS);
  const std::vector<std::uint8_t> after = exportTicket(TPJT_FORMAT_TPIF);
  EXPECT_NE(before, after);
  TarvoJtSettingsType again = nullptr;
  ASSERT_EQ(TPJT_createTarvoJtSettingsFromPageLevelFeature(session_, settings_, u"insert-sheet", 1, &again),
            TPJT_RC_SUCCESS);
  // A second view over the same occurrence reads the value written through the first one.
  std::int32_t copies = 0;
  TPJT_Bool specified = 0;
  EXPECT_EQ(TPJT_getNumberValue(session_, again, u"copies", &copies, 0, &specified), TPJT_RC_SUCCESS);
  EXPECT_EQ(copies, 3);

  // Past the last value a page-level object is a new empty one.
  TarvoJtSettingsType third = nullptr;
  // Index 2 is one past the two stored values.
  ASSERT_EQ(TPJT_createTarvoJtSettingsFromPageLevelFeature(session_, settings_, u"insert-sheet", 2, &third),
            TPJT_RC_SUCCESS);
  TPJT_Bool empty = 0;
  EXPECT_EQ(TPJT_isEmpty(session_, third, &empty), TPJT_RC_SUCCESS);
  EXPECT_EQ(empty, 1);

  // Removing the value ends the views over it; the other objects stay.
  EXPECT_EQ(TPJT_removePageLevelFeatureFromTarvoJtSettings(session_, settings_, u"insert-sheet", 1), TPJT_RC_SUCCESS);
  std::uint32_t count = 0;
  EXPECT_EQ(TPJT_getNumberOfValues(session_, settings_, u"insert-sheet", &count), TPJT_RC_SUCCESS);
  EXPECT_EQ(count, 1U);
  // second and again both pointed at the removed occurrence. third was made past the end, and
  // insert only supplied values, so neither depends on it.
  EXPECT_EQ(TPJT_isEmpty(session_, second, &empty), TPJT_RC_INVALID_SETTINGS);
  EXPECT_EQ(TPJT_isEmpty(session_, again, &empty), TPJT_RC_INVALID_SETTINGS);
  EXPECT_EQ(TPJT_isEmpty(session_, third, &empty), TPJT_RC_SUCCESS);
  EXPECT_EQ(TPJT_isEmpty(session_, insert, &empty), TPJT_RC_SUCCESS);
}

TEST_F(TpjtApiTest, ViewsFollowTheirValueWhenEarlierOnesGoAndEndWithIt) {
  // Occurrence n gets copies n+1, so occurrences 0, 1 and 2 hold 1, 2 and 3.
  for (std::int32_t copies = 1; copies <= 3; ++copies) {
    TarvoJtSettingsType insert = nullptr;
    ASSERT_EQ(TPJT_createNewTarvoJtSettings(session_, &insert), TPJT_RC_SUCCESS);
    ASSERT_EQ(TPJT_setNumberValue(session_, insert, u"copies", copies, 0), TPJT_RC_SUCCESS);
    ASSERT_EQ(TPJT_setPageLevelFeatureFromTarvoJtSettings(session_, settings_, u"insert-sheet",
                                                          static_cast<std::uint32_t>(copies - 1), insert),
              TPJT_RC_SUCCESS);
  }
  TarvoJtSettingsType first = nullptr;
  TarvoJtSettingsType last = nullptr;
  ASSERT_EQ(TPJT_createTarvoJtSettingsFromPageLevelFeature(session_, settings_, u"insert-sheet", 0, &first),
            TPJT_RC_SUCCESS);
  ASSERT_EQ(TPJT_createTarvoJtSettingsFromPageLevelFeature(session_, settings_, u"insert-sheet", 2, &last),
            TPJT_RC_SUCCESS);
  // Returns the call's result so that a test can tell an ended view from a live one.
  const auto copiesOf = [&](TarvoJtSettingsType view, std::int32_t& copies) {
    TPJT_Bool specified = 0;
    return TPJT_getNumberValue(session_, view, u"copies", &copies, 0, &specified);
  };

  // The last value moves to occurrence 1; its view still reads it.
  ASSERT_EQ(TPJT_removePageLevelFeatureFromTarvoJtSettings(session_, settings_, u"insert-sheet", 1), TPJT_RC_SUCCESS);
  std::int32_t copies = 0;
  EXPECT_EQ(copiesOf(last, copies), TPJT_RC_SUCCESS);
  EXPECT_EQ(copies, 3);
  // first, over occurrence 0, is untouched by the removal after it.
  EXPECT_EQ(copiesOf(first, copies), TPJT_RC_SUCCESS);
  EXPECT_EQ(copies, 1);

  // Removing the first value ends its view, and only that one: the last value is now
  // occurrence 0, where the first view was made.
  ASSERT_EQ(TPJT_removePageLevelFeatureFromTarvoJtSettings(session_, settings_, u"insert-sheet", 0), TPJT_RC_SUCCESS);
  // After both removals only the copies-3 value is left, at index 0. The view made there is ended
  // while last still reads 3, so a view follows its value, not its index.
  EXPECT_EQ(copiesOf(first, copies), TPJT_RC_INVALID_SETTINGS);
  EXPECT_EQ(copiesOf(last, copies), TPJT_RC_SUCCESS);
  EXPECT_EQ(copies, 3);
}

// A view made through parent ends when parent is released. cover, which only supplied the value,
// stays valid.
TEST_F(TpjtApiTest, ReleasingAnObjectReleasesTheViewsMadeFromIt) {
  TarvoJtSettingsType parent = nullptr;
  ASSERT_EQ(TPJT_createNewTarvoJtSettings(session_, &parent), TPJT_RC_SUCCESS);
  TarvoJtSettingsType cover = nullptr;
  ASSERT_EQ(TPJT_createNewTarvoJtSettings(session_, &cover), TPJT_RC_SUCCESS);
  ASSERT_EQ(TPJT_setNumberValue(session_, cover, u"copies", 1, 0), TPJT_RC_SUCCESS);
  ASSERT_EQ(TPJT_setPageLevelFeatureFromTarvoJtSettings(session_, parent, u"cover-front", 0, cover), TPJT_RC_SUCCESS);
  TarvoJtSettingsType view = nullptr;
  ASSERT_EQ(TPJT_createTarvoJtSettingsFromPageLevelFeature(session_, parent, u"cover-front", 0, &view),
            TPJT_RC_SUCCESS);
  TPJT_Bool empty = 1;
  ASSERT_EQ(TPJT_isEmpty(session_, view, &empty), TPJT_RC_SUCCESS);
  // empty starts at 1, so the 0 read here shows the view really sees cover's copies value.
  EXPECT_EQ(empty, 0);
  ASSERT_EQ(TPJT_releaseTarvoJtSettings(session_, parent), TPJT_RC_SUCCESS);
  EXPECT_EQ(TPJT_isEmpty(session_, view, &empty), TPJT_RC_INVALID_SETTINGS);
  EXPECT_EQ(TPJT_isEmpty(session_, cover, &empty), TPJT_RC_SUCCESS);
}

TEST_F(TpjtApiTest, ExportBufferRulesAndTheCache) {
  ASSERT_EQ(TPJT_setNumberValue(session_, settings_, u"copies", 2, 0), TPJT_RC_SUCCESS);
  std::uint32_t length = 0;
  ASSERT_EQ(TPJT_exportJobTicket(session_, nullptr, &length, TPJT_FORMAT_PERSISTENT), TPJT_RC_SUCCESS);
  // The length must exceed 8 so that the header comparison below has bytes to read.
  ASSERT_GT(length, 8U);
  // A buffer one byte short is refused, gets the needed length back, and is left unwritten, as the
  // 0xAB fill shows.
  std::vector<std::uint8_t> small(length - 1, 0xAB);
  std::uint32_t smallLength = length - 1;
  EXPECT_EQ(TPJT_exportJobTicket(session_, small.data(), &smallLength, TPJT_FORMAT_PERSISTENT),
            TPJT_RC_BUFFER_TOO_SMALL);
  EXPECT_EQ(smallLength, length);
  EXPECT_EQ(small, std::vector<std::uint8_t>(length - 1, 0xAB));

  std::vector<std::uint8_t> state(length);
  ASSERT_EQ(TPJT_exportJobTicket(session_, state.data(), &length, TPJT_FORMAT_PERSISTENT), TPJT_RC_SUCCESS);
  // The first eight bytes are a fixed header; they are pinned without interpreting them.
  EXPECT_EQ(std::vector<std::uint8_t>(state.begin(), state.begin() + 8),
            (std::vector<std::uint8_t>{8, 0, 0, 0, 1, 0, 8, 3}));

  // A change after an export shows in the next one.
  ASSERT_EQ(TPJT_setNumberValue(session_, settings_, u"copies", 5, 0), TPJT_RC_SUCCESS);
  const std::vector<std::uint8_t> tpif = exportTicket(TPJT_FORMAT_TPIF);
  const std::string text(tpif.begin(), tpif.end());
  EXPECT_NE(text.find("copies"), std::string::npos);
  // The TPIF export is text, so the value 5 is searched for as element content between > and <.
  EXPECT_NE(text.find(">5<"), std::string::npos) << text;

  // Format 3 is refused even in a size query with a null buffer.
  EXPECT_EQ(TPJT_exportJobTicket(session_, nullptr, &length, 3), TPJT_RC_UNSUPPORTED_FORMAT);
}

TEST_F(TpjtApiTest, ImportTakesBothFormatsIntoTheSameSettingsObject) {
  ASSERT_EQ(TPJT_setNumberValue(session_, settings_, u"copies", 7, 0), TPJT_RC_SUCCESS);
  ASSERT_EQ(TPJT_setStringValue(session_, settings_, u"job-name", u"Imported", 0), TPJT_RC_SUCCESS);
  const std::vector<std::uint8_t> state = exportTicket(TPJT_FORMAT_PERSISTENT);
  const std::vector<std::uint8_t> tpif = exportTicket(TPJT_FORMAT_TPIF);

  // Each export goes into its own fresh session, so the two formats are checked independently.
  for (const std::int32_t format : {TPJT_FORMAT_PERSISTENT, TPJT_FORMAT_TPIF}) {
    SCOPED_TRACE(format);
    TPJTSessionHandle other = nullptr;
    ASSERT_EQ(open(true, other), TPJT_RC_SUCCESS);
    TarvoJtSettingsType otherSettings = nullptr;
    ASSERT_EQ(TPJT_getTarvoJtSettingsFromSession(other, &otherSettings), TPJT_RC_SUCCESS);
    const std::vector<std::uint8_t>& data = format == TPJT_FORMAT_TPIF ? tpif : state;
    // changed starts at 1, so the expected 0 proves the call wrote it: a ticket from an identical
    // session needed no fix.
    TPJT_Bool changed = 1;
    TPJT_Bool ok = 0;
    EXPECT_EQ(TPJT_importJobTicket(other, otherSettings, format, data.data(), static_cast<std::uint32_t>(data.size()),
                                   1, nullptr, &changed, &ok),
              TPJT_RC_SUCCESS);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(changed, 0);
    std::int32_t copies = 0;
    TPJT_Bool specified = 0;
    EXPECT_EQ(TPJT_getNumberValue(other, otherSettings, u"copies", &copies, 0, &specified), TPJT_RC_SUCCESS);
    EXPECT_EQ(copies, 7);
    EXPECT_EQ(TPJT_closeSession(&other), TPJT_RC_SUCCESS);
  }
}

TEST_F(TpjtApiTest, AnImportedStateIsExportedAsTheSessionWritesItsSettings) {
  ASSERT_EQ(TPJT_setNumberValue(session_, settings_, u"copies", 7, 0), TPJT_RC_SUCCESS);
  const std::vector<std::uint8_t> state = exportTicket(TPJT_FORMAT_PERSISTENT);
  const std::vector<std::uint8_t> instructions = [&] {
    std::uint32_t length = 0;
    EXPECT_EQ(TPJT_getPrintInstructions(session_, nullptr, &length, TPJT_PRINT_INSTRUCTIONS_TPIF), TPJT_RC_SUCCESS);
    std::vector<std::uint8_t> bytes(length);
    EXPECT_EQ(TPJT_getPrintInstructions(session_, bytes.data(), &length, TPJT_PRINT_INSTRUCTIONS_TPIF),
              TPJT_RC_SUCCESS);
    return bytes;
  }();
  // The same settings with a payload that the session writes differently (a line break after
  // the document).
  const auto major = PersistentSettings::getMajorComponentsFromStateDataBuffer(ByteBuffer(state));
  const auto parts = PersistentSettings::getComponentsFromCompressedDataBuffer(major.compressedBlock);
  ByteBuffer payload = parts.payload;
  const std::uint8_t lineBreak = '\n';
  payload.append(&lineBreak, 1);
  const std::vector<std::uint8_t> written =
      PersistentSettings::rebuildState(major.header, parts.dataStructure, payload).vector();
  ASSERT_NE(written, state);

  // Null changed and ok flags are accepted on import.
  ASSERT_EQ(TPJT_importJobTicket(session_, settings_, TPJT_FORMAT_PERSISTENT, written.data(),
                                 static_cast<std::uint32_t>(written.size()), 1, nullptr, nullptr, nullptr),
            TPJT_RC_SUCCESS);
  // After the import the session exports its own writing of the settings, byte for byte the
  // original state rather than the imported bytes. Its print instructions also match those taken
  // before.
  EXPECT_EQ(exportTicket(TPJT_FORMAT_PERSISTENT), state);
  std::uint32_t length = 0;
  ASSERT_EQ(TPJT_getPrintInstructions(session_, nullptr, &length, TPJT_PRINT_INSTRUCTIONS_TPIF), TPJT_RC_SUCCESS);
  std::vector<std::uint8_t> after(length);
  ASSERT_EQ(TPJT_getPrintInstructions(session_, after.data(), &length, TPJT_PRINT_INSTRUCTIONS_TPIF), TPJT_RC_SUCCESS);
  EXPECT_EQ(after, instructions);

  // A change after the import goes into the next export.
  ASSERT_EQ(TPJT_setNumberValue(session_, settings_, u"copies", 9, 0), TPJT_RC_SUCCESS);
  EXPECT_NE(exportTicket(TPJT_FORMAT_PERSISTENT), state);
}

TEST_F(TpjtApiTest, RefusedImportsLeaveTheSessionAsItWas) {
  // before is the reference each refused import below is compared with.
  ASSERT_EQ(TPJT_setNumberValue(session_, settings_, u"copies", 2, 0), TPJT_RC_SUCCESS);
  const std::vector<std::uint8_t> before = exportTicket(TPJT_FORMAT_PERSISTENT);
  const std::string tpif = "<?xml version=\"1.0\"?><tpif/>";
  // garbage is nine bytes without a valid state; the short case passes only seven of them.
  const std::vector<std::uint8_t> garbage{1, 2, 3, 4, 5, 6, 7, 8, 9};
  struct Case {
    const char* name;
    std::int32_t format;
    const std::uint8_t* data;
    std::uint32_t length;
    std::int32_t mode;
    TPJT_Result expected;
  };
  const auto* tpifBytes = reinterpret_cast<const std::uint8_t*>(tpif.data());
  const Case cases[] = {
      {"format 3", 3, before.data(), static_cast<std::uint32_t>(before.size()), 1, TPJT_RC_UNSUPPORTED_FORMAT},
      {"mode 0", TPJT_FORMAT_PERSISTENT, before.data(), static_cast<std::uint32_t>(before.size()), 0,
       TPJT_RC_UNSUPPORTED_MODE},
      {"mode 6", TPJT_FORMAT_PERSISTENT, before.data(), static_cast<std::uint32_t>(before.size()), 6,
       TPJT_RC_UNSUPPORTED_MODE},
      {"bad state", TPJT_FORMAT_PERSISTENT, garbage.data(), static_cast<std::uint32_t>(garbage.size()), 1,
       TPJT_RC_BAD_PERSISTENT_FORMAT},
      {"short state", TPJT_FORMAT_PERSISTENT, garbage.data(), 7, 1, TPJT_RC_BAD_PERSISTENT_FORMAT},
      {"null data", TPJT_FORMAT_TPIF, nullptr, 10, 1, TPJT_RC_STANDARD_EXCEPTION},
      {"invalid tpif", TPJT_FORMAT_TPIF, tpifBytes, static_cast<std::uint32_t>(tpif.size()), 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPJT_Bool changed = 1;
    // ok starts at 1, so the 0 required below proves that each refused call wrote it.
    TPJT_Bool ok = 1;
    const TPJT_Result result =
        TPJT_importJobTicket(session_, settings_, c.format, c.data, c.length, c.mode, nullptr, &changed, &ok);
    // A negative expected code stands for any failure; it is used for the TPIF case, whose exact
    // code is left open.
    if (c.expected >= 0) {
      EXPECT_EQ(result, c.expected);
    } else {
      EXPECT_NE(result, TPJT_RC_SUCCESS);
    }
    EXPECT_EQ(ok, 0);
    // Every refusal must leave the persistent export exactly as it was before the loop.
    EXPECT_EQ(exportTicket(TPJT_FORMAT_PERSISTENT), before);
  }
}

// A view over settings_' cover-front value is made before the import. Importing into settings_
// with mode 2 ends that view, yet cover-front is set again by the imported state.
TEST_F(TpjtApiTest, ImportEndsTheViewsOverTheReplacedSettings) {
  TarvoJtSettingsType cover = nullptr;
  ASSERT_EQ(TPJT_createNewTarvoJtSettings(session_, &cover), TPJT_RC_SUCCESS);
  ASSERT_EQ(TPJT_setNumberValue(session_, cover, u"copies", 1, 0), TPJT_RC_SUCCESS);
  ASSERT_EQ(TPJT_setPageLevelFeatureFromTarvoJtSettings(session_, settings_, u"cover-front", 0, cover),
            TPJT_RC_SUCCESS);
  TarvoJtSettingsType view = nullptr;
  ASSERT_EQ(TPJT_createTarvoJtSettingsFromPageLevelFeature(session_, settings_, u"cover-front", 0, &view),
            TPJT_RC_SUCCESS);
  const std::vector<std::uint8_t> state = exportTicket(TPJT_FORMAT_PERSISTENT);
  TPJT_Bool ok = 0;
  ASSERT_EQ(TPJT_importJobTicket(session_, settings_, TPJT_FORMAT_PERSISTENT, state.data(),
                                 static_cast<std::uint32_t>(state.size()), 2, nullptr, nullptr, &ok),
            TPJT_RC_SUCCESS);
  ASSERT_EQ(ok, 1);
  TPJT_Bool empty = 0;
  EXPECT_EQ(TPJT_isEmpty(session_, view, &empty), TPJT_RC_INVALID_SETTINGS);
  EXPECT_TRUE(isSpecified(settings_, u"cover-front"));
}

TEST_F(TpjtApiTest, PreferencesOfTheSessionsPrinter) {
  TPJT_Bool value = 0;
  TPJT_Bool found = 0;
  // JOB_NAME_PREFERENCE is found as a bool with value 1 before any set.
  EXPECT_EQ(TPJT_getPreferenceBoolValue(session_, u"JOB_NAME_PREFERENCE", &value, &found), TPJT_RC_SUCCESS);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(found, 1);
  std::int32_t number = 0;
  // Reading that bool as a number gives PREFERENCE_TYPE_MISMATCH.
  EXPECT_EQ(TPJT_getPreferenceNumberValue(session_, u"JOB_NAME_PREFERENCE", &number, &found),
            TPJT_RC_PREFERENCE_TYPE_MISMATCH);
  // An unknown name reads as not found, with success.
  EXPECT_EQ(TPJT_getPreferenceNumberValue(session_, u"MY_COUNTER", &number, &found), TPJT_RC_SUCCESS);
  EXPECT_EQ(found, 0);

  ASSERT_EQ(TPJT_setPreferenceNumberValue(session_, u"MY_COUNTER", 42), TPJT_RC_SUCCESS);
  EXPECT_EQ(TPJT_getPreferenceNumberValue(session_, u"MY_COUNTER", &number, &found), TPJT_RC_SUCCESS);
  EXPECT_EQ(number, 42);
  EXPECT_EQ(found, 1);

  ASSERT_EQ(TPJT_setPreferenceStringValue(session_, u"PREFERRED_JOB_TICKET", u"booklet.tpf"), TPJT_RC_SUCCESS);
  std::uint32_t size = 0;
  EXPECT_EQ(TPJT_getPreferenceStringValue(session_, u"PREFERRED_JOB_TICKET", nullptr, &size, &found), TPJT_RC_SUCCESS);
  // "booklet.tpf" is 11 units, so the size including the terminator is 12.
  EXPECT_EQ(size, 12U);
  std::u16string text(size, u'#');
  EXPECT_EQ(TPJT_getPreferenceStringValue(session_, u"PREFERRED_JOB_TICKET", text.data(), &size, &found),
            TPJT_RC_SUCCESS);
  EXPECT_EQ(text, std::u16string(u"booklet.tpf") + u'\0');

  const std::uint8_t data[] = {0, 1, 2, 0xFF};
  ASSERT_EQ(TPJT_setPreferenceDataValue(session_, u"LAYOUT", data, sizeof data), TPJT_RC_SUCCESS);
  std::uint8_t read[8] = {};
  // size goes in as the buffer's 8 bytes and comes back as the 4 bytes stored.
  size = sizeof read;
  EXPECT_EQ(TPJT_getPreferenceDataValue(session_, u"LAYOUT", read, &size, &found, 0), TPJT_RC_SUCCESS);
  EXPECT_EQ(size, sizeof data);
  EXPECT_EQ(std::vector<std::uint8_t>(read, read + size), std::vector<std::uint8_t>(data, data + sizeof data));

  // The preferences live under the printer's subkey.
  platform::RegistryValue stored;
  // The key path ends with the TP Test subkey that open() passes, and a result of 0 is expected.
  EXPECT_EQ(store_->queryValue(u"SOFTWARE\\Tarvo\\Tarvo Production Printing Services\\TP Test", u"MY_COUNTER", stored),
            0);
}

// Only a session opened with silent false shows its failure, as one error dialog. The first text
// starts with a fixed code prefix; the second names the failing function and the exception.
TEST_F(TpjtApiTest, FailuresOfSessionsThatAreNotSilentAreShown) {
  TPJTSessionHandle loud = nullptr;
  ASSERT_EQ(open(false, loud), TPJT_RC_SUCCESS);
  TarvoJtSettingsType settings = nullptr;
  ASSERT_EQ(TPJT_getTarvoJtSettingsFromSession(loud, &settings), TPJT_RC_SUCCESS);
  TPJT_Bool specified = 0;
  EXPECT_EQ(TPJT_isSpecified(loud, settings, u"no-such-feature", &specified), TPJT_RC_UNKNOWN_FEATURE);
  ASSERT_EQ(ui_->shown().size(), 1U);
  const auto shown = ui_->shown().front();
  EXPECT_EQ(shown.kind, platform::HeadlessUserInterface::Shown::Kind::ErrorDialog);
  EXPECT_EQ(shown.first.substr(0, 8), u"012:000:");
  EXPECT_NE(shown.second.find(u"TPJT::fnIsSpecified()"), std::u16string::npos);
  EXPECT_NE(shown.second.find(u"UnknownFeatureRequestException"), std::u16string::npos);
  EXPECT_EQ(TPJT_closeSession(&loud), TPJT_RC_SUCCESS);

  // The silent fixture session shows nothing.
  ui_->clear();
  EXPECT_EQ(TPJT_isSpecified(session_, settings_, u"no-such-feature", &specified), TPJT_RC_UNKNOWN_FEATURE);
  EXPECT_TRUE(ui_->shown().empty());
}

TEST_F(TpjtApiTest, UpdateUserContextInformationRewritesTheUserContext) {
  ASSERT_EQ(TPJT_setNumberValue(session_, settings_, u"copies", 3, 0), TPJT_RC_SUCCESS);
  const std::vector<std::uint8_t> state = exportTicket(TPJT_FORMAT_PERSISTENT);
  // The preference is changed after the export, so the update has something different to write
  // into the user context.
  ASSERT_EQ(TPJT_setPreferenceBoolValue(session_, u"JOB_NAME_PREFERENCE", 0), TPJT_RC_SUCCESS);
  std::uint32_t length = 0;
  // Size query and fill follow the same two-call pattern as export.
  ASSERT_EQ(TPJT_updateUserContextInformation(session_, state.data(), static_cast<std::uint32_t>(state.size()), nullptr,
                                              &length),
            TPJT_RC_SUCCESS);
  std::vector<std::uint8_t> updated(length);
  ASSERT_EQ(TPJT_updateUserContextInformation(session_, state.data(), static_cast<std::uint32_t>(state.size()),
                                              updated.data(), &length),
            TPJT_RC_SUCCESS);
  EXPECT_NE(updated, state);
  // The settings it holds are the same.
  TPJTSessionHandle other = nullptr;
  ASSERT_EQ(open(true, other), TPJT_RC_SUCCESS);
  TarvoJtSettingsType otherSettings = nullptr;
  ASSERT_EQ(TPJT_getTarvoJtSettingsFromSession(other, &otherSettings), TPJT_RC_SUCCESS);
  TPJT_Bool ok = 0;
  // Importing the updated state into a fresh session shows that the copies value 3 survived the
  // rewrite.
  ASSERT_EQ(TPJT_importJobTicket(other, otherSettings, TPJT_FORMAT_PERSISTENT, updated.data(), length, 1, nullptr,
                                 nullptr, &ok),
            TPJT_RC_SUCCESS);
  std::int32_t copies = 0;
  EXPECT_EQ(TPJT_getNumberValue(other, otherSettings, u"copies", &copies, 0, nullptr), TPJT_RC_SUCCESS);
  EXPECT_EQ(copies, 3);
  EXPECT_EQ(TPJT_closeSession(&other), TPJT_RC_SUCCESS);

  const std::uint8_t bad[] = {1, 2, 3};
  // Three bytes cannot be a valid state and are refused even in a size query.
  EXPECT_EQ(TPJT_updateUserContextInformation(session_, bad, sizeof bad, nullptr, &length),
            TPJT_RC_BAD_PERSISTENT_FORMAT);
}

// Instructions of the TPIF kind must equal the TPIF export byte for byte.
TEST_F(TpjtApiTest, PrintInstructionsOfKindOneAreTheTicketAsTpif) {
  ASSERT_EQ(TPJT_setNumberValue(session_, settings_, u"copies", 6, 0), TPJT_RC_SUCCESS);
  std::uint32_t length = 0;
  ASSERT_EQ(TPJT_getPrintInstructions(session_, nullptr, &length, TPJT_PRINT_INSTRUCTIONS_TPIF), TPJT_RC_SUCCESS);
  std::vector<std::uint8_t> instructions(length);
  ASSERT_EQ(TPJT_getPrintInstructions(session_, instructions.data(), &length, TPJT_PRINT_INSTRUCTIONS_TPIF),
            TPJT_RC_SUCCESS);
  EXPECT_EQ(instructions, exportTicket(TPJT_FORMAT_TPIF));
}

} // namespace
} // namespace tarvo

namespace tarvo {
namespace {

// An unknown model fails the open with OUT_OF_BOUNDS, leaves the handle null, and adds no session
// to the registry. The silent open shows nothing; the non-silent one shows one dialog naming
// fnOpenSession.
TEST_F(TpjtApiTest, AModelThatThePrinterTablesLackFailsTheSession) {
  const std::size_t before = sessionregistry::size();
  TPJTSessionHandle session = nullptr;
  EXPECT_EQ(
      TPJT_openSession(TPJT_API_VERSION, 9999, kPdl, TPJT_PROTOCOL_DOVA, kResourceLibrary, 1, nullptr, 1, &session),
      TPJT_RC_OUT_OF_BOUNDS);
  EXPECT_EQ(session, nullptr);
  EXPECT_EQ(sessionregistry::size(), before);
  EXPECT_TRUE(ui_->shown().empty());

  // Not silent: the failure is shown.
  EXPECT_EQ(
      TPJT_openSession(TPJT_API_VERSION, 9999, kPdl, TPJT_PROTOCOL_DOVA, kResourceLibrary, 0, nullptr, 1, &session),
      TPJT_RC_OUT_OF_BOUNDS);
  ASSERT_EQ(ui_->shown().size(), 1U);
  EXPECT_EQ(ui_->shown().front().first.substr(0, 8), u"019:000:");
  EXPECT_NE(ui_->shown().front().second.find(u"TPJT::fnOpenSession()"), std::u16string::npos);
}

TEST_F(TpjtApiTest, AProtocolDecidedByTheModelOpensASession) {
  TPJTSessionHandle session = nullptr;
  // This open passes a null subkey and 0 in the place where the fixture passes 1.
  ASSERT_EQ(TPJT_openSession(TPJT_API_VERSION, kModel, kPdl, TPJT_PROTOCOL_FROM_MODEL, kResourceLibrary, 1, nullptr, 0,
                             &session),
            TPJT_RC_SUCCESS);
  // Without a subkey of its own a printer with a driver keeps its preferences under the
  // driver's name.
  ASSERT_EQ(TPJT_setPreferenceNumberValue(session, u"MY_COUNTER", 5), TPJT_RC_SUCCESS);
  platform::RegistryValue stored;
  // The two literals join into one key path ending in the driver name.
  EXPECT_EQ(store_->queryValue(u"SOFTWARE\\Tarvo\\Tarvo Production Printing Services\\Tarvo Generic Production "
                               u"Printer PS",
                               u"MY_COUNTER", stored),
            0);
  EXPECT_EQ(TPJT_closeSession(&session), TPJT_RC_SUCCESS);
}

// Other instruction kinds produce PostScript comment text beginning with %TVO, in which the copies
// value appears at the end of a line.
TEST_F(TpjtApiTest, PrintInstructionsOfOtherKindsArePostScriptComments) {
  ASSERT_EQ(TPJT_setNumberValue(session_, settings_, u"copies", 6, 0), TPJT_RC_SUCCESS);
  std::uint32_t length = 0;
  ASSERT_EQ(TPJT_getPrintInstructions(session_, nullptr, &length, TPJT_PRINT_INSTRUCTIONS_POSTSCRIPT), TPJT_RC_SUCCESS);
  std::string comments(length, '#');
  ASSERT_EQ(TPJT_getPrintInstructions(session_, reinterpret_cast<std::uint8_t*>(comments.data()), &length,
                                      TPJT_PRINT_INSTRUCTIONS_POSTSCRIPT),
            TPJT_RC_SUCCESS);
  EXPECT_EQ(comments.substr(0, 4), "%TVO");
  EXPECT_NE(comments.find("6\n"), std::string::npos) << comments;
  // After a change the next instructions are written anew.
  ASSERT_EQ(TPJT_setNumberValue(session_, settings_, u"copies", 8, 0), TPJT_RC_SUCCESS);
  // The size is queried again because the rewritten text may differ in length.
  ASSERT_EQ(TPJT_getPrintInstructions(session_, nullptr, &length, TPJT_PRINT_INSTRUCTIONS_POSTSCRIPT), TPJT_RC_SUCCESS);
  std::string changed(length, '#');
  ASSERT_EQ(TPJT_getPrintInstructions(session_, reinterpret_cast<std::uint8_t*>(changed.data()), &length,
                                      TPJT_PRINT_INSTRUCTIONS_POSTSCRIPT),
            TPJT_RC_SUCCESS);
  EXPECT_NE(changed.find("8\n"), std::string::npos) << changed;
}

} // namespace
} // namespace tarvo

namespace tarvo {
namespace {

// A ticket whose job name is longer than the generic printer's limit of 255 characters.
class CapabilitiesThroughTheApi : public TpjtApiTest {
protected:
  // ticket_ is exported from the fixture session with a 300-unit job name and copies 2. other_ is
  // a second session whose settings hold copies 9, so each test can tell whether an import
  // replaced them.
  void SetUp() override {
    TpjtApiTest::SetUp();
    ASSERT_EQ(TPJT_setStringValue(session_, settings_, u"job-name", longName_.c_str(), 0), TPJT_RC_SUCCESS);
    ASSERT_EQ(TPJT_setNumberValue(session_, settings_, u"copies", 2, 0), TPJT_RC_SUCCESS);
    ticket_ = exportTicket(TPJT_FORMAT_PERSISTENT);
    ASSERT_EQ(open(true, other_), TPJT_RC_SUCCESS);
    ASSERT_EQ(TPJT_getTarvoJtSettingsFromSession(other_, &otherSettings_), TPJT_RC_SUCCESS);
    ASSERT_EQ(TPJT_setNumberValue(other_, otherSettings_, u"copies", 9, 0), TPJT_RC_SUCCESS);
  }
  // other_ is closed before the base TearDown resets the platform hooks.
  void TearDown() override {
    EXPECT_EQ(TPJT_closeSession(&other_), TPJT_RC_SUCCESS);
    TpjtApiTest::TearDown();
  }

  // mode and title vary per test; with a null title the dialog's heading is Job Ticket Import, as
  // ModesThatInformShowTheProblemsUnderTheTitle checks.
  TPJT_Result importInto(std::int32_t mode, const char16_t* title, TPJT_Bool& changed, TPJT_Bool& ok) {
    return TPJT_importJobTicket(other_, otherSettings_, TPJT_FORMAT_PERSISTENT, ticket_.data(),
                                static_cast<std::uint32_t>(ticket_.size()), mode, title, &changed, &ok);
  }

  // The size query counts the terminator, so one is subtracted: a fixed name reports 256, giving
  // 255.
  std::size_t jobNameLength(TPJTSessionHandle session, TarvoJtSettingsType settings) {
    std::uint32_t size = 0;
    EXPECT_EQ(TPJT_getStringValue(session, settings, u"job-name", nullptr, &size, 0, nullptr), TPJT_RC_SUCCESS);
    return size - 1;
  }

  std::int32_t copies(TPJTSessionHandle session, TarvoJtSettingsType settings) {
    std::int32_t number = 0;
    EXPECT_EQ(TPJT_getNumberValue(session, settings, u"copies", &number, 0, nullptr), TPJT_RC_SUCCESS);
    return number;
  }

  std::u16string longName_ = std::u16string(300, u'n');
  std::vector<std::uint8_t> ticket_;
  TPJTSessionHandle other_ = nullptr;
  TarvoJtSettingsType otherSettings_ = nullptr;
};

// Modes 1 and 2 both report changed and ok, cut the name to 255, and take copies 2 from the
// ticket, with no dialog shown.
TEST_F(CapabilitiesThroughTheApi, ModesThatFixTakeTheFixedTicket) {
  for (const std::int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    TPJT_Bool changed = 0;
    TPJT_Bool ok = 0;
    EXPECT_EQ(importInto(mode, nullptr, changed, ok), TPJT_RC_SUCCESS);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(jobNameLength(other_, otherSettings_), 255U);
    EXPECT_EQ(copies(other_, otherSettings_), 2);
  }
  EXPECT_TRUE(ui_->shown().empty());
}

// before is taken from other_ before any import, so the comparison at the end covers both refused
// modes together.
TEST_F(CapabilitiesThroughTheApi, ModesThatRejectKeepTheSessionAsItWas) {
  const std::vector<std::uint8_t> before = [&] {
    std::uint32_t length = 0;
    EXPECT_EQ(TPJT_exportJobTicket(other_, nullptr, &length, TPJT_FORMAT_PERSISTENT), TPJT_RC_SUCCESS);
    std::vector<std::uint8_t> bytes(length);
    EXPECT_EQ(TPJT_exportJobTicket(other_, bytes.data(), &length, TPJT_FORMAT_PERSISTENT), TPJT_RC_SUCCESS);
    return bytes;
  }();
  // Modes 4 and 5 report changed but ok 0, and other_ keeps copies 9.
  for (const std::int32_t mode : {4, 5}) {
    SCOPED_TRACE(mode);
    TPJT_Bool changed = 0;
    TPJT_Bool ok = 1;
    EXPECT_EQ(importInto(mode, nullptr, changed, ok), TPJT_RC_SUCCESS);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(copies(other_, otherSettings_), 9);
  }
  std::uint32_t length = 0;
  ASSERT_EQ(TPJT_exportJobTicket(other_, nullptr, &length, TPJT_FORMAT_PERSISTENT), TPJT_RC_SUCCESS);
  std::vector<std::uint8_t> after(length);
  ASSERT_EQ(TPJT_exportJobTicket(other_, after.data(), &length, TPJT_FORMAT_PERSISTENT), TPJT_RC_SUCCESS);
  EXPECT_EQ(after, before);
}

// Mode 3 accepts the fixed ticket and shows one dialog under the default title. Mode 4 refuses it
// and shows one dialog under the title it was given.
TEST_F(CapabilitiesThroughTheApi, ModesThatInformShowTheProblemsUnderTheTitle) {
  TPJT_Bool changed = 0;
  TPJT_Bool ok = 0;
  EXPECT_EQ(importInto(3, nullptr, changed, ok), TPJT_RC_SUCCESS);
  EXPECT_EQ(ok, 1);
  ASSERT_EQ(ui_->shown().size(), 1U);
  EXPECT_EQ(ui_->shown().front().second, u"Job Ticket Import");
  EXPECT_EQ(jobNameLength(other_, otherSettings_), 255U);

  ui_->clear();
  EXPECT_EQ(importInto(4, u"Opening booklet.tpf", changed, ok), TPJT_RC_SUCCESS);
  EXPECT_EQ(ok, 0);
  ASSERT_EQ(ui_->shown().size(), 1U);
  EXPECT_EQ(ui_->shown().front().second, u"Opening booklet.tpf");
}

// Apply is checked on made alone: mode 3 cuts made's long name to 255 with no dialog, and the
// session's own export stays unchanged. A second apply with mode 1 finds nothing left to change,
// and modes 0, 6 and -1 are refused.
TEST_F(CapabilitiesThroughTheApi, ApplyingSilentlyFixesOnlyTheSettingsNamed) {
  TarvoJtSettingsType made = nullptr;
  ASSERT_EQ(TPJT_createNewTarvoJtSettings(other_, &made), TPJT_RC_SUCCESS);
  ASSERT_EQ(TPJT_setStringValue(other_, made, u"job-name", longName_.c_str(), 0), TPJT_RC_SUCCESS);
  std::uint32_t length = 0;
  ASSERT_EQ(TPJT_exportJobTicket(other_, nullptr, &length, TPJT_FORMAT_PERSISTENT), TPJT_RC_SUCCESS);
  std::vector<std::uint8_t> before(length);
  ASSERT_EQ(TPJT_exportJobTicket(other_, before.data(), &length, TPJT_FORMAT_PERSISTENT), TPJT_RC_SUCCESS);

  TPJT_Bool changed = 0;
  TPJT_Bool usable = 0;
  EXPECT_EQ(TPJT_applyPrinterCapabilitiesToSettingsSilently(other_, 3, made, nullptr, &changed, &usable),
            TPJT_RC_SUCCESS);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(usable, 1);
  EXPECT_EQ(jobNameLength(other_, made), 255U);
  EXPECT_TRUE(ui_->shown().empty());

  // The session's own ticket is not touched.
  ASSERT_EQ(TPJT_exportJobTicket(other_, nullptr, &length, TPJT_FORMAT_PERSISTENT), TPJT_RC_SUCCESS);
  std::vector<std::uint8_t> after(length);
  ASSERT_EQ(TPJT_exportJobTicket(other_, after.data(), &length, TPJT_FORMAT_PERSISTENT), TPJT_RC_SUCCESS);
  EXPECT_EQ(after, before);

  // Settings that the printer can honour stay as they are.
  EXPECT_EQ(TPJT_applyPrinterCapabilitiesToSettingsSilently(other_, 1, made, nullptr, &changed, &usable),
            TPJT_RC_SUCCESS);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(usable, 1);

  for (const std::int32_t mode : {0, 6, -1}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(TPJT_applyPrinterCapabilitiesToSettingsSilently(other_, mode, made, nullptr, &changed, &usable),
              TPJT_RC_UNSUPPORTED_MODE);
  }
}

} // namespace
} // namespace tarvo
