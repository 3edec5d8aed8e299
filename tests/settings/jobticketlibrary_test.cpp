// The wrapper of the job ticket library over the real flat API: the table of entry points, the
// failure rules, sessions and the settings objects over them, and setting objects carried
// through a TPIF job ticket and back.
#include "common/jobticket/utility/exceptions.h"
#include "common/settings/jobsettings.h"
#include "common/settings/tpifjobticketsettings.h"
#include "settings/sessiontest.h"
#include "settings/settingstest.h"
#include "support/fakehostdriver.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace tarvo::tpd {
namespace {

using test::utf8;

// Runs call and requires it to throw JobTicketLibraryMethodFailureException, then checks the four
// things that exception carries: location code, return code, the full what() text and the source
// file name. If call returns normally, a non-fatal failure is recorded and the test goes on. An
// exception of any other type is not caught here and leaves the helper.
template <class Call>
void expectMethodFailure(Call&& call, std::int32_t returnCode, std::string_view message, std::u16string_view file) {
  try {
    call();
    // Reached only when call returned. ADD_FAILURE is non-fatal, so the caller's later checks
    // still run.
    ADD_FAILURE() << "no exception; expected: " << message;
  } catch (const JobTicketLibraryMethodFailureException& e) {
    // Every method failure checked through this helper is expected to carry the same location
    // code. The construction failure further down expects "041:000" instead.
    EXPECT_EQ(e.locationCode(), "040:000");
    EXPECT_EQ(e.returnCode(), returnCode);
    EXPECT_EQ(std::string(e.what()), message);
    EXPECT_EQ(e.file(), file);
  }
}

// Reads the entry-point table as a flat array of function pointers. Each slot must hold the
// address of the matching TPJT_ function, in the order listed below.
TEST(JobTicketLibraryTable, IsFilledInTheOrderOfTheApi) {
  const JobTicketLibrary library;
  const TPJTEntryPoints& table = library.entryPoints();
  // The table's slots, read in memory order, are the API's functions in the header's order.
  const void* const expected[] = {
      reinterpret_cast<const void*>(&TPJT_openSession),
      reinterpret_cast<const void*>(&TPJT_closeSession),
      reinterpret_cast<const void*>(&TPJT_importJobTicket),
      reinterpret_cast<const void*>(&TPJT_exportJobTicket),
      reinterpret_cast<const void*>(&TPJT_updateUserContextInformation),
      reinterpret_cast<const void*>(&TPJT_getPrintInstructions),
      reinterpret_cast<const void*>(&TPJT_getTarvoJtSettingsFromSession),
      reinterpret_cast<const void*>(&TPJT_createNewTarvoJtSettings),
      reinterpret_cast<const void*>(&TPJT_releaseTarvoJtSettings),
      reinterpret_cast<const void*>(&TPJT_isEmpty),
      reinterpret_cast<const void*>(&TPJT_isSpecified),
      reinterpret_cast<const void*>(&TPJT_getNumberOfValues),
      reinterpret_cast<const void*>(&TPJT_getStringValue),
      reinterpret_cast<const void*>(&TPJT_getNumberValue),
      reinterpret_cast<const void*>(&TPJT_getRangeValues),
      reinterpret_cast<const void*>(&TPJT_getResolutionValue),
      reinterpret_cast<const void*>(&TPJT_getStockSizeValues),
      reinterpret_cast<const void*>(&TPJT_unspecifyFeature),
      reinterpret_cast<const void*>(&TPJT_unspecifyAllFeatures),
      reinterpret_cast<const void*>(&TPJT_setStringValue),
      reinterpret_cast<const void*>(&TPJT_setNumberValue),
      reinterpret_cast<const void*>(&TPJT_setRangeValues),
      reinterpret_cast<const void*>(&TPJT_setResolutionValue),
      reinterpret_cast<const void*>(&TPJT_setStockSizeValues),
      reinterpret_cast<const void*>(&TPJT_createTarvoJtSettingsFromPageLevelFeature),
      reinterpret_cast<const void*>(&TPJT_setPageLevelFeatureFromTarvoJtSettings),
      reinterpret_cast<const void*>(&TPJT_removePageLevelFeatureFromTarvoJtSettings),
      reinterpret_cast<const void*>(&TPJT_applyPrinterCapabilitiesToSettingsSilently),
      reinterpret_cast<const void*>(&TPJT_getPreferenceBoolValue),
      reinterpret_cast<const void*>(&TPJT_getPreferenceNumberValue),
      reinterpret_cast<const void*>(&TPJT_getPreferenceStringValue),
      reinterpret_cast<const void*>(&TPJT_getPreferenceDataValue),
      reinterpret_cast<const void*>(&TPJT_setPreferenceBoolValue),
      reinterpret_cast<const void*>(&TPJT_setPreferenceNumberValue),
      reinterpret_cast<const void*>(&TPJT_setPreferenceStringValue),
      reinterpret_cast<const void*>(&TPJT_setPreferenceDataValue),
  };
  // The struct's size must equal exactly as many function pointers as the list holds. A slot added
  // to or removed from TPJTEntryPoints without changing the list then stops the build, instead of
  // the loop reading short or past the end.
  static_assert(sizeof(TPJTEntryPoints) == std::size(expected) * sizeof(void (*)()));
  // This view is sound only if every member of TPJTEntryPoints is a function pointer with no
  // padding between members. The size check above is what backs that.
  const auto* slots = reinterpret_cast<void (*const*)()>(&table);
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    // Puts the slot index into any failure message, so a mismatch points at the slot that differs.
    SCOPED_TRACE(i);
    // Both sides are compared as const void*, because each slot has its own function type.
    EXPECT_EQ(reinterpret_cast<const void*>(slots[i]), expected[i]);
  }
}

