#pragma once
// The host driver over the context record's callback table: what the product code reads and
// writes through platform::HostDriver, and the printer-level callbacks of the plug-in frame.
// Every heap text that the host returns is freed here, on every path. A slot the host left
// null answers as an absent feature.

#include "platform/hostdriver.h"
#include "qmprodui.h"

#include <optional>
#include <string>

namespace qmui {

class ContextHostDriver final : public platform::HostDriver {
public:
  explicit ContextHostDriver(QMCONTEXT& context) : context_(context) {}

  void setFeature(const std::u16string& key, const std::u16string& value, std::uint32_t flags = 0) override;
  std::optional<std::u16string> getFeature(const std::u16string& key, FeatureForm form) override;
  std::uint32_t featureState(const std::u16string& key) override;
  std::uint32_t optionState(const std::u16string& key, const std::u16string& option) override;
  std::optional<std::u16string> defaultValue(const std::u16string& key, FeatureForm form) override;
  std::optional<std::u16string> displayText(const std::u16string& key) override;
  std::optional<std::u16string> featureName(const std::u16string& key) override;
  std::optional<std::u16string> optionName(const std::u16string& key, const std::u16string& option) override;
  std::optional<std::u16string> optionNameByOrdinal(const std::u16string& key, std::uint32_t ordinal) override;
  std::optional<std::u16string> requestInformation(const std::u16string& request) override;
  std::optional<std::u16string> loadString(std::uint32_t id) override;
  void batch(bool begin) override;
  ByteBlock byteBlockStorage(const std::u16string& key) override;
  ByteBlock byteBlockCurrent(const std::u16string& key) override;

  // Slot 28: whether the driver has the feature; a get when the host lacks the slot.
  bool driverHasFeature(const std::u16string& key);
  // Slot 21: a printer string of at most maxLength characters; none when not read.
  std::optional<std::u16string> printerString(const std::u16string& key, std::uint32_t maxLength);
  // Slot 22: whether the host's bidi switch of this key is on.
  bool bidiSwitch(const std::u16string& key);
  // Slot 23: the path of the driver's configuration file; none when there is none.
  std::optional<std::u16string> configurationFile();

  QMCONTEXT& context() { return context_; }

private:
  // Takes ownership of a heap text of the host: copies it and frees it.
  std::optional<std::u16string> adopt(QMWCHAR* text);
  const QMHOSTCALLBACKS* callbacks() const { return context_.callbacks; }

  QMCONTEXT& context_;
};

} // namespace qmui
