/*
 * Implements the list walks of the settings base: each operation visits the listed settings in
 * their stored order and hands each one the database the object was built with. A derived class's
 * override can call these walks for the list's part of its rules. Feature lookups return the first
 * match by linear search, and the const forms reuse the non-const ones. The list comparison and
 * both list copies pair settings by position, not by feature.
 */
#include "common/settings/tpdsettingscol.h"

#include "common/jobticket/utility/exceptions.h"

namespace tarvo::tpd {

// Unspecified settings are skipped and the separator goes only between kept values: with three
// settings of which the second is unspecified, the text is the first and third display values
// joined by ", "; with none specified it is empty.
TString TpdSettingsCol::getSummaryText(platform::HostDriver& host) const {
  TString text;
  for (const TpdSetting& setting : settings_) {
    if (setting.isUnspecified(*db_)) continue;
    if (!text.empty()) text += u", ";
    text += setting.getDisplayValue(*db_, host);
  }
  return text;
}

void TpdSettingsCol::addToSummary(platform::HostDriver& host, SettingsSummary& summary) const {
  for (const TpdSetting& setting : settings_) setting.addToSummary(*db_, host, summary);
}

void TpdSettingsCol::readFromHost(platform::HostDriver& host) {
  for (TpdSetting& setting : settings_) setting.readFromHost(host);
}

void TpdSettingsCol::writeToHost(platform::HostDriver& host) const {
  for (const TpdSetting& setting : settings_) setting.writeToHost(host);
}

void TpdSettingsCol::exportToTpif(JobTicketSettings& settings) const {
  for (const TpdSetting& setting : settings_) setting.exportToTpif(*db_, settings);
}

void TpdSettingsCol::importFromTpif(JobTicketSettings& settings) {
  for (TpdSetting& setting : settings_) setting.importFromTpif(*db_, settings);
}

// A feature listed twice is always found at its first entry.
TpdSetting* TpdSettingsCol::findTpdSetting(FeatureEnum feature) {
  for (TpdSetting& setting : settings_) {
    if (setting.getFeature() == feature) return &setting;
  }
  return nullptr;
}

const TpdSetting* TpdSettingsCol::findTpdSetting(FeatureEnum feature) const {
  return const_cast<TpdSettingsCol*>(this)->findTpdSetting(feature);
}

TpdSetting& TpdSettingsCol::getTpdSettingRef(FeatureEnum feature) {
  if (TpdSetting* setting = findTpdSetting(feature)) return *setting;
  TARVO_THROW(UnsupportedFeatureRequestException,
              "TpdSettingsCol::getTpdSettingRef() could not find an TpdSetting object for the requested FeatureEnum "
              "%ld (%s)",
              feature, TpdTpifDataBase::getFeatureEnumName(feature));
}

const TpdSetting& TpdSettingsCol::getTpdSettingRef(FeatureEnum feature) const {
  return const_cast<TpdSettingsCol*>(this)->getTpdSettingRef(feature);
}

void TpdSettingsCol::setAllToDefault() {
  for (TpdSetting& setting : settings_) setting.setToDefault(*db_);
}

// Only current values are compared, position by position, so two lists holding the same settings
// in a different order are unequal.
bool TpdSettingsCol::listEquals(const TpdSettingsCol& other) const {
  if (settings_.size() != other.settings_.size()) return false;
  for (std::size_t i = 0; i < settings_.size(); ++i) {
    if (settings_[i].getCurrentValue() != other.settings_[i].getCurrentValue()) return false;
  }
  return true;
}

void TpdSettingsCol::listCopySpecifiedFrom(const TpdSettingsCol& other) {
  // Runs to the shorter list's length; settings beyond it are left as they are.
  for (std::size_t i = 0; i < settings_.size() && i < other.settings_.size(); ++i) {
    settings_[i].copySpecifiedFrom(*db_, other.settings_[i]);
  }
}

void TpdSettingsCol::listCopyUnlessNoChange(const TpdSettingsCol& other) {
  for (std::size_t i = 0; i < settings_.size() && i < other.settings_.size(); ++i) {
    settings_[i].copyUnlessNoChange(other.settings_[i]);
  }
}

} // namespace tarvo::tpd
