/*
 * Reads and writes the current user's registry values through the platform registry store. A
 * missing key or value reads as an empty buffer, and any other failure throws
 * RegistryRequestException with the store's result code.
 */
#include "common/jobticket/utility/registry.h"

#include "common/jobticket/utility/exceptions.h"
#include "platform/platform.h"

namespace tarvo {

ByteBuffer Registry::getValue(const TString& keyPath, const TString& valueName) {
  const std::shared_ptr<platform::RegistryStore> store = platform::registryStore();
  // A missing key is not an error and gives an empty buffer, the same result as an existing empty
  // value.
  if (store->keyExists(keyPath) != platform::kRegistrySuccess) return {};
  platform::RegistryValue value;
  const long result = store->queryValue(keyPath, valueName, value);
  // A missing value under an existing key is treated like a missing key.
  if (result == platform::kRegistryNotFound) return {};
  if (result != platform::kRegistrySuccess) {
    TARVO_THROW(RegistryRequestException,
                "Registry::getValue(): Call to RegQueryValueEx(%s) failed with result of %ld (0x%lx).", valueName,
                result, result);
  }
  return ByteBuffer(std::move(value.data));
}

void Registry::setValue(const TString& keyPath, const TString& valueName, const ByteBuffer& value,
                        std::uint32_t registryType) {
  const std::shared_ptr<platform::RegistryStore> store = platform::registryStore();
  // The key is created before writing, so setting a value under a new path succeeds.
  long result = store->createKey(keyPath);
  if (result != platform::kRegistrySuccess) {
    TARVO_THROW(RegistryRequestException,
                "Registry::setValue(): Call to RegCreateKeyEx(%s) failed with result of %ld (0x%lx).", keyPath, result,
                result);
  }
  // The registry type is passed to the store unchanged, so the caller decides how the bytes are
  // typed.
  result = store->setValue(keyPath, valueName, platform::RegistryValue{registryType, value.vector()});
  if (result != platform::kRegistrySuccess) {
    TARVO_THROW(RegistryRequestException,
                "Registry::setValue(): Call to RegSetValueEx(%s) failed with result of %ld (0x%lx).", valueName, result,
                result);
  }
}

} // namespace tarvo
