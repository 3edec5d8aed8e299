#pragma once
// Per-user preferences, kept as values of the registry key
// "SOFTWARE\Tarvo\Tarvo Production Printing Services\<subkey>" of the current user.

#include "common/jobticket/utility/bytebuffer.h"

#include <array>
#include <optional>
#include <string_view>

namespace tarvo {

enum class PreferenceType : std::int32_t {
  Bool = 1,
  Long = 2,
  String = 3,
  UnitOfMeasure = 4,
  RawData = 5,
};

struct WellKnownPreference {
  std::u16string_view name;
  PreferenceType type;
  std::int32_t defaultValue; // bool and number defaults; the string default is empty
};

inline constexpr std::array<WellKnownPreference, 10> kWellKnownPreferences{{
    {u"JOB_NAME_PREFERENCE", PreferenceType::Bool, 1},
    {u"ACCOUNT_REQUIRED_PREFERENCE", PreferenceType::Bool, 0},
    {u"ACCT_NUMBER_IN_JT_PREFERENCE", PreferenceType::Bool, 0},
    {u"USE_LOGON_NAME_PREFERENCE", PreferenceType::Bool, 1},
    {u"USE_LOGON_NAME_PREFERENCE_RECIPIENT", PreferenceType::Bool, 1},
    {u"GENERIC_JT_PREFERENCE", PreferenceType::Bool, 1},
    {u"PREFERRED_JOB_TICKET", PreferenceType::String, 0},
    {u"CUSTOM_PAPER_SIZE_PREFERENCE", PreferenceType::UnitOfMeasure, 1},
    {u"IMAGE_SHIFT_UNIT_PREFERENCE", PreferenceType::UnitOfMeasure, 1},
    {u"TOOL_BAR_PREFERENCE", PreferenceType::Long, 1},
}};

// "<bool>", "<long>", "<string>", "<unit of measure>", "<raw data>", or "<UNKNOWN!>".
std::string_view preferenceTypeName(PreferenceType type);

// The well-known preference of this exact name, or none.
const WellKnownPreference* findWellKnownPreference(TStringView name);

class UserPreferences {
public:
  explicit UserPreferences(TStringView subkey);

  // Getters return the stored value, or the preference's default when the value is absent or
  // empty (false, 0 or empty for names that are not well known). A well-known preference of
  // another type throws PreferenceDataTypeMismatchException; so do setters.
  bool getBooleanPreference(TStringView name) const;
  std::int32_t getLongPreference(TStringView name) const;
  TString getStringPreference(TStringView name) const;
  ByteBuffer getDataPreference(TStringView name) const;

  void setBooleanPreference(TStringView name, bool value) const;
  void setLongPreference(TStringView name, std::int32_t value) const;
  void setStringPreference(TStringView name, TStringView value) const;
  void setDataPreference(TStringView name, const ByteBuffer& value) const;

  bool getJobNamePreference() const { return getBooleanPreference(u"JOB_NAME_PREFERENCE"); }
  bool getUseLogonNamePreference() const { return getBooleanPreference(u"USE_LOGON_NAME_PREFERENCE"); }
  bool getUseLogonNameRecipientPreference() const {
    return getBooleanPreference(u"USE_LOGON_NAME_PREFERENCE_RECIPIENT");
  }

  const TString& registryKey() const { return key_; }

private:
  // The stored bytes, or the default's bytes; checks the type for the named operation.
  ByteBuffer read(TStringView name, PreferenceType type, const char* operation) const;
  void write(TStringView name, PreferenceType type, const char* operation, const ByteBuffer& value,
             std::uint32_t registryType) const;

  TString key_;
};

} // namespace tarvo
