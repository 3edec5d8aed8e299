#pragma once
// The reference host's description of a driver and its printer: features with their values and
// options, answers to requests, printer strings, printer-data values, the bidi switch and the
// driver configuration file, the document settings' byte blocks. The text format is described in docs/HOST.md.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qmhost {

struct HostFeature {
  std::u16string value;                // an option keyword (pick-one) or the text (edit)
  std::vector<std::u16string> options; // empty for an edit feature
};

struct HostDescription {
  std::optional<std::u16string> printerName;
  std::uint32_t flags = 0;
  std::map<std::u16string, HostFeature> features;
  std::map<std::u16string, std::u16string> requests;
  std::map<std::u16string, std::u16string> printerStrings;
  std::map<std::u16string, std::vector<std::uint8_t>> printerData;
  std::map<std::u16string, bool> bidiSwitches;
  std::optional<std::u16string> configurationFile; // resolved against the description's folder
  std::map<std::uint32_t, std::u16string> strings;
  // Byte-block features of the document settings: each key's storage area, of a fixed capacity.
  std::map<std::u16string, std::vector<std::uint8_t>> byteBlocks;
};

// The largest capacity of a byte-block feature that a description may give.
inline constexpr std::uint32_t kMaximumByteBlockCapacity = 16U * 1024U * 1024U;

// A description that does not parse: the line number (1-based) and what is wrong.
class HostDescriptionError : public std::runtime_error {
public:
  HostDescriptionError(std::size_t line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
  std::size_t line() const { return line_; }

private:
  std::size_t line_;
};

// Parses the text (UTF-8); relative file names are taken from folder. Throws
// HostDescriptionError.
HostDescription parseHostDescription(std::string_view text, const std::u16string& folder);

// Reads and parses the file. Throws HostDescriptionError (line 0 when the file cannot be read).
HostDescription loadHostDescription(const std::u16string& path);

} // namespace qmhost
