/*
 * Drives the external status library for one printer. initialiseExtendedBidi checks the custom
 * options and the driver's switch, loads the library once, resolves its entry points into the
 * state, and may start a background thread that opens the bidi session. pollExtendedBidi then
 * copies the library's config and status blocks into the shared ProductState and sets the known
 * levels that the device-property and paper answers read. Server bidi takes the blocks from
 * printer data instead. Whether the product has started decides throughout whether settings come
 * from host features or from printer data, and shutDownExtendedBidi must run before the state is
 * freed.
 */
#include "qmui/extendedbidi.h"

#include "common/jobticket/utility/tformat.h"
#include "common/jobticket/utility/trace.h"
#include "platform/bytereader.h"
#include "platform/files.h"
#include "platform/fileversion.h"
#include "platform/profilefile.h"
#include "platform/spooler.h"
#include "platform/utf.h"
#include "qmui/bidistatus.h"
#include "qmui/productcodetable.h"

#include <charconv>
#include <thread>

namespace qmui {

namespace {

constexpr std::u16string_view kExtBidiKey = u"PKeyExtBidiEnable";
constexpr std::size_t kPrinterNameLength = 256;

void trace(std::u16string_view message) { tarvo::traceMessage(message); }

// A decimal number as the profile functions' callers read it: digits after optional spaces,
// anything else stops; 0 when there are none.
std::uint32_t parseDecimal(const std::u16string& text) {
  // Accumulated in 64 bits so that passing 32 bits is caught after each digit. Such a number
  // answers 0, the same as no digits. For example, "  42x" gives 42.
  std::uint64_t value = 0;
  std::size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + static_cast<std::uint64_t>(text[i] - u'0');
    if (value > 0xFFFFFFFFu) return 0;
  }
  return static_cast<std::uint32_t>(value);
}

// Reads a value of at most 15 characters from the CustomOptions section of the driver's
// configuration file. With no configuration file the answer is none.
std::optional<std::u16string> customOption(ContextHostDriver& host, const std::u16string& name) {
  const auto path = host.configurationFile();
  if (!path) return std::nullopt;
  return platform::readProfileString(*path, u"CustomOptions", name, 15);
}

std::string narrow(const std::u16string& text) { return platform::utf16ToUtf8(text); }

// Stores the entry point, even when it is null, and clears all once any lookup fails. One missing
// name thus leaves allEntryPointsFound false while the other entry points are still filled in.
template <class Proc>
void find(const platform::DynamicLibrary& library, const char* name, Proc& proc, bool& all) {
  proc = reinterpret_cast<Proc>(library.findEntryPoint(name));
  all = all && proc != nullptr;
}

void findEntryPoints(ProductState& state) {
  const platform::DynamicLibrary& lib = *state.bidiLibrary;
  StatusLibraryEntryPoints& e = state.bidi;
  bool all = true;
  find(lib, "TbdStartBidiSession", e.startBidiSession, all);
  find(lib, "TbdEndBidiSession", e.endBidiSession, all);
  find(lib, "TbdOpenStatusWindow", e.openStatusWindow, all);
  find(lib, "TbdOpenStatusWindowWithOpt", e.openStatusWindowWithOpt, all);
  find(lib, "TbdResetDeviceIP", e.resetDeviceIp, all);
  find(lib, "TbdSetCommunityStrings", e.setCommunityStrings, all);
  find(lib, "TbdGetPrinterRegControlEx", e.getPrinterRegControlEx, all);
  find(lib, "TbdGetPrinterRegConfig", e.getPrinterRegConfig, all);
  find(lib, "TbdGetPrinterRegStatus", e.getPrinterRegStatus, all);
  find(lib, "TbdGet_Quit", e.getQuit, all);
  find(lib, "TbdResetLastUpdateTime", e.resetLastUpdateTime, all);
  find(lib, "TbdGetCustomRegValue", e.getCustomRegValue, all);
  find(lib, "TbdSetCustomRegValue", e.setCustomRegValue, all);
  find(lib, "TbdRegDeleteMe", e.regDeleteMe, all);
  find(lib, "TbdDeviceModelCode", e.deviceModelCode, all);
  find(lib, "TbdStatusWindowOn", e.statusWindowOn, all);
  find(lib, "TbdGetLastUpdateTime", e.getLastUpdateTime, all);
  find(lib, "TbdCurrentRunningStatus", e.currentRunningStatus, all);
  find(lib, "TbdCurrentRunningError", e.currentRunningError, all);
  state.allEntryPointsFound = all;
}

// Every library call needs all three of these: a loaded library, every entry point, and a printer
// name to pass. Callers check this before touching state.bidi.
bool libraryComplete(const ProductState& state) {
  return state.bidiLibrary && state.allEntryPointsFound && !state.printerName.empty();
}

// The time of the library's last update, in seconds since 1970; none when it has none.
std::optional<std::uint32_t> lastUpdateTime(const ProductState& state) {
  std::uint32_t seconds = 0;
  // Both a non-zero return from the library and a zero time mean no update yet.
  if (state.bidi.getLastUpdateTime(state.printerName.c_str(), &seconds) != 0 || seconds == 0) return std::nullopt;
  return seconds;
}

std::optional<std::u16string> featureOrPrinterString(ContextHostDriver& host, const ProductState& state,
                                                     const std::u16string& key, std::uint32_t maxLength) {
  // Once the product has started, the setting comes from the host feature, cut to maxLength so
  // that both sources give at most maxLength units. Before that it comes from the printer string.
  if (state.started) {
    auto value = host.getFeature(key, platform::HostDriver::kValueText);
    if (value && value->size() > maxLength) value->resize(maxLength);
    return value;
  }
  return host.printerString(key, maxLength);
}

void startBackgroundThread(QMCONTEXT& context, ProductState& state) {
  // Only one thread runs per state. A joinable thread means one was started and not yet joined, so
  // a second request does nothing. The thread captures the context rather than the state and finds
  // the state through it, so the context must stay attached until shutDownExtendedBidi joins the
  // thread.
  if (state.bidiThread.joinable()) return;
  state.bidiThread = std::thread([&context] { startBidiSession(context); });
}

} // namespace

