/*
 * Reads and writes the registry store's file form. parseRegistryFile walks the bytes with a
 * ByteReader and rejects a wrong magic, a short read or trailing bytes. Key paths and value names
 * pass through foldRegistryKeyPath and foldRegistryName as they are read. serializeRegistryFile
 * writes the same layout from the key map.
 */
#include "platform/registryfile.h"

#include "platform/bytereader.h"

namespace platform {

namespace {
// The explicit length of 8 makes the three zero bytes part of the magic; without it the view would
// stop at the first zero.
constexpr std::string_view kMagic{"QMREG\0\0\0", 8};
}

std::optional<MemoryRegistryStore::Keys> parseRegistryFile(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  std::span<const std::uint8_t> magic;
  std::uint32_t keyCount = 0;
  if (!in.readBytes(kMagic.size(), magic) ||
      std::string_view(reinterpret_cast<const char*>(magic.data()), magic.size()) != kMagic || !in.readU32(keyCount)) {
    return std::nullopt;
  }
  MemoryRegistryStore::Keys keys;
  for (std::uint32_t k = 0; k < keyCount; ++k) {
    std::uint32_t pathLength = 0;
    std::u16string path;
    std::uint32_t valueCount = 0;
    if (!in.readU32(pathLength) || !in.readUtf16(pathLength, path) || !in.readU32(valueCount)) return std::nullopt;
    // keys[] creates the key even when it has no values. Paths that fold alike merge into one key,
    // and a later value with a name that folds alike overwrites the earlier one.
    auto& values = keys[foldRegistryKeyPath(path)];
    for (std::uint32_t v = 0; v < valueCount; ++v) {
      std::uint32_t nameLength = 0;
      std::u16string name;
      RegistryValue value;
      std::uint32_t size = 0;
      std::span<const std::uint8_t> data;
      if (!in.readU32(nameLength) || !in.readUtf16(nameLength, name) || !in.readU32(value.type) || !in.readU32(size) ||
          !in.readBytes(size, data)) {
        // Any short field fails the whole file, so a count larger than the records actually
        // present gives none rather than a partial map.
        return std::nullopt;
      }
      value.data.assign(data.begin(), data.end());
      values[foldRegistryName(name)] = std::move(value);
    }
  }
  // Bytes left after the last declared key make the file invalid.
  if (!in.atEnd()) return std::nullopt;
  return keys;
}

// Keys and values are written in the maps' iteration order. Each length is the count of UTF-16
// units, which is what readUtf16 takes on the way back.
std::string serializeRegistryFile(const MemoryRegistryStore::Keys& keys) {
  std::string out(kMagic);
  appendU32(out, static_cast<std::uint32_t>(keys.size()));
  for (const auto& [path, values] : keys) {
    appendU32(out, static_cast<std::uint32_t>(path.size()));
    appendUtf16(out, path);
    appendU32(out, static_cast<std::uint32_t>(values.size()));
    for (const auto& [name, value] : values) {
      appendU32(out, static_cast<std::uint32_t>(name.size()));
      appendUtf16(out, name);
      appendU32(out, value.type);
      appendU32(out, static_cast<std::uint32_t>(value.data.size()));
      out.append(value.data.begin(), value.data.end());
    }
  }
  return out;
}

} // namespace platform
