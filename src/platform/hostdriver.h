#pragma once
// The host driver as the product code sees it: the driver's core UI module that loaded the
// plug-in and keeps the document settings and the generic feature keys. The plug-in reaches it
// through a context record and a callback table (include/qmprodui_host.h); the product code
// above the plug-in frame talks to this interface instead, so that it can be tested with a
// host of its own.
//
// Texts cross as UTF-16. An absent answer (std::nullopt) means that the feature, option or
// answer does not exist; it is never an error. Implementations free every heap text that the
// host hands over before they return, on every path.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class HostDriver {
public:
  // The two forms in which a feature's current setting is read.
  enum FeatureForm : std::uint32_t {
    kValueText = 0,     // the value's text: an edit feature's text, or a pick-one option's ordinal
    kOptionKeyword = 1, // the option keyword, e.g. "OpKeyYes"
    kDriverValue = 2,   // the driver value as kept in the document settings (default value only)
  };

  virtual ~HostDriver() = default;

  // Set feature: hands the value (an option keyword or a value text) to the host. The flag word
  // is 0 in most calls, 1 when an option keyword is copied between features during a dialog or
  // installable options are set from server bidi, 3 when a passcode is restored.
  virtual void setFeature(const std::u16string& key, const std::u16string& value, std::uint32_t flags = 0) = 0;
  // Get feature: the feature's current setting in the given form, or none when the driver has
  // no such feature.
  virtual std::optional<std::u16string> getFeature(const std::u16string& key, FeatureForm form) = 0;
  // True when the driver has the feature (a get that returns something).
  bool hasFeature(const std::u16string& key) { return getFeature(key, kValueText).has_value(); }
  // The feature's state bits (bit value 4 tested: the feature is locked or hidden).
  virtual std::uint32_t featureState(const std::u16string& key) = 0;
  // An option's state bits (values 8 and 16 tested: the option is disabled or hidden).
  virtual std::uint32_t optionState(const std::u16string& key, const std::u16string& option) = 0;
  // The default value of a key, in the given form; none when there is none.
  virtual std::optional<std::u16string> defaultValue(const std::u16string& key, FeatureForm form) = 0;
  // The display text of the feature's current option; none when the host has none.
  virtual std::optional<std::u16string> displayText(const std::u16string& key) = 0;
  // The display name of a feature, and of one of its options (none when unknown).
  virtual std::optional<std::u16string> featureName(const std::u16string& key) = 0;
  virtual std::optional<std::u16string> optionName(const std::u16string& key, const std::u16string& option) = 0;
  // The display name of the option with this ordinal (0-based) of a feature.
  virtual std::optional<std::u16string> optionNameByOrdinal(const std::u16string& key, std::uint32_t ordinal) = 0;
  // Request information: the host's answer to a named request ("TpdReqProductData1" ...).
  virtual std::optional<std::u16string> requestInformation(const std::u16string& request) = 0;
  // A string of the host's resource module by number; none when it has no such string.
  virtual std::optional<std::u16string> loadString(std::uint32_t id) = 0;
  // Brackets a series of sets: true before, false after.
  virtual void batch(bool begin) = 0;
  // The storage area of a byte-block feature of the document settings: its address (null when
  // the feature has none) and its capacity in bytes. The area stays valid while the document
  // settings do.
  struct ByteBlock {
    std::uint8_t* data = nullptr;
    std::uint32_t capacity = 0;
  };
  virtual ByteBlock byteBlockStorage(const std::u16string& key) = 0;
  // The area of a byte-block feature's current value, as the host's current feature values
  // give it (used when the block is reloaded).
  virtual ByteBlock byteBlockCurrent(const std::u16string& key) = 0;
};

} // namespace platform
