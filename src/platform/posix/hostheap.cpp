/*
 * Host heap calls over the C allocator: the heap handle is ignored, blocks come zero-filled, and a
 * zero size asks for one byte.
 */
#include "platform/hostheap.h"

#include <cstdlib>

namespace platform {

void* heapAllocate(void* /*heap*/, std::size_t size) noexcept { return std::calloc(1, size == 0 ? 1 : size); }

void heapFree(void* /*heap*/, void* block) noexcept { std::free(block); }

} // namespace platform
