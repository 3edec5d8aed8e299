#pragma once
// The byte form of a registry store kept in a file (the Linux build's current-user hive).
//
// Layout (little-endian): "QMREG" and 3 zero bytes, key count; each key: path length and path
// (UTF-16 units), value count; each value: name length and name, type, byte count, bytes.
// Names are kept folded (see foldRegistryName).

#include "platform/memoryregistrystore.h"

#include <optional>
#include <span>

namespace platform {

// None when the bytes are not a well-formed store.
std::optional<MemoryRegistryStore::Keys> parseRegistryFile(std::span<const std::uint8_t> bytes);
std::string serializeRegistryFile(const MemoryRegistryStore::Keys& keys);

} // namespace platform