// The tests below use the fixture's library_ member and its printer() description of a printer to
// open sessions on.
class JobTicketLibraryTest : public test::SessionTest {};

// A library reports a failure in one of two ways: library_ throws, while one built with false
// returns false. Either way the failing call's code is kept in lastReturnCode.
TEST_F(JobTicketLibraryTest, AFailureThrowsOrAnswersFalseByTheFlag) {
  // A null handle makes closeSession fail with TPJT_RC_INVALID_SESSION.
  TPJTSessionHandle none = nullptr;
  expectMethodFailure([&] { library_.closeSession(&none); }, TPJT_RC_INVALID_SESSION,
                      "JobTicketLibrary::closeSession(): Failed with return code enum of 6!", u"jobticketlibrary.cpp");
  // The code is stored even when the call threw, so callers that catch can still read it.
  EXPECT_EQ(library_.lastReturnCode(), TPJT_RC_INVALID_SESSION);

  // Built with false, so the failure below comes back as a return value, not an exception.
  JobTicketLibrary quiet(false);
  EXPECT_FALSE(quiet.throwsOnFailure());
  TarvoJtSettingsType settings = nullptr;
  // A null session is refused by returning false; settings is not used as a result.
  EXPECT_FALSE(quiet.getTarvoJtSettingsFromSession(nullptr, &settings));
  EXPECT_EQ(quiet.lastReturnCode(), TPJT_RC_INVALID_SESSION);
}

TEST_F(JobTicketLibraryTest, OpensWithTheInterfaceVersionAndCloses) {
  TPJTSessionHandle session = nullptr;
  const JobTicketSession::Printer p = printer();
  // Every argument comes from the fixture's printer; the strings are passed as C pointers into the
  // flat API.
  ASSERT_TRUE(library_.openSession(p.model, p.pdl, p.jobTicketProtocol, p.resourceLibraryPath.c_str(), true,
                                   p.userPreferencesSubkey.c_str(), false, &session));
  ASSERT_NE(session, nullptr);
  // A preference written and read back through the raw handle shows the session is open and usable
  // before it is closed.
  EXPECT_TRUE(library_.setPreferenceNumberValue(session, u"TestNumber", 42));
  std::int32_t number = 0;
  TPJT_Bool found = 0;
  EXPECT_TRUE(library_.getPreferenceNumberValue(session, u"TestNumber", &number, &found));
  EXPECT_EQ(number, 42);
  // closeSession takes the handle's address and resets it to nullptr, as the next check shows, so
  // a closed handle cannot be used again by mistake.
  EXPECT_TRUE(library_.closeSession(&session));
  EXPECT_EQ(session, nullptr);
}

