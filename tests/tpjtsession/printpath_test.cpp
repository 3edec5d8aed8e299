// What the print path keeps between sessions: the built-in capabilities of a printer family,
// read once per resource library and shared by the sessions of every thread.

#include "tpjt.h"

#include "common/jobticket/compression/cabcodec.h"
#include "common/jobticket/printer/capabilitysource.h"
#include "common/jobticket/printer/printer.h"
#include "common/jobticket/utility/resourcelibrary.h"
#include "platform/memoryregistrystore.h"
#include "platform/platform.h"
#include "platform/resourcepack.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace tarvo {
namespace {

// Passed as the model to openSession and to the printer whose capability family
// libraryWithJobNameLimit looks up, so the capabilities rewritten there are the ones these
// sessions read.
constexpr std::int32_t kModel = 1;
constexpr std::int32_t kPdl = 1;
// An empty u"" literal next to the narrow path literal from the build makes the whole path one
// char16_t literal, which is what openSession and the resource library calls take.
constexpr const char16_t* kResourceLibrary = u"" QM_RESOURCE_LIBRARY_FILE;

using Bytes = std::vector<std::uint8_t>;

// SetUp installs an in-memory registry store and a headless user interface, then builds one
// persistent ticket whose job name is 300 characters long. Each test imports that same ticket into
// fresh sessions and compares the results.
class PrintPathTest : public ::testing::Test {
protected:
  void SetUp() override {
    platform::setRegistryStore(std::make_shared<platform::MemoryRegistryStore>());
    platform::setUserInterface(std::make_shared<platform::HeadlessUserInterface>());
    // A ticket whose job name is longer than the built-in limit of 255 characters.
    TPJTSessionHandle session = open();
    TarvoJtSettingsType settings = nullptr;
    ASSERT_EQ(TPJT_getTarvoJtSettingsFromSession(session, &settings), TPJT_RC_SUCCESS);
    ASSERT_EQ(TPJT_setStringValue(session, settings, u"job-name", std::u16string(300, u'n').c_str(), 0),
              TPJT_RC_SUCCESS);
    std::uint32_t length = 0;
    // The first export passes a null buffer, so it only reports the length. The second export
    // fills a buffer of exactly that length.
    ASSERT_EQ(TPJT_exportJobTicket(session, nullptr, &length, TPJT_FORMAT_PERSISTENT), TPJT_RC_SUCCESS);
    ticket_.resize(length);
    ASSERT_EQ(TPJT_exportJobTicket(session, ticket_.data(), &length, TPJT_FORMAT_PERSISTENT), TPJT_RC_SUCCESS);
    // The ticket is exported from this session and the session is closed at once. Every later
    // import therefore starts from bytes, not from a live session.
    ASSERT_EQ(TPJT_closeSession(&session), TPJT_RC_SUCCESS);
  }
  // The default module goes back to nullptr so the next test again reads the resource library
  // file. The user interface and registry store are removed in the reverse order of SetUp.
  void TearDown() override {
    ResourceLibrary::setDefaultResourceLibraryModule(nullptr);
    platform::setUserInterface(nullptr);
    platform::setRegistryStore(nullptr);
  }

  // This helper uses EXPECT rather than ASSERT because gtest's ASSERT macros can only return from
  // void functions. If opening fails, the test goes on with a null handle and the later calls
  // report the failure.
  static TPJTSessionHandle open() {
    TPJTSessionHandle session = nullptr;
    EXPECT_EQ(TPJT_openSession(TPJT_API_VERSION, kModel, kPdl, TPJT_PROTOCOL_DOVA, kResourceLibrary, 1, u"TP Test", 1,
                               &session),
              TPJT_RC_SUCCESS);
    return session;
  }

