// The plug-in as the host sees it: loaded from its folder, beside the status library stand-in,
// and called through its exports by the reference host.

#include "platform/files.h"
#include "platform/fileversion.h"
#include "platform/utf.h"
#include "refhost/referencehost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using qmhost::HostDescription;
using qmhost::HostFeature;
using qmhost::PluginLibrary;
using qmhost::ReferenceHost;

// Both branches overwrite an existing value, so each test's SetUp points the status library at
// that test's own device file and log even when an earlier test already set the variables.
void setEnvironment(const char* name, const std::string& value) {
#if defined(_WIN32)
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

// A file that cannot be opened gives an empty string: nothing is inserted from the failed stream,
// so str() stays empty. bidiLog() therefore reads "" both when the log is missing and when it is
// empty.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A folder of its own per test, with the status library's device file and log.
class PluginTest : public ::testing::Test {
protected:
  // The device file and both environment variables are ready before any test body runs. A test
  // that needs other device text calls device() again before it loads the plug-in, as the
  // failed-start test does.
  void SetUp() override {
    // The counter is shared by every PluginTest in the process, so each test gets its own folder,
    // even when the same test is run more than once.
    static std::atomic<int> counter{0};
    folder_ = std::string(QM_BINARY_DIR) + "/qmui-test-" + std::to_string(counter++) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Every later file write goes into this folder, so the test stops here if the folder cannot be
    // created.
    ASSERT_EQ(platform::createDirectories(platform::utf8ToUtf16(folder_)), 0);
    log_ = folder_ + "/tbd32.log";
    // A folder left over from an earlier run of the process may still hold a log, and removing it
    // keeps old lines out of this test's bidiLog().
    std::remove(log_.c_str());
    // This is the default device answer that every test starts from.
    device("start=0\nrunning=3\nlastupdate=now\noptions=0x21\nstate=1\n");
    setEnvironment("TBD32_DEVICE", folder_ + "/device.txt");
    setEnvironment("TBD32_LOG", log_);
  }

  // The file is truncated and rewritten. The temporary stream closes at the end of the statement,
  // so the whole text is on disk before the plug-in reads it.
  void device(const std::string& text) { std::ofstream(folder_ + "/device.txt", std::ios::binary) << text; }

  // The path of a configuration file with this text.
  std::u16string configuration(const std::string& text) {
    // Each call replaces the previous driver.cfg. The returned UTF-16 path is meant for
    // HostDescription::configurationFile.
    const std::string path = folder_ + "/driver.cfg";
    std::ofstream(path, std::ios::binary) << text;
    return platform::utf8ToUtf16(path);
  }

  // A printer whose driver turns extended bidi on and whose product code is this.
  static HostDescription bidiPrinter(const std::u16string& productCode) {
    HostDescription description;
    description.printerName = u"Production 1";
    description.flags = 12;
    // The product code is answered through this request. The tests vary it to choose, or fail to
    // choose, a bidi device.
    description.requests[u"TpdReqProductData1"] = productCode;
    // The driver name is also the key that a [CustomOptions] line must use to override the device,
    // as the custom-options tests show.
    description.requests[u"TpdReqDriverName"] = u"QM Production PS";
    // The current option comes first, followed by the list of allowed options.
    description.features[u"PKeyExtBidiEnable"] = HostFeature{u"On", {u"Off", u"On"}};
    description.features[u"PKeyServerBidi"] = HostFeature{u"Off", {u"Off", u"On"}};
    description.printerData[u"PKeyExtBidiEnable"] = {1, 0, 0, 0};
    description.printerStrings[u"TKEY_DEVICE_IP_ADDRESS"] = u"192.0.2.17";
    // This is the user's switch. NoSessionIsEndedThatWasNotStarted turns it off while leaving the
    // driver feature on.
    description.bidiSwitches[u"PKeyExtBidiEnable"] = true;
    return description;
  }

  // SetUp removed the log, so an empty result means the status library logged nothing during this
  // test.
  std::string bidiLog() const { return readFile(log_); }

  static std::string devProp(PluginLibrary& plugin, ReferenceHost& host, const std::u16string& feature) {
    // 260 zeroed units keep the answer terminated whatever the plug-in writes.
    QMWCHAR answer[260] = {};
    // A zero return means the plug-in gave no answer. It maps to "(none)", which no real value
    // uses, so the tests can tell no answer apart from an empty one.
    if (plugin.prodGetDevPropSetting(host.context(), feature.c_str(), answer) == 0) return "(none)";
    return platform::utf16ToUtf8(answer);
  }

  std::string folder_;
  std::string log_;
};

TEST_F(PluginTest, ExportsAllEighteenEntryPoints) {
  PluginLibrary plugin(platform::utf8ToUtf16(QM_PLUGIN_FILE));
  const auto exports = plugin.exports();
  // exports() pairs each entry point name with whether it was found. The size check catches a
  // changed list, and the loop names any missing entry.
  ASSERT_EQ(exports.size(), 18u);
  for (const auto& [name, present] : exports) EXPECT_TRUE(present) << name;
}

TEST_F(PluginTest, LifecycleCreatesAndFreesTheProductState) {
  PluginLibrary plugin(platform::utf8ToUtf16(QM_PLUGIN_FILE));
  // An empty description has no product code, so no device is chosen.
  ReferenceHost host(HostDescription{});
  EXPECT_EQ(plugin.prodInit(host.context()), 1);
  // prodInit allocates the per-printer state and stores it in the context, and prodCleanup must
  // clear it again.
  EXPECT_NE(host.context()->productState, nullptr);
  EXPECT_EQ(plugin.prodStartup(host.context()), 1);
  plugin.prodCleanup(host.context());
  EXPECT_EQ(host.context()->productState, nullptr);
  // No product code: no device, so the status library is never called.
  EXPECT_EQ(bidiLog(), "");
}

TEST_F(PluginTest, ExportsRefuseANullContextWithoutHarm) {
  PluginLibrary plugin(platform::utf8ToUtf16(QM_PLUGIN_FILE));
  // With a null context, prodInit reports failure while startup and config update still report 1.
  EXPECT_EQ(plugin.prodInit(nullptr), 0);
  EXPECT_EQ(plugin.prodStartup(nullptr), 1);
  EXPECT_EQ(plugin.prodConfigUpdate(nullptr), 1);
  plugin.prodCleanup(nullptr);
  // The 'x' in the first unit detects any write; the check below requires the buffer to be left
  // untouched.
  QMWCHAR answer[260] = {u'x'};
  EXPECT_EQ(plugin.prodGetDevPropSetting(nullptr, u"Option1", answer), 0);
  EXPECT_EQ(answer[0], u'x');
}

TEST_F(PluginTest, ProductCodeChoosesTheBidiDeviceAndStartsTheSession) {
  // This build sits beside a status library that gets loaded, unlike the version-too-old build.
  PluginLibrary plugin(platform::utf8ToUtf16(QM_BIDI_PLUGIN_FILE));
  ReferenceHost host(bidiPrinter(u"QM21"));
  ASSERT_EQ(plugin.prodInit(host.context()), 1);
  // Only Option1..Option3 are answered, and an unknown key such as Option9 gets no answer at all.
  EXPECT_EQ(devProp(plugin, host, u"Option1"), "True");
  EXPECT_EQ(devProp(plugin, host, u"Option3"), "True");
  EXPECT_EQ(devProp(plugin, host, u"Option2"), "None");
  EXPECT_EQ(devProp(plugin, host, u"Option9"), "(none)");
  plugin.prodCleanup(host.context());
  // The lines appear in call order: the community strings are set first, the session starts during
  // prodInit, and it ends only at cleanup.
  EXPECT_EQ(bidiLog(), "TbdSetCommunityStrings printer=Production 1 community=public\n"
                       "TbdStartBidiSession printer=Production 1 address=192.0.2.17 device=65569 help= flags=1021\n"
                       "TbdEndBidiSession printer=Production 1\n");
}

TEST_F(PluginTest, UnknownProductCodeLeavesExtendedBidiUnavailable) {
  PluginLibrary plugin(platform::utf8ToUtf16(QM_PLUGIN_FILE));
  // None of these selects a device: an unknown code, the lower-case form of the known QM10, and
  // QM1, which is a prefix of it. Matching is exact and case-sensitive.
  for (const std::u16string& code : {std::u16string(u"QM99"), std::u16string(u"qm10"), std::u16string(u"QM1")}) {
    SCOPED_TRACE(platform::utf16ToUtf8(code));
    ReferenceHost host(bidiPrinter(code));
    ASSERT_EQ(plugin.prodInit(host.context()), 1);
    EXPECT_EQ(devProp(plugin, host, u"Option1"), "(none)");
    plugin.prodCleanup(host.context());
  }
  // One check after the loop covers all three codes, because the log accumulates across them.
  EXPECT_EQ(bidiLog(), "");
}

TEST_F(PluginTest, CustomOptionsOverrideTheDeviceOnlyWithANonzeroNumber) {
  PluginLibrary plugin(platform::utf8ToUtf16(QM_BIDI_PLUGIN_FILE));
  struct Case {
    std::string line;
    std::string device;
  };
  // A nonzero number under the driver's name overrides the device. Zero, a non-number, or another
  // driver's name leave the default that QM10 chooses (65552). The key is matched
  // case-insensitively, and the quotes around the value are removed.
  for (const Case& c : {Case{"QM Production PS=4711", "4711"}, Case{"QM Production PS = 0", "65552"},
                        Case{"QM Production PS=abc", "65552"}, Case{"Other Driver=4711", "65552"},
                        Case{"qm production ps=\"815\"", "815"}}) {
    SCOPED_TRACE(c.line);
    HostDescription description = bidiPrinter(u"QM10");
    description.configurationFile = configuration("[CustomOptions]\n" + c.line + "\n");
    ReferenceHost host(description);
    ASSERT_EQ(plugin.prodInit(host.context()), 1);
    plugin.prodCleanup(host.context());
    const std::string log = bidiLog();
    // The spaces on both sides keep a longer number such as 47110 from matching 4711.
    EXPECT_NE(log.find(" device=" + c.device + " "), std::string::npos) << log;
    // Removing the log after each case means the next case's search sees only its own session.
    std::remove(log_.c_str());
  }
}

TEST_F(PluginTest, ACustomOptionsOverrideGivesADeviceToAnUnknownProduct) {
  PluginLibrary plugin(platform::utf8ToUtf16(QM_BIDI_PLUGIN_FILE));
  HostDescription description = bidiPrinter(u"ZZZZ");
  description.configurationFile = configuration("[CustomOptions]\nQM Production PS=77\n");
  ReferenceHost host(description);
  ASSERT_EQ(plugin.prodInit(host.context()), 1);
  // The family stays unknown: no table answers installable options.
  EXPECT_EQ(devProp(plugin, host, u"Option1"), "(none)");
  plugin.prodCleanup(host.context());
  // The override alone is enough to start a session, even though no product family is known.
  EXPECT_NE(bidiLog().find(" device=77 "), std::string::npos);
}

TEST_F(PluginTest, DisableAllBiDiKeepsTheLibraryUnused) {
  PluginLibrary plugin(platform::utf8ToUtf16(QM_PLUGIN_FILE));
  HostDescription description = bidiPrinter(u"QM10");
  // DisableAllBiDi wins over a known product code.
  description.configurationFile = configuration("[CustomOptions]\nDisableAllBiDi=1\n");
  ReferenceHost host(description);
  ASSERT_EQ(plugin.prodInit(host.context()), 1);
  ASSERT_EQ(plugin.prodStartup(host.context()), 1);
  EXPECT_EQ(devProp(plugin, host, u"Option1"), "(none)");
  plugin.prodCleanup(host.context());
  EXPECT_EQ(bidiLog(), "");
}

TEST_F(PluginTest, ATooOldStatusLibraryIsNotLoaded) {
  PluginLibrary plugin(platform::utf8ToUtf16(QM_PLUGIN_OLDBIDI_FILE));
  ReferenceHost host(bidiPrinter(u"QM10"));
  ASSERT_EQ(plugin.prodInit(host.context()), 1);
  EXPECT_EQ(devProp(plugin, host, u"Option1"), "(none)");
  plugin.prodCleanup(host.context());
  EXPECT_EQ(bidiLog(), "");
}

TEST_F(PluginTest, NoSessionIsEndedThatWasNotStarted) {
  PluginLibrary plugin(platform::utf8ToUtf16(QM_BIDI_PLUGIN_FILE));
  // The driver allows extended bidi but the user has switched it off: the library is loaded,
  // no session starts, and cleanup ends none.
  HostDescription description = bidiPrinter(u"QM10");
  // This is the only difference from bidiPrinter: the driver feature stays On, but the user's
  // switch is off.
  description.bidiSwitches[u"PKeyExtBidiEnable"] = false;
  ReferenceHost host(description);
  ASSERT_EQ(plugin.prodInit(host.context()), 1);
  plugin.prodCleanup(host.context());
  EXPECT_EQ(bidiLog(), "");
}

TEST_F(PluginTest, AFailedStartIsRecordedAndTheSessionStillEnds) {
  // The device text is replaced before the plug-in loads, so the session start reports failure.
  device("start=5\nrunning=0\nlastupdate=none\n");
  PluginLibrary plugin(platform::utf8ToUtf16(QM_BIDI_PLUGIN_FILE));
  ReferenceHost host(bidiPrinter(u"QM10"));
  ASSERT_EQ(plugin.prodInit(host.context()), 1);
  // Nothing known yet: no installable options.
  EXPECT_EQ(devProp(plugin, host, u"Option1"), "(none)");
  plugin.prodCleanup(host.context());
  const std::string log = bidiLog();
  // A failed start is still logged, and cleanup still ends the session.
  EXPECT_NE(log.find("TbdStartBidiSession"), std::string::npos) << log;
  EXPECT_NE(log.find("TbdEndBidiSession"), std::string::npos) << log;
}

TEST_F(PluginTest, ServerBidiSetsTheInstallableOptionsOnConfigUpdate) {
  PluginLibrary plugin(platform::utf8ToUtf16(QM_BIDI_PLUGIN_FILE));
  struct Case {
    // This byte is placed at index 4 of the TbdConfig block and decides the three option values.
    std::uint8_t word;
    std::u16string option1, option2, option3;
  };
  for (const Case& c : {Case{0x00, u"0", u"0", u"0"}, Case{0x01, u"1", u"0", u"0"}, Case{0x0C, u"0", u"2", u"0"},
                        Case{0x31, u"1", u"4", u"1"}, Case{0x3E, u"0", u"1", u"1"}}) {
    SCOPED_TRACE(static_cast<int>(c.word));
    HostDescription description;
    // Server bidi alone is enough; no product code or prodInit is needed.
    description.features[u"PKeyServerBidi"] = HostFeature{u"On", {u"Off", u"On"}};
    // 276 bytes is the smallest block that is accepted; the next test shows that 275 bytes set
    // nothing.
    std::vector<std::uint8_t> config(276, 0);
    config[4] = c.word;
    description.printerData[u"TbdConfig"] = config;
    ReferenceHost host(description);
    EXPECT_EQ(plugin.prodConfigUpdate(host.context()), 1);
    // Config update works without a prodInit and leaves no per-printer state behind.
    EXPECT_EQ(host.context()->productState, nullptr);
    const auto sets = host.takeSets();
    // Exactly three sets are made, in the order Option1, Option2, Option3, each with flags 0.
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0].key, u"Option1");
    EXPECT_EQ(sets[0].value, c.option1);
    EXPECT_EQ(sets[1].key, u"Option2");
    EXPECT_EQ(sets[1].value, c.option2);
    EXPECT_EQ(sets[2].key, u"Option3");
    EXPECT_EQ(sets[2].value, c.option3);
    for (const auto& set : sets) EXPECT_EQ(set.flags, 0u);
  }
}