// A function-local static, created on first use and shared by every state.
BidiTimings& bidiTimings() {
  static BidiTimings timings;
  return timings;
}

// The host's product code picks the family and device id from the first exact match in
// kProductCodes, and both stay 0 when nothing matches. A non-zero decimal under the driver's name
// in CustomOptions replaces the device id but not the family. Each value is published with a
// release store for readers on other threads.
void chooseBidiDevice(ContextHostDriver& host, ProductState& state) {
  std::uint32_t family = 0;
  std::uint32_t deviceId = 0;
  if (const auto code = host.requestInformation(u"TpdReqProductData1")) {
    for (const ProductCodeRow& row : kProductCodes) {
      if (row.code == *code) {
        family = row.familyIndex;
        deviceId = row.bidiDeviceId;
        break;
      }
    }
  }
  if (const auto path = host.configurationFile()) {
    const auto driverName = host.requestInformation(u"TpdReqDriverName");
    if (driverName && !driverName->empty()) {
      const auto text = platform::readProfileString(*path, u"CustomOptions", *driverName, 15);
      const std::uint32_t alternative = text ? parseDecimal(*text) : 0;
      if (alternative != 0) {
        trace(tarvo::tformat("*PU: Alt BiDi Id Used: %u (Orig was: %u) for %S", alternative, deviceId, *driverName));
        deviceId = alternative;
      }
    }
  }
  state.productFamilyIndex.store(family, std::memory_order_release);
  state.bidiDeviceId.store(deviceId, std::memory_order_release);
}

bool extendedBidiAllowed(ContextHostDriver& host, const ProductState& state) {
  // A non-zero DisableAllBiDi custom option vetoes extended bidi before anything else is checked.
  if (const auto disable = customOption(host, u"DisableAllBiDi"); disable && parseDecimal(*disable) != 0) return false;
  // Once started, the driver must have the feature. Before that, the printer must hold data under
  // the key, read up to 64 bytes.
  if (state.started) return host.driverHasFeature(std::u16string(kExtBidiKey));
  return platform::printerData(host.context().printer, std::u16string(kExtBidiKey), 64).has_value();
}

bool extendedBidiActive(ContextHostDriver& host, const ProductState& state) {
  // The switch counts as on only when the feature text is exactly "1".
  if (state.started) return host.getFeature(std::u16string(kExtBidiKey), platform::HostDriver::kValueText) == u"1";
  return host.bidiSwitch(std::u16string(kExtBidiKey));
}