TEST_F(JobTicketLibraryTest, TypedValuesPassThroughUnchanged) {
  // The session opens itself from the printer description; isValid tells whether that open
  // succeeded.
  JobTicketSession session(library_, printer());
  ASSERT_TRUE(session.isValid());
  JobTicketSettingsRef settings(session);
  // A settings object made over a new session starts with no feature specified.
  EXPECT_TRUE(settings.isEmpty());
  settings.setStringValue(u"media-color", u"blue");
  settings.setNumberValue(u"copies", 12);
  settings.setRangeValues(u"page-ranges", 2, 9);
  settings.setResolutionValue(u"printer-resolution", 600, 300, 3);
  // The stock size takes no feature name, and its pair comes back in the other order: set as
  // (29700, 21000), it reads back as a = 21000, b = 29700.
  settings.setStockSizeValues(29700, 21000);

  TString text;
  EXPECT_TRUE(settings.getStringValue(u"media-color", text));
  EXPECT_EQ(text, u"blue");
  std::int32_t a = 0;
  std::int32_t b = 0;
  std::int32_t c = 0;
  EXPECT_TRUE(settings.getNumberValue(u"copies", a));
  EXPECT_EQ(a, 12);
  EXPECT_TRUE(settings.getRangeValues(u"page-ranges", a, b));
  EXPECT_EQ(std::make_pair(a, b), std::make_pair(2, 9));
  EXPECT_TRUE(settings.getResolutionValue(u"printer-resolution", a, b, c));
  EXPECT_EQ(std::make_tuple(a, b, c), std::make_tuple(600, 300, 3));
  EXPECT_TRUE(settings.getStockSizeValues(a, b));
  EXPECT_EQ(std::make_pair(a, b), std::make_pair(21000, 29700));

  // After unspecifyFeature the feature counts as unspecified, and getStringValue then returns
  // false.
  settings.unspecifyFeature(u"media-color");
  EXPECT_FALSE(settings.isSpecified(u"media-color"));
  // Seeding text before the failed read shows that an unspecified feature leaves the output
  // argument as it was.
  text = u"untouched";
  EXPECT_FALSE(settings.getStringValue(u"media-color", text));
  EXPECT_EQ(text, u"untouched");
  // Clears every feature at once; the object is then empty again, as it was when new.
  settings.unspecifyAllFeatures();
  EXPECT_TRUE(settings.isEmpty());
}

// The message names JobTicketSettingsRef's own method and source file rather than the library's,
// while the code is the library's.
TEST_F(JobTicketLibraryTest, AFailingSettingsCallNamesItselfAndTheCode) {
  JobTicketSession session(library_, printer());
  JobTicketSettingsRef settings(session);
  // An attribute name the library does not know makes the set fail with TPJT_RC_UNKNOWN_FEATURE.
  expectMethodFailure([&] { settings.setNumberValue(u"no-such-attribute", 1); }, TPJT_RC_UNKNOWN_FEATURE,
                      "JobTicketSettingsRef::setNumberValue(): Failed with return code enum of 12!",
                      u"jobticketsettingsref.cpp");
  // The failing code is stored on the session the settings object was made over.
  EXPECT_EQ(session.lastReturnCode(), TPJT_RC_UNKNOWN_FEATURE);
}

