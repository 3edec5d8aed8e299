/*
 * Builds the product state in memory from the context's heap with placement new, and tears it down
 * by an explicit destructor call before returning that memory to the same heap.
 */
#include "qmui/productstate.h"

#include "platform/hostheap.h"

#include <new>

namespace qmui {

ProductState* createProductState(QMCONTEXT& context) noexcept {
  void* memory = platform::heapAllocate(context.heap, sizeof(ProductState));
  if (memory == nullptr) return nullptr;
  return ::new (memory) ProductState();
}

void destroyProductState(QMCONTEXT& context, ProductState* state) noexcept {
  if (state == nullptr) return;
  state->~ProductState();
  platform::heapFree(context.heap, state);
}

} // namespace qmui
