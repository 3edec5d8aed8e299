/*
 * Gathers the insert list, the exception list and the front and back covers behind single calls:
 * host reads and writes, job ticket export and import, copying, comparison and summary each pass
 * to the four parts in turn. The lists store themselves under their own attributes, while each
 * cover is one page-level collection at value 0 of its attribute. Import is staged through a
 * second SpecialPages, so the parts are replaced only after every part has been read.
 */
#include "common/product/specialpages.h"

namespace tarvo::tpd {
namespace {

// Removes every value of the cover's attribute, highest index first so that the indices still to
// be removed stay valid (three values: 2, then 1, then 0). It then writes the cover as the single
// value 0, over a collection with all features unspecified.
void exportCover(const CoverSettings& cover, JobTicketSettings& settings) {
  const TStringView name = cover.getTpifAttributeName();
  // A fresh collection, never a view of the value it is about to replace.
  for (std::uint32_t count = settings.getNumberOfValues(name); count > 0; --count) {
    settings.removePageLevelFeature(name, count - 1);
  }
  const std::unique_ptr<JobTicketSettings> collection =
      settings.createJobTicketSettingsRefFromPageLevelFeature(name, 0);
  collection->unspecifyAllFeatures();
  cover.exportToTpif(*collection);
  settings.setPageLevelFeatureFromJobTicketSettingsRef(name, 0, *collection);
}

// Only value 0 of the attribute is read; any further values are ignored.
void importCover(CoverSettings& cover, JobTicketSettings& settings) {
  const std::unique_ptr<JobTicketSettings> collection =
      settings.createJobTicketSettingsRefFromPageLevelFeature(cover.getTpifAttributeName(), 0);
  cover.importFromTpif(*collection);
}

} // namespace

SpecialPages::SpecialPages(platform::HostDriver& host, const TpdTpifDataBase& db)
    : host_(&host), inserts_(host, db),
      // A list of exception pages, not an error object.
      exceptions_(host, db), // NOLINT(bugprone-throw-keyword-missing)
      frontCover_(host, db, CoverSettings::kFront), backCover_(host, db, CoverSettings::kBack) {}

bool SpecialPages::isSupportedBy(platform::HostDriver& host) {
  return host.hasFeature(u"PKeyInsertsDefined") && host.hasFeature(u"PKeyExceptionsDefined");
}

void SpecialPages::readFromHost() {
  inserts_.readFromHost();
  exceptions_.readFromHost();
  frontCover_.readFromHost(*host_);
  backCover_.readFromHost(*host_);
}

void SpecialPages::writeToHost() const {
  inserts_.writeToHost();
  exceptions_.writeToHost();
  frontCover_.writeToHost(*host_);
  backCover_.writeToHost(*host_);
}

void SpecialPages::exportToTpif(JobTicketSettings& settings) const {
  inserts_.exportToTpif(settings);
  exceptions_.exportToTpif(settings);
  exportCover(frontCover_, settings);
  exportCover(backCover_, settings);
}

// Does not call changed(), so observers learn of the import only when the caller calls it.
void SpecialPages::importFromTpif(JobTicketSettings& settings) {
  // Read into a scratch object first, so that a failure in any part leaves all parts as they were.
  SpecialPages imported(*host_, frontCover_.db());
  imported.inserts_.importFromTpif(settings);
  imported.exceptions_.importFromTpif(settings);
  importCover(imported.frontCover_, settings);
  importCover(imported.backCover_, settings);
  copyFrom(imported);
}

void SpecialPages::copyFrom(const SpecialPages& other) {
  inserts_.copyFrom(other.inserts_);
  exceptions_.copyFrom(other.exceptions_);
  frontCover_.takeSettingsOf(other.frontCover_);
  backCover_.takeSettingsOf(other.backCover_);
}

bool SpecialPages::isSame(const SpecialPages& other) const {
  return inserts_.isSameList(other.inserts_) && exceptions_.isSameList(other.exceptions_) &&
         frontCover_.isSameItem(other.frontCover_) && backCover_.isSameItem(other.backCover_);
}

// The covers add nothing to the summary; only the two lists do.
void SpecialPages::addToSummary(SettingsSummary& summary) const {
  inserts_.addToSummary(summary);
  exceptions_.addToSummary(summary);
}

} // namespace tarvo::tpd
