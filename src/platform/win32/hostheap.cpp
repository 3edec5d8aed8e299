/*
 * Allocates zeroed blocks from the given heap, or from the process heap when none is given; a zero
 * size still gets a one-byte block.
 */
#include "platform/hostheap.h"

#include <windows.h>

namespace platform {

void* heapAllocate(void* heap, std::size_t size) noexcept {
  return ::HeapAlloc(heap != nullptr ? heap : ::GetProcessHeap(), HEAP_ZERO_MEMORY, size == 0 ? 1 : size);
}

void heapFree(void* heap, void* block) noexcept {
  if (block != nullptr) ::HeapFree(heap != nullptr ? heap : ::GetProcessHeap(), 0, block);
}

} // namespace platform
