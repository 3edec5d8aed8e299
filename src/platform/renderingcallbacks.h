#pragma once
// The host driver's rendering callbacks as the product code sees them: the table through which
// the print-time exports reach the document settings of the job being printed, and hand extra
// data to the print stream. The plug-in receives a rendering handle and a callback table
// (include/qmprodui.h); an implementation binds both, so the product code above the plug-in
// frame talks to this interface and can be tested with a host of its own.
//
// Texts cross as UTF-16. An absent answer (std::nullopt, an empty block) means that the
// feature or value does not exist or could not be read; it is never an error. Implementations
// belong to the rendering thread that uses them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

class RenderingCallbacks {
public:
  virtual ~RenderingCallbacks() = default;

  // Get data block: the driver's private data area for the key in the document settings, and
  // its size in bytes (null and 0 when there is none). The area belongs to the host and stays
  // valid while the document settings do; what is written into it is kept with them.
  struct DataBlock {
    std::uint8_t* data = nullptr;
    std::uint32_t size = 0;
  };
  virtual DataBlock dataBlock(const std::u16string& key) = 0;

  // Get text: the feature's text, when the host could read it into a buffer of size characters
  // (the terminator included).
  virtual std::optional<std::u16string> getText(const std::u16string& key, std::uint32_t size) = 0;
  // Set text: hands the feature a new text.
  virtual void setText(const std::u16string& key, const std::u16string& value) = 0;

  // Get number: the feature's value as a 32-bit number, when the host could read one.
  virtual std::optional<std::int32_t> getNumber(const std::u16string& key) = 0;
  // Set number: gives the feature a new 32-bit value (it then reads back through getNumber).
  virtual void setNumber(const std::u16string& key, std::int32_t value) = 0;

  // Is on: true when the feature is on.
  virtual bool isOn(const std::u16string& key) = 0;

  // Feature record: the feature's option keyword and its 32-bit value; none when the driver
  // has no such feature.
  struct FeatureRecord {
    std::u16string optionKeyword;
    std::int32_t value = 0;
    friend bool operator==(const FeatureRecord&, const FeatureRecord&) = default;
  };
  virtual std::optional<FeatureRecord> featureRecord(const std::u16string& key) = 0;

  // Driver setting: the setting's text as read into a buffer of size characters (terminator
  // included), or defaultValue when there is none.
  virtual std::u16string driverSetting(const std::u16string& key, const std::u16string& defaultValue,
                                       std::uint32_t size) = 0;

  // Device language: the name of the printer's device language ("PJL" ...); empty when the
  // host names none.
  virtual std::u16string deviceLanguage() = 0;

  // Add extra data: the host copies the record (a 36-byte header, then the payload) into the
  // print stream; the caller keeps and frees its bytes.
  virtual void addExtraData(std::span<const std::uint8_t> record) = 0;
};

} // namespace platform
