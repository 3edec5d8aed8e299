#pragma once
// The base of every driver setting object: an ordered list of TpdSetting records, one per driver
// feature, walked in construction order by every operation, together with the host and the
// mapping database that the records are read and converted with. A derived class may keep
// further settings and sub-objects as members of its own and adds its cross-feature rules by
// overriding the walks.
//
// The host and the database are not owned; both must outlive the object.

#include "common/settings/featureenum.h"
#include "common/settings/jobticketsettings.h"
#include "common/settings/settingssummary.h"
#include "common/settings/tpdsetting.h"
#include "common/settings/tpdtpifdatabase.h"
#include "platform/hostdriver.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace tarvo::tpd {

class TpdSettingsCol {
public:
  TpdSettingsCol(platform::HostDriver& host, const TpdTpifDataBase& db) : host_(&host), db_(&db) {}
  virtual ~TpdSettingsCol() = default;

  // The display values of the listed settings that are specified, joined with ", ".
  virtual TString getSummaryText(platform::HostDriver& host) const;
  virtual void addToSummary(platform::HostDriver& host, SettingsSummary& summary) const;
  // A new object of the same class with copies of every setting; the caller owns it.
  virtual std::unique_ptr<TpdSettingsCol> clone() const = 0;
  // False for an object of another class; otherwise whether every current value (of the list
  // and of the class's own members) is equal.
  virtual bool isEqual(const TpdSettingsCol& other) const = 0;
  // For an object of the same class that is not equal: every listed setting to its default.
  virtual void unspecifyIfDifferent(const TpdSettingsCol& other) = 0;
  // For an object of the same class: copies each setting that the other has specified.
  virtual void copySpecifiedFrom(const TpdSettingsCol& other) = 0;
  // For an object of the same class: copies each setting unless the other's is "OpKeyNoChange".
  virtual void copyUnlessNoChange(const TpdSettingsCol& other) = 0;
  virtual void readFromHost(platform::HostDriver& host);
  virtual void writeToHost(platform::HostDriver& host) const;
  virtual void exportToTpif(JobTicketSettings& settings) const;
  virtual void importFromTpif(JobTicketSettings& settings);
  // Called after the settings changed; no effect here.
  virtual void onChanged() {}

  void addTpdSetting(TpdSetting setting) { settings_.push_back(std::move(setting)); }
  // The first listed setting of the feature; throws UnsupportedFeatureRequestException when the
  // list has none.
  TpdSetting& getTpdSettingRef(FeatureEnum feature);
  const TpdSetting& getTpdSettingRef(FeatureEnum feature) const;
  TpdSetting* findTpdSetting(FeatureEnum feature);
  const TpdSetting* findTpdSetting(FeatureEnum feature) const;
  bool hasFeature(FeatureEnum feature) const { return findTpdSetting(feature) != nullptr; }
  void setAllToDefault();

  const std::vector<TpdSetting>& settings() const { return settings_; }
  platform::HostDriver& host() const { return *host_; }
  const TpdTpifDataBase& db() const { return *db_; }

protected:
  TpdSettingsCol(const TpdSettingsCol&) = default;
  TpdSettingsCol& operator=(const TpdSettingsCol&) = default;

  // The list's part of the class rules, for the overrides of the derived classes.
  bool listEquals(const TpdSettingsCol& other) const;
  void listCopySpecifiedFrom(const TpdSettingsCol& other);
  void listCopyUnlessNoChange(const TpdSettingsCol& other);

  std::vector<TpdSetting>& mutableSettings() { return settings_; }

private:
  platform::HostDriver* host_;
  const TpdTpifDataBase* db_;
  std::vector<TpdSetting> settings_;
};

// The usual behaviour of a class whose objects clone and compare as their list and members:
// Derived must be copyable and define bool membersEqual(const Derived&) const. Like most classes,
// it leaves unspecifyIfDifferent, copySpecifiedFrom and copyUnlessNoChange without effect; a
// class with such a rule overrides them (listCopySpecifiedFrom and the like do the list's part).
template <class Derived, class Base = TpdSettingsCol>
class TpdSettingsColOf : public Base {
public:
  using Base::Base;

  std::unique_ptr<TpdSettingsCol> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  bool isEqual(const TpdSettingsCol& other) const override {
    if (typeid(other) != typeid(Derived)) return false;
    return this->listEquals(other) &&
           static_cast<const Derived&>(*this).membersEqual(static_cast<const Derived&>(other));
  }
  void unspecifyIfDifferent(const TpdSettingsCol& /*other*/) override {}
  void copySpecifiedFrom(const TpdSettingsCol& /*other*/) override {}
  void copyUnlessNoChange(const TpdSettingsCol& /*other*/) override {}

protected:
  TpdSettingsColOf(const TpdSettingsColOf&) = default;
};

} // namespace tarvo::tpd
