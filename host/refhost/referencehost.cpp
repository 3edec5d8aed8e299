/*
 * Hosts a product plug-in for testing. PluginLibrary loads the library and looks up its entry
 * points by name. ReferenceHost answers the plug-in's context, printer and rendering callbacks
 * from one HostDescription. The constructor fills the callback tables and the printer and context
 * records with pointers back to the host, and each static callback recovers the host from its
 * first argument before taking lock_. Feature writes from both callback tables go through
 * assignValue, and set calls, requests and extra-data records are logged so a test can drain them
 * with the take methods.
 */
#include "refhost/referencehost.h"

#include "platform/hostdriver.h"
#include "platform/hostheap.h"
#include "platform/memoryrenderingcallbacks.h"
#include "platform/utf.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace qmhost {

namespace {

template <class Proc>
void resolve(const platform::DynamicLibrary& library, const char* name, Proc& proc) {
  // If findEntryPoint does not find a name, the pointer keeps whatever that call returned;
  // exports() reports each name by comparing its pointer with null.
  proc = reinterpret_cast<Proc>(library.findEntryPoint(name));
}

std::u16string text(const QMWCHAR* value) { return value == nullptr ? std::u16string() : std::u16string(value); }

// Copies text into a buffer of size characters (with the terminator); false when it does not fit.
bool copyOut(const std::u16string& value, QMWCHAR* buffer, uint32_t size) {
  // The size counts the terminator, so "abc" needs a buffer of at least 4. A null buffer, or one
  // too small, is left untouched and the result is false.
  if (buffer == nullptr || value.size() + 1 > size) return false;
  std::copy(value.begin(), value.end(), buffer);
  buffer[value.size()] = u'\0';
  return true;
}

} // namespace

PluginLibrary::PluginLibrary(const std::u16string& path) {
  long error = 0;
  library_ = platform::loadDynamicLibrary(path, error);
  // A load failure throws with the platform's error number, so a constructed PluginLibrary always
  // holds a loaded library.
  if (!library_) {
    throw std::runtime_error("cannot load the plug-in " + platform::utf16ToUtf8(path) + " (error " +
                             std::to_string(error) + ")");
  }
  const platform::DynamicLibrary& lib = *library_;
  resolve(lib, "ProdInit", prodInit);
  resolve(lib, "ProdStartup", prodStartup);
  resolve(lib, "ProdCleanup", prodCleanup);
  resolve(lib, "ProdConfigUpdate", prodConfigUpdate);
  resolve(lib, "ProdGetDevPropSetting", prodGetDevPropSetting);
  resolve(lib, "Win32QueryReqInfo", win32QueryReqInfo);
  resolve(lib, "Win32ProductPipe", win32ProductPipe);
  resolve(lib, "Win32SignalEvent", win32SignalEvent);
  resolve(lib, "Win32FeatureUpdated", win32FeatureUpdated);
  resolve(lib, "Win32FeatureOptUpdated", win32FeatureOptUpdated);
  resolve(lib, "HavePrivateFeaturesOnPageChanged", havePrivateFeaturesOnPageChanged);
  resolve(lib, "ProcessDynCombo", processDynCombo);
  resolve(lib, "ProductWinProc", productWinProc);
  resolve(lib, "ProdStartDocPost", prodStartDocPost);
  resolve(lib, "ProdEndOfDoc", prodEndOfDoc);
  resolve(lib, "ProdQueryExtraRenData", prodQueryExtraRenData);
  resolve(lib, "ProdValidateDmForPrinting", prodValidateDmForPrinting);
  resolve(lib, "ProdPromptForPerJobData", prodPromptForPerJobData);
}