// A session that could not be opened gives no settings objects: with the code of its failed
// open, or without one when its last code reads as success.
TEST_F(JobTicketLibraryTest, SettingsOverASessionThatDidNotOpenAreRefused) {
  // The model number 99999 makes the session's open fail, as the assertion below requires; every
  // other field is the fixture's.
  JobTicketSession::Printer broken = printer();
  broken.model = 99999;
  JobTicketSession session(library_, broken);
  ASSERT_FALSE(session.isValid());
  // The failed open's code is read back and must not be success, so the first message below always
  // carries a failure code.
  const std::int32_t code = session.lastReturnCode();
  ASSERT_NE(code, TPJT_RC_SUCCESS);
  // The expected text is the fixed sentence followed by the decimal code and a full stop.
  const std::string withCode = "JobTicketSettingsRef::validateConstructorSession(): An invalid JobTicketSession object "
                               "was provided to the JobTicketSettingsRef constructor. The last return code stored by "
                               "the JobTicketSession is " +
                               std::to_string(code) + ".";
  // The constructor and createNew check the session in the same way, giving the same code, message
  // and file.
  expectMethodFailure([&] { JobTicketSettingsRef settings(session); }, code, withCode, u"jobticketsettingsref.cpp");
  expectMethodFailure([&] { (void)JobTicketSettingsRef::createNew(session); }, code, withCode,
                      u"jobticketsettingsref.cpp");

  // After the session's last code is overwritten with success, the refusal changes. It becomes a
  // construction failure with location "041:000", and the sentence naming a return code is
  // dropped.
  session.record(TPJT_RC_SUCCESS);
  test::expectThrows<JobTicketLibraryConstructionFailureException>(
      [&] { JobTicketSettingsRef settings(session); }, "041:000",
      "JobTicketSettingsRef::validateConstructorSession(): An invalid JobTicketSession object was provided to the "
      "JobTicketSettingsRef constructor.",
      u"jobticketsettingsref.cpp");
}

// createNew gives a second, separate settings object over the same session; values set on it leave
// own empty.
TEST_F(JobTicketLibraryTest, NewAndPageLevelSettingsObjects) {
  JobTicketSession session(library_, printer());
  JobTicketSettingsRef own(session);
  {
    const auto created = JobTicketSettingsRef::createNew(session);
    created->setNumberValue(u"copies", 3);
    EXPECT_FALSE(created->isEmpty());
    EXPECT_TRUE(own.isEmpty());
    // Stores created's features in own as page-level feature "cover-front" at index 0. The block
    // ends created's lifetime before the read below, so that read shows the value stays in own.
    own.setPageLevelFeatureFromJobTicketSettingsRef(u"cover-front", 0, *created);
  }
  EXPECT_TRUE(own.isSpecified(u"cover-front"));
  // Gives a settings object over the stored page-level feature, from which the copies value set
  // earlier can be read.
  const auto view = own.createJobTicketSettingsRefFromPageLevelFeature(u"cover-front", 0);
  std::int32_t copies = 0;
  EXPECT_TRUE(view->getNumberValue(u"copies", copies));
  EXPECT_EQ(copies, 3);
}

// ---- Setting objects through a real job ticket ----

using KeyValues = std::vector<std::pair<std::u16string, std::u16string>>;

// Collects each setting's key and current value in the order settings() yields them, so
// comparisons of the result depend on that order.
KeyValues valuesOf(const TpdSettingsCol& object) {
  KeyValues values;
  for (const TpdSetting& setting : object.settings()) values.emplace_back(setting.getKey(), setting.getCurrentValue());
  return values;
}

// Exports the object into a session, the session as TPIF into a second session, and imports
// a fresh object of the same class from that one.
template <class Object>
KeyValues throughTpif(JobTicketLibrary& library, const JobTicketSession::Printer& printer, const KeyValues& values) {
  // A fake host seeded with the given pairs is the source the original object is built from.
  qmtest::FakeHostDriver host;
  for (const auto& [key, value] : values) host.addFeature(key, value);
  const TpdTpifDataBase db(host);
  const Object original(host, db);
  JobTicketSession first(library, printer);
  JobTicketSettingsRef firstSettings(first);
  original.exportToTpif(firstSettings);
  // The first session's settings, holding the original's export, are taken out as TPIF bytes;
  // "test" is the label passed with the call.
  const std::vector<std::uint8_t> tpif = first.exportJobTicket("test", TPJT_FORMAT_TPIF);

  JobTicketSession second(library, printer);
  // The bytes are read into a second, separate session, so only what the job ticket carries can
  // reach the copy.
  EXPECT_TRUE(second.importJobTicket("test", TPJT_FORMAT_TPIF, tpif));
  JobTicketSettingsRef secondSettings(second);
  qmtest::FakeHostDriver otherHost;
  // Every key is set to "stale" on the copy's host, so a copy that kept host values instead of
  // importing them would not match the input.
  for (const auto& [key, value] : values) otherHost.addFeature(key, u"stale");
  Object copy(otherHost, db);
  copy.importFromTpif(secondSettings);
  // The caller compares this list with the input pairs exactly, order included.
  return valuesOf(copy);
}

