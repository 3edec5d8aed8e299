/*
 * Wraps each slot of the host's callback table in one method that checks both the table and the
 * slot before calling. A missing slot therefore yields an empty answer (nullopt, 0, false or an
 * empty block) instead of a call. Texts that the host allocates pass through adopt, which copies
 * them and frees them on the heap held in the context. The printer-level slots instead fill a
 * local buffer one unit longer than the requested length. Calls pass either the context's address
 * or its printer handle, and the object holds nothing beyond its reference to the context.
 */
#include "qmui/contexthostdriver.h"

#include "platform/hostheap.h"
#include "qmui/hosttext.h"

#include <memory>
#include <vector>

namespace qmui {

// A null text means the host had no answer. The unique_ptr frees the host buffer on the context's
// heap even if the copy throws, and the copy reads up to the first zero unit.
std::optional<std::u16string> ContextHostDriver::adopt(QMWCHAR* text) {
  if (text == nullptr) return std::nullopt;
  struct Free {
    void* heap;
    void operator()(QMWCHAR* p) const { platform::heapFree(heap, p); }
  };
  const std::unique_ptr<QMWCHAR, Free> owned(text, Free{context_.heap});
  return std::u16string(owned.get());
}

void ContextHostDriver::setFeature(const std::u16string& key, const std::u16string& value, std::uint32_t flags) {
  // Without a table or slot the write is dropped and the caller is not told.
  if (callbacks() && callbacks()->setFeature) callbacks()->setFeature(&context_, key.c_str(), value.c_str(), flags);
}

std::optional<std::u16string> ContextHostDriver::getFeature(const std::u16string& key, FeatureForm form) {
  if (!callbacks() || !callbacks()->getFeature) return std::nullopt;
  return adopt(callbacks()->getFeature(&context_, key.c_str(), form));
}

// Without the slot the state reads as 0.
std::uint32_t ContextHostDriver::featureState(const std::u16string& key) {
  if (!callbacks() || !callbacks()->featureState) return 0;
  return callbacks()->featureState(&context_, key.c_str());
}

std::uint32_t ContextHostDriver::optionState(const std::u16string& key, const std::u16string& option) {
  if (!callbacks() || !callbacks()->optionState) return 0;
  return callbacks()->optionState(&context_, key.c_str(), option.c_str());
}

std::optional<std::u16string> ContextHostDriver::defaultValue(const std::u16string& key, FeatureForm form) {
  if (!callbacks() || !callbacks()->defaultValue) return std::nullopt;
  return adopt(callbacks()->defaultValue(&context_, key.c_str(), form));
}

std::optional<std::u16string> ContextHostDriver::displayText(const std::u16string& key) {
  if (!callbacks() || !callbacks()->displayText) return std::nullopt;
  return adopt(callbacks()->displayText(&context_, key.c_str()));
}

std::optional<std::u16string> ContextHostDriver::featureName(const std::u16string& key) {
  if (!callbacks() || !callbacks()->featureText) return std::nullopt;
  return adopt(callbacks()->featureText(&context_, key.c_str()));
}

std::optional<std::u16string> ContextHostDriver::optionName(const std::u16string& key, const std::u16string& option) {
  if (!callbacks() || !callbacks()->optionText) return std::nullopt;
  return adopt(callbacks()->optionText(&context_, key.c_str(), option.c_str()));
}

std::optional<std::u16string> ContextHostDriver::optionNameByOrdinal(const std::u16string& key, std::uint32_t ordinal) {
  if (!callbacks() || !callbacks()->optionNameByOrdinal) return std::nullopt;
  return adopt(callbacks()->optionNameByOrdinal(&context_, key.c_str(), ordinal));
}

std::optional<std::u16string> ContextHostDriver::requestInformation(const std::u16string& request) {
  if (!callbacks() || !callbacks()->requestInformation) return std::nullopt;
  return adopt(callbacks()->requestInformation(&context_, request.c_str()));
}

std::optional<std::u16string> ContextHostDriver::loadString(std::uint32_t id) {
  if (!callbacks() || !callbacks()->loadString) return std::nullopt;
  return adopt(callbacks()->loadString(&context_, id, 0));
}

// begin is passed to the host as 1 and end as 0.
void ContextHostDriver::batch(bool begin) {
  if (callbacks() && callbacks()->batch) callbacks()->batch(&context_, begin ? 1 : 0);
}

// The host reports the area through the out-parameter and returns its capacity. A null area gives
// the default ByteBlock whatever number came back, so a non-empty block always carries a real
// pointer.
platform::HostDriver::ByteBlock ContextHostDriver::byteBlockStorage(const std::u16string& key) {
  if (!callbacks() || !callbacks()->byteBlockStorage) return {};
  std::uint8_t* area = nullptr;
  const std::uint32_t capacity = callbacks()->byteBlockStorage(&context_, key.c_str(), &area);
  if (area == nullptr) return {};
  return {area, capacity};
}

// Same shape as byteBlockStorage, except that the returned number is the size in use.
platform::HostDriver::ByteBlock ContextHostDriver::byteBlockCurrent(const std::u16string& key) {
  if (!callbacks() || !callbacks()->byteBlockCurrent) return {};
  std::uint8_t* area = nullptr;
  const std::uint32_t size = callbacks()->byteBlockCurrent(&context_, key.c_str(), &area);
  if (area == nullptr) return {};
  return {area, size};
}

// When the host lacks the slot, this falls back to the base class's hasFeature.
bool ContextHostDriver::driverHasFeature(const std::u16string& key) {
  if (callbacks() && callbacks()->hasFeature) return callbacks()->hasFeature(&context_, key.c_str()) != 0;
  return hasFeature(key);
}

// The buffer holds maxLength + 1 zeroed units, but the host is given maxLength as its limit. The
// last unit therefore stays zero, and terminatedText finds an end even when the host fills every
// slot. A zero return means nothing was read.
std::optional<std::u16string> ContextHostDriver::printerString(const std::u16string& key, std::uint32_t maxLength) {
  if (!callbacks() || !callbacks()->printerString) return std::nullopt;
  std::vector<QMWCHAR> buffer(maxLength + 1, u'\0');
  if (callbacks()->printerString(context_.printer, key.c_str(), buffer.data(), maxLength) == 0) return std::nullopt;
  return terminatedText(buffer);
}

bool ContextHostDriver::bidiSwitch(const std::u16string& key) {
  return callbacks() && callbacks()->bidiSwitch && callbacks()->bidiSwitch(context_.printer, key.c_str()) != 0;
}

// Uses the same buffer scheme as printerString with a fixed limit of 260 units. An empty path
// counts as no file, so callers can pass the result straight to the profile reader.
std::optional<std::u16string> ContextHostDriver::configurationFile() {
  constexpr std::uint32_t kPathLength = 260;
  if (!callbacks() || !callbacks()->configurationFile) return std::nullopt;
  std::vector<QMWCHAR> buffer(kPathLength + 1, u'\0');
  if (callbacks()->configurationFile(context_.printer, buffer.data(), kPathLength) == 0) return std::nullopt;
  std::u16string path = terminatedText(buffer);
  if (path.empty()) return std::nullopt;
  return path;
}

} // namespace qmui
