// The plug-in's exports: the whole boundary toward the host. Each runs inside guardedExport, so
// that nothing thrown below reaches the host.

#include "common/jobticket/utility/trace.h"
#include "qmui/boundary.h"
#include "qmui/contexthostdriver.h"
#include "qmui/devicepropertytable.h"
#include "qmui/extendedbidi.h"
#include "qmui/productstate.h"

#include <algorithm>
#include <atomic>

namespace qmui {

namespace {

// Reset by every ProdInit; read and set by the job-ticket-sending request.
std::atomic<std::int32_t> jobTicketSendingFlag{0};

// Answer buffers of ProdGetDevPropSetting are taken to hold this many units including the
// terminator, so option texts are cut to 259 units before the zero is written.
constexpr std::size_t kDevicePropertyAnswerLength = 260;

// The device is chosen first. A zero id means there is no bidi device for this driver, so extended
// bidi is marked unavailable without touching the status library. Otherwise unavailability is the
// inverse of initialiseExtendedBidi's answer, which later requests and polls check.
void initialiseState(ContextHostDriver& host, ProductState& state) {
  chooseBidiDevice(host, state);
  if (state.bidiDeviceId.load(std::memory_order_acquire) == 0) {
    state.extendedBidiUnavailable = true;
    return;
  }
  state.extendedBidiUnavailable = !initialiseExtendedBidi(host, state);
}

} // namespace

} // namespace qmui

using namespace qmui;