TEST_F(JobTicketLibraryTest, JobLevelObjectsSurviveATpifJobTicket) {
  // Values within the printer's capabilities, which the session applies on import.
  const KeyValues copies{{u"PKeyCopies", u"OpKeyUseApp"},
                         {u"MSKEY_COPIES", u"25"},
                         {u"PKeyCopiesValue", u"25"},
                         {u"PKeyCopiesOverrideValue", u"1"}};
  // Each object must come back with exactly its input pairs, in the same order.
  EXPECT_EQ(throughTpif<CopiesSettings>(library_, printer(), copies), copies);
  const KeyValues pages{
      {u"PKeyPagesToPrint", u"OpKeyTrue"}, {u"PKeyPagesToPrintFrom", u"4"}, {u"PKeyPagesToPrintTo", u"8"}};
  EXPECT_EQ(throughTpif<PagesToPrintSettings>(library_, printer(), pages), pages);
  const KeyValues finishing{{u"PKeyFinishing", u"OpKeyFinishing2Staples"},
                            {u"PKey1Staple", u"OpKey1StapleOff"},
                            {u"PKey2Staples", u"OpKey2StaplesLT"},
                            {u"PKeyCenterStaple", u"OpKeyCenterStapleOff"},
                            {u"PKeyHolePunch", u"OpKeyHolePunchOff"},
                            {u"PKeyFold", u"OpKeyFoldNone"},
                            {u"PKeyZFoldHalfSheet", u"OpKeyZFoldHalfSheetOff"},
                            {u"PKeyBinding", u"OpKeyLeftBinding"},
                            {u"PKeyCustomFinishing", u""}};
  // Keys whose value is the empty string, such as PKeyCustomFinishing, must also come back
  // unchanged.
  EXPECT_EQ(throughTpif<FinishingSettings>(library_, printer(), finishing), finishing);
  const KeyValues jobType{{u"PKeyJobType", u"OpKeySaveJob"},
                          {u"PKeySaveJobName", u"OpKeyUseThisName"},
                          {u"PKeyThisJobName", u"Proofs"},
                          {u"PKeySaveJobFormat", u"OpKeyPDF"},
                          {u"PKeyBGFormSaveName", u""}};
  EXPECT_EQ(throughTpif<JobTypeSettings>(library_, printer(), jobType), jobType);
}

