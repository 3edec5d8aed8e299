#pragma once
// The driver settings of a host description as the product code's host interface: features are
// read and set in the description's own feature map. The description has no display names, no
// states, no defaults and no byte blocks, so those answers are none (or 0).

#include "platform/hostdriver.h"
#include "refhost/hostdescription.h"

#include <string>
#include <string_view>

namespace qmhost {

class DescriptionHostDriver : public platform::HostDriver {
public:
  explicit DescriptionHostDriver(HostDescription& description) : description_(&description) {}

  // A pick-one feature takes an option keyword or the 0-based ordinal of one; any other value,
  // and a set of a feature the driver does not have, leaves the feature as it is.
  void setFeature(const std::u16string& key, const std::u16string& value, std::uint32_t flags = 0) override;
  std::optional<std::u16string> getFeature(const std::u16string& key, FeatureForm form) override;
  std::uint32_t featureState(const std::u16string& /*key*/) override { return 0; }
  std::uint32_t optionState(const std::u16string& /*key*/, const std::u16string& /*option*/) override { return 0; }
  std::optional<std::u16string> defaultValue(const std::u16string& /*key*/, FeatureForm /*form*/) override {
    return std::nullopt;
  }
  std::optional<std::u16string> displayText(const std::u16string& /*key*/) override { return std::nullopt; }
  std::optional<std::u16string> featureName(const std::u16string& /*key*/) override { return std::nullopt; }
  std::optional<std::u16string> optionName(const std::u16string& /*key*/, const std::u16string& /*option*/) override {
    return std::nullopt;
  }
  std::optional<std::u16string> optionNameByOrdinal(const std::u16string& /*key*/, std::uint32_t /*ordinal*/) override {
    return std::nullopt;
  }
  std::optional<std::u16string> requestInformation(const std::u16string& request) override;
  std::optional<std::u16string> loadString(std::uint32_t id) override;
  void batch(bool /*begin*/) override {}
  ByteBlock byteBlockStorage(const std::u16string& /*key*/) override { return {}; }
  ByteBlock byteBlockCurrent(const std::u16string& /*key*/) override { return {}; }

private:
  HostDescription* description_;
};

// The description's text with the values of its feature lines replaced by the features'
// current values in description; every other line stays as it was. Throws std::runtime_error for
// a value that the format cannot hold (one with a colon or a line break).
std::string rewriteFeatureValues(std::string_view text, const HostDescription& description);

} // namespace qmhost