extern "C" {

// The job-ticket flag is cleared even when ctx is null. The state is attached to the context
// before initialising, because the background thread finds the state through the context. The
// answer is 1 only when initialisation ran to its end. A throw becomes 0 through guardedExport,
// after Undo has run.
QMPRODUI_EXPORT int32_t QMPRODUI_CALL ProdInit(QMCONTEXT* ctx) {
  return guardedExport<int32_t>("ProdInit", 0, [&]() -> int32_t {
    jobTicketSendingFlag.store(0);
    if (ctx == nullptr) return 0;
    ProductState* state = createProductState(*ctx);
    if (state == nullptr) return 0;
    ctx->productState = state;
    // Should anything below throw, the context is left as it was found: no state, no thread.
    struct Undo {
      QMCONTEXT& context;
      ProductState* state;
      bool keep = false;
      // Unless keep was set, shutDownExtendedBidi joins any background thread and ends a session
      // before the state is detached and freed. That order means the thread never runs on a freed
      // state.
      ~Undo() {
        if (keep) return;
        ContextHostDriver undoHost(context);
        shutDownExtendedBidi(undoHost, *state);
        context.productState = nullptr;
        destroyProductState(context, state);
      }
    } undo{*ctx, state};
    ContextHostDriver host(*ctx);
    initialiseState(host, *state);
    // Set only after initialiseState returns, so a throw inside it leaves keep false and the
    // destructor undoes everything.
    undo.keep = true;
    return 1;
  });
}

// Marking the state started makes the bidi helpers read host features instead of printer data.
// Server bidi is chosen only when the feature text is exactly "1". Every path answers 1, including
// a missing state.
QMPRODUI_EXPORT int32_t QMPRODUI_CALL ProdStartup(QMCONTEXT* ctx) {
  return guardedExport<int32_t>("ProdStartup", 1, [&]() -> int32_t {
    ProductState* state = productStateOf(ctx);
    if (state == nullptr) return 1;
    state->started.store(true, std::memory_order_release);
    ContextHostDriver host(*ctx);
    if (host.getFeature(u"PKeyServerBidi", platform::HostDriver::kValueText) == u"1")
      state->bidiMode = BidiMode::kServer;
    return 1;
  });
}

// Tears down in the reverse order of ProdInit. shutDownExtendedBidi runs first (thread joined,
// session ended, library released), then the context link is cleared, then the state is destroyed.
QMPRODUI_EXPORT void QMPRODUI_CALL ProdCleanup(QMCONTEXT* ctx) {
  guardedExport("ProdCleanup", [&] {
    ProductState* state = productStateOf(ctx);
    if (state == nullptr) return;
    ContextHostDriver host(*ctx);
    shutDownExtendedBidi(host, *state);
    ctx->productState = nullptr;
    destroyProductState(*ctx, state);
  });
}

// A fresh temporary state is built only to refresh the server bidi options with set flags 0.
// Detach then restores the context's previous state pointer and frees the temporary one, so a
// state from ProdInit is left in place. Every path, including a throw, answers 1.
QMPRODUI_EXPORT int32_t QMPRODUI_CALL ProdConfigUpdate(QMCONTEXT* ctx) {
  return guardedExport<int32_t>("ProdConfigUpdate", 1, [&]() -> int32_t {
    if (ctx == nullptr) return 1;
    ProductState* state = createProductState(*ctx);
    if (state == nullptr) return 1;
    // The temporary state is detached and freed on every path.
    struct Detach {
      QMCONTEXT& context;
      ProductState* state;
      void* previous;
      ~Detach() {
        context.productState = previous;
        destroyProductState(context, state);
      }
    } detach{*ctx, state, ctx->productState};
    ctx->productState = state;
    ContextHostDriver host(*ctx);
    if (host.getFeature(u"PKeyServerBidi", platform::HostDriver::kValueText) == u"1")
      refreshServerBidi(host, *state, 0);
    return 1;
  });
}

// Answers only when polling has marked device properties known and the product family has a table.
// That table's rows for the named feature are walked in order, and the first row whose mask bits
// are all set in the word wins. For example, table 2, Option2 and word 0x02 skip Finisher (0x06
// also needs bit 4) and answer Stacker.
QMPRODUI_EXPORT int32_t QMPRODUI_CALL ProdGetDevPropSetting(QMCONTEXT* ctx, const QMWCHAR* feature, QMWCHAR* answer) {
  return guardedExport<int32_t>("ProdGetDevPropSetting", 0, [&]() -> int32_t {
    const ProductState* state = productStateOf(ctx);
    if (state == nullptr || feature == nullptr || answer == nullptr || state->devicePropertiesKnown == 0) return 0;
    const std::uint32_t family = state->productFamilyIndex.load(std::memory_order_acquire);
    // Families at or past the end of the table, and families mapped to 0, have no device
    // properties.
    if (family >= kDevicePropertyTableOfFamily.size() || kDevicePropertyTableOfFamily[family] == 0) return 0;
    const std::uint8_t table = kDevicePropertyTableOfFamily[family];
    const std::u16string_view name(feature);
    const std::uint32_t word = installableOptionWord(state->bidiConfig);
    for (const DevicePropertyRow& row : kDevicePropertyRows) {
      // A fallback row has mask 0, which every word matches, so it answers when no earlier row of
      // the feature did.
      if (row.table != table || row.feature != name || (word & row.mask) != row.mask) continue;
      const std::size_t length = std::min(row.option.size(), kDevicePropertyAnswerLength - 1);
      std::copy_n(row.option.data(), length, answer);
      answer[length] = u'\0';
      return 1;
    }
    return 0;
  });
}

// The named-message exports below answer "not handled" until their handlers are registered:
// no request is answered, no pipe message or feature change is acted on, and every signal
// event lets the host go on.

QMPRODUI_EXPORT const QMWCHAR* QMPRODUI_CALL Win32QueryReqInfo(QMCONTEXT* ctx, const QMWCHAR* request) {
  // nullptr tells the host there is no answer, both normally and when the lambda throws.
  return guardedExport<const QMWCHAR*>("Win32QueryReqInfo", nullptr, [&]() -> const QMWCHAR* {
    (void)ctx;
    (void)request;
    return nullptr;
  });
}

QMPRODUI_EXPORT void QMPRODUI_CALL Win32ProductPipe(QMCONTEXT* ctx, const QMWCHAR* message) {
  guardedExport("Win32ProductPipe", [&] {
    (void)ctx;
    (void)message;
  });
}

QMPRODUI_EXPORT int32_t QMPRODUI_CALL Win32SignalEvent(QMCONTEXT* ctx, const QMWCHAR* event, void* pageWindow,
                                                       uint32_t dialogId) {
  return guardedExport<int32_t>("Win32SignalEvent", 1, [&]() -> int32_t {
    (void)ctx;
    (void)event;
    (void)pageWindow;
    (void)dialogId;
    return 1;
  });
}

QMPRODUI_EXPORT void QMPRODUI_CALL Win32FeatureUpdated(QMCONTEXT* ctx, const QMWCHAR* key, const QMWCHAR* value,
                                                       uint32_t controlState) {
  guardedExport("Win32FeatureUpdated", [&] {
    (void)ctx;
    (void)key;
    (void)value;
    (void)controlState;
  });
}

// Does nothing, by contract.
QMPRODUI_EXPORT void QMPRODUI_CALL Win32FeatureOptUpdated(QMCONTEXT* /*ctx*/) {}

// Echoes the host's own answer back, both normally and as the not-handled value if the lambda
// throws.
QMPRODUI_EXPORT int32_t QMPRODUI_CALL HavePrivateFeaturesOnPageChanged(QMCONTEXT* ctx, int32_t hostAnswer,
                                                                       void* pageData, uint32_t dialogId,
                                                                       int32_t flag) {
  return guardedExport<int32_t>("HavePrivateFeaturesOnPageChanged", hostAnswer, [&]() -> int32_t {
    (void)ctx;
    (void)pageData;
    (void)dialogId;
    (void)flag;
    return hostAnswer;
  });
}

QMPRODUI_EXPORT int32_t QMPRODUI_CALL ProcessDynCombo(QMCONTEXT* ctx, int32_t mode, const QMWCHAR* key,
                                                      void* comboData) {
  return guardedExport<int32_t>("ProcessDynCombo", 0, [&]() -> int32_t {
    (void)ctx;
    (void)mode;
    (void)key;
    (void)comboData;
    return 0;
  });
}

QMPRODUI_EXPORT intptr_t QMPRODUI_CALL ProductWinProc(QMCONTEXT* ctx, void* window, uint32_t message, uintptr_t wParam,
                                                      intptr_t lParam) {
  return guardedExport<intptr_t>("ProductWinProc", 0, [&]() -> intptr_t {
    (void)ctx;
    (void)window;
    (void)message;
    (void)wParam;
    (void)lParam;
    return 0;
  });
}

// The print-time exports hand nothing to the host until the print-time job data is built.

QMPRODUI_EXPORT void QMPRODUI_CALL ProdStartDocPost(void* /*render*/, void* /*printer*/,
                                                    const QMRENDERCALLBACKS* /*callbacks*/, uint32_t /*jobId*/) {}
QMPRODUI_EXPORT void QMPRODUI_CALL ProdEndOfDoc(void* /*render*/, const QMRENDERCALLBACKS* /*callbacks*/) {}
QMPRODUI_EXPORT void QMPRODUI_CALL ProdQueryExtraRenData(void* /*render*/, uintptr_t /*arg1*/, uintptr_t /*arg2*/,
                                                         uintptr_t /*arg3*/, uintptr_t /*arg4*/,
                                                         const QMRENDERCALLBACKS* /*callbacks*/) {}
QMPRODUI_EXPORT void QMPRODUI_CALL ProdValidateDmForPrinting(void* /*render*/, const QMRENDERCALLBACKS* /*callbacks*/) {
}
QMPRODUI_EXPORT void QMPRODUI_CALL ProdPromptForPerJobData(void* /*render*/, const void* /*jobInformation*/,
                                                           const QMRENDERCALLBACKS* /*callbacks*/) {}

} // extern "C"
