#pragma once
// The product state: one per printer context, from ProdInit to ProdCleanup, kept in the
// context's product-state slot. The UI thread owns it; the extended bidi background thread
// writes only the atomic fields marked below.

#include "platform/dynamiclibrary.h"
#include "qmprodui.h"
#include "tbd32.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace qmui {

// The status library's entry points, each kept whether found or not.
struct StatusLibraryEntryPoints {
  TbdStartBidiSessionProc startBidiSession = nullptr;
  TbdEndBidiSessionProc endBidiSession = nullptr;
  TbdOpenStatusWindowProc openStatusWindow = nullptr;
  TbdOpenStatusWindowWithOptProc openStatusWindowWithOpt = nullptr;
  TbdResetDeviceIPProc resetDeviceIp = nullptr;
  TbdSetCommunityStringsProc setCommunityStrings = nullptr;
  TbdGetPrinterRegControlExProc getPrinterRegControlEx = nullptr;
  TbdGetPrinterRegConfigProc getPrinterRegConfig = nullptr;
  TbdGetPrinterRegStatusProc getPrinterRegStatus = nullptr;
  TbdGetQuitProc getQuit = nullptr;
  TbdResetLastUpdateTimeProc resetLastUpdateTime = nullptr;
  TbdGetCustomRegValueProc getCustomRegValue = nullptr;
  TbdSetCustomRegValueProc setCustomRegValue = nullptr;
  TbdRegDeleteMeProc regDeleteMe = nullptr;
  TbdDeviceModelCodeProc deviceModelCode = nullptr;
  TbdStatusWindowOnProc statusWindowOn = nullptr;
  TbdGetLastUpdateTimeProc getLastUpdateTime = nullptr;
  TbdCurrentRunningStatusProc currentRunningStatus = nullptr;
  TbdCurrentRunningErrorProc currentRunningError = nullptr;
};

// Bidi modes.
enum class BidiMode : std::uint32_t { kNone = 0, kServer = 1, kExtended = 2 };

struct ProductState {
  std::atomic<bool> started{false}; // read by the background thread
  std::array<std::uint8_t, TBD_CONFIG_SIZE> bidiConfig{};
  std::array<std::uint8_t, TBD_STATUS_SIZE> bidiStatus{};
  std::uint32_t controlWord = 0;
  bool extendedBidiUnavailable = false;
  BidiMode bidiMode = BidiMode::kNone;
  std::unique_ptr<platform::DynamicLibrary> bidiLibrary;
  StatusLibraryEntryPoints bidi;
  bool allEntryPointsFound = false;
  std::u16string printerName;                      // up to 256 characters
  std::atomic<std::int32_t> bidiSessionCounter{0}; // background thread: incremented
  std::uint32_t devicePropertiesKnown = 0;         // 0, 1 or 2
  std::uint32_t bidiStocksKnown = 0;               // 0, 1 or 2
  std::thread bidiThread;
  std::atomic<std::uint32_t> bidiDeviceId{0};       // background thread: recomputed
  std::atomic<std::uint32_t> productFamilyIndex{0}; // background thread: recomputed
  std::atomic<bool> startFailed{false};             // background thread: set on failure
  bool statusWindowOpen = false;
  std::u16string paperInTray; // up to 40 characters
};

// Allocates a zero-initialised product state from the context's heap; null when there is no room.
ProductState* createProductState(QMCONTEXT& context) noexcept;
// Destroys and frees a state made by createProductState; null is ignored.
void destroyProductState(QMCONTEXT& context, ProductState* state) noexcept;

inline ProductState* productStateOf(QMCONTEXT* context) {
  return context == nullptr ? nullptr : static_cast<ProductState*>(context->productState);
}

} // namespace qmui
