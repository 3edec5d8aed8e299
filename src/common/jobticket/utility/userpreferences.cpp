/*
 * Reads and writes per-user preference values under one registry key, checking each name against
 * the table of well-known preferences. Every typed getter goes through read and every setter
 * through write. Both refuse a well-known name whose table type does not fit the accessor, and
 * they name that accessor in the exception message. read returns the stored bytes when there are
 * any, otherwise the table default encoded like a stored value, otherwise an empty buffer. Each
 * getter turns an empty buffer into false, 0 or an empty string.
 */
#include "common/jobticket/utility/userpreferences.h"

#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/registry.h"
#include "platform/registrystore.h"

#include <algorithm>

namespace tarvo {

namespace {

// Unit-of-measure preferences hold a number, so the number accessors serve them too.
bool typeFits(PreferenceType actual, PreferenceType wanted) {
  return actual == wanted || (wanted == PreferenceType::Long && actual == PreferenceType::UnitOfMeasure);
}

// Encodes a table default the way a stored value would look: one byte, 0 or 1, for a bool, and the
// fromLong bytes for numbers. Strings and raw data have no default and give an empty buffer.
ByteBuffer defaultBytes(const WellKnownPreference& preference) {
  switch (preference.type) {
  case PreferenceType::Bool: {
    const std::uint8_t byte = preference.defaultValue != 0 ? 1 : 0;
    return ByteBuffer(&byte, 1);
  }
  case PreferenceType::Long:
  case PreferenceType::UnitOfMeasure:
    return ByteBuffer::fromLong(preference.defaultValue);
  case PreferenceType::String:
  case PreferenceType::RawData:
    break;
  }
  return {};
}

} // namespace

std::string_view preferenceTypeName(PreferenceType type) {
  switch (type) {
  case PreferenceType::Bool:
    return "<bool>";
  case PreferenceType::Long:
    return "<long>";
  case PreferenceType::String:
    return "<string>";
  case PreferenceType::UnitOfMeasure:
    return "<unit of measure>";
  case PreferenceType::RawData:
    return "<raw data>";
  }
  // Reached only for a number outside the enumeration, such as one cast from an int.
  return "<UNKNOWN!>";
}

const WellKnownPreference* findWellKnownPreference(TStringView name) {
  const auto it = std::find_if(kWellKnownPreferences.begin(), kWellKnownPreferences.end(),
                               [&](const WellKnownPreference& p) { return p.name == name; });
  // A linear search with exact, case-sensitive comparison; nullptr when the name is not in the
  // table.
  return it == kWellKnownPreferences.end() ? nullptr : &*it;
}

UserPreferences::UserPreferences(TStringView subkey)
    : key_(TString(u"SOFTWARE\\Tarvo\\Tarvo Production Printing Services\\") + TString(subkey)) {}

ByteBuffer UserPreferences::read(TStringView name, PreferenceType type, const char* operation) const {
  const WellKnownPreference* known = findWellKnownPreference(name);
  // Names outside the table skip this check, so they may be read with any accessor.
  if (known != nullptr && !typeFits(known->type, type)) {
    TARVO_THROW(PreferenceDataTypeMismatchException,
                "UserPreferences::%S(%s): Called for a well-known preference that is of a different type (%s). Call "
                "the appropriate method.",
                operation, name, preferenceTypeName(known->type));
  }
  ByteBuffer stored = Registry::getValue(key_, TString(name));
  // An empty stored value counts as absent, so the default applies: an unset JOB_NAME_PREFERENCE
  // reads as the single byte 1 from its table default.
  if (!stored.empty()) return stored;
  return known != nullptr ? defaultBytes(*known) : ByteBuffer{};
}

void UserPreferences::write(TStringView name, PreferenceType type, const char* operation, const ByteBuffer& value,
                            std::uint32_t registryType) const {
  const WellKnownPreference* known = findWellKnownPreference(name);
  if (known != nullptr && !typeFits(known->type, type)) {
    TARVO_THROW(PreferenceDataTypeMismatchException,
                "UserPreferences::%S(%s): Called for a well-known preference that is of a different type (%s). Call "
                "the appropriate method.",
                operation, name, preferenceTypeName(known->type));
  }
  Registry::setValue(key_, TString(name), value, registryType);
}

bool UserPreferences::getBooleanPreference(TStringView name) const {
  const ByteBuffer bytes = read(name, PreferenceType::Bool, "getBooleanPreference");
  // Empty means there is neither a stored value nor a default, which reads as false.
  return !bytes.empty() && bytes.getAsBoolValue();
}

std::int32_t UserPreferences::getLongPreference(TStringView name) const {
  const ByteBuffer bytes = read(name, PreferenceType::Long, "getLongPreference");
  return bytes.empty() ? 0 : bytes.getAsLongValue();
}

TString UserPreferences::getStringPreference(TStringView name) const {
  TString text = read(name, PreferenceType::String, "getStringPreference").getAsString();
  // A string value is stored with its terminator, as the registry keeps strings.
  while (!text.empty() && text.back() == u'\0') text.pop_back();
  return text;
}

ByteBuffer UserPreferences::getDataPreference(TStringView name) const {
  return read(name, PreferenceType::RawData, "getDataPreference");
}

void UserPreferences::setBooleanPreference(TStringView name, bool value) const {
  // A bool is written as the number 1 or 0 in a kRegDword value.
  write(name, PreferenceType::Bool, "setBooleanPreference", ByteBuffer::fromLong(value ? 1 : 0), platform::kRegDword);
}

void UserPreferences::setLongPreference(TStringView name, std::int32_t value) const {
  write(name, PreferenceType::Long, "setLongPreference", ByteBuffer::fromLong(value), platform::kRegDword);
}

void UserPreferences::setStringPreference(TStringView name, TStringView value) const {
  ByteBuffer bytes = ByteBuffer::fromString(value);
  // Appends two zero bytes, one UTF-16 terminator, which getStringPreference strips again when
  // reading.
  const std::uint8_t terminator[2] = {0, 0};
  bytes.append(terminator, sizeof terminator);
  write(name, PreferenceType::String, "setStringPreference", bytes, platform::kRegSz);
}

void UserPreferences::setDataPreference(TStringView name, const ByteBuffer& value) const {
  // Raw data is written as given, with no terminator and no conversion.
  write(name, PreferenceType::RawData, "setDataPreference", value, platform::kRegBinary);
}

} // namespace tarvo
