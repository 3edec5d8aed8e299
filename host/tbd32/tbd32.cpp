// A stand-in for the device status library: the entry points that the plug-in looks up, over a
// device that a text file describes, with every call written to a log. It lets the plug-in's
// device status run end to end without a printer.
//
// TBD32_DEVICE names the device file, read at every call: "key=value" lines, all optional:
//   start=N        answer of TbdStartBidiSession (0 = started)
//   running=N      answer of TbdCurrentRunningStatus (3 = running)
//   lastupdate=T   "now", "old" (two hours ago), "none" or seconds since 1970
//   options=N      installable-option word of the configuration block
//   state=N warnings=N errors=N   device state code, warning and error bits of the status block
//   changed=N      the changed flag that the block reads report
// TBD32_LOG names the log file; each call appends one line: the entry point and its arguments.

#include "tbd32.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#if defined(_WIN32)
#define TBD_EXPORT extern "C" __declspec(dllexport)
#else
#define TBD_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// The file version as a Windows version resource holds it, found by scanning the file.
struct FixedFileInfo {
  std::uint32_t signature, structVersion, fileVersionMs, fileVersionLs, productVersionMs, productVersionLs;
  std::uint32_t flagsMask, flags, os, type, subtype, dateMs, dateLs;
};
static_assert(sizeof(FixedFileInfo) == 52);
[[gnu::used]] const FixedFileInfo kFileVersion = {0xFEEF04BD,
                                                  0x00010000,
                                                  (TBD_VERSION_1 << 16) | TBD_VERSION_2,
                                                  (TBD_VERSION_3 << 16) | TBD_VERSION_4,
                                                  (TBD_VERSION_1 << 16) | TBD_VERSION_2,
                                                  (TBD_VERSION_3 << 16) | TBD_VERSION_4,
                                                  0,
                                                  0,
                                                  4,
                                                  2,
                                                  0,
                                                  0,
                                                  0};
} // namespace
#endif