bool initialiseExtendedBidi(ContextHostDriver& host, ProductState& state) {
  if (!extendedBidiAllowed(host, state)) return false;
  // The library is loaded once per state, and only when its file version meets the minimum. A
  // failed load leaves bidiLibrary empty, so a later call tries again.
  if (!state.bidiLibrary) {
    const std::u16string path = platform::moduleFolder() + platform::preferredPathSeparator() + QM_STATUS_LIBRARY_FILE;
    const auto version = platform::moduleFileVersion(path);
    if (!version || *version < kMinimumStatusLibraryVersion) return false;
    long error = 0;
    state.bidiLibrary = platform::loadDynamicLibrary(path, error);
    if (!state.bidiLibrary) return false;
    findEntryPoints(state);
  }
  // The name is cut to kPrinterNameLength units. When no name is found the previous one stays, and
  // an empty name makes the library count as incomplete.
  if (auto name = platform::printerName(host.context().printer)) {
    if (name->size() > kPrinterNameLength) name->resize(kPrinterNameLength);
    state.printerName = *name;
  }
  if (!libraryComplete(state)) return false;
  // The session starts only with the switch on. startFailed and statusWindowOpen are reset before
  // the thread starts, because the session start is what sets startFailed.
  if (extendedBidiActive(host, state) && !state.extendedBidiUnavailable) {
    state.bidiMode = BidiMode::kExtended;
    state.startFailed.store(false, std::memory_order_release);
    state.statusWindowOpen = false;
    startBackgroundThread(host.context(), state);
  }
  // Waits for the library to settle before checking whether it has ever updated.
  std::this_thread::sleep_for(bidiTimings().settle);
  const bool updated = lastUpdateTime(state).has_value();
  // At least one poll, so that what the library already knows is there for the first page.
  for (int poll = 0; poll < 5; ++poll) {
    if (poll > 0) std::this_thread::sleep_for(bidiTimings().betweenPolls);
    pollExtendedBidi(host, state);
    // Up to five polls. Polling goes on only while properties are 1 (an update time exists but the
    // library is not running) and no update time was seen before polling; 0 or 2 stops it at once.
    // From here the answer is true whatever the polls found.
    if (state.devicePropertiesKnown != 1 || updated) break;
  }
  return true;
}

// Runs either on the background thread or directly, and builds its own host driver from the
// context. The community string falls back to "public" when it is empty or unset. The device is
// chosen again here. The session counter is raised before the start call even if the start then
// fails, and kEnd later lowers it.
void startBidiSession(QMCONTEXT& context) {
  ContextHostDriver host(context);
  ProductState* state = productStateOf(&context);
  if (state == nullptr || !libraryComplete(*state)) return;
  std::u16string community = featureOrPrinterString(host, *state, u"PKeySNMPNameEdit", 33).value_or(u"");
  if (community.empty()) community = u"public";
  state->bidi.setCommunityStrings(state->printerName.c_str(), narrow(community).c_str(), nullptr);
  const std::u16string address = featureOrPrinterString(host, *state, u"TKEY_DEVICE_IP_ADDRESS", 73).value_or(u"");
  chooseBidiDevice(host, *state);
  state->bidiSessionCounter.fetch_add(1, std::memory_order_acq_rel);
  std::u16string helpFile = host.requestInformation(u"TpdReqHtmlHelpName").value_or(u"");
  // The help file name is cut to 260 units.
  if (helpFile.size() > 260) helpFile.resize(260);
  const std::uint32_t deviceId = state->bidiDeviceId.load(std::memory_order_acquire);
  constexpr std::uint32_t kSessionFlags = 1021;
  // A non-zero return sets startFailed, which the start requests report back as false.
  if (state->bidi.startBidiSession(state->printerName.c_str(), narrow(address).c_str(), deviceId,
                                   narrow(helpFile).c_str(), kSessionFlags) != 0) {
    state->startFailed.store(true, std::memory_order_release);
  }
}

