/*
 * Keeps parsed DTD copies per identity (name plus exact bytes) and lends each copy to one user at
 * a time. acquire finds or creates the identity's Entry under the lock and pops an idle copy, or
 * otherwise calls prepare outside the lock and wraps the result in a DtdLease. When the lease is
 * destroyed or reassigned, it hands the copy back through giveBack. There the copy is kept idle,
 * or freed if its entry is retired or already holds the maximum number of idle copies. Each lease
 * shares ownership of its Entry, so a retired entry outlives the pool's list until its last copy
 * comes back.
 */
#include "common/jobticket/xmlparser/dtdpool.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tarvo {

namespace {

// The address that marks a lent DTD; only its identity counts.
const char kPooledMarker = 0;

} // namespace

// One identity of a DTD. Leases keep it alive through shared_ptr after the pool drops it. idle
// holds copies that no lease holds now.
struct DtdLease::Entry {
  std::string name;
  std::vector<std::uint8_t> bytes;
  bool reusable = true;
  bool retired = false; // no longer in the pool: copies coming back are freed
  std::uint64_t lastUse = 0;
  std::vector<PreparedDtd> idle;
};

bool isPooledDtd(const xmlDtd* dtd) { return dtd != nullptr && dtd->_private == &kPooledMarker; }

void freeDocumentKeepingPooledDtd(xmlDoc* doc) {
  if (doc == nullptr) return;
  // Detaching first lets xmlFreeDoc free everything but the lent DTD, which still belongs to its
  // lease.
  if (isPooledDtd(doc->extSubset)) doc->extSubset = nullptr;
  xmlFreeDoc(doc);
}

void freePreparedDtd(PreparedDtd& prepared) {
  if (prepared.normalisedAttributes != nullptr) xmlHashFree(prepared.normalisedAttributes, nullptr);
  if (prepared.carrier != nullptr) {
    // The carrier still holds the DTD as its external subset and frees it.
    if (prepared.dtd != nullptr) {
      prepared.dtd->_private = nullptr;
      prepared.carrier->extSubset = prepared.dtd;
    }
    xmlFreeDoc(prepared.carrier);
  }
  // Leaves every pointer null, so freeing the same value again does nothing.
  prepared = PreparedDtd{};
}

DtdLease::DtdLease(DtdPool* pool, std::shared_ptr<Entry> entry, PreparedDtd prepared)
    : pool_(pool), entry_(std::move(entry)), prepared_(prepared) {
  // Each copy is marked as it is lent, so freeDocumentKeepingPooledDtd detaches it from the
  // document that uses it.
  prepared_.dtd->_private = const_cast<char*>(&kPooledMarker);
}

DtdLease::~DtdLease() { giveBack(); }

DtdLease::DtdLease(DtdLease&& other) noexcept
    : pool_(std::exchange(other.pool_, nullptr)), entry_(std::move(other.entry_)),
      prepared_(std::exchange(other.prepared_, PreparedDtd{})) {}

DtdLease& DtdLease::operator=(DtdLease&& other) noexcept {
  if (this != &other) {
    // The copy held before is returned first; the self-move guard keeps this from emptying the
    // lease it still reads from.
    giveBack();
    pool_ = std::exchange(other.pool_, nullptr);
    entry_ = std::move(other.entry_);
    prepared_ = std::exchange(other.prepared_, PreparedDtd{});
  }
  return *this;
}

void DtdLease::giveBack() {
  // An empty or moved-from lease has nothing to return.
  if (entry_ == nullptr) return;
  pool_->giveBack(entry_, prepared_);
  entry_.reset();
  pool_ = nullptr;
  prepared_ = PreparedDtd{};
}

DtdPool& DtdPool::shared() {
  static DtdPool* const pool = new DtdPool;
  return *pool;
}

// Only idle copies can be freed here. Lent ones see retired on return and are freed then.
DtdPool::~DtdPool() {
  for (const auto& entry : entries_) {
    for (PreparedDtd& prepared : entry->idle) freePreparedDtd(prepared);
    entry->idle.clear();
    entry->retired = true;
  }
}

std::shared_ptr<DtdLease::Entry> DtdPool::findOrAdd(std::string_view name, std::span<const std::uint8_t> bytes) {
  // Called with the lock held.
  const auto sameBytes = [&](const DtdLease::Entry& entry) {
    // The empty case skips memcmp, whose pointers may be null for empty data.
    return entry.bytes.size() == bytes.size() &&
           (bytes.empty() || std::memcmp(entry.bytes.data(), bytes.data(), bytes.size()) == 0);
  };
  for (const auto& entry : entries_) {
    if (entry->name == name && sameBytes(*entry)) {
      entry->lastUse = ++clock_;
      return entry;
    }
  }
  // A new identity: what was known under the same name is out of date.
  const auto retire = [&](const std::shared_ptr<DtdLease::Entry>& entry) {
    for (PreparedDtd& prepared : entry->idle) freePreparedDtd(prepared);
    entry->idle.clear();
    entry->retired = true;
  };
  // Example: if entries hold A (lastUse 3) and B (lastUse 5) and C arrives with A's name, A is
  // retired and erased. The size becomes 1, so nothing else is evicted, and C gets lastUse 6.
  std::erase_if(entries_, [&](const std::shared_ptr<DtdLease::Entry>& entry) {
    if (entry->name != name) return false;
    retire(entry);
    return true;
  });
  if (entries_.size() >= kMaxIdentities) {
    // At the cap, the entry with the smallest lastUse (the least recently found) is retired.
    const auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                         [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
    retire(*oldest);
    entries_.erase(oldest);
  }
  auto entry = std::make_shared<DtdLease::Entry>();
  entry->name = std::string(name);
  entry->bytes.assign(bytes.begin(), bytes.end());
  entry->lastUse = ++clock_;
  entries_.push_back(entry);
  return entry;
}

DtdLease DtdPool::acquire(std::string_view name, std::span<const std::uint8_t> bytes, const Prepare& prepare) {
  std::shared_ptr<DtdLease::Entry> entry;
  {
    const std::lock_guard guard(lock_);
    entry = findOrAdd(name, bytes);
    if (!entry->reusable) {
      ++counts_.refused;
      return {};
    }
    if (!entry->idle.empty()) {
      // Reuses the most recently returned copy.
      PreparedDtd prepared = entry->idle.back();
      entry->idle.pop_back();
      ++counts_.reused;
      return DtdLease(this, std::move(entry), prepared);
    }
  }
  // While prepare runs unlocked, another acquire may retire this entry. The lease then holds a
  // retired entry, and its copy is freed on return.
  std::optional<PreparedDtd> prepared = prepare();
  const std::lock_guard guard(lock_);
  if (!prepared.has_value() || prepared->dtd == nullptr) {
    if (prepared.has_value()) freePreparedDtd(*prepared);
    // Later acquisitions of this identity are refused without preparing again.
    entry->reusable = false;
    ++counts_.refused;
    return {};
  }
  ++counts_.prepared;
  return DtdLease(this, std::move(entry), *prepared);
}

void DtdPool::giveBack(const std::shared_ptr<DtdLease::Entry>& entry, PreparedDtd prepared) {
  const std::lock_guard guard(lock_);
  if (entry->retired || entry->idle.size() >= kMaxIdleCopies) {
    freePreparedDtd(prepared);
    return;
  }
  entry->idle.push_back(prepared);
}

DtdPool::Counts DtdPool::counts() const {
  const std::lock_guard guard(lock_);
  Counts counts = counts_;
  counts.idle = 0;
  for (const auto& entry : entries_) counts.idle += entry->idle.size();
  return counts;
}

} // namespace tarvo
