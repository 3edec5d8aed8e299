#pragma once
// The resource file of the Linux build: the string table and the resource items of
// resources/QMProdUiRes.rc, packed by the resource compiler of tools/rescomp.
//
// Layout (little-endian): "QRES", version 1, string count, item count; each string:
// number, length in UTF-16 units, the units; each item: type length, type (UTF-16), number,
// byte count, the bytes.

#include "platform/resourcemodule.h"

#include <map>
#include <utility>
#include <vector>

namespace platform {

class ResourcePack final : public ResourceModule {
public:
  using Strings = std::map<std::uint32_t, std::u16string>;
  using Items = std::map<std::pair<std::u16string, std::uint32_t>, std::vector<std::uint8_t>>;

  ResourcePack(Strings strings, Items items) : strings_(std::move(strings)), items_(std::move(items)) {}

  // Null when the bytes are not a well-formed pack.
  static std::unique_ptr<ResourcePack> parse(std::span<const std::uint8_t> bytes);
  std::string serialize() const;

  std::optional<std::u16string> loadString(std::uint32_t id) const override;
  std::optional<std::span<const std::uint8_t>> findResource(const std::u16string& type,
                                                            std::uint32_t id) const override;

private:
  Strings strings_;
  Items items_;
};

} // namespace platform