std::vector<std::pair<std::string, bool>> PluginLibrary::exports() const {
  return {{"ProdInit", prodInit != nullptr},
          {"ProdStartup", prodStartup != nullptr},
          {"ProdCleanup", prodCleanup != nullptr},
          {"ProdConfigUpdate", prodConfigUpdate != nullptr},
          {"ProdGetDevPropSetting", prodGetDevPropSetting != nullptr},
          {"Win32QueryReqInfo", win32QueryReqInfo != nullptr},
          {"Win32ProductPipe", win32ProductPipe != nullptr},
          {"Win32SignalEvent", win32SignalEvent != nullptr},
          {"Win32FeatureUpdated", win32FeatureUpdated != nullptr},
          {"Win32FeatureOptUpdated", win32FeatureOptUpdated != nullptr},
          {"HavePrivateFeaturesOnPageChanged", havePrivateFeaturesOnPageChanged != nullptr},
          {"ProcessDynCombo", processDynCombo != nullptr},
          {"ProductWinProc", productWinProc != nullptr},
          {"ProdStartDocPost", prodStartDocPost != nullptr},
          {"ProdEndOfDoc", prodEndOfDoc != nullptr},
          {"ProdQueryExtraRenData", prodQueryExtraRenData != nullptr},
          {"ProdValidateDmForPrinting", prodValidateDmForPrinting != nullptr},
          {"ProdPromptForPerJobData", prodPromptForPerJobData != nullptr}};
}

ReferenceHost::ReferenceHost(HostDescription description) : description_(std::move(description)) {
  // Each table entry is a static member, which finds this host again through the context, printer
  // or render pointer it is given.
  callbacks_.setFeature = &setFeature;
  callbacks_.getFeature = &getFeature;
  callbacks_.featureState = &featureState;
  callbacks_.optionState = &optionState;
  callbacks_.defaultValue = &defaultValue;
  callbacks_.optionNameByOrdinal = &optionNameByOrdinal;
  callbacks_.requestInformation = &requestInformation;
  callbacks_.loadString = &loadString;
  callbacks_.batch = &batch;
  callbacks_.hasFeature = &hasFeature;
  callbacks_.printerString = &printerString;
  callbacks_.bidiSwitch = &bidiSwitch;
  callbacks_.configurationFile = &configurationFile;
  callbacks_.byteBlockStorage = &byteBlockArea;
  callbacks_.byteBlockCurrent = &byteBlockArea;
  renderCallbacks_.getText = &renderGetText;
  renderCallbacks_.setText = &renderSetText;
  renderCallbacks_.dataBlock = &renderDataBlock;
  renderCallbacks_.getNumber = &renderGetNumber;
  renderCallbacks_.isOn = &renderIsOn;
  renderCallbacks_.setNumber = &renderSetNumber;
  renderCallbacks_.featureRecord = &renderFeatureRecord;
  renderCallbacks_.driverSetting = &renderDriverSetting;
  renderCallbacks_.deviceLanguage = &renderDeviceLanguage;
  renderCallbacks_.addExtraData = &renderAddExtraData;
  // The name is kept in printerName_ so the pointer stored in printer_ stays valid for the host's
  // lifetime. Without a printer line the name is null rather than empty.
  printerName_ = description_.printerName.value_or(u"");
  printer_.name = description_.printerName ? printerName_.c_str() : nullptr;
  printer_.printerData = &printerData;
  // hostData lets printerData and ofPrinter find this host from the printer record alone.
  printer_.hostData = this;
  record_.self = this;
  // No heap handle is given; heapText also allocates with a null heap.
  record_.context.heap = nullptr;
  record_.context.printer = &printer_;
  record_.context.flags = description_.flags;
  record_.context.callbacks = &callbacks_;
}

// Reads self from a Record at the context's address, so only a context that came from this host's
// record_ may be passed here.
ReferenceHost& ReferenceHost::of(QMCONTEXT* ctx) { return *reinterpret_cast<Record*>(ctx)->self; }

ReferenceHost& ReferenceHost::ofPrinter(void* printer) {
  return *static_cast<ReferenceHost*>(static_cast<QMPRINTER*>(printer)->hostData);
}

QMWCHAR* ReferenceHost::heapText(const std::u16string& value) {
  // A failed allocation yields null, which callers return just as they would for a missing value.
  auto* copy = static_cast<QMWCHAR*>(platform::heapAllocate(nullptr, (value.size() + 1) * sizeof(QMWCHAR)));
  if (copy != nullptr) std::copy(value.begin(), value.end(), copy);
  return copy;
}

