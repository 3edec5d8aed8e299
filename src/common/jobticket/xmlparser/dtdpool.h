#pragma once
// Parsed DTDs kept for reuse by validating parses.
//
// Loading and parsing the DTD costs more than parsing an everyday job ticket, and every
// validating parse (each TPIF import, and each export, which starts from a validated empty
// document) needs it. The pool keeps DTDs parsed once, keyed by their identity: the name the
// parser knows the DTD by (its path, or the built-in copy) and its bytes, so that a DTD file
// that changes, or another DTD folder, is never served from an older parse. Each parsed copy is
// lent to one document at a time, for the life of that document: libxml2 writes into a DTD as
// it validates against it (it compiles content models when it first needs them), so copies are
// never shared between parses that may run on several threads.
//
// The pool does not parse: the parser hands it a function that prepares a DTD, and the pool
// remembers an identity whose DTD cannot be reused (the function returned nothing), so that
// it is not prepared again for every parse.

#include <libxml/hash.h>
#include <libxml/tree.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// A DTD parsed once, with what its parse leaves in a parser context that a validating parse
// of a document relies on afterwards.
struct PreparedDtd {
  // The document that the DTD was parsed for: it keeps the DTD (as its external subset) and
  // the dictionary that holds the DTD's names. Freed with the DTD.
  xmlDoc* carrier = nullptr;
  xmlDtd* dtd = nullptr;
  // The attributes whose values the parser normalises (all but those declared CDATA), as the
  // parser context keeps them: element name and attribute name to the attribute type. Null
  // when every attribute is CDATA.
  xmlHashTable* normalisedAttributes = nullptr;
  // What loading the DTD adds to the parser context's counts of entity use, which libxml2's
  // limits on entity expansion take into account for the rest of the parse.
  unsigned long entityReferences = 0;
  unsigned long entityBytes = 0;
  bool hasParameterEntityReferences = false;
};

// Marks a DTD as lent by the pool (in its _private field): a document that is freed while it
// holds such a DTD as its external subset lets go of it first.
bool isPooledDtd(const xmlDtd* dtd);

// Frees a document whose external subset may be a lent DTD, leaving that DTD alone.
void freeDocumentKeepingPooledDtd(xmlDoc* doc);

class DtdPool;

// A prepared DTD lent to one document. Returns it to the pool when destroyed; the document
// that uses it must be freed (or have let go of the DTD) before.
class DtdLease {
public:
  DtdLease() = default;
  ~DtdLease();
  DtdLease(DtdLease&& other) noexcept;
  DtdLease& operator=(DtdLease&& other) noexcept;
  DtdLease(const DtdLease&) = delete;
  DtdLease& operator=(const DtdLease&) = delete;

  explicit operator bool() const { return entry_ != nullptr; }
  const PreparedDtd& operator*() const { return prepared_; }
  const PreparedDtd* operator->() const { return &prepared_; }

private:
  friend class DtdPool;
  struct Entry;
  DtdLease(DtdPool* pool, std::shared_ptr<Entry> entry, PreparedDtd prepared);
  void giveBack();

  DtdPool* pool_ = nullptr;
  std::shared_ptr<Entry> entry_;
  PreparedDtd prepared_;
};

class DtdPool {
public:
  // At most this many identities are kept (the least recently used goes first), and at most
  // this many idle copies of each: more copies exist only while more documents use them. A
  // copy of the TPIF DTD takes about 0.5 MB; a process uses one DTD, seldom two.
  static constexpr std::size_t kMaxIdentities = 2;
  static constexpr std::size_t kMaxIdleCopies = 2;

  using Prepare = std::function<std::optional<PreparedDtd>()>;

  // The pool of the process. Never destroyed, as other static objects may parse while the
  // process ends.
  static DtdPool& shared();

  DtdPool() = default;
  ~DtdPool();
  DtdPool(const DtdPool&) = delete;
  DtdPool& operator=(const DtdPool&) = delete;

  // A copy of the DTD with this name and these bytes: an idle one, or one that prepare makes
  // (outside the pool's lock; prepare may parse). An empty lease when the DTD cannot be reused,
  // now or as found before for the same identity. A new identity with the name of a known one
  // replaces it: its copies are freed (those still lent, when they come back).
  DtdLease acquire(std::string_view name, std::span<const std::uint8_t> bytes, const Prepare& prepare);

  struct Counts {
    std::size_t prepared = 0; // copies made
    std::size_t reused = 0;   // leases of an idle copy
    std::size_t refused = 0;  // acquisitions of an identity that cannot be reused
    std::size_t idle = 0;     // copies kept now
  };
  Counts counts() const;

private:
  friend class DtdLease;
  void giveBack(const std::shared_ptr<DtdLease::Entry>& entry, PreparedDtd prepared);
  std::shared_ptr<DtdLease::Entry> findOrAdd(std::string_view name, std::span<const std::uint8_t> bytes);

  mutable std::mutex lock_;
  std::vector<std::shared_ptr<DtdLease::Entry>> entries_;
  std::uint64_t clock_ = 0;
  Counts counts_;
};

// Frees a prepared DTD with its carrier document and table.
void freePreparedDtd(PreparedDtd& prepared);

} // namespace tarvo
