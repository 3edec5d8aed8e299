/*
 * Serves the rendering callbacks from maps keyed by the exact key text, which is case-sensitive,
 * unlike the registry stores. Reads answer none or a default for unknown keys. Text and number
 * writes go to features the document already has and are dropped otherwise. Every data block
 * request is counted, whatever it finds.
 */
#include "platform/memoryrenderingcallbacks.h"

#include <algorithm>
#include <limits>

namespace platform {

MemoryRenderingCallbacks::Feature& MemoryRenderingCallbacks::addFeature(const std::u16string& key,
                                                                        std::u16string text) {
  Feature& feature = features_[key];
  // Resets the feature first, so a replaced feature does not keep the on flag or record value it
  // had before.
  feature = Feature{};
  feature.text = std::move(text);
  return feature;
}

std::optional<std::u16string> MemoryRenderingCallbacks::textOf(const std::u16string& key) const {
  const auto found = features_.find(key);
  if (found == features_.end()) return std::nullopt;
  return found->second.text;
}

std::vector<std::uint8_t>* MemoryRenderingCallbacks::block(const std::u16string& key) {
  const auto found = blocks_.find(key);
  return found == blocks_.end() ? nullptr : &found->second;
}

std::size_t MemoryRenderingCallbacks::blockRequests(const std::u16string& key) const {
  const auto found = blockRequests_.find(key);
  return found == blockRequests_.end() ? 0 : found->second;
}

RenderingCallbacks::DataBlock MemoryRenderingCallbacks::dataBlock(const std::u16string& key) {
  // Counted before the lookup, so a test can also see requests for blocks that do not exist.
  ++blockRequests_[key];
  const auto found = blocks_.find(key);
  // A block of capacity zero answers like a missing one, with a null address and no size.
  if (found == blocks_.end() || found->second.empty()) return {};
  return {found->second.data(), static_cast<std::uint32_t>(found->second.size())};
}

std::optional<std::u16string> MemoryRenderingCallbacks::getText(const std::u16string& key, std::uint32_t size) {
  const auto found = features_.find(key);
  // size is the room the caller has, counted with the terminating character. A five-character text
  // needs a size of at least 6; with less, the answer is none, just as for an unknown feature.
  if (found == features_.end() || found->second.text.size() >= size) return std::nullopt;
  return found->second.text;
}

void MemoryRenderingCallbacks::setText(const std::u16string& key, const std::u16string& value) {
  const auto found = features_.find(key);
  if (found != features_.end()) found->second.text = value;
}

std::optional<std::int32_t> MemoryRenderingCallbacks::getNumber(const std::u16string& key) {
  const auto found = features_.find(key);
  if (found == features_.end()) return std::nullopt;
  return parseNumber(found->second.text);
}

void MemoryRenderingCallbacks::setNumber(const std::u16string& key, std::int32_t value) {
  // to_string yields only ASCII digits and '-', so widening each byte gives the same text in
  // UTF-16.
  const std::string digits = std::to_string(value);
  setText(key, std::u16string(digits.begin(), digits.end()));
}

bool MemoryRenderingCallbacks::isOn(const std::u16string& key) {
  const auto found = features_.find(key);
  return found != features_.end() && found->second.on;
}

std::optional<RenderingCallbacks::FeatureRecord> MemoryRenderingCallbacks::featureRecord(const std::u16string& key) {
  const auto found = features_.find(key);
  if (found == features_.end()) return std::nullopt;
  return FeatureRecord{found->second.text, found->second.recordValue};
}

std::u16string MemoryRenderingCallbacks::driverSetting(const std::u16string& key, const std::u16string& defaultValue,
                                                       std::uint32_t size) {
  const auto found = settings_.find(key);
  // The same size rule as getText applies. A setting that does not fit, or is missing, gives the
  // caller's default.
  if (found == settings_.end() || found->second.size() >= size) return defaultValue;
  return found->second;
}

void MemoryRenderingCallbacks::addExtraData(std::span<const std::uint8_t> record) {
  extraData_.emplace_back(record.begin(), record.end());
}

std::optional<std::int32_t> MemoryRenderingCallbacks::parseNumber(const std::u16string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  // A digit must come right after the sign. "-", "+x" and "" all give none.
  if (i == text.size() || text[i] < u'0' || text[i] > u'9') return std::nullopt;
  // The magnitude of the most negative number is one more than the largest positive one.
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                      : std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    // Clamping at each step keeps value at or below 2^31, so value * 10 + 9 never leaves 64 bits.
    // For example, "99999999999" gives 2147483647 and "-99999999999" gives -2147483648.
    value = std::min<std::int64_t>(value * 10 + (text[i] - u'0'), limit);
  }
  // For a negative text the limit is 2147483648, and its negation is exactly the smallest 32-bit
  // value, so the cast keeps every result.
  return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace platform