std::optional<std::u16string> ReferenceHost::featureValue(const std::u16string& key) const {
  const std::lock_guard<std::mutex> guard(lock_);
  const auto found = description_.features.find(key);
  if (found == description_.features.end()) return std::nullopt;
  return found->second.value;
}

void ReferenceHost::changeFeature(const std::u16string& key, const std::u16string& value) {
  const std::lock_guard<std::mutex> guard(lock_);
  // operator[] adds an edit feature with no options when the key is new. The value is set
  // directly, without assignValue's option checks.
  description_.features[key].value = value;
}

std::vector<SetCall> ReferenceHost::takeSets() {
  const std::lock_guard<std::mutex> guard(lock_);
  // Hands back the log and leaves it empty, so each call returns only the calls made since the
  // previous one.
  return std::exchange(sets_, {});
}

std::vector<std::u16string> ReferenceHost::takeRequests() {
  const std::lock_guard<std::mutex> guard(lock_);
  return std::exchange(requests_, {});
}

void ReferenceHost::setFeature(QMCONTEXT* ctx, const QMWCHAR* key, const QMWCHAR* value, uint32_t flags) {
  ReferenceHost& host = of(ctx);
  const std::lock_guard<std::mutex> guard(host.lock_);
  // Every call is logged before the feature changes, including calls for unknown keys and values
  // that assignValue rejects.
  host.sets_.push_back({text(key), text(value), flags});
  const auto found = host.description_.features.find(text(key));
  if (found != host.description_.features.end()) assignValue(found->second, text(value));
}

void ReferenceHost::assignValue(HostFeature& feature, const std::u16string& newValue) {
  // A pick-one feature takes an option keyword or the ordinal of one.
  if (feature.options.empty() ||
      std::find(feature.options.begin(), feature.options.end(), newValue) != feature.options.end()) {
    feature.value = newValue;
    return;
  }
  // Otherwise the value must be all digits naming an option. With options A, B and C, both "1" and
  // "01" select B, while "3", "" and "x" leave the value unchanged.
  std::size_t ordinal = 0;
  for (const char16_t c : newValue) {
    // The loop stops as soon as the ordinal passes the option count, so a long digit string cannot
    // overflow it.
    if (c < u'0' || c > u'9' || ordinal > feature.options.size()) return;
    ordinal = ordinal * 10 + static_cast<std::size_t>(c - u'0');
  }
  if (!newValue.empty() && ordinal < feature.options.size()) feature.value = feature.options[ordinal];
}

QMWCHAR* ReferenceHost::getFeature(QMCONTEXT* ctx, const QMWCHAR* key, uint32_t form) {
  ReferenceHost& host = of(ctx);
  const std::lock_guard<std::mutex> guard(host.lock_);
  const auto found = host.description_.features.find(text(key));
  if (found == host.description_.features.end()) return nullptr;
  const HostFeature& feature = found->second;
  // For a pick-one feature the text form is the current option's 0-based ordinal in decimal, so
  // value B of options A, B, C gives "1". Other forms, and all edit features, get the value
  // itself.
  if (form == QMFORM_TEXT && !feature.options.empty()) {
    const auto option = std::find(feature.options.begin(), feature.options.end(), feature.value);
    const std::string ordinal = std::to_string(option - feature.options.begin());
    return heapText(std::u16string(ordinal.begin(), ordinal.end()));
  }
  return heapText(feature.value);
}

uint32_t ReferenceHost::featureState(QMCONTEXT*, const QMWCHAR*) { return 0; }
uint32_t ReferenceHost::optionState(QMCONTEXT*, const QMWCHAR*, const QMWCHAR*) { return 0; }
// The host keeps one copy of the document settings: the driver value (form 2) of a feature is
// its current value; other forms have no default.
QMWCHAR* ReferenceHost::defaultValue(QMCONTEXT* ctx, const QMWCHAR* key, uint32_t form) {
  if (form != platform::HostDriver::kDriverValue) return nullptr;
  ReferenceHost& host = of(ctx);
  const std::lock_guard<std::mutex> guard(host.lock_);
  const auto found = host.description_.features.find(text(key));
  return found == host.description_.features.end() ? nullptr : heapText(found->second.value);
}