// The start requests answer the current opposite of startFailed. The other requests answer false
// whatever happens.
bool extendedBidiRequest(ContextHostDriver& host, ProductState& state, BidiRequest request) {
  if (state.extendedBidiUnavailable || !libraryComplete(state)) {
    trace(u"*PU: Ext BiDi: Disabled in CFG or XML, or unrecoverable failure!");
    return false;
  }
  switch (request) {
  case BidiRequest::kStartInBackground:
    state.bidiMode = BidiMode::kExtended;
    startBackgroundThread(host.context(), state);
    return !state.startFailed.load(std::memory_order_acquire);
  case BidiRequest::kStartHere:
    state.bidiMode = BidiMode::kExtended;
    startBidiSession(host.context());
    return !state.startFailed.load(std::memory_order_acquire);
  // The control block is read fresh each time, and the status window opens only while the
  // library's running check gives 1 to 3.
  case BidiRequest::kOpenStatusWindow: {
    if (!extendedBidiActive(host, state)) return false;
    std::array<std::uint8_t, TBD_CONTROL_SIZE> control{};
    state.bidi.getPrinterRegControlEx(state.printerName.c_str(), control.data());
    const std::int32_t check = state.bidi.currentRunningStatus(control.data());
    if (check >= 1 && check <= 3) {
      trace(u"*PU: Ext BiDi: Launching Status App.");
      state.bidi.openStatusWindow(state.printerName.c_str(), 255, 1);
      state.statusWindowOpen = true;
    }
    return false;
  }
  case BidiRequest::kEnd: {
    std::int32_t sessions = state.bidiSessionCounter.load(std::memory_order_acquire);
    // Only this thread decrements, so the counter stays positive until the decrement below.
    if (sessions <= 0) {
      trace(u"*PU: Ext BiDi: ENDBIDI: BiDi was not running.");
      return false;
    }
    // The counter falls before the library call, so a later kEnd sees the lowered count.
    state.bidiSessionCounter.fetch_sub(1, std::memory_order_acq_rel);
    state.bidi.endBidiSession(state.printerName.c_str());
    trace(u"*PU: Ext BiDi: ENDBIDI: Session ended.");
    return false;
  }
  }
  return false;
}

bool pollExtendedBidi(ContextHostDriver& host, ProductState& state) {
  // With extended bidi off or unusable, both known levels drop to 0, which stops the
  // device-property and paper answers.
  if (state.extendedBidiUnavailable || !libraryComplete(state) || !extendedBidiActive(host, state)) {
    state.devicePropertiesKnown = 0;
    state.bidiStocksKnown = 0;
    return false;
  }
  std::array<std::uint8_t, TBD_CONTROL_SIZE> control{};
  state.bidi.getPrinterRegControlEx(state.printerName.c_str(), control.data());
  const std::int32_t running = state.bidi.currentRunningStatus(control.data());
  std::int32_t configChanged = 0;
  std::int32_t statusChanged = 0;
  // The config and status blocks are read on every call straight into the state, even when the
  // library is not running.
  state.bidi.getPrinterRegConfig(state.printerName.c_str(), state.bidiConfig.data(), &configChanged);
  state.bidi.getPrinterRegStatus(state.printerName.c_str(), state.bidiStatus.data(), &statusChanged);
  const bool blocksChanged = configChanged != 0 || statusChanged != 0;
  // While running, both levels become 2. The answer is true when a block changed or when this is
  // the first poll to see the library running.
  if (running == TBD_RUNNING) {
    const bool wasRunning = state.devicePropertiesKnown == 2 && state.bidiStocksKnown == 2;
    state.devicePropertiesKnown = 2;
    state.bidiStocksKnown = 2;
    return blocksChanged || !wasRunning;
  }
  // When not running, properties are 1 if the library has ever updated. Stocks are 1 only when
  // that update is under an hour old: an update 3000 seconds ago gives 1, 4000 seconds gives 0,
  // and an update time in the future gives 0.
  const auto updated = lastUpdateTime(state);
  const auto now = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  state.devicePropertiesKnown = updated ? 1 : 0;
  state.bidiStocksKnown = updated && now >= *updated && now - *updated < 3600 ? 1 : 0;
  return blocksChanged;
}

