#pragma once
// The rendering callbacks over the host's document event table: what the print-time product
// code reads and writes through platform::RenderingCallbacks, with the rendering handle that
// every slot is called with. A slot the host left null answers as an absent feature (and a
// set through it does nothing). Texts are read into buffers of the given size and never past
// them, whatever the host wrote.

#include "platform/renderingcallbacks.h"
#include "qmprodui.h"

namespace qmui {

class HostRenderingCallbacks final : public platform::RenderingCallbacks {
public:
  // The size in characters of the buffer the device language is read into.
  static constexpr std::uint32_t kDeviceLanguageSize = 25;

  HostRenderingCallbacks(void* render, const QMRENDERCALLBACKS* table) : render_(render), table_(table) {}

  DataBlock dataBlock(const std::u16string& key) override;
  std::optional<std::u16string> getText(const std::u16string& key, std::uint32_t size) override;
  void setText(const std::u16string& key, const std::u16string& value) override;
  std::optional<std::int32_t> getNumber(const std::u16string& key) override;
  void setNumber(const std::u16string& key, std::int32_t value) override;
  bool isOn(const std::u16string& key) override;
  std::optional<FeatureRecord> featureRecord(const std::u16string& key) override;
  std::u16string driverSetting(const std::u16string& key, const std::u16string& defaultValue,
                               std::uint32_t size) override;
  std::u16string deviceLanguage() override;
  void addExtraData(std::span<const std::uint8_t> record) override;

private:
  void* render_;
  const QMRENDERCALLBACKS* table_;
};

} // namespace qmui
