/*
 * Holds a resource library as an in-memory pack of numbered strings and of items keyed by type
 * name and number. parse checks the "QRES" magic and version, reads every string record and then
 * every item record, and rejects short or trailing data. serialize writes the same order back, and
 * the two lookups answer from the maps.
 */
#include "platform/resourcepack.h"

#include "platform/bytereader.h"

namespace platform {

namespace {
// parse refuses a pack of any other version, and serialize stamps this one.
constexpr std::uint32_t kVersion = 1;
}

std::unique_ptr<ResourcePack> ResourcePack::parse(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  std::span<const std::uint8_t> magic;
  std::uint32_t version = 0;
  std::uint32_t stringCount = 0;
  std::uint32_t itemCount = 0;
  // All four header fields must read before any record; a count larger than the records present
  // fails at the first short read.
  if (!in.readBytes(4, magic) || std::string(magic.begin(), magic.end()) != "QRES" || !in.readU32(version) ||
      version != kVersion || !in.readU32(stringCount) || !in.readU32(itemCount)) {
    return nullptr;
  }
  Strings strings;
  for (std::uint32_t i = 0; i < stringCount; ++i) {
    std::uint32_t id = 0;
    std::uint32_t length = 0;
    std::u16string text;
    if (!in.readU32(id) || !in.readU32(length) || !in.readUtf16(length, text)) return nullptr;
    // A repeated string number keeps the last text.
    strings[id] = std::move(text);
  }
  Items items;
  for (std::uint32_t i = 0; i < itemCount; ++i) {
    std::uint32_t typeLength = 0;
    std::u16string type;
    std::uint32_t id = 0;
    std::uint32_t size = 0;
    std::span<const std::uint8_t> data;
    if (!in.readU32(typeLength) || !in.readUtf16(typeLength, type) || !in.readU32(id) || !in.readU32(size) ||
        !in.readBytes(size, data)) {
      return nullptr;
    }
    // Type name and number form one key, so a number may appear under several types; a repeated
    // pair keeps the last bytes.
    items[{std::move(type), id}] = std::vector<std::uint8_t>(data.begin(), data.end());
  }
  // Leftover bytes after the declared records reject the whole pack.
  if (!in.atEnd()) return nullptr;
  return std::make_unique<ResourcePack>(std::move(strings), std::move(items));
}

std::string ResourcePack::serialize() const {
  std::string out = "QRES";
  appendU32(out, kVersion);
  appendU32(out, static_cast<std::uint32_t>(strings_.size()));
  appendU32(out, static_cast<std::uint32_t>(items_.size()));
  // Strings are written before items, the order in which parse reads them.
  for (const auto& [id, text] : strings_) {
    appendU32(out, id);
    appendU32(out, static_cast<std::uint32_t>(text.size()));
    appendUtf16(out, text);
  }
  for (const auto& [key, data] : items_) {
    appendU32(out, static_cast<std::uint32_t>(key.first.size()));
    appendUtf16(out, key.first);
    appendU32(out, key.second);
    appendU32(out, static_cast<std::uint32_t>(data.size()));
    out.append(data.begin(), data.end());
  }
  return out;
}

std::optional<std::u16string> ResourcePack::loadString(std::uint32_t id) const {
  const auto it = strings_.find(id);
  if (it == strings_.end()) return std::nullopt;
  // The string is returned by value, so the caller's text does not depend on the pack.
  return it->second;
}

std::optional<std::span<const std::uint8_t>> ResourcePack::findResource(const std::u16string& type,
                                                                        std::uint32_t id) const {
  const auto it = items_.find({type, id});
  if (it == items_.end()) return std::nullopt;
  // The span points into the pack's own vector and stays valid while the pack lives and its items
  // are not replaced.
  return std::span<const std::uint8_t>(it->second);
}

} // namespace platform
