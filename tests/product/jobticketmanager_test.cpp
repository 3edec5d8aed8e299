// The job ticket manager over sessions of the real job ticket library and an in-memory host:
// special pages saved into the job ticket data block and loaded back, the overflow rule, TPIF
// export and import with the person's answers, and the print instructions block.
#include "common/jobticket/anlxlate/persistentsettings.h"
#include "common/jobticket/utility/exceptions.h"
#include "common/product/file.h"
#include "common/product/jobticketmanager.h"
#include "common/settings/jobticketsettingsref.h"
#include "settings/sessiontest.h"
#include "support/fakehostdriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace tarvo::tpd {
namespace {

// A host whose document settings keep the job ticket data block: the driver value of the size
// key is the value last set.
class DocumentHost : public qmtest::FakeHostDriver {
public:
  // Special pages need both of these keys. The size key starts at "0", so a new manager finds an
  // empty block. The byte block has the given capacity, 65535 unless a test asks for less.
  explicit DocumentHost(std::uint32_t capacity = 65535) {
    addFeature(u"PKeyInsertsDefined", u"OpKeyNoneDefined");
    addFeature(u"PKeyExceptionsDefined", u"OpKeyNoneDefined");
    addFeature(std::u16string(TpdJobTicketData::kSizeKey), u"0");
    addByteBlock(std::u16string(TpdJobTicketData::kDataKey), capacity);
  }
  // For the size key in driver form this returns the value last set, so a manager created later
  // reads the size an earlier one saved. Every other key or form goes to the base host.
  std::optional<std::u16string> defaultValue(const std::u16string& key, FeatureForm form) override {
    if (form == kDriverValue && key == TpdJobTicketData::kSizeKey) return valueOf(key);
    return FakeHostDriver::defaultValue(key, form);
  }
  // A missing value becomes "" and so a size of 0.
  std::uint32_t storedSize() {
    return JobTicketData::sizeFromDecimalText(valueOf(std::u16string(TpdJobTicketData::kSizeKey)).value_or(u""));
  }
  // The values handed to the host after the first `mark` ones.
  std::vector<std::pair<std::u16string, std::u16string>> setsSince(std::size_t mark) const {
    // mark counts earlier sets and must not exceed sets().size(); taking it before an action
    // leaves only that action's writes.
    return {sets().begin() + static_cast<std::ptrdiff_t>(mark), sets().end()};
  }
  // The first storedSize() bytes of the area, which is what a new JobTicketData would read as the
  // block; the stored size must be within the area.
  std::vector<std::uint8_t> storedBlock() {
    const auto& area = byteBlock(std::u16string(TpdJobTicketData::kDataKey));
    return {area.begin(), area.begin() + storedSize()};
  }
};

class ScriptedUi : public JobTicketImportUi {
public:
  // Each question is kept as "text|caption", and every question gets answerYes as its answer.
  bool askYesNo(const TString& text, const TString& caption) override {
    questions.push_back(text + u"|" + caption);
    return answerYes;
  }
  // Every summary shown is kept; accept decides whether the import goes on.
  bool showImportSummary(const SettingsSummary& summary) override {
    summaries.push_back(summary);
    return accept;
  }
  void setWaitCursor(bool waiting) override { cursor.push_back(waiting); }

