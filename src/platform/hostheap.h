#pragma once
// The heap through which the host and the plug-in exchange texts and records: the context
// record's heap on Windows, the C heap elsewhere (the heap handle is then not used).

#include <cstddef>

namespace platform {

// Zero-filled; null when the heap has no room.
void* heapAllocate(void* heap, std::size_t size) noexcept;
// Frees what heapAllocate (or the host, from the same heap) allocated; null is ignored.
void heapFree(void* heap, void* block) noexcept;

} // namespace platform
