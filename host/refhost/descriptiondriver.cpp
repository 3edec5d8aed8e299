/*
 * Answers the driver's feature, request and string lookups from an in-memory HostDescription, and
 * rewrites the feature lines of a description text with the current values. A feature with an
 * option list is exchanged either as the option's text or as its zero-based index in decimal,
 * while a feature without options holds any text. Unknown keys and unmatched values are ignored
 * without error.
 */
#include "refhost/descriptiondriver.h"

#include "platform/utf.h"

#include <algorithm>
#include <stdexcept>

namespace qmhost {
namespace {

// The digits are ASCII, so widening each char gives the UTF-16 text; 12 becomes u"12".
std::u16string ordinalText(std::size_t ordinal) {
  const std::string digits = std::to_string(ordinal);
  return {digits.begin(), digits.end()};
}

// Strips spaces, tabs and CR, so a CRLF line loses its CR; an all-blank line gives an empty view.
std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

} // namespace

// The third argument is unused. Exact option text is tried before the index, so with options {A4,
// Letter} both "Letter" and "1" select Letter, and "7" changes nothing.
void DescriptionHostDriver::setFeature(const std::u16string& key, const std::u16string& value, std::uint32_t) {
  const auto found = description_->features.find(key);
  if (found == description_->features.end()) return;
  HostFeature& feature = found->second;
  if (feature.options.empty()) {
    feature.value = value;
    return;
  }
  if (std::find(feature.options.begin(), feature.options.end(), value) != feature.options.end()) {
    feature.value = value;
    return;
  }
  for (std::size_t i = 0; i < feature.options.size(); ++i) {
    if (ordinalText(i) == value) {
      feature.value = feature.options[i];
      return;
    }
  }
}

std::optional<std::u16string> DescriptionHostDriver::getFeature(const std::u16string& key, FeatureForm form) {
  const auto found = description_->features.find(key);
  if (found == description_->features.end()) return std::nullopt;
  const HostFeature& feature = found->second;
  // Only kValueText on an optioned feature gives the index; value Letter in {A4, Letter} yields
  // "1".
  if (form == kValueText && !feature.options.empty()) {
    const auto option = std::find(feature.options.begin(), feature.options.end(), feature.value);
    return ordinalText(static_cast<std::size_t>(option - feature.options.begin()));
  }
  return feature.value;
}

std::optional<std::u16string> DescriptionHostDriver::requestInformation(const std::u16string& request) {
  const auto found = description_->requests.find(request);
  if (found == description_->requests.end()) return std::nullopt;
  return found->second;
}

std::optional<std::u16string> DescriptionHostDriver::loadString(std::uint32_t id) {
  const auto found = description_->strings.find(id);
  if (found == description_->strings.end()) return std::nullopt;
  return found->second;
}

std::string rewriteFeatureValues(std::string_view text, const HostDescription& description) {
  std::string out;
  // The text is split on '\n'; a last line without a newline gets none in the output.
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const bool newline = end != std::string_view::npos;
    const std::string_view trimmed = trim(line);
    const auto equals = trimmed.find('=');
    // A feature line is "feature", a space or tab, and an '='; the key is the trimmed text before
    // '='. "  feature Duplex = On : On Off" gives key Duplex.
    if (trimmed.starts_with("feature") && trimmed.size() > 7 && (trimmed[7] == ' ' || trimmed[7] == '\t') &&
        equals != std::string_view::npos) {
      const std::string_view key = trim(trimmed.substr(8, equals - 8));
      const auto found = description.features.find(platform::utf8ToUtf16(key));
      if (found != description.features.end()) {
        const HostFeature& feature = found->second;
        // A known feature's line is rebuilt as "feature KEY = VALUE : OPTIONS", dropping its
        // original spacing.
        out += "feature ";
        out += key;
        out += " = ";
        const std::string value = platform::utf16ToUtf8(feature.value);
        // The line format has no escapes: such a value would come back as something else.
        if (value.find_first_of(":\r\n") != std::string::npos) {
          throw std::runtime_error("the value of " + std::string(key) +
                                   " cannot be written in a description: " + value);
        }
        // An empty value is quoted so that the line still carries a value.
        const bool quote = value.empty() || value.find_first_of(" \t\"") != std::string::npos;
        out += quote ? "\"" + value + "\"" : value;
        if (!feature.options.empty()) {
          out += " :";
          for (const std::u16string& option : feature.options) out += " " + platform::utf16ToUtf8(option);
        }
        if (newline) out += '\n';
        continue;
      }
    }
    // Other lines, including feature lines with unknown keys, are copied unchanged.
    out += line;
    if (newline) out += '\n';
  }
  return out;
}

} // namespace qmhost
