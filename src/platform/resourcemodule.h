#pragma once
// A loaded resource library: the strings of its string table by number and its resource
// items by type and number. Types are named as the resource compiler names them: a custom
// type by its name ("TCAP"), a standard type by "#" and its number ("#10" for raw data).

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace platform {

class ResourceModule {
public:
  virtual ~ResourceModule() = default;

  // The string with this number, or none when the table lacks it.
  virtual std::optional<std::u16string> loadString(std::uint32_t id) const = 0;
  // The bytes of the item, owned by the module and valid while it lives; none when absent.
  virtual std::optional<std::span<const std::uint8_t>> findResource(const std::u16string& type,
                                                                    std::uint32_t id) const = 0;
};

// Loads the resource library at this path. On failure returns null and stores the system's
// error number in lastError.
std::unique_ptr<ResourceModule> loadResourceModule(const std::u16string& path, long& lastError);

} // namespace platform
