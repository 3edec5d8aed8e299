// The job ticket manager over sessions of the real job ticket library and an in-memory host:
// special pages saved into the job ticket data block and loaded back, the overflow rule, TPIF
// export and import with the person's answers, and the print instructions block.
#include "common/jobticket/utility/exceptions.h"
#include "common/product/file.h"
#include "common/product/jobticketmanager.h"
#include "common/settings/jobticketsettingsref.h"
#include "settings/sessiontest.h"
#include "support/fakehostdriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace tarvo::tpd {
namespace {

// A host whose document settings keep the job ticket data block: the driver value of the size
// key is the value last set.
class DocumentHost : public qmtest::FakeHostDriver {
public:
  explicit DocumentHost(std::uint32_t capacity = 65535) {
    addFeature(u"PKeyInsertsDefined", u"OpKeyNoneDefined");
    addFeature(u"PKeyExceptionsDefined", u"OpKeyNoneDefined");
    addFeature(std::u16string(TpdJobTicketData::kSizeKey), u"0");
    addByteBlock(std::u16string(TpdJobTicketData::kDataKey), capacity);
  }
  std::optional<std::u16string> defaultValue(const std::u16string& key, FeatureForm form) override {
    if (form == kDriverValue && key == TpdJobTicketData::kSizeKey) return valueOf(key);
    return FakeHostDriver::defaultValue(key, form);
  }
  std::uint32_t storedSize() {
    return JobTicketData::sizeFromDecimalText(valueOf(std::u16string(TpdJobTicketData::kSizeKey)).value_or(u""));
  }
  std::vector<std::uint8_t> storedBlock() {
    const auto& area = byteBlock(std::u16string(TpdJobTicketData::kDataKey));
    return {area.begin(), area.begin() + storedSize()};
  }
};

class ScriptedUi : public JobTicketImportUi {
public:
  bool askYesNo(const TString& text, const TString& caption) override {
    questions.push_back(text + u"|" + caption);
    return answerYes;
  }
  bool showImportSummary(const SettingsSummary& summary) override {
    summaries.push_back(summary);
    return accept;
  }
  void setWaitCursor(bool waiting) override { cursor.push_back(waiting); }