// Slots 25 and 29: the document settings are the host's only copy, so the storage area and the
// current value's area are the same block; its size is the block's capacity.
uint32_t ReferenceHost::byteBlockArea(QMCONTEXT* ctx, const QMWCHAR* key, uint8_t** area) {
  ReferenceHost& host = of(ctx);
  const std::lock_guard<std::mutex> guard(host.lock_);
  // A null out-pointer returns 0 before any lookup. An unknown key sets the area to null and
  // returns 0.
  if (area == nullptr) return 0;
  const auto found = host.description_.byteBlocks.find(text(key));
  if (found == host.description_.byteBlocks.end()) {
    *area = nullptr;
    return 0;
  }
  *area = found->second.data();
  // The pointer addresses the vector's own bytes. fillByteBlock keeps the size, so an area already
  // handed out still addresses the same block.
  return static_cast<uint32_t>(found->second.size());
}

std::optional<std::vector<std::uint8_t>> ReferenceHost::byteBlock(const std::u16string& key) const {
  const std::lock_guard<std::mutex> guard(lock_);
  const auto found = description_.byteBlocks.find(key);
  if (found == description_.byteBlocks.end()) return std::nullopt;
  // Returns a copy of the bytes, taken under the lock.
  return found->second;
}

bool ReferenceHost::fillByteBlock(const std::u16string& key, const std::vector<std::uint8_t>& bytes) {
  const std::lock_guard<std::mutex> guard(lock_);
  const auto found = description_.byteBlocks.find(key);
  // Bytes longer than the block's fixed capacity are refused. Shorter ones are copied to the front
  // and the rest is zeroed, so 3 bytes in an 8-byte block leave 5 zero bytes after them.
  if (found == description_.byteBlocks.end() || bytes.size() > found->second.size()) return false;
  std::fill(std::copy(bytes.begin(), bytes.end(), found->second.begin()), found->second.end(), std::uint8_t{0});
  return true;
}

QMWCHAR* ReferenceHost::optionNameByOrdinal(QMCONTEXT* ctx, const QMWCHAR* key, uint32_t ordinal) {
  ReferenceHost& host = of(ctx);
  const std::lock_guard<std::mutex> guard(host.lock_);
  const auto found = host.description_.features.find(text(key));
  // Ordinals are 0-based. An ordinal at or past the option count gives null, and so does any
  // ordinal of an edit feature.
  if (found == host.description_.features.end() || ordinal >= found->second.options.size()) return nullptr;
  return heapText(found->second.options[ordinal]);
}

QMWCHAR* ReferenceHost::requestInformation(QMCONTEXT* ctx, const QMWCHAR* request) {
  ReferenceHost& host = of(ctx);
  const std::lock_guard<std::mutex> guard(host.lock_);
  // Every request is logged, whether or not the description answers it.
  host.requests_.push_back(text(request));
  const auto found = host.description_.requests.find(text(request));
  return found == host.description_.requests.end() ? nullptr : heapText(found->second);
}

// The third argument is ignored; strings are looked up by id alone.
QMWCHAR* ReferenceHost::loadString(QMCONTEXT* ctx, uint32_t id, uint32_t) {
  ReferenceHost& host = of(ctx);
  const std::lock_guard<std::mutex> guard(host.lock_);
  const auto found = host.description_.strings.find(id);
  return found == host.description_.strings.end() ? nullptr : heapText(found->second);
}

void ReferenceHost::batch(QMCONTEXT*, int32_t) {}

int32_t ReferenceHost::hasFeature(QMCONTEXT* ctx, const QMWCHAR* key) {
  ReferenceHost& host = of(ctx);
  const std::lock_guard<std::mutex> guard(host.lock_);
  return host.description_.features.count(text(key)) != 0 ? 1 : 0;
}