namespace {

std::mutex logLock;

std::string narrow(const QMWCHAR* text) {
  std::string out;
  for (; text != nullptr && *text != 0; ++text) out.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
  return out;
}

void log(const std::string& line) {
  const char* path = std::getenv("TBD32_LOG");
  if (path == nullptr) return;
  const std::lock_guard<std::mutex> lock(logLock);
  // Lines end in '\n' on every system, so that one expected log serves all of them.
  std::ofstream(path, std::ios::app | std::ios::binary) << line << '\n';
}

std::map<std::string, std::string> device() {
  std::map<std::string, std::string> values;
  const char* path = std::getenv("TBD32_DEVICE");
  if (path == nullptr) return values;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}

std::int64_t number(const std::string& key, std::int64_t fallback) {
  const auto values = device();
  const auto found = values.find(key);
  if (found == values.end() || found->second.empty()) return fallback;
  return std::strtoll(found->second.c_str(), nullptr, 0);
}

void put32(std::uint8_t* p, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t now() {
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

} // namespace

TBD_EXPORT int32_t TbdStartBidiSession(const QMWCHAR* printer, const char* address, uint32_t deviceId,
                                       const char* helpFile, uint32_t flags) {
  log("TbdStartBidiSession printer=" + narrow(printer) + " address=" + (address ? address : "") + " device=" +
      std::to_string(deviceId) + " help=" + (helpFile ? helpFile : "") + " flags=" + std::to_string(flags));
  return static_cast<int32_t>(number("start", 0));
}

TBD_EXPORT int32_t TbdEndBidiSession(const QMWCHAR* printer) {
  log("TbdEndBidiSession printer=" + narrow(printer));
  return 0;
}

TBD_EXPORT int32_t TbdOpenStatusWindow(const QMWCHAR* printer, uint32_t options, uint32_t show) {
  log("TbdOpenStatusWindow printer=" + narrow(printer) + " options=" + std::to_string(options) +
      " show=" + std::to_string(show));
  return 0;
}

TBD_EXPORT int32_t TbdOpenStatusWindowWithOpt(const QMWCHAR* printer, uint32_t, uint32_t, uint32_t) {
  log("TbdOpenStatusWindowWithOpt printer=" + narrow(printer));
  return 0;
}

TBD_EXPORT int32_t TbdResetDeviceIP(const QMWCHAR* printer, const char* address) {
  log("TbdResetDeviceIP printer=" + narrow(printer) + " address=" + (address ? address : ""));
  return 0;
}

TBD_EXPORT int32_t TbdSetCommunityStrings(const QMWCHAR* printer, const char* readCommunity, const char*) {
  log("TbdSetCommunityStrings printer=" + narrow(printer) + " community=" + (readCommunity ? readCommunity : ""));
  return 0;
}

TBD_EXPORT int32_t TbdGetPrinterRegControlEx(const QMWCHAR*, uint8_t* control) {
  std::memset(control, 0, TBD_CONTROL_SIZE);
  put32(control, static_cast<std::uint32_t>(number("running", 0)));
  return 0;
}

TBD_EXPORT int32_t TbdGetPrinterRegConfig(const QMWCHAR*, uint8_t* config, int32_t* changed) {
  std::memset(config, 0, TBD_CONFIG_SIZE);
  put32(config + 4, static_cast<std::uint32_t>(number("options", 0)));
  if (changed != nullptr) *changed = static_cast<int32_t>(number("changed", 0));
  return 0;
}

TBD_EXPORT int32_t TbdGetPrinterRegStatus(const QMWCHAR*, uint8_t* status, int32_t* changed) {
  std::memset(status, 0, TBD_STATUS_SIZE);
  put32(status + 4, static_cast<std::uint32_t>(number("state", 1)));
  put32(status + 8, static_cast<std::uint32_t>(number("warnings", 0)));
  put32(status + 12, static_cast<std::uint32_t>(number("errors", 0)));
  if (changed != nullptr) *changed = static_cast<int32_t>(number("changed", 0));
  return 0;
}

TBD_EXPORT int32_t TbdGet_Quit(const QMWCHAR*) { return 0; }
TBD_EXPORT int32_t TbdResetLastUpdateTime(const QMWCHAR*) { return 0; }
TBD_EXPORT int32_t TbdGetCustomRegValue(const QMWCHAR*, const QMWCHAR*, uint8_t*, uint32_t) { return 1; }
TBD_EXPORT int32_t TbdSetCustomRegValue(const QMWCHAR*, const QMWCHAR*, const uint8_t*, uint32_t) { return 1; }
TBD_EXPORT int32_t TbdRegDeleteMe(const QMWCHAR*) { return 0; }
TBD_EXPORT uint32_t TbdDeviceModelCode(const QMWCHAR*) { return 0; }
TBD_EXPORT int32_t TbdStatusWindowOn(const QMWCHAR*) { return 0; }

TBD_EXPORT int32_t TbdGetLastUpdateTime(const QMWCHAR*, uint32_t* seconds) {
  const auto values = device();
  const auto found = values.find("lastupdate");
  const std::string text = found == values.end() ? "none" : found->second;
  std::uint32_t time = 0;
  if (text == "now") {
    time = now();
  } else if (text == "old") {
    time = now() - 7200;
  } else if (text != "none") {
    time = static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 0));
  }
  if (seconds != nullptr) *seconds = time;
  return time == 0 ? 1 : 0;
}

TBD_EXPORT int32_t TbdCurrentRunningStatus(const uint8_t* control) {
  return static_cast<int32_t>(std::uint32_t{control[0]} | (std::uint32_t{control[1]} << 8) |
                              (std::uint32_t{control[2]} << 16) | (std::uint32_t{control[3]} << 24));
}

TBD_EXPORT int32_t TbdCurrentRunningError(const uint8_t*) { return 0; }
