// The registry store file is read from disk, where anything may have written it. Checked:
// parsing any bytes returns a store or nothing (never a crash, hang or unbounded allocation),
// and a store that parsed serialises to bytes that parse back to a store that serialises the
// same.
#include "platform/registryfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto keys = platform::parseRegistryFile(std::span(data, size));
  if (!keys) return 0;
  const std::string bytes = platform::serializeRegistryFile(*keys);
  const auto again =
      platform::parseRegistryFile(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (!again || platform::serializeRegistryFile(*again) != bytes) std::abort();
  return 0;
}
