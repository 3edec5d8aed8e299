#pragma once
// The reference host: a stand-in for the driver's core UI module. It loads the plug-in library,
// finds its exports, and serves the callback table from a HostDescription. Callbacks may come
// from the plug-in's background thread, so the host's data is guarded by a lock.

#include "qmprodui.h"
#include "refhost/hostdescription.h"

#include "platform/dynamiclibrary.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qmhost {

// The plug-in library and its exports; an export it lacks is null.
class PluginLibrary {
public:
  // Throws std::runtime_error when the library cannot be loaded.
  explicit PluginLibrary(const std::u16string& path);

  decltype(&::ProdInit) prodInit = nullptr;
  decltype(&::ProdStartup) prodStartup = nullptr;
  decltype(&::ProdCleanup) prodCleanup = nullptr;
  decltype(&::ProdConfigUpdate) prodConfigUpdate = nullptr;
  decltype(&::ProdGetDevPropSetting) prodGetDevPropSetting = nullptr;
  decltype(&::Win32QueryReqInfo) win32QueryReqInfo = nullptr;
  decltype(&::Win32ProductPipe) win32ProductPipe = nullptr;
  decltype(&::Win32SignalEvent) win32SignalEvent = nullptr;
  decltype(&::Win32FeatureUpdated) win32FeatureUpdated = nullptr;
  decltype(&::Win32FeatureOptUpdated) win32FeatureOptUpdated = nullptr;
  decltype(&::HavePrivateFeaturesOnPageChanged) havePrivateFeaturesOnPageChanged = nullptr;
  decltype(&::ProcessDynCombo) processDynCombo = nullptr;
  decltype(&::ProductWinProc) productWinProc = nullptr;
  decltype(&::ProdStartDocPost) prodStartDocPost = nullptr;
  decltype(&::ProdEndOfDoc) prodEndOfDoc = nullptr;
  decltype(&::ProdQueryExtraRenData) prodQueryExtraRenData = nullptr;
  decltype(&::ProdValidateDmForPrinting) prodValidateDmForPrinting = nullptr;
  decltype(&::ProdPromptForPerJobData) prodPromptForPerJobData = nullptr;

  // The names of the eighteen exports, each with whether the library has it.
  std::vector<std::pair<std::string, bool>> exports() const;

private:
  std::unique_ptr<platform::DynamicLibrary> library_;
};

// One call of the set-feature callback.
struct SetCall {
  std::u16string key;
  std::u16string value;
  std::uint32_t flags;
};

class ReferenceHost {
public:
  explicit ReferenceHost(HostDescription description);
  ReferenceHost(const ReferenceHost&) = delete;
  ReferenceHost& operator=(const ReferenceHost&) = delete;

  QMCONTEXT* context() { return &record_.context; }

  // The feature's current value as the host keeps it; none when the driver has no such feature.
  std::optional<std::u16string> featureValue(const std::u16string& key) const;
  // Changes a feature as the user would (creates an edit feature when absent).
  void changeFeature(const std::u16string& key, const std::u16string& value);
  // The set-feature calls so far, and clears the list.
  std::vector<SetCall> takeSets();
  // The names of the requests asked so far (any thread), and clears the list.
  std::vector<std::u16string> takeRequests();
  // The storage area of a byte-block feature (a copy); none when the description has no such block.
  std::optional<std::vector<std::uint8_t>> byteBlock(const std::u16string& key) const;
  // Puts bytes at the start of a byte-block feature's area, zero-filling the rest; false, changing
  // nothing, when there is no such block or the bytes do not fit.
  bool fillByteBlock(const std::u16string& key, const std::vector<std::uint8_t>& bytes);

  // The print-time side: the rendering handle and the rendering callbacks (the document event
  // table) over the same document settings. Texts and numbers are the features' values (a
  // number is read from the start of the value as platform::MemoryRenderingCallbacks reads
  // it, and as the user interface side reads a size; setting one writes its decimal text),
  // the data block of a key is its byte block, a feature is on when its value is "OpKeyOn",
  // its record holds its value as the option keyword and, for a pick-one feature, the option's
  // ordinal (an edit feature's number, else 0), and driver settings are the features' values.
  // The host names no device language. Extra data records are kept in order.
  void* renderHandle() { return this; }
  const QMRENDERCALLBACKS* renderingCallbacks() const { return &renderCallbacks_; }
  // The extra data records handed over so far (header and payload), and clears the list.
  std::vector<std::vector<std::uint8_t>> takeExtraData();

private:
  struct Record {
    QMCONTEXT context; // first: the callbacks get the record from the context's address
    ReferenceHost* self;
  };
  static ReferenceHost& of(QMCONTEXT* ctx);
  static ReferenceHost& ofPrinter(void* printer);
  static QMWCHAR* heapText(const std::u16string& text);