// A host with every key of the aggregate, at values that the job ticket can carry.
void fillHost(qmtest::FakeHostDriver& host) {
  const KeyValues values{
      {u"MSKEY_FORMNAME", u"A4 2100 2970"},
      {u"TKEY_DOC_STICKY_CUSTOM_WIDTH", u"2100"},
      {u"TKEY_DOC_STICKY_CUSTOM_HEIGHT", u"2970"},
      {u"PKeyCustomPaperSizeUnits", u"OpKeyMillimeters"},
      {u"PKeyMediaColor", u"OpKeyPrintDef"},
      {u"PKeyCustomPaperColor", u""},
      {u"PKeyCustomPaperType", u""},
      {u"PKeyDocOrderedStockName", u""},
      {u"PKeyDocPrecutNumInSeq", u"0"},
      {u"PKeyDocOrderedStockNumInSeq", u"0"},
      {u"PKeyForceToPageSize", u"OpKeySizeAuto"},
      {u"PKeyForceToPage", u"OpKeyOff"},
      {u"PKeyForceToPageSizeCustomX", u"0"},
      {u"PKeyForceToPageSizeCustomY", u"0"},
      {u"PKeyForceToPageSizeCustomUnits", u"OpKeyInches"},
      {u"PKeyPagesToPrint", u"OpKeyFalse"},
      {u"PKeyPagesToPrintFrom", u"1"},
      {u"PKeyPagesToPrintTo", u"9999999"},
      {u"PKeyCopies", u"OpKeyPrinterDefault"},
      {u"MSKEY_COPIES", u"1"},
      {u"PKeyCopiesValue", u"1"},
      {u"PKeyCopiesOverrideValue", u"1"},
      {u"PKeyFinishing", u"OpKeyFinishingDefault"},
      {u"PKey1Staple", u"OpKey1StapleOff"},
      {u"PKey2Staples", u"OpKey2StaplesOff"},
      {u"PKeyCenterStaple", u"OpKeyCenterStapleOff"},
      {u"PKeyHolePunch", u"OpKeyHolePunchOff"},
      {u"PKeyFold", u"OpKeyFoldNone"},
      {u"PKeyZFoldHalfSheet", u"OpKeyZFoldHalfSheetOff"},
      {u"PKeyBinding", u"OpKeyLeftBinding"},
      {u"PKeyCustomFinishing", u""},
      {u"PKeyJobType", u"OpKeyNormal"},
      {u"PKeySaveJobName", u"OpKeyUseJobName"},
      {u"PKeyThisJobName", u""},
      {u"PKeySaveJobFormat", u"OpKeySinglePageTIFF"},
      {u"PKeyBGFormSaveName", u""},
      {u"PKeyOPISubstitution", u"OpKeyPrinterDefault"},
      {u"PKeyOPIPrescan", u"OpKeyPrinterDefault"},
      {u"PKeyAntiAliasing", u"OpKeyPrnDef"},
      {u"PKeyImageShiftSide1Xv2", u"0"},
      {u"PKeyImageShiftSide1Yv2", u"0"},
      {u"PKeyImageShiftSide2Xv2", u"0"},
      {u"PKeyImageShiftSide2Yv2", u"0"},
      {u"PKeyImageShiftOptionsDocBody", u"OpKeyISPrinterDefault"},
      {u"PKeyLightenDarken", u"OpKeyIQNormal"},
      {u"PKeyLDPrinterDefault", u"OpKeyLDPrinterDefaultTrue"},
      {u"PKeyJobOffset", u"OpKeyJobOffsetPrnDef"},
      {u"PKeyEnableSubset", u"OpKeyEnableSubsetFalse"},
      {u"PKeyPagesPerSubset", u"0"},
  };
  // Adds the pairs to the host in list order.
  for (const auto& [key, value] : values) host.addFeature(key, value);
}

