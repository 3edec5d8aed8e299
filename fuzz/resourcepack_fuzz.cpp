// The resource pack is a file beside the program, read at start. Checked: parsing any bytes
// returns a pack or nothing (never a crash, hang or unbounded allocation), and a pack that
// parsed serialises to bytes that parse back to a pack that serialises the same.
#include "platform/resourcepack.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto pack = platform::ResourcePack::parse(std::span(data, size));
  if (pack == nullptr) return 0;
  const std::string bytes = pack->serialize();
  const auto again =
      platform::ResourcePack::parse(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (again == nullptr || again->serialize() != bytes) std::abort();
  return 0;
}
