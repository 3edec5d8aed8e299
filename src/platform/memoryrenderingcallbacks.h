#pragma once
// Rendering callbacks over document settings held in memory, for tests and for hosts that keep
// a document of their own. The document has features (a text, whether the feature is on, the
// 32-bit value of its record), driver settings, private data blocks of a fixed capacity and a
// device language; the extra data handed over is kept in order.
//
// Numbers are the features' texts: getNumber reads a text as a decimal number (see
// parseNumber), setNumber writes the decimal text. Like a driver, the document takes new
// values only for features it has.

#include "platform/renderingcallbacks.h"

#include <map>
#include <vector>

namespace platform {

class MemoryRenderingCallbacks : public RenderingCallbacks {
public:
  struct Feature {
    std::u16string text; // also the option keyword of its record
    bool on = false;
    std::int32_t recordValue = 0;
  };

  // ---- The document ----

  // Adds (or replaces) a feature with this text and returns it for further set-up.
  Feature& addFeature(const std::u16string& key, std::u16string text = {});
  void removeFeature(const std::u16string& key) { features_.erase(key); }
  // The feature's current text; none when the document has no such feature.
  std::optional<std::u16string> textOf(const std::u16string& key) const;
  // Gives the key a private data block of this capacity (zero-filled), replacing any it had.
  void setBlockCapacity(const std::u16string& key, std::uint32_t capacity) { blocks_[key].assign(capacity, 0); }
  void removeBlock(const std::u16string& key) { blocks_.erase(key); }
  // The key's block (its whole area); none when there is no such block.
  std::vector<std::uint8_t>* block(const std::u16string& key);
  void setDriverSetting(const std::u16string& key, std::u16string value) { settings_[key] = std::move(value); }
  void setDeviceLanguage(std::u16string name) { deviceLanguage_ = std::move(name); }
  // The extra data records handed over, in order.
  const std::vector<std::vector<std::uint8_t>>& extraData() const { return extraData_; }
  // How many times the data block of the key was asked for.
  std::size_t blockRequests(const std::u16string& key) const;

  // ---- RenderingCallbacks ----

  DataBlock dataBlock(const std::u16string& key) override;
  std::optional<std::u16string> getText(const std::u16string& key, std::uint32_t size) override;
  void setText(const std::u16string& key, const std::u16string& value) override;
  std::optional<std::int32_t> getNumber(const std::u16string& key) override;
  void setNumber(const std::u16string& key, std::int32_t value) override;
  bool isOn(const std::u16string& key) override;
  std::optional<FeatureRecord> featureRecord(const std::u16string& key) override;
  std::u16string driverSetting(const std::u16string& key, const std::u16string& defaultValue,
                               std::uint32_t size) override;
  std::u16string deviceLanguage() override { return deviceLanguage_; }
  void addExtraData(std::span<const std::uint8_t> record) override;

  // The number at the start of a text, as a host converts a stored value: leading white space
  // is skipped, then an optional sign and the digits that follow are taken (what comes after
  // them is ignored); a value beyond 32 bits is clamped to the nearest 32-bit number. None for
  // a text without such digits. The user interface side reads a stored size text the same way,
  // so both sides find the same block.
  static std::optional<std::int32_t> parseNumber(const std::u16string& text);

private:
  std::map<std::u16string, Feature> features_;
  std::map<std::u16string, std::vector<std::uint8_t>> blocks_;
  std::map<std::u16string, std::size_t> blockRequests_;
  std::map<std::u16string, std::u16string> settings_;
  std::u16string deviceLanguage_;
  std::vector<std::vector<std::uint8_t>> extraData_;
};

} // namespace platform