  static void QMPRODUI_CALL setFeature(QMCONTEXT*, const QMWCHAR*, const QMWCHAR*, uint32_t);
  static QMWCHAR* QMPRODUI_CALL getFeature(QMCONTEXT*, const QMWCHAR*, uint32_t);
  static uint32_t QMPRODUI_CALL featureState(QMCONTEXT*, const QMWCHAR*);
  static uint32_t QMPRODUI_CALL optionState(QMCONTEXT*, const QMWCHAR*, const QMWCHAR*);
  static QMWCHAR* QMPRODUI_CALL defaultValue(QMCONTEXT*, const QMWCHAR*, uint32_t);
  static uint32_t QMPRODUI_CALL byteBlockArea(QMCONTEXT*, const QMWCHAR*, uint8_t**);
  static QMWCHAR* QMPRODUI_CALL optionNameByOrdinal(QMCONTEXT*, const QMWCHAR*, uint32_t);
  static QMWCHAR* QMPRODUI_CALL requestInformation(QMCONTEXT*, const QMWCHAR*);
  static QMWCHAR* QMPRODUI_CALL loadString(QMCONTEXT*, uint32_t, uint32_t);
  static void QMPRODUI_CALL batch(QMCONTEXT*, int32_t);
  static int32_t QMPRODUI_CALL hasFeature(QMCONTEXT*, const QMWCHAR*);
  static int32_t QMPRODUI_CALL printerString(void*, const QMWCHAR*, QMWCHAR*, uint32_t);
  static int32_t QMPRODUI_CALL bidiSwitch(void*, const QMWCHAR*);
  static int32_t QMPRODUI_CALL configurationFile(void*, QMWCHAR*, uint32_t);
  static uint32_t QMPRODUI_CALL printerData(const QMPRINTER*, const QMWCHAR*, uint8_t*, uint32_t, uint32_t*);

  static ReferenceHost& ofRender(void* render) { return *static_cast<ReferenceHost*>(render); }
  static int32_t QMPRODUI_CALL renderGetText(void*, const QMWCHAR*, QMWCHAR*, uint32_t);
  static void QMPRODUI_CALL renderSetText(void*, const QMWCHAR*, const QMWCHAR*);
  static uint32_t QMPRODUI_CALL renderDataBlock(void*, const QMWCHAR*, uint8_t**);
  static int32_t QMPRODUI_CALL renderGetNumber(void*, const QMWCHAR*, int32_t*);
  static int32_t QMPRODUI_CALL renderIsOn(void*, const QMWCHAR*);
  static void QMPRODUI_CALL renderSetNumber(void*, const QMWCHAR*, int32_t);
  static const QMFEATURERECORD* QMPRODUI_CALL renderFeatureRecord(void*, const QMWCHAR*, int32_t);
  static const QMWCHAR* QMPRODUI_CALL renderDriverSetting(void*, const QMWCHAR*, const QMWCHAR*, QMWCHAR*, uint32_t);
  static int32_t QMPRODUI_CALL renderDeviceLanguage(void*, QMWCHAR*, uint32_t);
  static void QMPRODUI_CALL renderAddExtraData(void*, const void*);
  // A new value for a feature of the document, as the set-feature callback takes it.
  static void assignValue(HostFeature& feature, const std::u16string& value);

  mutable std::mutex lock_;
  HostDescription description_;
  QMHOSTCALLBACKS callbacks_{};
  QMPRINTER printer_{};
  std::u16string printerName_;
  Record record_{};
  std::vector<SetCall> sets_;
  std::vector<std::u16string> requests_;
  QMRENDERCALLBACKS renderCallbacks_{};
  // The feature records handed out: each stays valid until the next record of its key.
  struct RecordSlot {
    std::u16string optionKeyword;
    QMFEATURERECORD record{};
  };
  std::map<std::u16string, RecordSlot> records_;
  std::vector<std::vector<std::uint8_t>> extraData_;
};

} // namespace qmhost
