/*
 * Keeps special page items as owned pointers with a cursor and a maximum count; the shared list
 * code checks sizes, clones, compares, and carries items to and from the job ticket and the host,
 * while InsertList and ExceptionList supply the item class and the rule for adding one. Inserts
 * are placed by page order. Exceptions are resolved so that the list stays in page order without
 * overlaps, the added item's settings winning on the pages it shares with existing items. Adding
 * an exception first tries to rebuild only the items that touch the new range; otherwise it
 * resolves a full copy, merges equal neighbours when the result is over the maximum, and
 * replaceItems refuses a result that is still too large before anything changes.
 */
#include "common/product/specialpageitemlist.h"

#include "common/jobticket/utility/exceptions.h"

#include <algorithm>
#include <typeinfo>

namespace tarvo::tpd {

void SpecialPageItemList::checkListSize(std::size_t count) const {
  // A count equal to the maximum is allowed; one more throws.
  if (count > maximum_) {
    TARVO_THROW(MaximumSpecialPageItemsExceededException,
                "SpecialPageItemList::checkListSize(): The specified list size (%lu) is larger than the maximum "
                "allowable number of items (%lu)!",
                count, maximum_);
  }
}

void SpecialPageItemList::removeItem(std::size_t index) {
  if (index >= items_.size()) {
    TARVO_THROW(IndexOutOfBoundsException, "SpecialPageItemList::removeItem(): Index %lu is beyond the %lu items!",
                index, items_.size());
  }
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  // Keeps the cursor within the list: with 3 items and the cursor at 3, removing one moves the
  // cursor to 2.
  cursor_ = std::min(cursor_, items_.size());
}

void SpecialPageItemList::removeAllItems() {
  items_.clear();
  cursor_ = 0;
}

void SpecialPageItemList::copyFrom(const SpecialPageItemList& other) {
  if (&other == this) return;
  // The clones are made before replaceItems checks the size, so a list too large for this one's
  // maximum throws and leaves this list unchanged.
  replaceItems(other.cloneItems());
}

bool SpecialPageItemList::isSameList(const SpecialPageItemList& other) const {
  // Lists of different lengths are unequal; items are compared pairwise in order, including their
  // pages.
  return std::equal(items_.begin(), items_.end(), other.items_.begin(), other.items_.end(),
                    [](const auto& a, const auto& b) { return a->isSameItem(*b); });
}

void SpecialPageItemList::exportToTpif(JobTicketSettings& settings) const {
  const TStringView name = getTpifAttributeName();
  // Removes from the last index down, so every index removed still exists.
  for (std::uint32_t count = settings.getNumberOfValues(name); count > 0; --count) {
    settings.removePageLevelFeature(name, count - 1);
  }
  std::uint32_t index = 0;
  for (const auto& item : items_) {
    const std::unique_ptr<JobTicketSettings> collection =
        settings.createJobTicketSettingsRefFromPageLevelFeature(name, index);
    // Each item exports onto an emptied collection, so only the item's own settings appear in its
    // entry.
    collection->unspecifyAllFeatures();
    item->exportToTpif(*collection);
    settings.setPageLevelFeatureFromJobTicketSettingsRef(name, index, *collection);
    ++index;
  }
}

void SpecialPageItemList::importFromTpif(JobTicketSettings& settings) {
  const TStringView name = getTpifAttributeName();
  // On any failure the old items come back. Items go in through addItem, so exceptions read from
  // the ticket are resolved and may not match the ticket entry for entry.
  Items previous = std::move(items_);
  removeAllItems();
  try {
    const std::uint32_t count = settings.getNumberOfValues(name);
    for (std::uint32_t index = 0; index < count; ++index) {
      const std::unique_ptr<JobTicketSettings> collection =
          settings.createJobTicketSettingsRefFromPageLevelFeature(name, index);
      // createItem gives a default item; the import overwrites it and addItem stores a clone, so
      // the temporary is dropped at the end of each pass.
      const std::unique_ptr<SpecialPageItem> item = createItem();
      item->importFromTpif(*collection);
      addItem(*item);
    }
  } catch (...) {
    items_ = std::move(previous);
    throw;
  }
}

void SpecialPageItemList::addToSummary(SettingsSummary& summary) const {
  if (items_.empty()) return;
  // The heading line is the first item's list name and the count, followed by one title and page
  // line per item.
  summary.add(tformat("%s: %lu", items_.front()->getListName(*host_), items_.size()), {});
  for (const auto& item : items_) {
    summary.add(item->getTitle(*host_), item->getPageText(*host_));
    item->addToSummary(*host_, summary);
  }
}

void SpecialPageItemList::readFromHost() {
  for (const auto& item : items_) item->readFromHost(*host_);
}

void SpecialPageItemList::writeToHost() const {
  for (const auto& item : items_) item->writeToHost(*host_);
}

void SpecialPageItemList::insertInOrder(Items& items, std::unique_ptr<SpecialPageItem> item) {
  // The new item goes before the first existing item it precedes, so items with the same position
  // and type keep the order in which they were added.
  const auto before =
      std::find_if(items.begin(), items.end(), [&item](const auto& existing) { return item->goesBefore(*existing); });
  items.insert(before, std::move(item));
}

void SpecialPageItemList::sortItems(Items& items) {
  // Stable sort, so items with equal keys keep their relative order.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a->goesBefore(*b); });
}

SpecialPageItemList::Items SpecialPageItemList::cloneItems() const {
  Items copy;
  copy.reserve(items_.size());
  for (const auto& item : items_) copy.push_back(item->cloneItem());
  return copy;
}

void SpecialPageItemList::replaceItems(Items items) {
  // The size is checked before the assignment, so a list that is too large leaves the old items in
  // place.
  checkListSize(items.size());
  items_ = std::move(items);
  cursor_ = 0;
}

// ---- InsertList ----

std::unique_ptr<SpecialPageItem> InsertList::createItem() const {
  return std::make_unique<InsertSettings>(host(), db());
}

void InsertList::addItem(const SpecialPageItem& item) {
  // Exact type match: a class derived from InsertSettings is refused as well.
  if (typeid(item) != typeid(InsertSettings)) {
    TARVO_THROW(UnknownCaseException, "InsertList::addItem(): The item is no insert (type %lu)!", item.getItemType());
  }
  // Checked for the count after the addition, before anything is inserted.
  checkListSize(getCount() + 1);
  insertInOrder(items(), item.cloneItem());
}

// ---- ExceptionList ----

std::unique_ptr<SpecialPageItem> ExceptionList::createItem() const {
  return std::make_unique<ExceptionSettings>(host(), db());
}

namespace {

ExceptionSettings& asException(const std::unique_ptr<SpecialPageItem>& item) {
  return static_cast<ExceptionSettings&>(*item);
}

// The 64-bit page counters are narrowed back to 32-bit pages here.
std::unique_ptr<SpecialPageItem> copyFor(const ExceptionSettings& source, std::uint64_t from, std::uint64_t to) {
  auto copy = source.cloneItem();
  static_cast<ExceptionSettings&>(*copy).setRange(
      PageRange(static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to)));
  return copy;
}

} // namespace

