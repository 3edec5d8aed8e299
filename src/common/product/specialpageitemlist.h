#pragma once
// The ordered lists of special page items: the inserted sheets and the exception pages. A list
// owns its items and keeps them in page order (SpecialPageItem::goesBefore); it never holds more
// than its maximum.
//
// Adding an exception resolves overlaps: the item added last wins on every page it covers, and
// older items keep only the pages outside it (they are cut, split, or take the new settings).
// The resolution is made on a copy of the list; when the result has more items than the maximum
// even after merging neighbours with equal settings, the addition is refused with
// MaximumSpecialPageItemsExceededException and the list stays as it was. Otherwise the copy
// becomes the list (merged only when that was needed to fit; normalize merges on request).

#include "common/product/specialpageitem.h"
#include "common/settings/jobticketsettings.h"
#include "common/settings/settingssummary.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace tarvo::tpd {

class SpecialPageItemList {
public:
  using Items = std::vector<std::unique_ptr<SpecialPageItem>>;

  SpecialPageItemList(platform::HostDriver& host, const TpdTpifDataBase& db, std::size_t maximum)
      : host_(&host), db_(&db), maximum_(maximum) {}
  virtual ~SpecialPageItemList() = default;
  SpecialPageItemList(const SpecialPageItemList&) = delete;
  SpecialPageItemList& operator=(const SpecialPageItemList&) = delete;

  // A new empty item of the list's kind, owned by the caller.
  virtual std::unique_ptr<SpecialPageItem> createItem() const = 0;
  // The page-level job ticket attribute of the list.
  virtual TStringView getTpifAttributeName() const = 0;
  // Adds a copy of the item (of the list's kind: UnknownCaseException otherwise). Throws
  // MaximumSpecialPageItemsExceededException, changing nothing, when it does not fit.
  virtual void addItem(const SpecialPageItem& item) = 0;
  virtual void normalize() = 0;

  // Throws MaximumSpecialPageItemsExceededException when count exceeds the maximum.
  void checkListSize(std::size_t count) const;
  std::size_t getMaximum() const { return maximum_; }

  // Walking: reset, then take items while there is a next one.
  void resetCursor() { cursor_ = 0; }
  bool hasNextItem() const { return cursor_ < items_.size(); }
  SpecialPageItem& getNextItem() { return *items_.at(cursor_++); }

  std::size_t getCount() const { return items_.size(); }
  const SpecialPageItem& getItem(std::size_t index) const { return *items_.at(index); }
  // Throws IndexOutOfBoundsException for an index beyond the list.
  void removeItem(std::size_t index);
  void removeAllItems();
  // Replaces the items by copies of the other list's (of the same kind).
  void copyFrom(const SpecialPageItemList& other);
  // True when both lists hold the same items (isSameItem) in the same order.
  bool isSameList(const SpecialPageItemList& other) const;

  // The list as the values 0, 1, ... of its attribute; every earlier value is removed first.
  void exportToTpif(JobTicketSettings& settings) const;
  // Replaces the items by those of the attribute's values, each added with addItem in the order
  // of the job ticket. On failure (too many items, a bad value) the list stays as it was.
  void importFromTpif(JobTicketSettings& settings);

  // A heading "%s: %lu" (the list name and the item count), then per item a line of its title
  // and page text followed by the item's own setting lines. Nothing for an empty list.
  void addToSummary(SettingsSummary& summary) const;

  // Every item's settings from or to the host, in list order.
  void readFromHost();
  void writeToHost() const;

protected:
  // Inserts the item before the first item that it goes before, else at the end: equal items
  // keep the order in which they were added.
  static void insertInOrder(Items& items, std::unique_ptr<SpecialPageItem> item);
  static void sortItems(Items& items);
  Items cloneItems() const;
  // Makes the items the list's contents after checking their count.
  void replaceItems(Items items);

  platform::HostDriver& host() const { return *host_; }
  const TpdTpifDataBase& db() const { return *db_; }
  Items& items() { return items_; }
  const Items& items() const { return items_; }

private:
  platform::HostDriver* host_;
  const TpdTpifDataBase* db_;
  std::size_t maximum_;
  Items items_;
  std::size_t cursor_ = 0;
};

class InsertList : public SpecialPageItemList {
public:
  static constexpr std::size_t kMaximumItems = 250;

  InsertList(platform::HostDriver& host, const TpdTpifDataBase& db) : SpecialPageItemList(host, db, kMaximumItems) {}

  std::unique_ptr<SpecialPageItem> createItem() const override;
  TStringView getTpifAttributeName() const override { return u"insert-sheet"; }
  void addItem(const SpecialPageItem& item) override;
  void normalize() override {}
};

class ExceptionList : public SpecialPageItemList {
public:
  static constexpr std::size_t kMaximumItems = 250;

  ExceptionList(platform::HostDriver& host, const TpdTpifDataBase& db) : SpecialPageItemList(host, db, kMaximumItems) {}

  std::unique_ptr<SpecialPageItem> createItem() const override;
  TStringView getTpifAttributeName() const override { return u"page-overrides"; }
  void addItem(const SpecialPageItem& item) override;
  // Joins each item that ends on the page before the next one starts with that next one when
  // both hold equal settings, then checks the count.
  void normalize() override;

  // The items after adding one, without changing the list: overlaps resolved, in page order,
  // not merged.
  Items resolveAddition(const ExceptionSettings& added) const;
  // Merges neighbours with equal settings in place.
  static void mergeNeighbours(Items& items);

private:
  // Resolves the addition within items (in page order, without overlaps among themselves).
  static void resolveInto(Items& items, const ExceptionSettings& added);
  // Whether every item's range is in order (from <= to) and ends before the next one starts.
  bool isOrderedAndDisjoint() const;
  // When the list is ordered and disjoint and the result fits without merging, makes the
  // resolved list by copying only the items that share pages with the added one, and returns
  // true; otherwise changes nothing and returns false.
  bool addWithoutCopyingTheRest(const ExceptionSettings& added);
};

} // namespace tarvo::tpd
