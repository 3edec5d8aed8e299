#pragma once
// Device status: the extended bidi status library beside the plug-in ("tbd32.dll", on Linux
// "libtbd32.so"), its background start thread, polling, and the server bidi values that a print
// server's port monitor keeps with the printer.

#include "qmui/bidistatus.h"
#include "qmui/contexthostdriver.h"
#include "qmui/productstate.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace qmui {

// Requests of the extended bidi handler.
enum class BidiRequest : std::uint32_t { kStartInBackground = 1, kStartHere = 2, kOpenStatusWindow = 3, kEnd = 4 };

// The oldest status library that the plug-in loads.
inline constexpr std::uint64_t kMinimumStatusLibraryVersion = 0x0001000000010000; // 1.0.1.0

// The pauses of the initialisation: before the first question and between polls. Tests shorten
// them; the host sees the documented ones.
struct BidiTimings {
  std::chrono::milliseconds settle{500};
  std::chrono::milliseconds betweenPolls{1000};
};
BidiTimings& bidiTimings();

// Chooses the product family index and the bidi device identifier from the host's product
// code and the configuration file's "CustomOptions" override, and stores both in the state.
void chooseBidiDevice(ContextHostDriver& host, ProductState& state);

// A nonzero "DisableAllBiDi" forbids; else the driver's "PKeyExtBidiEnable" feature (after
// startup) or the printer-data value of that name (before) allows.
bool extendedBidiAllowed(ContextHostDriver& host, const ProductState& state);
// After startup "PKeyExtBidiEnable" reads "1"; before, the host's bidi switch.
bool extendedBidiActive(ContextHostDriver& host, const ProductState& state);

// Loads the library, finds its entry points and the printer name, and starts the session when
// active. False when extended bidi cannot be used (the caller marks it unavailable).
bool initialiseExtendedBidi(ContextHostDriver& host, ProductState& state);

// The background start: community name, device address, device choice, session counter, help
// file name, then TbdStartBidiSession. Runs on the background thread or, for request 2, here.
void startBidiSession(QMCONTEXT& context);

// The handler: true for requests 1 and 2 when the start did not fail; requests 3 and 4 answer
// false.
bool extendedBidiRequest(ContextHostDriver& host, ProductState& state, BidiRequest request);

// Polls the library; true when something changed.
bool pollExtendedBidi(ContextHostDriver& host, ProductState& state);

// The state light of extended bidi: 0 none, 1 red, 2 yellow, 3 green.
std::uint32_t extendedStateLight(ContextHostDriver& host, ProductState& state);

// Server bidi: reads "TbdConfig" and sets "Option1" to "Option3" with the flag word given.
// False when the value could not be read (nothing is set then).
bool refreshServerBidi(ContextHostDriver& host, ProductState& state, std::uint32_t setFlags);

// Server bidi status text and answer (3, 1 or 2) from "TbdControl" and "TbdStatus".
ServerStatusAnswer serverBidiStatus(ContextHostDriver& host, ProductState& state);

// The paper in the current tray: "SIZE+TYPE+COLOUR+true" (or "+false" when the tray is empty),
// from the host's option names for the tray record's codes; "Unknown" unless bidi stocks are
// known and the default source "MSKEY_DEFSOURCE" names a tray (1 to 12). Also kept in the
// state's 40-character buffer when it fits.
std::u16string paperInCurrentTray(platform::HostDriver& host, ProductState& state);

// Waits for the background thread, ends the session and frees the library: the order in which
// nothing of the library runs after it is unloaded.
void shutDownExtendedBidi(ContextHostDriver& host, ProductState& state);

} // namespace qmui