TEST_F(JobTicketLibraryTest, AJobsSettingsSurviveATpifJobTicket) {
  qmtest::FakeHostDriver host;
  fillHost(host);
  const TpdTpifDataBase db(host);
  TpifJobTicketSettings original(host, db);
  // These three parts exist for this host and color does not; the later dereferences of the three
  // rely on the assertions.
  ASSERT_NE(original.imageShift(), nullptr);
  ASSERT_NE(original.printDarkness(), nullptr);
  ASSERT_NE(original.offsetSubset(), nullptr);
  EXPECT_EQ(original.color(), nullptr);
  // The user's choices, which the host does not know yet.
  const auto set = [&](TpdSettingsCol& object, FeatureEnum feature, const char16_t* value) {
    object.getTpdSettingRef(feature).setCurrentValue(TString(value));
  };
  set(original.paper(), FE_PAPER_TYPE, u"OpKeyTrans");
  set(original.paper(), FE_PAPER_PUNCH, u"OpKeyPunchYes");
  set(original.paper().color(), FE_PAPER_COLOR, u"OpKeyBlue");
  set(original.paper().documentSize(), FE_PAPER_SIZE, u"LETTER 2159 2794");
  set(original.paper().documentSize(), FE_PAPER_SIZE_CUSTOM_X, u"2160");
  set(original.paper().documentSize(), FE_PAPER_SIZE_CUSTOM_Y, u"2790");
  set(original, FE_PLEX, u"OpKeyDup2Sided");
  set(original, FE_OUTPUT_DELIVERY, u"OpKey1ToNFaceDown");
  set(original, FE_HALFTONE_SCREEN, u"OpKey106lpi_enh");
  set(original, FE_RESOLUTION, u"dpi600x600");
  set(original.copies(), FE_COPIES_OPTIONS, u"OpKeyUseApp");
  set(original.copies(), FE_COPIES_MS, u"3");
  set(original.copies(), FE_COPIES_TPD, u"3");
  set(original.collation(), FE_COLLATION_OPTIONS, u"OpKeyCollateOn");
  set(original.finishing(), FE_FINISHING_OPTIONS, u"OpKeyFinishing1Staple");
  set(original.finishing(), FE_FINISHING_1STAPLE, u"OpKey1StapleTLTR");
  set(*original.imageShift(), FE_IMAGE_SHIFT_OPTIONS, u"OpKeyISIndependent");
  set(*original.imageShift(), FE_IMAGE_SHIFT_X1, u"25");
  set(*original.imageShift(), FE_IMAGE_SHIFT_Y2, u"-10");
  set(*original.printDarkness(), FE_PRINT_DARKNESS, u"OpKeyIQLight2");
  set(*original.printDarkness(), FE_PRINT_DARKNESS_UJS, u"OpKeyLDPrinterDefaultFalse");
  set(*original.offsetSubset(), FE_OFFSET_SUBSET_OPTIONS, u"OpKeyJobOffsetEachSet");

  // The same export and import path as throughTpif, applied here to the whole aggregate.
  JobTicketSession first(library_, printer());
  JobTicketSettingsRef firstSettings(first);
  original.exportToTpif(firstSettings);
  const std::vector<std::uint8_t> tpif = first.exportJobTicket("test", TPJT_FORMAT_TPIF);
  JobTicketSession second(library_, printer());
  ASSERT_TRUE(second.importJobTicket("test", TPJT_FORMAT_TPIF, tpif));
  JobTicketSettingsRef secondSettings(second);

  // Built from the same host, copy starts with the host's values, not the user's choices, so it is
  // not equal to original before the import.
  TpifJobTicketSettings copy(host, db);
  EXPECT_FALSE(copy.isEqual(original));
  // Imports every part from the second session's settings.
  copy.importAllFromTpif(secondSettings);
  // Compares part by part so that a failure names the part's index. This relies on original having
  // at least as many parts as copy.
  for (std::size_t i = 0; i < copy.parts().size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(valuesOf(*copy.parts()[i]), valuesOf(*original.parts()[i]));
  }
  EXPECT_EQ(valuesOf(copy), valuesOf(original));
  EXPECT_TRUE(copy.isEqual(original));

  // Written to the host, the imported settings are what the host then holds.
  copy.writeToHost(host);
  EXPECT_EQ(host.valueOf(u"PKeyDuplex"), std::nullopt); // keys the host lacks stay absent
  // The image shift value "25", set through FE_IMAGE_SHIFT_X1, replaces the "0" that fillHost gave
  // this key.
  EXPECT_EQ(host.valueOf(u"PKeyImageShiftSide1Xv2"), u"25");
  // The copies option replaces the OpKeyPrinterDefault that fillHost gave it.
  EXPECT_EQ(host.valueOf(u"PKeyCopies"), u"OpKeyUseApp");
}

TEST_F(JobTicketLibraryTest, AnUnreadableJobTicketLeavesTheSessionAsItWas) {
  JobTicketSession session(library_, printer());
  JobTicketSettingsRef settings(session);
  // A value is set before the import so its survival can be checked afterwards.
  settings.setNumberValue(u"copies", 4);
  // XML with an element that is never closed, which the import must reject.
  const std::string broken = "<?xml version=\"1.0\"?><tpif><unclosed>";
  const std::vector<std::uint8_t> bytes(broken.begin(), broken.end());
  // The failed import throws, and the copies value read next is still 4.
  EXPECT_THROW(session.importJobTicket("JobTicketManager::importTpifBuffer()", TPJT_FORMAT_TPIF, bytes),
               JobTicketLibraryMethodFailureException);
  std::int32_t copies = 0;
  EXPECT_TRUE(settings.getNumberValue(u"copies", copies));
  EXPECT_EQ(copies, 4);
  // The format argument is refused with TPJT_RC_UNSUPPORTED_FORMAT. The label becomes the method
  // name in the message: "JobTicketLibrary::" plus "JobTicketManager::export()" plus "()". The
  // file reported is the session's source file.
  expectMethodFailure([&] { session.exportJobTicket("JobTicketManager::export()", 7); }, TPJT_RC_UNSUPPORTED_FORMAT,
                      "JobTicketLibrary::JobTicketManager::export()(): Failed with return code enum of 3!",
                      u"jobticketsession.cpp");
}

} // namespace
} // namespace tarvo::tpd