// Walks the sorted, disjoint result with next as the first added page not yet placed. Example:
// existing 3-6, added 1-4: next 1 is before 3, so the added settings get 1-2 and next becomes 3;
// next equals 3 and 4 < 6, so the added settings get 3-4 and the existing item shrinks to 5-6.
void ExceptionList::resolveInto(Items& result, const ExceptionSettings& added) {
  Items newItems;
  // Pages are counted in 64 bits: the page after the last 32-bit page must not wrap to 0.
  const std::uint64_t last = added.getRange().to();
  std::uint64_t next = added.getRange().from();
  bool placed = false;
  for (std::size_t i = 0; i < result.size() && !placed; ++i) {
    ExceptionSettings& existing = asException(result[i]);
    const std::uint64_t a = existing.getRange().from();
    const std::uint64_t b = existing.getRange().to();
    // This existing item ends before the remaining added pages.
    if (next > b) continue;
    if (next < a) {
      // Fills the gap before the existing item with the added settings, up to a-1 or the last
      // added page, whichever comes first.
      const std::uint64_t end = std::min(last, a - 1);
      newItems.push_back(copyFor(added, next, end));
      next = end + 1;
      if (next > last) {
        placed = true;
        break;
      }
    }
    if (next == a) {
      // The added pages end inside the existing item: the item keeps only the pages after them.
      if (last < b) {
        newItems.push_back(copyFor(added, next, last));
        existing.setRange(PageRange(static_cast<std::uint32_t>(last + 1), static_cast<std::uint32_t>(b)));
        placed = true;
        break;
      }
      const PageRange kept = existing.getRange();
      // The existing item lies wholly within the added pages from its start: it takes the added
      // settings and keeps its range.
      existing.takeSettingsOf(added);
      existing.setRange(kept);
      next = b + 1;
      if (next > last) placed = true;
      continue;
    }
    // a < next <= b: the new pages start inside the existing item.
    if (last < b) {
      // Example: existing 2-8, added 4-5: the existing settings get 6-8, then the added settings
      // get 4-5, and the existing item keeps 2-3.
      newItems.push_back(copyFor(existing, last + 1, b));
      existing.setRange(PageRange(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(last)));
    }
    const std::uint64_t end = existing.getRange().to();
    newItems.push_back(copyFor(added, next, end));
    existing.setRange(PageRange(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(next - 1)));
    next = end + 1;
    if (next > last) placed = true;
  }
  // The added pages that lie after every existing item.
  if (!placed && next <= last) newItems.push_back(copyFor(added, next, last));
  for (auto& item : newItems) insertInOrder(result, std::move(item));
  // A final stable sort by goesBefore over the whole result.
  sortItems(result);
}