// Answers 0, no light, while the status window is open or the library is not running. Otherwise
// the light comes from the last polled status block, which this call does not refresh.
std::uint32_t extendedStateLight(ContextHostDriver& host, ProductState& state) {
  if (state.extendedBidiUnavailable || !libraryComplete(state) || state.statusWindowOpen) return 0;
  std::array<std::uint8_t, TBD_CONTROL_SIZE> control{};
  state.bidi.getPrinterRegControlEx(state.printerName.c_str(), control.data());
  if (state.bidi.currentRunningStatus(control.data()) != TBD_RUNNING) return 0;
  (void)host;
  return stateLight(state.bidiStatus);
}

// The server's config block is copied only when the stored printer data has exactly the block
// size. The three installable options are then set from its word with the caller's flags. A
// missing or wrongly sized block sets nothing and answers false.
bool refreshServerBidi(ContextHostDriver& host, ProductState& state, std::uint32_t setFlags) {
  const auto config = platform::printerData(host.context().printer, u"TbdConfig", TBD_CONFIG_SIZE);
  if (!config || !copyBlock(*config, state.bidiConfig)) return false;
  const InstallableOptionValues values = installableOptionsFromWord(installableOptionWord(state.bidiConfig));
  host.setFeature(u"Option1", values.option1, setFlags);
  host.setFeature(u"Option2", values.option2, setFlags);
  host.setFeature(u"Option3", values.option3, setFlags);
  return true;
}

// The control word is the second 32-bit word of an 8-byte TbdControl value, with kControlRead
// added to mark that it was read; any other size leaves it 0. The status block is fetched only
// when the word equals kControlUsable, and the word is kept in the state either way.
ServerStatusAnswer serverBidiStatus(ContextHostDriver& host, ProductState& state) {
  std::uint32_t controlWord = 0;
  if (const auto control = platform::printerData(host.context().printer, u"TbdControl", 8);
      control && control->size() == 8) {
    controlWord = platform::loadU32(control->data() + 4) | kControlRead;
  }
  state.controlWord = controlWord;
  std::optional<BidiStatusBlock> status;
  if (controlWord == kControlUsable) {
    const auto bytes = platform::printerData(host.context().printer, u"TbdStatus", TBD_STATUS_SIZE);
    if (bytes && copyBlock(*bytes, state.bidiStatus)) status = state.bidiStatus;
  }
  return serverStatus(controlWord, status);
}

// Answers the size, type and colour option names of the tray named by the default-source feature,
// joined by "+", then "+true" or "+false" for paper. A missing name leaves its slot empty. Unknown
// stocks, or a tray outside 1 to kTrayCount, answer "Unknown".
std::u16string paperInCurrentTray(platform::HostDriver& host, ProductState& state) {
  constexpr std::size_t kPaperAnswerLength = 40;
  if (state.bidiStocksKnown == 0) return u"Unknown";
  const auto source = host.getFeature(u"MSKEY_DEFSOURCE", platform::HostDriver::kValueText);
  const std::uint32_t tray = source ? parseDecimal(*source) : 0;
  if (tray == 0 || tray > kTrayCount) return u"Unknown";
  const TrayRecord record = trayRecord(state.bidiConfig, tray - 1);
  std::u16string answer = host.optionNameByOrdinal(u"MSKEY_FORMNAME", record.sizeCode).value_or(u"");
  answer += u'+';
  answer += host.optionNameByOrdinal(u"PKeyMediaType", record.typeCode).value_or(u"");
  answer += u'+';
  answer += host.optionNameByOrdinal(u"PKeyMediaColor", record.colourCode).value_or(u"");
  answer += trayHoldsPaper(state.bidiStatus, tray - 1) ? u"+true" : u"+false";
  // Only answers shorter than 40 units are remembered in the state; longer ones are still
  // returned.
  if (answer.size() < kPaperAnswerLength) state.paperInTray = answer;
  return answer;
}

// The thread is joined first, so no session start runs during the end request. The entry points
// are then cleared before the library is unloaded, so no pointer into it remains.
void shutDownExtendedBidi(ContextHostDriver& host, ProductState& state) {
  if (state.bidiThread.joinable()) state.bidiThread.join();
  extendedBidiRequest(host, state, BidiRequest::kEnd);
  state.bidi = StatusLibraryEntryPoints{};
  state.allEntryPointsFound = false;
  state.bidiLibrary.reset();
}

} // namespace qmui