  // Both default to yes, so a test only sets the answer it wants refused.
  bool answerYes = true;
  bool accept = true;
  std::vector<TString> questions;
  std::vector<SettingsSummary> summaries;
  std::vector<bool> cursor;
};

class JobTicketManagerTest : public test::SessionTest {
protected:
  // Each call makes a new manager over the same host, which is how these tests reopen a document.
  std::unique_ptr<JobTicketManager> manager(DocumentHost& host) {
    return std::make_unique<JobTicketManager>(host, library_, printer());
  }
  // Covers, two inserts and overlapping exceptions.
  static void fill(JobTicketManager& manager) {
    // fill adds an insert, then a second one after setPage(0) with quantity 2. It then adds an
    // exception 1-10 in blue and an overlapping one 5-6 in yellow and duplex. The list then reads
    // "1-4 5-6 7-10", the later range splitting the earlier one.
    SpecialPages& pages = *manager.getSpecialPages();
    const TpdTpifDataBase& db = manager.getDataBase();
    InsertSettings insert(manager.getHost(), db, 3);
    pages.getInsertList().addItem(insert);
    insert.setPage(0);
    insert.getTpdSettingRef(FE_INSERT_QUANTITY).setCurrentValue(2U);
    pages.getInsertList().addItem(insert);
    ExceptionSettings exception(manager.getHost(), db, PageRange(1, 10));
    exception.getTpdSettingRef(FE_PAPER_COLOR).setCurrentValue(u"OpKeyBlue");
    pages.getExceptionList().addItem(exception);
    exception.setRange(PageRange(5, 6));
    exception.getTpdSettingRef(FE_PAPER_COLOR).setCurrentValue(u"OpKeyYellow");
    exception.getTpdSettingRef(FE_PLEX).setCurrentValue(u"OpKeyDup2Sided");
    pages.getExceptionList().addItem(exception);
    pages.getFrontCover().getTpdSettingRef(FE_COVER_PRINTING_OPTION).setCurrentValue(u"OpKeyPrintSide1");
    pages.getBackCover().getTpdSettingRef(FE_PAPER_COLOR).setCurrentValue(u"OpKeyBlue");
    // Telling the pages they changed is what marks the manager changed; adding items alone does
    // not.
    pages.changed();
  }
  static std::string ranges(const SpecialPages& pages) {
    std::string text;
    const ExceptionList& list = pages.getExceptionList();
    // Each range is followed by a space, so three ranges give "1-4 5-6 7-10 ".
    for (std::size_t i = 0; i < list.getCount(); ++i) text += toUtf8(list.getItem(i).getRangeText()) + ' ';
    return text;
  }
};

TEST_F(JobTicketManagerTest, SpecialPagesSavedIntoTheDataBlockLoadBackTheSame) {
  DocumentHost host;
  auto first = manager(host);
  EXPECT_TRUE(first->getSpecialPages()->getExceptionList().getCount() == 0);
  fill(*first);
  EXPECT_TRUE(first->isChanged());
  EXPECT_EQ(ranges(*first->getSpecialPages()), "1-4 5-6 7-10 ");

  // Saving stores the manager's block in the host and clears the changed flag.
  first->saveToJobTicketData();
  EXPECT_FALSE(first->isChanged());
  EXPECT_GT(host.storedSize(), 0U);
  EXPECT_EQ(host.storedBlock(), first->getJobTicketData().data().vector());

  // The second manager reads its special pages from the block the first one stored.
  auto second = manager(host);
  ASSERT_NE(second->getSpecialPages(), nullptr);
  EXPECT_TRUE(second->getSpecialPages()->isSame(*first->getSpecialPages())) << ranges(*second->getSpecialPages());
  EXPECT_FALSE(second->isChanged());
}

TEST_F(JobTicketManagerTest, AChangeOfTheSpecialPagesIsWrittenToTheHost) {
  DocumentHost host;
  auto owner = manager(host);
  SpecialPages& pages = *owner->getSpecialPages();
  ExceptionSettings exception(host, owner->getDataBase(), PageRange(2, 2));
  exception.getTpdSettingRef(FE_PAPER_COLOR).setCurrentValue(u"OpKeyYellow");
  pages.getExceptionList().addItem(exception);
  // Clearing the recorded calls first leaves only what changed() writes to the host.
  host.clearCalls();
  EXPECT_FALSE(owner->isChanged());
  pages.changed();
  EXPECT_TRUE(owner->isChanged());
  bool wroteColor = false;
  // The host records every value it was handed, so the loop looks for the one pair that changed()
  // should have written.
  for (const auto& [key, value] : host.sets()) wroteColor |= key == u"PKeySplPagePaperColor" && value == u"OpKeyYellow";
  EXPECT_TRUE(wroteColor);
}

TEST_F(JobTicketManagerTest, ATicketTooLargeForTheBlockLeavesTheBlockAsItWas) {
  DocumentHost roomy;
  auto sized = manager(roomy);
  fill(*sized);
  sized->saveToJobTicketData();
  // The host below gets one byte less than this, so the filled ticket cannot fit but a single
  // exception still does.
  const std::uint32_t needed = roomy.storedSize();

  DocumentHost host(needed - 1);
  auto owner = manager(host);
  ExceptionSettings exception(host, owner->getDataBase(), PageRange(7, 7));
  owner->getSpecialPages()->getExceptionList().addItem(exception);
  owner->saveToJobTicketData();
  const std::vector<std::uint8_t> before = host.storedBlock();
  ASSERT_FALSE(before.empty());

  fill(*owner);
  try {
    owner->saveToJobTicketData();
    ADD_FAILURE() << "no overflow";
  } catch (const JobTicketDataOverflowException& e) {
    // The persistent form is compressed: its size is only known to be over the capacity.
    const std::string message = e.what();
    const std::string start = "JobTicketData::importFromBuffer(): Specified data size (";
    const std::string end = ") is larger than can be stored (" + std::to_string(needed - 1) + ")!";
    ASSERT_GT(message.size(), start.size() + end.size());
    EXPECT_EQ(message.substr(0, start.size()), start);
    EXPECT_EQ(message.substr(message.size() - end.size()), end);
    // stoul reads the digits right after the fixed start and stops at the ')'.
    EXPECT_GE(std::stoul(message.substr(start.size())), needed);
  }
  // On overflow the host keeps the earlier block and the manager stays marked changed.
  EXPECT_EQ(host.storedBlock(), before);
  EXPECT_TRUE(owner->isChanged());
}

TEST_F(JobTicketManagerTest, EmptyDataGivesAFreshSessionWithColorWhenTheHostHasColorSettings) {
  DocumentHost host;
  // PKeyLightness is the key that makes color settings exist, and with them the session asks for
  // color.
  host.addFeature(u"PKeyLightness", u"0");
  auto owner = manager(host);
  host.clearCalls();
  // The stored size is 0, so the session starts with no imported ticket and no page overrides.
  const auto session = owner->createSessionFromJobTicketData();
  JobTicketSettingsRef settings(*session);
  TString effects;
  EXPECT_TRUE(settings.getStringValue(u"color-effects-type", effects));
  EXPECT_EQ(effects, u"color");
  EXPECT_EQ(settings.getNumberOfValues(u"page-overrides"), 0U);
}

TEST_F(JobTicketManagerTest, TpifExportImportsIntoAnotherDocumentWhenThePersonAccepts) {
  DocumentHost source;
  auto exporter = manager(source);
  fill(*exporter);
  const ByteBuffer tpif = exporter->exportTpifBuffer();
  ASSERT_FALSE(tpif.empty());
  // The TPIF text carries the special pages as page-overrides.
  EXPECT_NE(std::string(tpif.vector().begin(), tpif.vector().end()).find("page-overrides"), std::string::npos);

  DocumentHost target;
  auto importer = manager(target);
  ScriptedUi ui;
  ui.accept = false;
  // A declined summary returns false and changes neither the pages nor the changed flag.
  EXPECT_FALSE(importer->importTpifBuffer(tpif, ui));
  EXPECT_EQ(importer->getSpecialPages()->getExceptionList().getCount(), 0U);
  EXPECT_FALSE(importer->isChanged());

  ui.accept = true;
  // Accepting the same buffer takes the pages and marks the manager changed.
  EXPECT_TRUE(importer->importTpifBuffer(tpif, ui));
  EXPECT_TRUE(importer->isChanged());
  EXPECT_TRUE(importer->getSpecialPages()->isSame(*exporter->getSpecialPages()))
      << ranges(*importer->getSpecialPages());
  // Over both imports the wait cursor went on and off once, while each import showed its summary.
  EXPECT_EQ(ui.cursor, (std::vector<bool>{true, false}));
  ASSERT_EQ(ui.summaries.size(), 2U);
  EXPECT_FALSE(ui.summaries.back().lines().empty());
}

TEST_F(JobTicketManagerTest, TheJobsSettingsTravelWithTheTicketOnlyWhenAccepted) {
  DocumentHost source;
  source.addFeature(u"PKeyMediaColor", u"OpKeyBlue");
  // The exported ticket carries the source host's media color.
  const ByteBuffer tpif = manager(source)->exportTpifBuffer();

  DocumentHost target;
  target.addFeature(u"PKeyMediaColor", u"OpKeyYellow");
  auto importer = manager(target);
  ScriptedUi ui;
  ui.accept = false;
  EXPECT_FALSE(importer->importTpifBuffer(tpif, ui));
  // Declining keeps the target host's own color.
  EXPECT_EQ(target.valueOf(u"PKeyMediaColor"), u"OpKeyYellow");
  ASSERT_EQ(ui.summaries.size(), 1U);
  bool shown = false;
  // The summary shown before the choice already lists the imported blue.
  for (const auto& line : ui.summaries[0].lines()) shown |= line.value.find(u"Blue") != std::u16string::npos;
  EXPECT_TRUE(shown) << "the summary shows the imported color";

  ui.accept = true;
  EXPECT_TRUE(importer->importTpifBuffer(tpif, ui));
  EXPECT_EQ(target.valueOf(u"PKeyMediaColor"), u"OpKeyBlue");
}

TEST_F(JobTicketManagerTest, AFileThatIsNoJobTicketChangesNothing) {
  DocumentHost host;
  auto owner = manager(host);
  fill(*owner);
  // The flag is cleared so that any import that marks it again would be seen.
  owner->setChanged(false);
  const std::string before = ranges(*owner->getSpecialPages());
  ScriptedUi ui;
  // An empty buffer, plain text and XML that holds no job ticket; each must leave the pages and
  // the changed flag as they were.
  for (const std::string& text :
       {std::string(), std::string("not a job ticket"), std::string("<?xml version=\"1.0\"?><html/>")}) {
    SCOPED_TRACE(text);
    bool taken = true;
    // A refused import may return false or throw a TarvoException; either counts as not taken.
    try {
      taken = owner->importTpifBuffer(ByteBuffer(text.data(), text.size()), ui);
    } catch (const TarvoException&) {
      taken = false;
    }
    EXPECT_FALSE(taken);
    EXPECT_EQ(ranges(*owner->getSpecialPages()), before);
    EXPECT_FALSE(owner->isChanged());
  }
}

TEST_F(JobTicketManagerTest, ExportToAFolderThatCannotBeWrittenLeavesNoFile) {
  DocumentHost host;
  auto owner = manager(host);
  fill(*owner);
  // A random name under the temporary folder that the test never creates, so opening a file inside
  // it fails.
  const auto folder =
      std::filesystem::temp_directory_path() / ("qm-no-folder-" + std::to_string(std::random_device()()));
  EXPECT_THROW(owner->exportTpifFile((folder / "out.tpif").u16string()), CreateFileForWritingException);
  // The failed export creates neither the file nor its folder.
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(JobTicketManagerTest, PrintInstructionsBlockHasTheHeaderThenThePayload) {
  DocumentHost host;
  auto owner = manager(host);
  fill(*owner);
  owner->saveToJobTicketData();

  const ByteBuffer block = owner->generatePrintInstructions(TPJT_PRINT_INSTRUCTIONS_TPIF);
  // The block is a 36-byte header followed by the payload, so it must be longer than 36 bytes.
  ASSERT_GT(block.size(), 36U);
  const std::uint32_t payload = static_cast<std::uint32_t>(block.size() - 36);
  // Reads the four bytes at the offset as one number.
  const auto word = [&](std::size_t at) { return ByteBuffer(block.data() + at, 4).getAsLongValue(); };
  // Word 0 holds the header size, word 4 is 2, word 8 is the payload length, and bytes 12 to 35
  // are zero; a 1036-byte block has a payload of 1000.
  EXPECT_EQ(word(0), 36);
  EXPECT_EQ(word(4), 2);
  EXPECT_EQ(static_cast<std::uint32_t>(word(8)), payload);
  for (std::size_t i = 12; i < 36; ++i) EXPECT_EQ(block.data()[i], 0) << i;
  // The payload is the TPIF text, so the special pages show up as page-overrides.
  const std::string text(reinterpret_cast<const char*>(block.data()) + 36, payload);
  EXPECT_NE(text.find("page-overrides"), std::string::npos) << text.substr(0, 200);

  ByteBuffer handed;
  // The static variant takes the host, library and printer, returns 1 on success and hands the
  // callback the same block the manager made.
  EXPECT_EQ(JobTicketManager::tryToGeneratePrintInstructions(host, library_, printer(), TPJT_PRINT_INSTRUCTIONS_TPIF,
                                                             [&](const ByteBuffer& b) { handed = b; }),
            1U);
  EXPECT_EQ(handed, block);
}

TEST_F(JobTicketManagerTest, AFailedPrintInstructionsGenerationGivesZeroAndNoBlock) {
  // A damaged data block: the persistent state cannot be read back.
  DocumentHost host;
  // The garbage string is 26 bytes long, which matches the size text written below.
  const std::string garbage = "garbage, no settings state";
  auto& area = host.byteBlock(std::u16string(TpdJobTicketData::kDataKey));
  std::copy(garbage.begin(), garbage.end(), area.begin());
  host.setFeature(std::u16string(TpdJobTicketData::kSizeKey), u"26");
  bool called = false;
  // When the stored state cannot be read back, it returns 0 and never calls the callback.
  EXPECT_EQ(JobTicketManager::tryToGeneratePrintInstructions(host, library_, printer(), TPJT_PRINT_INSTRUCTIONS_TPIF,
                                                             [&](const ByteBuffer&) { called = true; }),
            0U);
  EXPECT_FALSE(called);
}

// ---- The job notes, PCL trays, color settings and preferences ----

// A document host with every component: the special pages, the job notes, a PCL tray, color
// adjustments and the name preferences.
class FullHost : public DocumentHost {
public:
  // Every job notes key holds "host text", so a later import can show whether the job name was
  // replaced.
  FullHost() {
    for (const std::u16string_view key : JobNotes::kKeys) addFeature(std::u16string(key), u"host text");
    addFeature(u"PKeyPCLTray", u"OpKeyStandard");
    addFeature(u"PKeyColorSelect", u"OpKeyPrnDef");
    addFeature(u"PKeyLightness", u"0");
    addFeature(u"PKeyLightnessPrinterDefault", u"OpKeyPrinterDefaultTrue");
    addFeature(u"PKeyRGBColorSpaceImagesProfile", u"OpKeyPrinterDefault");
    addFeature(u"PKeyRGBColorSpaceImagesProfileCustom", u"");
    // All three name preferences start checked on the host.
    for (const char16_t* key :
         {u"PKeyUseDocumentNameAsJobName", u"PKeyUseLoginNameAsSenderName", u"PKeyUseLoginNameAsRecipientName"}) {
      addFeature(key, u"OpKeyPreferenceCheckTrue");
    }
  }
};

// A manager whose sessions start with some attributes already set, and which records the
// protocol of every session it opens.
class RecordingManager : public JobTicketManager {
public:
  using JobTicketManager::JobTicketManager;
  // The protocol of each session opened, in order.
  std::vector<std::int32_t> protocols;
  // Attributes set on every session right after it is opened, before the manager sees it.
  std::vector<std::pair<TString, TString>> startValues;

protected:
  // Calls the manager's own openSession and then sets startValues, so a session made from the data
  // block already holds them when the manager goes on to clear settings.
  std::unique_ptr<JobTicketSession> openSession(std::int32_t protocol) override {
    protocols.push_back(protocol);
    std::unique_ptr<JobTicketSession> session = JobTicketManager::openSession(protocol);
    JobTicketSettingsRef settings(*session);
    for (const auto& [name, value] : startValues) settings.setStringValue(name, value);
    return session;
  }
};

TpdSetting& colorSetting(ColorSettings& color, FeatureEnum feature) {
  // Looks in the color settings first and then in each of their parts. A missing feature throws,
  // so a test fails instead of using a null pointer.
  if (TpdSetting* found = color.findTpdSetting(feature)) return *found;
  for (const auto& part : color.parts()) {
    if (TpdSetting* found = part->findTpdSetting(feature)) return *found;
  }
  throw std::logic_error("the color settings have no such feature");
}

class JobTicketManagerComponentsTest : public JobTicketManagerTest {
protected:
  // Job notes, two trays (each paper starting from the printer's defaults), lightness and a
  // custom source profile, besides the special pages of fill().
  void fillAll(JobTicketManager& manager) {
    fill(manager);
    JobNotes& notes = *manager.getJobNotes();
    notes.getSettings().getTpdSettingRef(FE_JOB_NAME).setCurrentValue(u"Quarterly report");
    notes.getSettings().getTpdSettingRef(FE_SENDER_NAME).setCurrentValue(u"Ana");
    notes.getSettings().getTpdSettingRef(FE_RECIPIENT_NAME).setCurrentValue(u"");
    notes.getSettings().getTpdSettingRef(FE_BANNER_MESSAGE).setCurrentValue(u"Hello operator");
    notes.getSettings().getTpdSettingRef(FE_ADDITIONAL_ACCOUNTING_INFO).setCurrentValue(u"Dept 7");
    notes.changed();

    PclTraySettingsList& trays = *manager.getPclTraySettingsList();
    // Any trays the host gave are removed, so the list holds only trays 1 and 25.
    trays.removeAll();
    JobTicketSession session(library_, printer());
    // A ticket with nothing specified; importing it gives each paper the printer's defaults before
    // one setting is changed.
    const std::unique_ptr<JobTicketSettingsRef> empty = JobTicketSettingsRef::createNew(session);
    PclTraySettings& first = trays.addTray(1);
    first.paper().importFromTpif(*empty);
    first.paper().getTpdSettingRef(FE_PAPER_TYPE).setCurrentValue(u"OpKeyTrans");
    PclTraySettings& second = trays.addTray(25);
    second.paper().importFromTpif(*empty);
    second.paper().color().getTpdSettingRef(FE_PAPER_COLOR).setCurrentValue(u"OpKeyYellow");
    // notify(), changed() and onChanged() are what tell the manager its components changed.
    trays.notify();

    ColorSettings& color = *manager.getColorSettings();
    colorSetting(color, FE_LIGHTNESS).setCurrentValue(u"15");
    colorSetting(color, FE_LIGHTNESS_UNSPECIFIED).setCurrentValue(u"OpKeyPrinterDefaultFalse");
    colorSetting(color, FE_RGB_IMAGES_SOURCE_PROFILE).setCurrentValue(u"OpKeyCustom");
    colorSetting(color, FE_CUSTOM_RGB_IMAGES_SOURCE_PROFILE).setCurrentValue(u"Studio RGB");
    color.onChanged();
  }

  static bool sameTrays(JobTicketManager& one, JobTicketManager& other) {
    const TpdTpifDataBase& db = one.getDataBase();
    // Both lists are wrapped in parts that use the first manager's host and database, and the two
    // parts are compared.
    return PclTraySettingsPart(one.getHost(), db, *one.getPclTraySettingsList())
        .isEqual(PclTraySettingsPart(other.getHost(), db, *other.getPclTraySettingsList()));
  }
  // Whether every component of one equals the other's.
  static void expectSameComponents(JobTicketManager& one, JobTicketManager& other) {
    EXPECT_TRUE(one.getSpecialPages()->isSame(*other.getSpecialPages())) << ranges(*one.getSpecialPages());
    EXPECT_TRUE(one.getJobNotes()->isSame(*other.getJobNotes()));
    EXPECT_TRUE(sameTrays(one, other));
    EXPECT_TRUE(one.getColorSettings()->isEqual(*other.getColorSettings()));
  }
};

TEST_F(JobTicketManagerComponentsTest, SavedComponentsLoadBackTheSame) {
  FullHost host;
  auto first = manager(host);
  fillAll(*first);
  EXPECT_TRUE(first->isChanged());
  first->saveToJobTicketData();
  EXPECT_FALSE(first->isChanged());

  auto second = manager(host);
  // The second manager reads every component from the block the first one saved.
  expectSameComponents(*second, *first);
  EXPECT_EQ(second->getJobNotes()->getSettings().getTpdSettingRef(FE_JOB_NAME).getCurrentValue(), u"Quarterly report");
  ASSERT_EQ(second->getPclTraySettingsList()->items().size(), 2U);
  // Trays keep their numbers and their order, so the second tray is tray 25.
  EXPECT_EQ(second->getPclTraySettingsList()->items()[1].trayNumber(), 25);
  EXPECT_EQ(colorSetting(*second->getColorSettings(), FE_CUSTOM_RGB_IMAGES_SOURCE_PROFILE).getCurrentValue(),
            u"Studio RGB");
  EXPECT_FALSE(second->isChanged());

  // A component that differs is seen as different: the comparisons above can fail.
  second->getJobNotes()->getSettings().getTpdSettingRef(FE_SENDER_NAME).setCurrentValue(u"Ben");
  EXPECT_FALSE(second->getJobNotes()->isSame(*first->getJobNotes()));
  second->getPclTraySettingsList()->items().pop_back();
  EXPECT_FALSE(sameTrays(*second, *first));
}

TEST_F(JobTicketManagerComponentsTest, ComponentsExistWhereTheHostHasTheirKeys) {
  struct Case {
    const char* name;
    std::vector<std::u16string> keys;
    bool pages, notes, trays, color, preferences;
  };
  // Special pages need both of their keys. For each other component, one key is enough: any single
  // job notes key, the PCL tray key, the lightness key or one preference key.
  const Case cases[] = {
      {"none", {}, false, false, false, false, false},
      {"special pages", {u"PKeyInsertsDefined", u"PKeyExceptionsDefined"}, true, false, false, false, false},
      {"inserts alone", {u"PKeyInsertsDefined"}, false, false, false, false, false},
      {"banner message alone", {u"PKeyBannerMessage"}, false, true, false, false, false},
      {"accounting alone", {u"PKeyAdditionalAccountInfo"}, false, true, false, false, false},
      {"PCL tray", {u"PKeyPCLTray"}, false, false, true, false, false},
      {"lightness", {u"PKeyLightness"}, false, false, false, true, false},
      {"one preference", {u"PKeyUseLoginNameAsSenderName"}, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A bare fake host rather than DocumentHost, so only the listed keys exist besides the data
    // block.
    qmtest::FakeHostDriver host;
    host.addFeature(std::u16string(TpdJobTicketData::kSizeKey), u"0");
    host.addByteBlock(std::u16string(TpdJobTicketData::kDataKey), 4096);
    for (const auto& key : c.keys) host.addFeature(key, u"");
    JobTicketManager owner(host, library_, printer());
    EXPECT_EQ(owner.hasSpecialPages(), c.pages);
    EXPECT_EQ(owner.getSpecialPages() != nullptr, c.pages);
    EXPECT_EQ(owner.getJobNotes() != nullptr, c.notes);
    EXPECT_EQ(owner.getPclTraySettingsList() != nullptr, c.trays);
    EXPECT_EQ(owner.getColorSettings() != nullptr, c.color);
    EXPECT_EQ(owner.getPreferenceSettings() != nullptr, c.preferences);
    // The same object on every call.
    EXPECT_EQ(owner.getJobNotes(), owner.getJobNotes());
  }
}

TEST_F(JobTicketManagerComponentsTest, JobNotesOfAHostWithOnlyTheBannerKeyExportTheRestAsUnspecified) {
  DocumentHost host;
  host.addFeature(u"PKeyBannerMessage", u"");
  auto owner = manager(host);
  JobNotes& notes = *owner->getJobNotes();
  // With only the banner key on the host, every job notes setting starts empty.
  for (const TpdSetting& setting : notes.getSettings().settings()) EXPECT_EQ(setting.getCurrentValue(), u"");
  notes.getSettings().getTpdSettingRef(FE_BANNER_MESSAGE).setCurrentValue(u"Hello");
  notes.changed();
  owner->saveToJobTicketData();

  JobTicketSession session(library_, printer());
  // The stored block is imported into a separate session to see exactly what the save wrote.
  session.importJobTicket("test", TPJT_FORMAT_PERSISTENT, host.storedBlock());
  JobTicketSettingsRef settings(session);
  TString message;
  EXPECT_TRUE(settings.getStringValue(u"job-sheet-message", message));
  EXPECT_EQ(message, u"Hello");
  for (const char16_t* name : {u"job-name", u"requesting-user-name", u"job-recipient-name", u"job-message-to-operator",
                               u"job-accounting-data"}) {
    // The empty notes are saved as unspecified, not as empty strings.
    EXPECT_FALSE(settings.isSpecified(name)) << toUtf8(name);
  }
}

TEST_F(JobTicketManagerComponentsTest, SessionsFromTheDataKeepTheNamesWithJobNotesAndAskForColor) {
  struct Case {
    const char* name;
    bool privateTicket, notes, color;
  };
  const Case cases[] = {
      {"plain", false, false, false},
      {"private ticket", true, false, false},
      {"job notes", false, true, false},
      {"color", false, false, true},
      {"private ticket, job notes and color", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentHost host;
    // The PKeyVelmorJobTicket key set to OpKeyOn selects TPJT_PROTOCOL_PRIVATE; without it the
    // session uses TPJT_PROTOCOL_DOVA.
    if (c.privateTicket) host.addFeature(u"PKeyVelmorJobTicket", u"OpKeyOn");
    if (c.notes) host.addFeature(u"PKeyJobStartMessage", u"");
    if (c.color) host.addFeature(u"PKeyLightness", u"0");
    RecordingManager owner(host, library_, printer());
    // These four are set on the opened session before the manager clears its settings.
    owner.startValues = {{u"job-name", u"Minutes"},
                         {u"requesting-user-name", u"Ana"},
                         {u"job-recipient-name", u"Ben"},
                         {u"job-sheet-message", u"Banner"}};
    const auto session = owner.createSessionFromJobTicketData();
    ASSERT_EQ(owner.protocols.size(), 1U);
    EXPECT_EQ(owner.protocols[0], c.privateTicket ? TPJT_PROTOCOL_PRIVATE : TPJT_PROTOCOL_DOVA);
    JobTicketSettingsRef settings(*session);
    for (const auto& [name, value] : owner.startValues) {
      TString found;
      const bool kept = settings.getStringValue(name, found);
      // Only the three names survive the clearing, and only with job notes.
      EXPECT_EQ(kept, c.notes && name != u"job-sheet-message") << toUtf8(name);
      if (kept) {
        EXPECT_EQ(found, value);
      }
    }
    TString effects;
    // Only a host with color settings gets color-effects-type, and then its value is "color".
    EXPECT_EQ(settings.getStringValue(u"color-effects-type", effects), c.color);
    if (c.color) {
      EXPECT_EQ(effects, u"color");
    }
  }
}

TEST_F(JobTicketManagerComponentsTest, SavingKeepsWhatTheBlockHeldForComponentsNotMadeYet) {
  FullHost host;
  auto first = manager(host);
  fillAll(*first);
  first->saveToJobTicketData();

  // Another manager of the document changes only the special pages.
  auto second = manager(host);
  ExceptionSettings exception(host, second->getDataBase(), PageRange(20, 22));
  second->getSpecialPages()->getExceptionList().addItem(exception);
  second->getSpecialPages()->changed();
  // Saving with only the special pages made must keep the job notes, trays and color that the
  // block held.
  second->saveToJobTicketData();

  auto third = manager(host);
  EXPECT_TRUE(third->getSpecialPages()->isSame(*second->getSpecialPages()));
  // The new range follows the three that were saved before.
  EXPECT_EQ(ranges(*third->getSpecialPages()), "1-4 5-6 7-10 20-22 ");
  EXPECT_TRUE(third->getJobNotes()->isSame(*first->getJobNotes()));
  EXPECT_TRUE(sameTrays(*third, *first));
  EXPECT_TRUE(third->getColorSettings()->isEqual(*first->getColorSettings()));
}

TEST_F(JobTicketManagerComponentsTest, ReloadingTakesTheBlockAgain) {
  FullHost host;
  auto reader = manager(host);
  // Each component is made now, from the still empty block, so the reader holds the old state when
  // the writer saves.
  reader->getSpecialPages();
  reader->getJobNotes();
  reader->getPclTraySettingsList();
  reader->getColorSettings();
  auto writer = manager(host);
  fillAll(*writer);
  writer->saveToJobTicketData();

  // One component alone: the others keep what they had.
  reader->reloadPclTraySettings();
  EXPECT_TRUE(sameTrays(*reader, *writer));
  // Color has not been reloaded yet, so it still differs.
  EXPECT_FALSE(reader->getColorSettings()->isEqual(*writer->getColorSettings()));
  reader->reloadColorSettings();
  EXPECT_TRUE(reader->getColorSettings()->isEqual(*writer->getColorSettings()));
  // Neither call reloaded the job notes.
  EXPECT_FALSE(reader->getJobNotes()->isSame(*writer->getJobNotes()));

  // Everything, without writing to the host.
  std::size_t mark = host.sets().size();
  reader->reloadFromJobTicketData();
  expectSameComponents(*reader, *writer);
  // reloadFromJobTicketData writes nothing to the host and leaves the manager unchanged.
  EXPECT_TRUE(host.setsSince(mark).empty());
  EXPECT_FALSE(reader->isChanged());

  // After the document settings changed, every component is made and loaded, and the special
  // pages are written to the host.
  auto fresh = manager(host);
  mark = host.sets().size();
  // PKeyCovers with OpKeyPrintSide1 is what fill() put on the front cover.
  fresh->reloadAfterDevmodeChange();
  bool wroteCovers = false;
  for (const auto& [key, value] : host.setsSince(mark))
    wroteCovers |= key == u"PKeyCovers" && value == u"OpKeyPrintSide1";
  EXPECT_TRUE(wroteCovers);
  expectSameComponents(*fresh, *writer);
}

TEST_F(JobTicketManagerComponentsTest, ChangesOfTheComponentsMarkTheSettingsChanged) {
  struct Case {
    const char* name;
    // mayWriteBack is set before the change. In these cases only the color change writes to the
    // host, and only when mayWriteBack is true.
    bool mayWriteBack;
    void (*change)(JobTicketManager&);
    bool writesColor;
  };
  const Case cases[] = {
      {"PCL trays", true, [](JobTicketManager& m) { m.getPclTraySettingsList()->notify(); }, false},
      {"job notes", true, [](JobTicketManager& m) { m.getJobNotes()->changed(); }, false},
      {"color, written back", true, [](JobTicketManager& m) { m.getColorSettings()->onChanged(); }, true},
      {"color, kept", false, [](JobTicketManager& m) { m.getColorSettings()->onChanged(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FullHost host;
    auto owner = manager(host);
    owner->setMayWriteBack(c.mayWriteBack);
    owner->getJobNotes();
    owner->getPclTraySettingsList();
    // Setting a value alone leaves the manager unchanged; the host keeps "0" unless the change is
    // written back.
    colorSetting(*owner->getColorSettings(), FE_LIGHTNESS).setCurrentValue(u"42");
    ASSERT_FALSE(owner->isChanged());
    c.change(*owner);
    EXPECT_TRUE(owner->isChanged());
    EXPECT_EQ(host.valueOf(u"PKeyLightness"), c.writesColor ? u"42" : u"0");
  }
}

TEST_F(JobTicketManagerComponentsTest, PreferencesAreKeptWithTheUsersPreferences) {
  FullHost host;
  auto owner = manager(host);
  // Nothing stored yet: the library's defaults (all three on), whatever the host shows.
  host.addFeature(u"PKeyUseLoginNameAsSenderName", u"OpKeyPreferenceCheckFalse");
  PreferenceSettings& preferences = *owner->getPreferenceSettings();
  for (const TpdSetting& setting : preferences.settings()) {
    EXPECT_EQ(setting.getCurrentValue(), u"OpKeyPreferenceCheckTrue");
  }
  preferences.getTpdSettingRef(FE_USE_DOC_NAME_AS_JOB_NAME_PREF).setCurrentValue(u"OpKeyPreferenceCheckTrue");
  preferences.getTpdSettingRef(FE_USE_LOGIN_NAME_AS_SENDER_PREF).setCurrentValue(u"OpKeyPreferenceCheckFalse");
  preferences.getTpdSettingRef(FE_USE_LOGIN_NAME_AS_RECIPIENT_PREF).setCurrentValue(u"OpKeyPreferenceCheckTrue");
  // savePreferences stores them in the library's preference store, and the checks below read them
  // back from there.
  owner->savePreferences();

  JobTicketSession session(library_, printer());
  const std::pair<const char16_t*, TPJT_Bool> stored[] = {
      {u"JOB_NAME_PREFERENCE", 1}, {u"USE_LOGON_NAME_PREFERENCE", 0}, {u"USE_LOGON_NAME_PREFERENCE_RECIPIENT", 1}};
  for (const auto& [name, expected] : stored) {
    // value starts at 2, which is neither 0 nor 1, so a value the library did not write cannot
    // pass.
    TPJT_Bool value = 2;
    TPJT_Bool found = 0;
    ASSERT_TRUE(library_.getPreferenceBoolValue(session.handle(), name, &value, &found));
    EXPECT_EQ(found, 1) << toUtf8(name);
    EXPECT_EQ(value, expected) << toUtf8(name);
  }

  auto other = manager(host);
  // A new manager of the same host reads the same preferences from the library.
  EXPECT_TRUE(other->getPreferenceSettings()->isEqual(preferences));
  // The preferences never enter the data block.
  fillAll(*owner);
  owner->saveToJobTicketData();
  // The library value is changed after the save; reloading reads the library, not the data block.
  library_.setPreferenceBoolValue(session.handle(), u"JOB_NAME_PREFERENCE", 0);
  owner->reloadPreferenceSettings();
  EXPECT_EQ(preferences.getTpdSettingRef(FE_USE_DOC_NAME_AS_JOB_NAME_PREF).getCurrentValue(),
            u"OpKeyPreferenceCheckFalse");
}

// A TPIF ticket whose job name is longer than the printer allows: the import reports problems.
ByteBuffer ticketWithProblems(JobTicketLibrary& library, const JobTicketSession::Printer& printer) {
  // A 300-character job name, more than the printer takes; the accepted import below cuts it to
  // 255.
  JobTicketSession session(library, printer);
  JobTicketSettingsRef settings(session);
  settings.setStringValue(u"job-name", TString(300, u'n'));
  settings.setNumberValue(u"copies", 3);
  return ByteBuffer(session.exportJobTicket("test", TPJT_FORMAT_TPIF));
}

TEST_F(JobTicketManagerComponentsTest, ANoToTheImportProblemsLeavesTheHostUntouched) {
  FullHost host;
  // The import asks its question with these two host strings: string 3671 as the text and 3648 as
  // the caption.
  host.setString(3648, u"Import Job Ticket");
  host.setString(3671, u"The printer cannot print the job ticket as it is. Go on?");
  auto owner = manager(host);
  fillAll(*owner);
  owner->setChanged(false);
  const ByteBuffer tpif = ticketWithProblems(library_, printer());

  ScriptedUi ui;
  ui.answerYes = false;
  // When the person says no, there must be no writes to the host from here on.
  const std::size_t mark = host.sets().size();
  EXPECT_FALSE(owner->importTpifBuffer(tpif, ui));
  EXPECT_EQ(ui.questions,
            std::vector<TString>{u"The printer cannot print the job ticket as it is. Go on?|Import Job Ticket"});
  // After a no, no summary is shown.
  EXPECT_TRUE(ui.summaries.empty());
  EXPECT_TRUE(host.setsSince(mark).empty());
  EXPECT_FALSE(owner->isChanged());
  EXPECT_EQ(owner->getJobNotes()->getSettings().getTpdSettingRef(FE_JOB_NAME).getCurrentValue(), u"Quarterly report");

  // Yes goes on to the summary, with the name the printer can take.
  ui.answerYes = true;
  EXPECT_TRUE(owner->importTpifBuffer(tpif, ui));
  // The yes answers a second question, and the summary follows it.
  EXPECT_EQ(ui.questions.size(), 2U);
  EXPECT_EQ(owner->getJobNotes()->getSettings().getTpdSettingRef(FE_JOB_NAME).getCurrentValue(), TString(255, u'n'));
  EXPECT_EQ(host.valueOf(u"PKeyJobName"), TString(255, u'n'));
}

TEST_F(JobTicketManagerComponentsTest, AnAcceptedImportReplacesEveryComponent) {
  FullHost source;
  auto exporter = manager(source);
  fillAll(*exporter);
  const ByteBuffer tpif = exporter->exportTpifBuffer();
  const std::string text(tpif.vector().begin(), tpif.vector().end());
  // The exported TPIF text names the trays, job notes, color and special pages.
  for (const char* name : {"pcl-paper-source-col", "job-sheet-message", "adjust-lightness", "page-overrides"}) {
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }

  FullHost target;
  auto importer = manager(target);
  ScriptedUi ui;
  ui.accept = false;
  EXPECT_FALSE(importer->importTpifBuffer(tpif, ui));
  // When declined, the job notes and trays stay the target's own and the host keeps "host text".
  EXPECT_FALSE(importer->getJobNotes()->isSame(*exporter->getJobNotes()));
  EXPECT_TRUE(importer->getPclTraySettingsList()->items().empty());
  EXPECT_EQ(target.valueOf(u"PKeyJobName"), u"host text");

  ui.accept = true;
  EXPECT_TRUE(importer->importTpifBuffer(tpif, ui));
  EXPECT_TRUE(importer->isChanged());
  expectSameComponents(*importer, *exporter);
  EXPECT_EQ(target.valueOf(u"PKeyJobName"), u"Quarterly report");
  // The accepted import writes the job name and the lightness to the host.
  EXPECT_EQ(target.valueOf(u"PKeyLightness"), u"15");

  // What was taken is what the next save stores.
  importer->saveToJobTicketData();
  auto reopened = manager(target);
  expectSameComponents(*reopened, *exporter);
}

// ---- Saving with every component made ----

// The block that saving stores when the stored block is first imported into the session and the
// settings are cleared after it: the order that a save with components still to make takes.
std::vector<std::uint8_t> blockThroughTheImport(JobTicketManager& manager) {
  const std::unique_ptr<JobTicketSession> session = manager.createSessionFromJobTicketData();
  JobTicketSettingsRef settings(*session);
  settings.unspecifyAllFeatures();
  manager.getSpecialPages()->exportToTpif(settings);
  manager.getJobNotes()->exportToTpif(settings);
  manager.getPclTraySettingsList()->exportToTpif(settings);
  manager.getColorSettings()->exportToTpif(settings);
  return session->exportJobTicket("test", TPJT_FORMAT_PERSISTENT);
}

// The block must fit the area. The size text is its length in decimal, for example "26" for the
// garbage block.
void storeBlock(DocumentHost& host, const std::vector<std::uint8_t>& block) {
  auto& area = host.byteBlock(std::u16string(TpdJobTicketData::kDataKey));
  std::copy(block.begin(), block.end(), area.begin());
  host.setFeature(std::u16string(TpdJobTicketData::kSizeKey), fromUtf8(std::to_string(block.size())));
}

// The state with its data structure changed by `change`, header and payload kept.
std::vector<std::uint8_t> withDataStructure(const std::vector<std::uint8_t>& state,
                                            void (*change)(std::vector<std::uint8_t>&)) {
  // The state splits into a header and a compressed block, and the compressed block splits into
  // the data structure and the payload. Only the data structure is changed before the three are
  // put together again.
  const ByteBuffer buffer(state);
  const auto major = PersistentSettings::getMajorComponentsFromStateDataBuffer(buffer);
  const auto parts = PersistentSettings::getComponentsFromCompressedDataBuffer(major.compressedBlock);
  std::vector<std::uint8_t> dataStructure = parts.dataStructure.vector();
  change(dataStructure);
  return PersistentSettings::rebuildState(major.header, ByteBuffer(dataStructure), parts.payload).vector();
}

// Only the data structure of a state, the part that the foreign-byte cases compare.
std::vector<std::uint8_t> dataStructureOf(const std::vector<std::uint8_t>& state) {
  const auto major = PersistentSettings::getMajorComponentsFromStateDataBuffer(ByteBuffer(state));
  return PersistentSettings::getComponentsFromCompressedDataBuffer(major.compressedBlock).dataStructure.vector();
}

TEST_F(JobTicketManagerComponentsTest, SavingWithEveryComponentMadeStoresWhatTheImportingOrderStores) {
  // The stored block that the owner finds, from a block that another manager saved.
  struct Case {
    const char* name;
    void (*change)(std::vector<std::uint8_t>&); // nullptr: no block stored
    // Whether the changed bytes survive into the saved block, seen by comparing against a block
    // made with no stored block.
    bool keepsForeignByte;
  };
  const Case cases[] = {
      {"no block", nullptr, false},
      {"another manager's block", [](std::vector<std::uint8_t>&) {}, false},
      {"another user's name and preferences",
       [](std::vector<std::uint8_t>& ds) {
         // These bytes belong to the user context, which the save replaces, so this case keeps
         // nothing foreign.
         ds[PersistentSettings::kUserNameOffset] = 'Z';
         ds[PersistentSettings::kPreferencesOffset + 1] = 7;
       },
       false},
      // Bytes outside the user context go into the saved block as they stood.
      {"a data structure of a later revision", [](std::vector<std::uint8_t>& ds) { ds[4] = 9; }, true},
      {"a filled last pad byte",
       [](std::vector<std::uint8_t>& ds) { ds[PersistentSettings::kDataStructureSize - 1] = 0x5A; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FullHost host;
    if (c.change != nullptr) {
      FullHost other;
      auto writer = manager(other);
      fillAll(*writer);
      writer->saveToJobTicketData();
      // The other host's saved block, with its data structure changed, is put in place as if
      // another manager had saved it.
      storeBlock(host, withDataStructure(other.storedBlock(), c.change));
    }
    auto owner = manager(host);
    fillAll(*owner);
    ExceptionSettings exception(host, owner->getDataBase(), PageRange(30, 31));
    // One more range, so the save differs from the block already stored.
    owner->getSpecialPages()->getExceptionList().addItem(exception);

    // Worked out before the save, from the block the host holds now.
    const std::vector<std::uint8_t> expected = blockThroughTheImport(*owner);
    owner->saveToJobTicketData();
    EXPECT_EQ(host.storedBlock(), expected);
    // The manager's own block holds the same bytes it gave the host.
    EXPECT_EQ(owner->getJobTicketData().data().vector(), expected);
    if (c.keepsForeignByte) {
      FullHost fresh;
      auto plain = manager(fresh);
      fillAll(*plain);
      // A kept foreign byte makes the data structure differ from one saved over no block.
      EXPECT_NE(dataStructureOf(expected), dataStructureOf(blockThroughTheImport(*plain)));
    }
    // Saving again over the block just saved stores the same bytes.
    owner->saveToJobTicketData();
    EXPECT_EQ(host.storedBlock(), expected);
  }
}

TEST_F(JobTicketManagerComponentsTest, SavingOverADamagedBlockFailsAsTheImportFails) {
  FullHost host;
  auto owner = manager(host);
  fillAll(*owner);
  const std::string garbage = "garbage, no settings state";
  const std::vector<std::uint8_t> damaged(garbage.begin(), garbage.end());
  storeBlock(host, damaged);
  // Reloading makes the manager's JobTicketData read the damaged block written after the manager
  // was made.
  owner->getJobTicketData().reload();
  // Importing the damaged block fails when a session is made from it.
  EXPECT_THROW(owner->createSessionFromJobTicketData(), JobTicketLibraryMethodFailureException);
  // The save fails with the same exception as the import, leaving the damaged block and the
  // changed flag as they were.
  EXPECT_THROW(owner->saveToJobTicketData(), JobTicketLibraryMethodFailureException);
  EXPECT_EQ(host.storedBlock(), damaged);
  EXPECT_TRUE(owner->isChanged());
}

} // namespace
} // namespace tarvo::tpd
