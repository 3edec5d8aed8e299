/*
 * Maps PCL tray numbers to and from host tray options, and moves a list of trays into and out of
 * the job ticket. Each tray is stored as one value of a page-level collection attribute. That
 * value carries the tray's paper source number and its paper. Export skips trays whose paper
 * leaves everything to the printer. Import rebuilds the whole list and changes nothing if any
 * value is bad.
 */
#include "common/settings/pcltraysettings.h"

#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/tformat.h"

#include <array>

namespace tarvo::tpd {

namespace {

constexpr TStringView kPaperSourceNumber = u"paper-source-number";
constexpr TStringView kLargeCapacity = u"OpKeyLargeCapacity";

struct NamedTray {
  TStringView option;
  std::int32_t number;
};
// The named options take numbers 1 to 6. Numbers 20 to 40 are written as "OpKeyLargeCapacity"
// followed by the number minus 18.
constexpr std::array<NamedTray, 6> kNamedTrays{{
    {u"OpKeyStandard", 1},
    {u"OpKeyManualPaper", 2},
    {u"OpKeyManualEnvelope", 3},
    {u"OpKeyLower", 4},
    {u"OpKeyLargeCapacity", 5},
    {u"OpKeyEnvelopeFeed", 6},
}};

// The gap 7 to 19 is no tray, and neither are 0 and negative numbers, so a missing number (read as
// 0) is rejected.
bool isValidTray(std::int32_t number) { return (number >= 1 && number <= 6) || (number >= 20 && number <= 40); }

// Whether the paper leaves everything to the printer: nothing of it would reach a job ticket.
bool isAllUnspecified(const PaperSettings& paper) {
  // Only Selection settings of the paper's own list are checked; free values such as counts or
  // names never keep a tray in the ticket.
  for (const TpdSetting& setting : paper.settings()) {
    if (paper.db().getFeatureInfo(setting.getFeature()).getKind() == SettingKind::Selection &&
        !setting.isUnspecified(paper.db())) {
      return false;
    }
  }
  // documentSize() and color() have only non-const accessors, so the const paper has to be cast to
  // reach them. Of the owned parts, only the size and the color are checked here.
  auto& mutablePaper = const_cast<PaperSettings&>(paper);
  return mutablePaper.documentSize().getTpdSettingRef(FE_PAPER_SIZE).isUnspecified(paper.db()) &&
         mutablePaper.color().getTpdSettingRef(FE_PAPER_COLOR).isUnspecified(paper.db());
}

} // namespace

PclTraySettings::PclTraySettings(platform::HostDriver& host, const TpdTpifDataBase& db, std::int32_t trayNumber)
    : trayNumber_(trayNumber), paper_(host, db) {
  validateTray(trayNumber, "PclTraySettings::PclTraySettings()");
}

void PclTraySettings::validateTray(std::int32_t trayNumber, const char* operation) {
  // validateTray returns normally for a valid number and throws otherwise.
  if (isValidTray(trayNumber)) return;
  TARVO_THROW(UnknownPclTrayException,
              "PclTraySettings::validateTray(): Tray (%ld) is not a valid tray enum! Discovered in %s.", trayNumber,
              operation);
}

std::int32_t PclTraySettings::getTrayEnumFromTpdValue(TStringView option) {
  // The exact option "OpKeyLargeCapacity" is found here as tray 5, before the suffix form below is
  // tried.
  for (const NamedTray& tray : kNamedTrays) {
    if (tray.option == option) return tray.number;
  }
  // "OpKeyLargeCapacity" followed by 2 to 22 is tray 18 + n.
  if (option.size() > kLargeCapacity.size() && option.substr(0, kLargeCapacity.size()) == kLargeCapacity) {
    const TStringView digits = option.substr(kLargeCapacity.size());
    // The suffix must be one or two digits with no leading zero: "OpKeyLargeCapacity7" gives 25
    // and "OpKeyLargeCapacity22" gives 40. "OpKeyLargeCapacity07" and "OpKeyLargeCapacity1" both
    // fall through to the throw.
    if (digits.size() <= 2 && digits.front() != u'0' && digits.find_first_not_of(u"0123456789") == TStringView::npos) {
      const std::int32_t n = TpdSetting::toNumber(digits);
      if (n >= 2 && n <= 22) return 18 + n;
    }
  }
  TARVO_THROW(UnknownPclTrayException,
              "PclTraySettings::importToTpdData(): Tray option specified in TPD has no matching PclTrayEnum!");
}

TString PclTraySettings::getTpdValueFromTrayEnum(std::int32_t trayNumber) {
  validateTray(trayNumber, "PclTraySettings::getTpdValueFromTrayEnum()");
  for (const NamedTray& tray : kNamedTrays) {
    if (tray.number == trayNumber) return TString(tray.option);
  }
  // For example, tray 25 gives "OpKeyLargeCapacity7". The validation above guarantees that a
  // number reaching here lies in 20 to 40.
  return TString(kLargeCapacity) + tformat("%ld", trayNumber - 18);
}

PclTraySettings& PclTraySettingsList::addTray(std::int32_t trayNumber) {
  items_.emplace_back(*host_, *db_, trayNumber);
  return items_.back();
}

void PclTraySettingsList::exportToTpif(JobTicketSettings& settings) const {
  // Values are removed from the last one down, so each index passed is still the last one present.
  for (std::uint32_t count = settings.getNumberOfValues(kAttribute); count > 0; --count) {
    settings.removePageLevelFeature(kAttribute, count - 1);
  }
  // Trays left out leave no gap: the values are numbered in the order they are stored.
  std::uint32_t index = 0;
  for (const PclTraySettings& item : items_) {
    if (isAllUnspecified(item.paper())) continue;
    const std::unique_ptr<JobTicketSettings> collection =
        settings.createJobTicketSettingsRefFromPageLevelFeature(kAttribute, index);
    collection->setNumberValue(kPaperSourceNumber, item.trayNumber());
    item.paper().exportToTpif(*collection);
    settings.setPageLevelFeatureFromJobTicketSettingsRef(kAttribute, index, *collection);
    ++index;
  }
}

void PclTraySettingsList::importFromTpif(JobTicketSettings& settings) {
  // The trays are built in a separate vector and only move into items_ once every value has been
  // read, so a throw partway through leaves the old list in place.
  std::vector<PclTraySettings> imported;
  const std::uint32_t count = settings.getNumberOfValues(kAttribute);
  for (std::uint32_t index = 0; index < count; ++index) {
    const std::unique_ptr<JobTicketSettings> collection =
        settings.createJobTicketSettingsRefFromPageLevelFeature(kAttribute, index);
    std::int32_t number = 0;
    // A value without a readable source number becomes 0, which the validation then rejects.
    if (!collection->getNumberValue(kPaperSourceNumber, number)) number = 0;
    PclTraySettings::validateTray(number, "PclTraySettingsList::importFromTpif()");
    imported.emplace_back(*host_, *db_, number);
    imported.back().paper().importFromTpif(*collection);
  }
  items_ = std::move(imported);
}

bool PclTraySettingsPart::membersEqual(const PclTraySettingsPart& other) const {
  const std::vector<PclTraySettings>& mine = list_->items();
  const std::vector<PclTraySettings>& theirs = other.list_->items();
  if (mine.size() != theirs.size()) return false;
  for (std::size_t i = 0; i < mine.size(); ++i) {
    // The comparison depends on order: the same trays in a different order are unequal.
    if (mine[i].trayNumber() != theirs[i].trayNumber() || !mine[i].paper().isEqual(theirs[i].paper())) return false;
  }
  return true;
}

} // namespace tarvo::tpd
