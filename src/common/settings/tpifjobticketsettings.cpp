/*
 * Builds the aggregate and sends every walk through it. The constructor creates the fixed objects,
 * registers the single settings with the base class, and then creates each optional object only
 * when hostHasKeys reports the host has its keys. Every object goes into parts_ through own, which
 * also returns the typed pointer kept for the accessors. Each walk runs the base class's step for
 * the single settings first and then visits parts_ in order. A copy clones the parts and points
 * the typed pointers at the clones again.
 */
#include "common/settings/tpifjobticketsettings.h"

namespace tarvo::tpd {

TpifJobTicketSettings::TpifJobTicketSettings(platform::HostDriver& host, const TpdTpifDataBase& db)
    : TpdSettingsColOf(host, db) {
  // The order of these own calls is the order of parts_, and bindParts relies on that same order
  // after a copy.
  paper_ = own(std::make_unique<PaperSettings>(host, db));
  forcedPageSize_ = own(std::make_unique<PaperSizeSettings>(host, db, PaperSizeSettings::kForcedPageKeys));
  pagesToPrint_ = own(std::make_unique<PagesToPrintSettings>(host, db));
  copies_ = own(std::make_unique<CopiesSettings>(host, db));
  collation_ = own(std::make_unique<CollationSettings>(host, db));
  finishing_ = own(std::make_unique<FinishingSettings>(host, db));
  jobType_ = own(std::make_unique<JobTypeSettings>(host, db));

  addTpdSetting(TpdSetting(u"PKeyDuplex", FE_PLEX, u"OpKeyDupPntrDefault"));
  addTpdSetting(TpdSetting(u"PKeyOutputDest", FE_OUTPUT_DESTINATION, u"OpKeyOutputPrnDef"));
  addTpdSetting(TpdSetting(u"PKeyOutputOrderDelivery", FE_OUTPUT_DELIVERY, u"OpKeyPrinterDefault"));
  addTpdSetting(TpdSetting(host, u"PKeyOPISubstitution", FE_OPI_SUBSTITUTION));
  addTpdSetting(TpdSetting(host, u"PKeyOPIPrescan", FE_OPI_PRESCAN));
  addTpdSetting(TpdSetting(u"PKeyRotate180ViaTpif", FE_ROTATE_180, u"OpKeyUsePrinterDefault"));
  addTpdSetting(TpdSetting(u"PKeyDraftMode", FE_TONER_SAVER, u"OpKeyDraftFalse"));
  addTpdSetting(TpdSetting(u"PKeyPrinterEmulation", FE_PRINTER_EMULATION, u"OpKeyEmulationPrinterDefault"));
  addTpdSetting(TpdSetting(host, u"PKeyAntiAliasing", FE_ANTI_ALIASING));
  addTpdSetting(TpdSetting(u"PKeyHalftoneScreen", FE_HALFTONE_SCREEN, u"OpKeyPrinterDefault"));
  addTpdSetting(TpdSetting(u"PKeyPrintQuality", FE_RESOLUTION, u"PrinterDefault"));

  // When the host lacks these keys, no object is created: the pointer stays null and parts_ has no
  // entry, so every walk skips it.
  if (hostHasKeys(host, {u"PKeyImageShiftSide1Xv2", u"PKeyImageShiftSide1Yv2", u"PKeyImageShiftSide2Xv2",
                         u"PKeyImageShiftSide2Yv2", u"PKeyImageShiftOptionsDocBody"})) {
    imageShift_ = own(std::make_unique<ImageShiftSettings>(host, db));
  }
  if (hostHasKeys(host, {u"PKeyLightenDarken", u"PKeyLDPrinterDefault"})) {
    printDarkness_ = own(std::make_unique<PrintDarknessSettings>(host, db));
  }
  if (hostHasKeys(host, {u"PKeyJobOffset", u"PKeyEnableSubset", u"PKeyPagesPerSubset"})) {
    offsetSubset_ = own(std::make_unique<OffsetSubsetSettings>(host, db));
  }
  if (hostHasKeys(host, {u"PKeyUseBGForm", u"PKeyBGFormUseName", u"PKeyBGFormCyclePage", u"PKeyBGFormShiftUnits",
                         u"PKeyBGFormShiftX", u"PKeyBGFormShiftY"})) {
    backgroundForm_ = own(std::make_unique<BackgroundFormSettings>(host, db));
  }
  if (hostHasKeys(host, {u"PKeyHCColor", u"PKeyHCMappingColor", u"PKeyHCMappingAlgorithm", u"PKeyHCMismatchAction",
                         u"PKeyHCCustomColorType", u"PKeyRGBRedValue", u"PKeyRGBGreenValue", u"PKeyRGBBlueValue",
                         u"PKeyHSVHValue", u"PKeyHSVSValue", u"PKeyHSVVValue"})) {
    highlightColor_ = own(std::make_unique<HighlightColorSettings>(host, db));
  }
  if (hostHasKeys(host, {ColorSettings::kPresenceKey})) color_ = own(std::make_unique<ColorSettings>(host, db));
  if (hostHasKeys(host, {TpdSelectionSettings::kTrc.key, TpdSelectionSettings::kTrc.customKey})) {
    trc_ = own(std::make_unique<TpdSelectionSettings>(host, db, TpdSelectionSettings::kTrc));
  }
}

// Each part is cloned in order, added components included. The typed pointers must be set again
// because they would otherwise still point into the other aggregate's parts.
TpifJobTicketSettings::TpifJobTicketSettings(const TpifJobTicketSettings& other) : TpdSettingsColOf(other) {
  for (const auto& part : other.parts_) parts_.push_back(part->clone());
  bindParts();
}

void TpifJobTicketSettings::bindParts() {
  // next is the first part not yet matched. An optional object absent from the copied aggregate
  // fails its cast and does not advance next. For example, with no image shift, parts_[7] is the
  // darkness object; take(imageShift_) gets null from the cast and leaves next at 7 for
  // take(printDarkness_).
  std::size_t next = 0;
  const auto take = [&](auto*& pointer) {
    using T = std::remove_reference_t<decltype(*pointer)>;
    // The bound check keeps a short parts_ from being read past its end; the pointers left over
    // stay null.
    pointer = next < parts_.size() ? dynamic_cast<T*>(parts_[next].get()) : nullptr;
    if (pointer != nullptr) ++next;
  };
  take(paper_);
  take(forcedPageSize_);
  take(pagesToPrint_);
  take(copies_);
  take(collation_);
  take(finishing_);
  take(jobType_);
  take(imageShift_);
  take(printDarkness_);
  take(offsetSubset_);
  take(backgroundForm_);
  take(highlightColor_);
  take(color_);
  take(trc_);
}

// Parts are compared by position, so a differing count, or the same objects in a different order,
// makes the aggregates unequal.
bool TpifJobTicketSettings::membersEqual(const TpifJobTicketSettings& other) const {
  if (parts_.size() != other.parts_.size()) return false;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (!parts_[i]->isEqual(*other.parts_[i])) return false;
  }
  return true;
}