  // In a new session: whether the capabilities changed the ticket on import (mode 1 fixes),
  // and the length of the job name taken.
  std::pair<bool, std::size_t> importInNewSession() const {
    // Each call opens and closes its own session, so the result shows only what the capabilities
    // in use at that moment do to the imported ticket.
    TPJTSessionHandle session = open();
    TarvoJtSettingsType settings = nullptr;
    EXPECT_EQ(TPJT_getTarvoJtSettingsFromSession(session, &settings), TPJT_RC_SUCCESS);
    TPJT_Bool changed = 0;
    TPJT_Bool ok = 0;
    EXPECT_EQ(TPJT_importJobTicket(session, settings, TPJT_FORMAT_PERSISTENT, ticket_.data(),
                                   static_cast<std::uint32_t>(ticket_.size()), 1, nullptr, &changed, &ok),
              TPJT_RC_SUCCESS);
    EXPECT_EQ(ok, 1);
    std::uint32_t size = 0;
    // A size query with a null buffer returns the length including the terminating null: "abc"
    // gives 4. Hence size - 1 is the job name's length, for example 256 - 1 = 255 after clipping.
    EXPECT_EQ(TPJT_getStringValue(session, settings, u"job-name", nullptr, &size, 0, nullptr), TPJT_RC_SUCCESS);
    EXPECT_EQ(TPJT_closeSession(&session), TPJT_RC_SUCCESS);
    return {changed != 0, size - 1};
  }

  // The persistent ticket from SetUp. It is only read after that, including from several threads
  // at once in the threading test.
  Bytes ticket_;
};

// A resource library holding only the built-in capabilities of the test's printer, with the
// job name limit changed.
std::shared_ptr<platform::ResourcePack> libraryWithJobNameLimit(int limit) {
  // This is the key of the printer family's "TCAP" item. It is computed with the same model, PDL
  // and protocol that open() uses.
  const std::uint32_t family =
      NonDriverBasedPrinter(kModel, kPdl, TPJT_PROTOCOL_DOVA, u"", true).getCapabilitiesIdentifier();
  // The path is set first so that the default-constructed ResourceLibrary on the next line reads
  // the same file the sessions use.
  ResourceLibrary::setDefaultResourceLibraryPathAndFileName(kResourceLibrary);
  const ByteBuffer item = ResourceLibrary().loadResData(u"TCAP", family);
  const ByteBuffer document = ResourceCapabilities::uncompressCapabilities(item.bytes());
  std::string text(document.data(), document.data() + document.size());
  const std::string limitElement = "<job-name-allowable-char-limit syntax=\"integer\">";
  // The search includes the value 255 and the following '<'. If the built-in document does not
  // hold exactly that limit, the function returns nullptr, which the test asserts against.
  const std::size_t at = text.find(limitElement + "255<");
  if (at == std::string::npos) return nullptr;
  // This replaces the three characters "255" with the new digits. For example, a limit of 400
  // gives a limit element whose value reads 400.
  text.replace(at + limitElement.size(), 3, std::to_string(limit));
  ByteBuffer cabinet;
  compressToCabinet(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), -1, cabinet);
  platform::ResourcePack::Items items;
  // The pack holds this single capabilities item and no strings, so only the family's capabilities
  // come from it.
  items[{u"TCAP", family}] = cabinet.vector();
  return std::make_shared<platform::ResourcePack>(platform::ResourcePack::Strings{}, items);
}

TEST_F(PrintPathTest, SessionsReadTheCapabilitiesOfTheResourceLibraryInUse) {
  const auto wide = libraryWithJobNameLimit(400);
  const auto narrow = libraryWithJobNameLimit(100);
  ASSERT_NE(wide, nullptr);
  ASSERT_NE(narrow, nullptr);

  // With no module set, the file's limit of 255 applies: the 300-character name is cut to 255 and
  // the import reports a change.
  EXPECT_EQ(importInNewSession(), std::make_pair(true, std::size_t{255}));
  ResourceLibrary::setDefaultResourceLibraryModule(wide);
  // With a limit of 400, the 300-character name fits, so nothing changes and the full 300
  // characters are kept.
  EXPECT_EQ(importInNewSession(), std::make_pair(false, std::size_t{300}));
  ResourceLibrary::setDefaultResourceLibraryModule(narrow);
  EXPECT_EQ(importInNewSession(), std::make_pair(true, std::size_t{100}));
  // A second import with the same narrow library still gives 100. Switching to wide and then to
  // nullptr afterwards gives 300 and 255 again, so each library's own capabilities are used, not
  // the first ones read.
  EXPECT_EQ(importInNewSession(), std::make_pair(true, std::size_t{100}));
  ResourceLibrary::setDefaultResourceLibraryModule(wide);
  EXPECT_EQ(importInNewSession(), std::make_pair(false, std::size_t{300}));
  ResourceLibrary::setDefaultResourceLibraryModule(nullptr);
  EXPECT_EQ(importInNewSession(), std::make_pair(true, std::size_t{255}));
}