int32_t ReferenceHost::printerString(void* printer, const QMWCHAR* key, QMWCHAR* buffer, uint32_t size) {
  ReferenceHost& host = ofPrinter(printer);
  const std::lock_guard<std::mutex> guard(host.lock_);
  const auto found = host.description_.printerStrings.find(text(key));
  if (found == host.description_.printerStrings.end()) return 0;
  return copyOut(found->second, buffer, size) ? 1 : 0;
}

int32_t ReferenceHost::bidiSwitch(void* printer, const QMWCHAR* key) {
  ReferenceHost& host = ofPrinter(printer);
  const std::lock_guard<std::mutex> guard(host.lock_);
  const auto found = host.description_.bidiSwitches.find(text(key));
  // A switch the description does not name reads as off.
  return found != host.description_.bidiSwitches.end() && found->second ? 1 : 0;
}

int32_t ReferenceHost::configurationFile(void* printer, QMWCHAR* buffer, uint32_t size) {
  ReferenceHost& host = ofPrinter(printer);
  const std::lock_guard<std::mutex> guard(host.lock_);
  if (!host.description_.configurationFile) return 0;
  return copyOut(*host.description_.configurationFile, buffer, size) ? 1 : 0;
}

uint32_t ReferenceHost::printerData(const QMPRINTER* printer, const QMWCHAR* name, uint8_t* data, uint32_t size,
                                    uint32_t* needed) {
  ReferenceHost& host = *static_cast<ReferenceHost*>(printer->hostData);
  const std::lock_guard<std::mutex> guard(host.lock_);
  const auto found = host.description_.printerData.find(text(name));
  if (found == host.description_.printerData.end()) return 2; // not found
  const auto length = static_cast<uint32_t>(found->second.size());
  // needed is set before the size check, so a caller whose buffer is too small learns the length
  // and can call again.
  if (needed != nullptr) *needed = length;
  if (length > size || data == nullptr) return 234; // more data
  std::memcpy(data, found->second.data(), length);
  return 0;
}

// ---- The rendering callbacks over the same document settings ----

std::vector<std::vector<std::uint8_t>> ReferenceHost::takeExtraData() {
  // Drains the records collected by renderAddExtraData, leaving the list empty.
  const std::lock_guard<std::mutex> guard(lock_);
  return std::exchange(extraData_, {});
}

int32_t ReferenceHost::renderGetText(void* render, const QMWCHAR* key, QMWCHAR* buffer, uint32_t size) {
  ReferenceHost& host = ofRender(render);
  const std::lock_guard<std::mutex> guard(host.lock_);
  const auto found = host.description_.features.find(text(key));
  if (found == host.description_.features.end()) return 0;
  // Returns the stored value even for a pick-one feature, not its ordinal. An unknown key, or a
  // buffer too small, gives 0.
  return copyOut(found->second.value, buffer, size) ? 1 : 0;
}

void ReferenceHost::renderSetText(void* render, const QMWCHAR* key, const QMWCHAR* value) {
  ReferenceHost& host = ofRender(render);
  const std::lock_guard<std::mutex> guard(host.lock_);
  const auto found = host.description_.features.find(text(key));
  // Rendering writes follow the same rules as setFeature, but they are not logged in sets_.
  if (found != host.description_.features.end()) assignValue(found->second, text(value));
}

uint32_t ReferenceHost::renderDataBlock(void* render, const QMWCHAR* key, uint8_t** data) {
  ReferenceHost& host = ofRender(render);
  const std::lock_guard<std::mutex> guard(host.lock_);
  // Uses the same byte blocks as the byteBlockStorage and byteBlockCurrent slots, so a write
  // through either side is seen by both.
  if (data == nullptr) return 0;
  const auto found = host.description_.byteBlocks.find(text(key));
  if (found == host.description_.byteBlocks.end()) {
    *data = nullptr;
    return 0;
  }
  *data = found->second.data();
  return static_cast<uint32_t>(found->second.size());
}