ExceptionList::Items ExceptionList::resolveAddition(const ExceptionSettings& added) const {
  Items result = cloneItems();
  resolveInto(result, added);
  return result;
}

bool ExceptionList::isOrderedAndDisjoint() const {
  const Items& list = items();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const PageRange& range = asException(list[i]).getRange();
    if (range.from() > range.to()) return false;
    // Requires each range to end before the next one starts, so touching ranges such as 1-3 and
    // 3-5 fail.
    if (i + 1 < list.size() && range.to() >= asException(list[i + 1]).getRange().from()) return false;
  }
  return true;
}

bool ExceptionList::addWithoutCopyingTheRest(const ExceptionSettings& added) {
  const PageRange& range = added.getRange();
  // The fast path needs an ordered, disjoint list; otherwise the general path resolves a full
  // copy.
  if (range.from() > range.to() || !isOrderedAndDisjoint()) return false;
  Items& list = items();
  // The items that share a page with the added one follow each other; only they change.
  std::size_t first = 0;
  while (first < list.size() && asException(list[first]).getRange().to() < range.from()) ++first;
  // The items in [first, end) share pages with the added range. Example: list 1-2, 5-6, 9-10 and
  // added 4-7 give first 1 and end 2.
  std::size_t end = first;
  while (end < list.size() && asException(list[end]).getRange().from() <= range.to()) ++end;
  Items changed;
  changed.reserve(end - first + 2);
  // Only clones are changed, so returning false below leaves the list as it was.
  for (std::size_t i = first; i < end; ++i) changed.push_back(list[i]->cloneItem());
  resolveInto(changed, added);
  // A result that would need merging to fit takes the general way.
  if (list.size() - (end - first) + changed.size() > getMaximum()) return false;
  Items result;
  result.reserve(list.size() - (end - first) + changed.size());
  for (std::size_t i = 0; i < first; ++i) result.push_back(std::move(list[i]));
  for (auto& item : changed) result.push_back(std::move(item));
  for (std::size_t i = end; i < list.size(); ++i) result.push_back(std::move(list[i]));
  // Also resets the cursor to 0.
  replaceItems(std::move(result));
  return true;
}

void ExceptionList::addItem(const SpecialPageItem& item) {
  if (typeid(item) != typeid(ExceptionSettings)) {
    TARVO_THROW(UnknownCaseException, "ExceptionList::addItem(): The item is no exception (type %lu)!",
                item.getItemType());
  }
  const auto& added = static_cast<const ExceptionSettings&>(item);
  // The list as it should be (in page order, without overlaps) changes only around the added
  // pages: the other items stay as they are, uncopied.
  if (addWithoutCopyingTheRest(added)) return;
  Items resolved = resolveAddition(added);
  // Only a result that does not fit is merged, so that it is refused only when even merging
  // leaves too many items; replaceItems checks the count before anything changes.
  if (resolved.size() > getMaximum()) mergeNeighbours(resolved);
  replaceItems(std::move(resolved));
}

void ExceptionList::mergeNeighbours(Items& items) {
  if (items.size() < 2) return;
  std::size_t i = 0;
  while (i + 1 < items.size()) {
    ExceptionSettings& first = asException(items[i]);
    const ExceptionSettings& second = asException(items[i + 1]);
    // Computed in 64 bits, so a range ending at 0xFFFFFFFF does not wrap to 0. Example: 1-3 and
    // 4-6 with equal settings become 1-6.
    const bool adjacent = static_cast<std::uint64_t>(first.getRange().to()) + 1 == second.getRange().from();
    if (adjacent && first.isEqual(second)) {
      first.setRange(PageRange(first.getRange().from(), second.getRange().to()));
      // i stays where it is, so the merged item can absorb the following one too.
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else {
      ++i;
    }
  }
}

void ExceptionList::normalize() {
  // Unlike addItem, this merges all adjacent equal items regardless of the maximum.
  Items merged = cloneItems();
  mergeNeighbours(merged);
  replaceItems(std::move(merged));
}

} // namespace tarvo::tpd
