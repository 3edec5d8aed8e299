/*
 * Counts the bytes of heap in use between start and stop by replacing the C allocation functions,
 * where the build allows it, with versions that forward to glibc's __libc_ entry points. Each
 * replacement reports its block to added or removed, which adjust a shared atomic total by the
 * block's usable size only while the counting flag is set, and added also raises the recorded
 * peak. start zeroes both totals before turning counting on; stop turns it off and returns the
 * peak.
 */
#include "peakmemory.h"

#include <atomic>
#include <cstddef>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Defined only with glibc, which exports the __libc_ functions and malloc_usable_size, and without
// the address or thread sanitizers, which supply their own allocators.
#define QM_BENCH_COUNT_ALLOCATIONS 1
#include <cerrno>
#include <malloc.h>
#endif

namespace {

std::atomic<bool> counting{false};
std::atomic<std::int64_t> inUse{0};
std::atomic<std::int64_t> peak{0};

#ifdef QM_BENCH_COUNT_ALLOCATIONS
void added(void* block) {
  if (block == nullptr || !counting.load(std::memory_order_relaxed)) return;
  // The usable size can exceed the size requested, but added and removed use the same measure, so
  // a block's allocation and release cancel exactly.
  const auto size = static_cast<std::int64_t>(malloc_usable_size(block));
  const std::int64_t now = inUse.fetch_add(size, std::memory_order_relaxed) + size;
  std::int64_t high = peak.load(std::memory_order_relaxed);
  // compare_exchange_weak reloads high when it fails, so the loop ends once the peak is at least
  // now or now has been stored; concurrent threads can only raise it.
  while (now > high && !peak.compare_exchange_weak(high, now, std::memory_order_relaxed)) {
  }
}

void removed(void* block) {
  if (block == nullptr || !counting.load(std::memory_order_relaxed)) return;
  inUse.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)), std::memory_order_relaxed);
}
#endif

} // namespace

namespace bench {

bool PeakMemory::available() {
#ifdef QM_BENCH_COUNT_ALLOCATIONS
  return true;
#else
  return false;
#endif
}

void PeakMemory::start() {
  // Both totals are reset before counting is enabled, so no allocation is added to a stale total.
  inUse.store(0);
  peak.store(0);
  counting.store(true);
}

std::int64_t PeakMemory::stop() {
  counting.store(false);
  return peak.load();
}

} // namespace bench

#ifdef QM_BENCH_COUNT_ALLOCATIONS
// The C library's own allocator, under the names glibc exports for allocators that wrap it.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);

void* malloc(std::size_t size) {
  void* block = __libc_malloc(size);
  added(block);
  return block;
}

void* calloc(std::size_t count, std::size_t size) {
  void* block = __libc_calloc(count, size);
  added(block);
  return block;
}

void* realloc(void* block, std::size_t size) {
  // The old block's size is subtracted before the call because realloc may free or move it; a zero
  // size with a null result adds nothing.
  removed(block);
  void* moved = __libc_realloc(block, size);
  // A failed realloc keeps the old block.
  added(moved != nullptr || size == 0 ? moved : block);
  return moved;
}

void free(void* block) {
  removed(block);
  __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) {
  void* block = __libc_memalign(alignment, size);
  added(block);
  return block;
}

// Forwarding to memalign counts the block exactly once.
void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
  // EINVAL for an alignment that is not a power of two or is smaller than a pointer, as POSIX
  // requires.
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* block = memalign(alignment, size);
  if (block == nullptr) return ENOMEM;
  *result = block;
  return 0;
}
}
#endif