void TpifJobTicketSettings::addToSummary(platform::HostDriver& host, SettingsSummary& summary) const {
  TpdSettingsCol::addToSummary(host, summary);
  for (const auto& part : parts_) part->addToSummary(host, summary);
}

void TpifJobTicketSettings::readFromHost(platform::HostDriver& host) {
  TpdSettingsCol::readFromHost(host);
  for (const auto& part : parts_) part->readFromHost(host);
}

void TpifJobTicketSettings::writeToHost(platform::HostDriver& host) const {
  TpdSettingsCol::writeToHost(host);
  for (const auto& part : parts_) part->writeToHost(host);
}

void TpifJobTicketSettings::exportToTpif(JobTicketSettings& settings) const {
  TpdSettingsCol::exportToTpif(settings);
  for (const auto& part : parts_) {
    // The shift of side 2 depends on whether the job is printed on two sides.
    if (part.get() == imageShift_) {
      // The duplex setting registered in the constructor is handed over so that the export of side
      // 2's shift can depend on it.
      imageShift_->exportToTpif(settings, &getTpdSettingRef(FE_PLEX));
    } else {
      part->exportToTpif(settings);
    }
  }
}

void TpifJobTicketSettings::importAllFromTpif(JobTicketSettings& settings) {
  // Only the base list is imported here; importFromTpif itself does not walk the parts.
  TpdSettingsCol::importFromTpif(settings);
  for (const auto& part : parts_) {
    // The job ticket has one stock size, the document's; read as a forced page size as well, it
    // would force every imported job onto the page size it already has.
    if (part.get() == forcedPageSize_) {
      // Resets the forced page size instead of reading it from the job ticket.
      forcedPageSize_->setAllToDefault();
    } else {
      part->importFromTpif(settings);
    }
  }
}

} // namespace tarvo::tpd