TEST_F(PluginTest, ConfigUpdateWithoutServerBidiOrItsDataSetsNothing) {
  PluginLibrary plugin(platform::utf8ToUtf16(QM_PLUGIN_FILE));
  HostDescription off;
  off.features[u"PKeyServerBidi"] = HostFeature{u"Off", {u"Off", u"On"}};
  off.printerData[u"TbdConfig"] = std::vector<std::uint8_t>(276, 0xFF);
  HostDescription shortBlock;
  shortBlock.features[u"PKeyServerBidi"] = HostFeature{u"On", {u"Off", u"On"}};
  shortBlock.printerData[u"TbdConfig"] = std::vector<std::uint8_t>(275, 0xFF);
  // Three cases set nothing: server bidi is off with a full block, server bidi is on with a block
  // one byte too short, or the host has neither.
  for (const HostDescription& description : {off, shortBlock, HostDescription{}}) {
    ReferenceHost host(description);
    EXPECT_EQ(plugin.prodConfigUpdate(host.context()), 1);
    EXPECT_EQ(host.context()->productState, nullptr);
    EXPECT_TRUE(host.takeSets().empty());
  }
}

TEST_F(PluginTest, FeatureOptUpdatedHasNoEffect) {
  PluginLibrary plugin(platform::utf8ToUtf16(QM_PLUGIN_FILE));
  ReferenceHost host(bidiPrinter(u"QM10"));
  ASSERT_EQ(plugin.prodInit(host.context()), 1);
  void* const state = host.context()->productState;
  // These two calls discard the sets and requests that prodInit made, so the checks below see only
  // what win32FeatureOptUpdated does.
  host.takeSets();
  host.takeRequests();
  plugin.win32FeatureOptUpdated(host.context());
  EXPECT_TRUE(host.takeSets().empty());
  EXPECT_TRUE(host.takeRequests().empty());
  // The state pointer is not replaced either.
  EXPECT_EQ(host.context()->productState, state);
  plugin.prodCleanup(host.context());
}

} // namespace

namespace {

std::u16string besidePlugin(const char* pluginFile, const char16_t* name) {
  std::u16string path = platform::utf8ToUtf16(pluginFile);
  // The path is cut just after the last '/' or '\'. Without a separator, find_last_of gives npos,
  // npos + 1 wraps to 0, and the result is the bare name.
  return path.substr(0, path.find_last_of(u"/\\") + 1) + name;
}

TEST(StatusLibraryVersion, IsReadFromTheModuleFile) {
#if defined(_WIN32)
  const char16_t* const name = u"tbd32.dll";
#else
  const char16_t* const name = u"libtbd32.so";
#endif
  EXPECT_EQ(platform::moduleFileVersion(besidePlugin(QM_PLUGIN_FILE, name)), platform::makeFileVersion(1, 0, 1, 0));
  EXPECT_EQ(platform::moduleFileVersion(besidePlugin(QM_PLUGIN_OLDBIDI_FILE, name)),
            platform::makeFileVersion(1, 0, 0, 9));
  // A missing file has none.
  EXPECT_EQ(platform::moduleFileVersion(besidePlugin(QM_PLUGIN_FILE, u"no-such-module")), std::nullopt);
}

} // namespace