TEST_F(PrintPathTest, SessionsOnSeveralThreadsPrintAsOneSessionDoes) {
  // The print path of one ticket: open, import with the capabilities fixing it, both kinds of
  // print instructions, close.
  const auto printPath = [this] {
    TPJTSessionHandle session = open();
    TarvoJtSettingsType settings = nullptr;
    TPJT_Bool changed = 0;
    TPJT_Bool ok = 0;
    std::vector<Bytes> results;
    if (TPJT_getTarvoJtSettingsFromSession(session, &settings) != TPJT_RC_SUCCESS ||
        TPJT_importJobTicket(session, settings, TPJT_FORMAT_PERSISTENT, ticket_.data(),
                             static_cast<std::uint32_t>(ticket_.size()), 1, nullptr, &changed,
                             &ok) != TPJT_RC_SUCCESS) {
      // A failed open or import adds one extra empty entry. That makes the result four entries
      // long instead of three, so it cannot equal the expected vector.
      results.emplace_back();
    }
    results.push_back({static_cast<std::uint8_t>(changed), static_cast<std::uint8_t>(ok)});
    for (const std::int32_t kind : {TPJT_PRINT_INSTRUCTIONS_TPIF, TPJT_PRINT_INSTRUCTIONS_POSTSCRIPT}) {
      std::uint32_t length = 0;
      Bytes instructions;
      // This is a size query followed by a fill. If either call fails, the entry is an empty
      // vector, which the single-threaded reference check rules out.
      if (TPJT_getPrintInstructions(session, nullptr, &length, kind) == TPJT_RC_SUCCESS) {
        instructions.resize(length);
        if (TPJT_getPrintInstructions(session, instructions.data(), &length, kind) != TPJT_RC_SUCCESS) {
          instructions.clear();
        }
      }
      results.push_back(instructions);
    }
    // The close result is not checked here. A failure would still show up as differing results
    // only if it affected the earlier outputs.
    TPJT_closeSession(&session);
    return results;
  };
  // A run on the main thread first gives the reference: three entries, namely {changed, ok} and
  // the two kinds of print instructions.
  const std::vector<Bytes> expected = printPath();
  ASSERT_EQ(expected.size(), 3U);
  EXPECT_EQ(expected[0], (Bytes{1, 1}));
  EXPECT_FALSE(expected[1].empty());
  EXPECT_FALSE(expected[2].empty());

  constexpr int kThreads = 4;
  constexpr int kTickets = 10;
  // Each thread pushes only into its own seen[t], so the threads never write the same vector. The
  // main thread reads seen only after every thread has been joined.
  std::vector<std::vector<std::vector<Bytes>>> seen(kThreads);
  {
    // std::jthread joins in its destructor, so leaving this block waits for all four threads
    // before seen is checked.
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int i = 0; i < kTickets; ++i) seen[t].push_back(printPath());
      });
    }
  }
  for (const auto& thread : seen) {
    // Each thread must have finished all 10 tickets, and every one of the 40 runs must match the
    // single-threaded bytes exactly.
    ASSERT_EQ(thread.size(), static_cast<std::size_t>(kTickets));
    for (const auto& results : thread) EXPECT_EQ(results, expected);
  }
}

} // namespace
} // namespace tarvo
