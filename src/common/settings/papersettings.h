#pragma once
// The paper of the job: its size (PaperSizeSettings, also used for the forced page size), a
// selection with a custom text (TpdSelectionSettings: the paper color, the paper description,
// the tone reproduction curve), the coating, a named paper from the printer's catalogue, and
// PaperSettings, which owns them with the media type, weight, punch, finish and grain.

#include "common/settings/tpdsettingscol.h"

#include <optional>

namespace tarvo::tpd {

// A paper size (1), whether it is given (2; only where the host has a key for it), the custom
// width and height in tenths of a millimetre (3, 4) and their units (5). The job ticket keeps
// the stock size in hundredths of a millimetre.
class PaperSizeSettings : public TpdSettingsColOf<PaperSizeSettings> {
public:
  struct Keys {
    std::u16string_view size;
    std::u16string_view given; // empty: no such key
    std::u16string_view customX;
    std::u16string_view customY;
    std::u16string_view units;
  };
  static constexpr Keys kDocumentKeys{u"MSKEY_FORMNAME", u"", u"TKEY_DOC_STICKY_CUSTOM_WIDTH",
                                      u"TKEY_DOC_STICKY_CUSTOM_HEIGHT", u"PKeyCustomPaperSizeUnits"};
  static constexpr Keys kForcedPageKeys{u"PKeyForceToPageSize", u"PKeyForceToPage", u"PKeyForceToPageSizeCustomX",
                                        u"PKeyForceToPageSizeCustomY", u"PKeyForceToPageSizeCustomUnits"};

  PaperSizeSettings(platform::HostDriver& host, const TpdTpifDataBase& db, const Keys& keys);
  bool membersEqual(const PaperSizeSettings& /*other*/) const { return true; }

  // The custom size reads "%s x %s %s" (width, height, units); any other size its own line.
  void addToSummary(platform::HostDriver& host, SettingsSummary& summary) const override;
  void exportToTpif(JobTicketSettings& settings) const override;
  void importFromTpif(JobTicketSettings& settings) override;
};

// A Selection feature with a custom value whose text is a second feature: when the selection is
// the custom value, the custom text is what the job ticket carries; a job ticket text that is
// none of the feature's options comes back as the custom value with that text.
class TpdSelectionSettings : public TpdSettingsColOf<TpdSelectionSettings> {
public:
  struct Definition {
    std::u16string_view key;
    FeatureEnum feature;
    ValueEnum customValue;
    std::u16string_view customKey;
    FeatureEnum customFeature;
    std::uint32_t displayNameId;              // 0: the feature's own display name
    std::optional<std::u16string_view> given; // a starting value instead of the host's
  };
  static constexpr Definition kPaperColor{u"PKeyMediaColor",     FE_PAPER_COLOR, ValueEnum{89}, u"PKeyCustomPaperColor",
                                          FE_PAPER_CUSTOM_COLOR, 3161,           std::nullopt};
  static constexpr Definition kPaperDescription{u"PKeyDescriptionExpert",
                                                FE_PAPER_DESCRIPTION,
                                                ValueEnum{156},
                                                u"PKeyCustomMediaDescription",
                                                FE_PAPER_CUSTOM_DESCRIPTION,
                                                3600,
                                                std::nullopt};
  static constexpr Definition kTrc{u"PKeyTrcDocBody", FE_TRC, ValueEnum{392}, u"PKeyTrcCustomDocBody",
                                   FE_CUSTOM_TRC,     0,      std::nullopt};

  TpdSelectionSettings(platform::HostDriver& host, const TpdTpifDataBase& db, const Definition& definition);
  bool membersEqual(const TpdSelectionSettings& /*other*/) const { return true; }

  void addToSummary(platform::HostDriver& host, SettingsSummary& summary) const override;
  void exportToTpif(JobTicketSettings& settings) const override;
  void importFromTpif(JobTicketSettings& settings) override;

private:
  bool isCustom() const;

  FeatureEnum feature_;
  FeatureEnum customFeature_;
  ValueEnum customValue_;
  std::uint32_t displayNameId_;
};

// Which sides of the paper are coated (15) and with what (16): "media-front-coating" and
// "media-back-coating" in the job ticket.
class PaperCoatingSettings : public TpdSettingsColOf<PaperCoatingSettings> {
public:
  PaperCoatingSettings(platform::HostDriver& host, const TpdTpifDataBase& db);
  bool membersEqual(const PaperCoatingSettings& /*other*/) const { return true; }

  void exportToTpif(JobTicketSettings& settings) const override;
  void importFromTpif(JobTicketSettings& settings) override;
};

// A named paper of the printer's catalogue (19: none, name only, name with its attributes,
// custom name; 20: the catalogue name; 21: the custom name). The job ticket names it by "media"
// and, where the paper's attributes are to be applied, "media-key".
class PaperNameSettings : public TpdSettingsColOf<PaperNameSettings> {
public:
  PaperNameSettings(platform::HostDriver& host, const TpdTpifDataBase& db);
  bool membersEqual(const PaperNameSettings& /*other*/) const { return true; }

  bool isNamedPaperSelected() const;
  void exportToTpif(JobTicketSettings& settings) const override;
  void importFromTpif(JobTicketSettings& settings) override;
};

// The paper of the document: its list holds the media type (7), punch (8), weight (9), weight
// use (10), finish (22) and grain (23); it owns the document size, the color and, where the
// host has their keys, the coating, the description and the named paper.
class PaperSettings : public TpdSettingsColOf<PaperSettings> {
public:
  PaperSettings(platform::HostDriver& host, const TpdTpifDataBase& db);
  PaperSettings(const PaperSettings& other);
  PaperSettings& operator=(const PaperSettings&) = delete;
  bool membersEqual(const PaperSettings& other) const;

  void addToSummary(platform::HostDriver& host, SettingsSummary& summary) const override;
  void readFromHost(platform::HostDriver& host) override;
  void writeToHost(platform::HostDriver& host) const override;
  void exportToTpif(JobTicketSettings& settings) const override;
  void importFromTpif(JobTicketSettings& settings) override;

  PaperSizeSettings& documentSize() { return *documentSize_; }
  TpdSelectionSettings& color() { return *color_; }
  PaperCoatingSettings* coating() { return coating_.get(); }
  TpdSelectionSettings* description() { return description_.get(); }
  PaperNameSettings* name() { return name_.get(); }
  TpdSetting& precutCount() { return precutCount_; }
  TpdSetting& orderedStockCount() { return orderedStockCount_; }
  TpdSetting& customType() { return customType_; }
  TpdSetting& orderedStockName() { return orderedStockName_; }

private:
  // The owned sub-objects, in the order of every walk.
  template <class Visit>
  void forEachPart(Visit visit) const;

  TpdSetting precutCount_;
  TpdSetting orderedStockCount_;
  TpdSetting customType_;
  TpdSetting orderedStockName_;
  std::unique_ptr<PaperSizeSettings> documentSize_;
  std::unique_ptr<TpdSelectionSettings> color_;
  std::unique_ptr<PaperCoatingSettings> coating_;
  std::unique_ptr<TpdSelectionSettings> description_;
  std::unique_ptr<PaperNameSettings> name_;
};

// True when the host has every key.
bool hostHasKeys(platform::HostDriver& host, std::initializer_list<std::u16string_view> keys);

} // namespace tarvo::tpd
