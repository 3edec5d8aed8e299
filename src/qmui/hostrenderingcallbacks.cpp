/*
 * Forwards each platform rendering callback to the matching slot of the host's table, always
 * passing the stored rendering handle first. A null table or null slot makes reads answer empty,
 * nullopt, false or the given default, and makes writes do nothing. Texts are read into
 * zero-filled buffers of the requested size and cut by terminatedText, so a host that fills the
 * whole buffer without a terminator is never read past.
 */
#include "qmui/hostrenderingcallbacks.h"

#include "qmui/hosttext.h"

#include <vector>

namespace qmui {

platform::RenderingCallbacks::DataBlock HostRenderingCallbacks::dataBlock(const std::u16string& key) {
  if (table_ == nullptr || table_->dataBlock == nullptr) return {};
  std::uint8_t* data = nullptr;
  // The size is taken as the host returns it; only a null data pointer turns the answer into an
  // empty block.
  const std::uint32_t size = table_->dataBlock(render_, key.c_str(), &data);
  if (data == nullptr) return {};
  return {data, size};
}

std::optional<std::u16string> HostRenderingCallbacks::getText(const std::u16string& key, std::uint32_t size) {
  if (table_ == nullptr || table_->getText == nullptr || size == 0) return std::nullopt;
  // A zero size is refused above, so the buffer always has room; a zero return from the host means
  // the key is absent.
  std::vector<QMWCHAR> buffer(size, u'\0');
  if (table_->getText(render_, key.c_str(), buffer.data(), size) == 0) return std::nullopt;
  return terminatedText(buffer);
}

void HostRenderingCallbacks::setText(const std::u16string& key, const std::u16string& value) {
  if (table_ != nullptr && table_->setText != nullptr) table_->setText(render_, key.c_str(), value.c_str());
}

std::optional<std::int32_t> HostRenderingCallbacks::getNumber(const std::u16string& key) {
  if (table_ == nullptr || table_->getNumber == nullptr) return std::nullopt;
  std::int32_t value = 0;
  if (table_->getNumber(render_, key.c_str(), &value) == 0) return std::nullopt;
  return value;
}

void HostRenderingCallbacks::setNumber(const std::u16string& key, std::int32_t value) {
  if (table_ != nullptr && table_->setNumber != nullptr) table_->setNumber(render_, key.c_str(), value);
}

bool HostRenderingCallbacks::isOn(const std::u16string& key) {
  return table_ != nullptr && table_->isOn != nullptr && table_->isOn(render_, key.c_str()) != 0;
}

std::optional<platform::RenderingCallbacks::FeatureRecord>
HostRenderingCallbacks::featureRecord(const std::u16string& key) {
  if (table_ == nullptr || table_->featureRecord == nullptr) return std::nullopt;
  const QMFEATURERECORD* record = table_->featureRecord(render_, key.c_str(), 1);
  if (record == nullptr) return std::nullopt;
  FeatureRecord out;
  // A null keyword leaves optionKeyword empty instead of building a string from null.
  if (record->optionKeyword != nullptr) out.optionKeyword = record->optionKeyword;
  out.value = record->value;
  return out;
}

std::u16string HostRenderingCallbacks::driverSetting(const std::u16string& key, const std::u16string& defaultValue,
                                                     std::uint32_t size) {
  if (table_ == nullptr || table_->driverSetting == nullptr || size == 0) return defaultValue;
  std::vector<QMWCHAR> buffer(size, u'\0');
  const QMWCHAR* result = table_->driverSetting(render_, key.c_str(), defaultValue.c_str(), buffer.data(), size);
  if (result == nullptr) return defaultValue;
  // Only a pointer into our buffer is read bounded; any other pointer is copied up to its own
  // terminator.
  if (result == buffer.data()) return terminatedText(buffer);
  return std::u16string(result); // the default handed in, or a text of the host's own
}

std::u16string HostRenderingCallbacks::deviceLanguage() {
  if (table_ == nullptr || table_->deviceLanguage == nullptr) return {};
  // The buffer holds kDeviceLanguageSize characters, 25, and terminatedText keeps the result at
  // most that long.
  std::vector<QMWCHAR> buffer(kDeviceLanguageSize, u'\0');
  if (table_->deviceLanguage(render_, buffer.data(), kDeviceLanguageSize) == 0) return {};
  return terminatedText(buffer);
}

void HostRenderingCallbacks::addExtraData(std::span<const std::uint8_t> record) {
  // An empty span is never handed on, and only its data pointer reaches the host.
  if (table_ != nullptr && table_->addExtraData != nullptr && !record.empty()) {
    table_->addExtraData(render_, record.data());
  }
}

} // namespace qmui