int32_t ReferenceHost::renderGetNumber(void* render, const QMWCHAR* key, int32_t* value) {
  ReferenceHost& host = ofRender(render);
  const std::lock_guard<std::mutex> guard(host.lock_);
  const auto found = host.description_.features.find(text(key));
  if (found == host.description_.features.end() || value == nullptr) return 0;
  // A value that this parser does not read as a number gives 0 and leaves *value unchanged.
  const auto number = platform::MemoryRenderingCallbacks::parseNumber(found->second.value);
  if (!number) return 0;
  *value = *number;
  return 1;
}

int32_t ReferenceHost::renderIsOn(void* render, const QMWCHAR* key) {
  ReferenceHost& host = ofRender(render);
  const std::lock_guard<std::mutex> guard(host.lock_);
  const auto found = host.description_.features.find(text(key));
  // Only the exact value OpKeyOn counts as on; any other value, or an unknown key, is off.
  return found != host.description_.features.end() && found->second.value == u"OpKeyOn" ? 1 : 0;
}

void ReferenceHost::renderSetNumber(void* render, const QMWCHAR* key, int32_t value) {
  const std::string digits = std::to_string(value);
  const std::u16string number(digits.begin(), digits.end());
  // Goes through renderSetText, so on a pick-one feature the number selects an option by ordinal:
  // 2 picks the third option, while "-1" is not all digits and changes nothing.
  renderSetText(render, key, number.c_str());
}

const QMFEATURERECORD* ReferenceHost::renderFeatureRecord(void* render, const QMWCHAR* key, int32_t) {
  ReferenceHost& host = ofRender(render);
  const std::lock_guard<std::mutex> guard(host.lock_);
  const auto found = host.description_.features.find(text(key));
  if (found == host.description_.features.end()) return nullptr;
  const HostFeature& feature = found->second;
  // Each key has its own slot in records_, which keeps the keyword text alive. The returned
  // pointer stays valid, but its contents change at the next call for the same key.
  RecordSlot& slot = host.records_[found->first];
  slot.optionKeyword = feature.value;
  slot.record.optionKeyword = slot.optionKeyword.c_str();
  // An edit feature's record value is its text read as a number, or 0 if it is not one. A pick-one
  // feature's record value is the current option's ordinal.
  if (feature.options.empty()) {
    slot.record.value = platform::MemoryRenderingCallbacks::parseNumber(feature.value).value_or(0);
  } else {
    const auto option = std::find(feature.options.begin(), feature.options.end(), feature.value);
    slot.record.value = static_cast<int32_t>(option - feature.options.begin());
  }
  return &slot.record;
}

const QMWCHAR* ReferenceHost::renderDriverSetting(void* render, const QMWCHAR* key, const QMWCHAR* defaultValue,
                                                  QMWCHAR* buffer, uint32_t size) {
  ReferenceHost& host = ofRender(render);
  const std::lock_guard<std::mutex> guard(host.lock_);
  const auto found = host.description_.features.find(text(key));
  // The default is returned when the key is unknown or the value does not fit the buffer;
  // otherwise the buffer holds the value and is returned.
  if (found == host.description_.features.end() || !copyOut(found->second.value, buffer, size)) return defaultValue;
  return buffer;
}

// Always reports no device language and writes nothing.
int32_t ReferenceHost::renderDeviceLanguage(void*, QMWCHAR*, uint32_t) { return 0; }

void ReferenceHost::renderAddExtraData(void* render, const void* record) {
  ReferenceHost& host = ofRender(render);
  if (record == nullptr) return;
  // The header gives the record's length: its own size, then the payload's after the kind.
  std::uint32_t header[3];
  std::memcpy(header, record, sizeof header);
  // A record whose first field is smaller than the 12-byte header is dropped. Otherwise header[0]
  // + header[2] bytes are kept, so a header size of 12 with a payload size of 20 stores 32 bytes.
  if (header[0] < sizeof header) return;
  const auto* bytes = static_cast<const std::uint8_t*>(record);
  // The header is read before the lock is taken; only the append to extraData_ needs the lock.
  const std::lock_guard<std::mutex> guard(host.lock_);
  host.extraData_.emplace_back(bytes, bytes + std::size_t{header[0]} + header[2]);
}

} // namespace qmhost