  bool answerYes = true;
  bool accept = true;
  std::vector<TString> questions;
  std::vector<SettingsSummary> summaries;
  std::vector<bool> cursor;
};

class JobTicketManagerTest : public test::SessionTest {
protected:
  std::unique_ptr<JobTicketManager> manager(DocumentHost& host) {
    return std::make_unique<JobTicketManager>(host, library_, printer());
  }
  // Covers, two inserts and overlapping exceptions.
  static void fill(JobTicketManager& manager) {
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
    pages.changed();
  }
  static std::string ranges(const SpecialPages& pages) {
    std::string text;
    const ExceptionList& list = pages.getExceptionList();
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

  first->saveToJobTicketData();
  EXPECT_FALSE(first->isChanged());
  EXPECT_GT(host.storedSize(), 0U);
  EXPECT_EQ(host.storedBlock(), first->getJobTicketData().data().vector());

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
  host.clearCalls();
  EXPECT_FALSE(owner->isChanged());
  pages.changed();
  EXPECT_TRUE(owner->isChanged());
  bool wroteColor = false;
  for (const auto& [key, value] : host.sets()) wroteColor |= key == u"PKeySplPagePaperColor" && value == u"OpKeyYellow";
  EXPECT_TRUE(wroteColor);
}

TEST_F(JobTicketManagerTest, ATicketTooLargeForTheBlockLeavesTheBlockAsItWas) {
  DocumentHost roomy;
  auto sized = manager(roomy);
  fill(*sized);
  sized->saveToJobTicketData();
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
    EXPECT_GE(std::stoul(message.substr(start.size())), needed);
  }
  EXPECT_EQ(host.storedBlock(), before);
  EXPECT_TRUE(owner->isChanged());
}

TEST_F(JobTicketManagerTest, EmptyDataGivesAFreshSessionWithColorWhenTheHostHasColorSettings) {
  DocumentHost host;
  host.addFeature(u"PKeyLightness", u"0");
  auto owner = manager(host);
  host.clearCalls();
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
  EXPECT_NE(std::string(tpif.vector().begin(), tpif.vector().end()).find("page-overrides"), std::string::npos);

  DocumentHost target;
  auto importer = manager(target);
  ScriptedUi ui;
  ui.accept = false;
  EXPECT_FALSE(importer->importTpifBuffer(tpif, ui));
  EXPECT_EQ(importer->getSpecialPages()->getExceptionList().getCount(), 0U);
  EXPECT_FALSE(importer->isChanged());

  ui.accept = true;
  EXPECT_TRUE(importer->importTpifBuffer(tpif, ui));
  EXPECT_TRUE(importer->isChanged());
  EXPECT_TRUE(importer->getSpecialPages()->isSame(*exporter->getSpecialPages()))
      << ranges(*importer->getSpecialPages());
  EXPECT_EQ(ui.cursor, (std::vector<bool>{true, false}));
  ASSERT_EQ(ui.summaries.size(), 2U);
  EXPECT_FALSE(ui.summaries.back().lines().empty());
}

TEST_F(JobTicketManagerTest, TheJobsSettingsTravelWithTheTicketOnlyWhenAccepted) {
  DocumentHost source;
  source.addFeature(u"PKeyMediaColor", u"OpKeyBlue");
  const ByteBuffer tpif = manager(source)->exportTpifBuffer();

  DocumentHost target;
  target.addFeature(u"PKeyMediaColor", u"OpKeyYellow");
  auto importer = manager(target);
  ScriptedUi ui;
  ui.accept = false;
  EXPECT_FALSE(importer->importTpifBuffer(tpif, ui));
  EXPECT_EQ(target.valueOf(u"PKeyMediaColor"), u"OpKeyYellow");
  ASSERT_EQ(ui.summaries.size(), 1U);
  bool shown = false;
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
  owner->setChanged(false);
  const std::string before = ranges(*owner->getSpecialPages());
  ScriptedUi ui;
  for (const std::string& text :
       {std::string(), std::string("not a job ticket"), std::string("<?xml version=\"1.0\"?><html/>")}) {
    SCOPED_TRACE(text);
    bool taken = true;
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
  const auto folder =
      std::filesystem::temp_directory_path() / ("qm-no-folder-" + std::to_string(std::random_device()()));
  EXPECT_THROW(owner->exportTpifFile((folder / "out.tpif").u16string()), CreateFileForWritingException);
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(JobTicketManagerTest, PrintInstructionsBlockHasTheHeaderThenThePayload) {
  DocumentHost host;
  auto owner = manager(host);
  fill(*owner);
  owner->saveToJobTicketData();

  const ByteBuffer block = owner->generatePrintInstructions(TPJT_PRINT_INSTRUCTIONS_TPIF);
  ASSERT_GT(block.size(), 36U);
  const std::uint32_t payload = static_cast<std::uint32_t>(block.size() - 36);
  const auto word = [&](std::size_t at) { return ByteBuffer(block.data() + at, 4).getAsLongValue(); };
  EXPECT_EQ(word(0), 36);
  EXPECT_EQ(word(4), 2);
  EXPECT_EQ(static_cast<std::uint32_t>(word(8)), payload);
  for (std::size_t i = 12; i < 36; ++i) EXPECT_EQ(block.data()[i], 0) << i;
  const std::string text(reinterpret_cast<const char*>(block.data()) + 36, payload);
  EXPECT_NE(text.find("page-overrides"), std::string::npos) << text.substr(0, 200);

  ByteBuffer handed;
  EXPECT_EQ(JobTicketManager::tryToGeneratePrintInstructions(host, library_, printer(), TPJT_PRINT_INSTRUCTIONS_TPIF,
                                                             [&](const ByteBuffer& b) { handed = b; }),
            1U);
  EXPECT_EQ(handed, block);
}

TEST_F(JobTicketManagerTest, AFailedPrintInstructionsGenerationGivesZeroAndNoBlock) {
  // A damaged data block: the persistent state cannot be read back.
  DocumentHost host;
  const std::string garbage = "garbage, no settings state";
  auto& area = host.byteBlock(std::u16string(TpdJobTicketData::kDataKey));
  std::copy(garbage.begin(), garbage.end(), area.begin());
  host.setFeature(std::u16string(TpdJobTicketData::kSizeKey), u"26");
  bool called = false;
  EXPECT_EQ(JobTicketManager::tryToGeneratePrintInstructions(host, library_, printer(), TPJT_PRINT_INSTRUCTIONS_TPIF,
                                                             [&](const ByteBuffer&) { called = true; }),
            0U);
  EXPECT_FALSE(called);
}

} // namespace
} // namespace tarvo::tpd
