#pragma once
// The items of the special pages: a front or back cover, an inserted sheet after a page, and an
// exception (a range of pages printed with settings of their own). Each item is a driver setting
// object with a page position; the lists of the special pages keep them in page order.
//
// An item's settings (its list of TpdSetting records) compare with isEqual; its page data does
// not take part, so two exceptions over different pages with the same settings are equal and
// may be merged. isSameItem compares both.

#include "common/product/pagerange.h"
#include "common/settings/tpdsettingscol.h"

#include <cstdint>
#include <memory>

namespace tarvo::tpd {

// The item types in page order at one position: a front cover first, a back cover last.
enum SpecialPageItemType : std::uint32_t {
  kFrontCoverItem = 1,
  kExceptionItem = 2,
  kInsertItem = 3,
  kBackCoverItem = 4,
};

class SpecialPageItem : public TpdSettingsCol {
public:
  using TpdSettingsCol::TpdSettingsCol;

  // The page after which or on which the item takes effect: the sort key.
  virtual std::uint32_t getPosition() const = 0;
  virtual std::uint32_t getItemType() const = 0;
  // Display texts from the host's resource strings (empty when the host has none).
  virtual TString getListName(platform::HostDriver& host) const = 0;
  virtual TString getTitle(platform::HostDriver& host) const = 0;
  virtual TString getPageText(platform::HostDriver& host) const = 0;
  virtual TString getPageLabel(platform::HostDriver& host) const = 0;
  // The item's pages as text; empty for an item without pages.
  virtual TString getRangeText() const { return {}; }
  // A copy of the item, owned by the caller.
  virtual std::unique_ptr<SpecialPageItem> cloneItem() const = 0;
  // True when the other item is of the same class with the same settings and the same pages.
  virtual bool isSameItem(const SpecialPageItem& other) const = 0;

  // The order of the lists: a lower position first; at the same position the lower type.
  bool goesBefore(const SpecialPageItem& other) const {
    return getPosition() < other.getPosition() ||
           (getPosition() == other.getPosition() && getItemType() < other.getItemType());
  }

protected:
  SpecialPageItem(const SpecialPageItem&) = default;
  SpecialPageItem& operator=(const SpecialPageItem&) = default;
};

// Clone, compare and copy rules shared by the three item classes; Derived defines
// bool pagesEqual(const Derived&) const for its page data.
template <class Derived>
class SpecialPageItemOf : public TpdSettingsColOf<Derived, SpecialPageItem> {
public:
  using TpdSettingsColOf<Derived, SpecialPageItem>::TpdSettingsColOf;

  bool membersEqual(const Derived& /*other*/) const { return true; }
  std::unique_ptr<SpecialPageItem> cloneItem() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  bool isSameItem(const SpecialPageItem& other) const override {
    return this->isEqual(other) && static_cast<const Derived&>(*this).pagesEqual(static_cast<const Derived&>(other));
  }
  // Takes the other's settings, keeping the own page data.
  void takeSettingsOf(const Derived& other) { this->mutableSettings() = other.settings(); }

protected:
  SpecialPageItemOf(const SpecialPageItemOf&) = default;
};

// A front or back cover: how it is printed (27, "cover-type") and its paper.
class CoverSettings : public SpecialPageItemOf<CoverSettings> {
public:
  enum Side : std::uint32_t { kFront = 0, kBack = 1 };

  CoverSettings(platform::HostDriver& host, const TpdTpifDataBase& db, Side side);

  Side getSide() const { return side_; }
  bool pagesEqual(const CoverSettings& other) const { return side_ == other.side_; }
  // "cover-front" or "cover-back".
  TStringView getTpifAttributeName() const { return side_ == kFront ? u"cover-front" : u"cover-back"; }

  std::uint32_t getPosition() const override { return side_ == kFront ? 0 : 0xFFFFFFFFU; }
  std::uint32_t getItemType() const override { return side_ == kFront ? kFrontCoverItem : kBackCoverItem; }
  TString getListName(platform::HostDriver& host) const override;
  TString getTitle(platform::HostDriver& host) const override;
  TString getPageText(platform::HostDriver& host) const override;
  TString getPageLabel(platform::HostDriver& host) const override;

private:
  Side side_;
};

// An inserted sheet after a page (page 0: before the first page): where it goes (24, kept in
// step with the page), how many
// sheets (25, "insert-count") and its paper. The page travels as "insert-after-page-number".
class InsertSettings : public SpecialPageItemOf<InsertSettings> {
public:
  InsertSettings(platform::HostDriver& host, const TpdTpifDataBase& db, std::uint32_t page = 0);

  std::uint32_t getPage() const { return page_; }
  // Also sets the insert position (24): before the first page for page 0, after the page
  // otherwise.
  void setPage(std::uint32_t page);
  bool pagesEqual(const InsertSettings& other) const { return page_ == other.page_; }

  std::uint32_t getPosition() const override { return page_; }
  std::uint32_t getItemType() const override { return kInsertItem; }
  TString getListName(platform::HostDriver& host) const override;
  TString getTitle(platform::HostDriver& host) const override;
  TString getPageText(platform::HostDriver& host) const override;
  TString getPageLabel(platform::HostDriver& host) const override;
  TString getRangeText() const override;

  // The insert position setting (24) travels as the page number: page 0 is "before the first
  // page", any other page "after the page".
  void exportToTpif(JobTicketSettings& settings) const override;
  void importFromTpif(JobTicketSettings& settings) override;

private:
  std::uint32_t page_;
};

// A range of pages with their own paper, sides (26), halftone (50), anti-aliasing (139), color
// choice (140, "PKeySplPageColorSelect"), tone reproduction curve (106, with the name of a
// custom curve in 107) and image shift (28 to 32 over the exception pages' shift keys). The range
// travels as "pages", the member that the PostScript comments and the printer capabilities read.
// A custom curve travels as its name in "trc-name"; the shifts travel only when the pages are
// shifted, side 2 only when the pages may be printed on two sides.
class ExceptionSettings : public SpecialPageItemOf<ExceptionSettings> {
public:
  ExceptionSettings(platform::HostDriver& host, const TpdTpifDataBase& db, PageRange range = PageRange(1, 1));

  const PageRange& getRange() const { return range_; }
  void setRange(PageRange range) { range_ = range; }
  bool pagesEqual(const ExceptionSettings& other) const { return range_ == other.range_; }

  std::uint32_t getPosition() const override { return range_.from(); }
  std::uint32_t getItemType() const override { return kExceptionItem; }
  TString getListName(platform::HostDriver& host) const override;
  TString getTitle(platform::HostDriver& host) const override;
  TString getPageText(platform::HostDriver& host) const override;
  TString getPageLabel(platform::HostDriver& host) const override;
  TString getRangeText() const override { return range_.toString(); }

  void exportToTpif(JobTicketSettings& settings) const override;
  // Throws FromGreaterThanToRangeException for a stored range that ends before it starts.
  void importFromTpif(JobTicketSettings& settings) override;

private:
  PageRange range_;
};

} // namespace tarvo::tpd
