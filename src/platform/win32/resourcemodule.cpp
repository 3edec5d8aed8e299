// The resource library of Windows: a resource-only DLL, loaded as a library.

#include "platform/resourcemodule.h"

#include "platform/win32/widepath.h"

#include <windows.h>

namespace platform {

namespace {

constexpr int kStringBufferUnits = 1024;

class LibraryModule final : public ResourceModule {
public:
  explicit LibraryModule(HMODULE module) : module_(module) {}
  ~LibraryModule() override { ::FreeLibrary(module_); }
  LibraryModule(const LibraryModule&) = delete;
  LibraryModule& operator=(const LibraryModule&) = delete;

  std::optional<std::u16string> loadString(std::uint32_t id) const override {
    if (id > 0xFFFF) return std::nullopt; // string numbers are 16 bits
    wchar_t buffer[kStringBufferUnits] = {};
    const int length = ::LoadStringW(module_, id, buffer, kStringBufferUnits);
    if (length <= 0) return std::nullopt;
    return win32::fromWide(buffer, static_cast<std::size_t>(length));
  }

  std::optional<std::span<const std::uint8_t>> findResource(const std::u16string& type,
                                                            std::uint32_t id) const override {
    // "#10" names the standard type 10, as FindResourceW reads it; a name is a custom type.
    if (id == 0 || id > 0xFFFF || type.empty() || win32::hasEmbeddedNul(type)) return std::nullopt;
    HRSRC info = ::FindResourceW(module_, MAKEINTRESOURCEW(id), win32::wide(type));
    if (info == nullptr) return std::nullopt;
    HGLOBAL loaded = ::LoadResource(module_, info);
    if (loaded == nullptr) return std::nullopt;
    const void* bytes = ::LockResource(loaded);
    if (bytes == nullptr) return std::nullopt;
    return std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(bytes), ::SizeofResource(module_, info));
  }

private:
  HMODULE module_;
};

} // namespace

std::unique_ptr<ResourceModule> loadResourceModule(const std::u16string& path, long& lastError) {
  if (win32::hasEmbeddedNul(path)) {
    lastError = ERROR_INVALID_NAME;
    return nullptr;
  }
  // The altered search path finds the library's own dependencies beside it.
  HMODULE module = ::LoadLibraryExW(win32::wide(path), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) {
    lastError = static_cast<long>(::GetLastError());
    if (lastError == 0) lastError = ERROR_GEN_FAILURE;
    return nullptr;
  }
  lastError = 0;
  return std::make_unique<LibraryModule>(module);
}

} // namespace platform
