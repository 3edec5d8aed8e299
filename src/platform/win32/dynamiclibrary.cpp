/*
 * Loads DLLs on Windows and finds entry points in them, and finds the folder of the module this
 * code is linked into so that a library beside it can be loaded. loadDynamicLibrary returns a
 * Win32Library that owns the module handle and frees it when destroyed, so entry points found
 * through it stay valid only while it lives. lastError is 0 on success and the system's error code
 * otherwise.
 */
#include "platform/dynamiclibrary.h"

#include "platform/win32/widepath.h"

#include <windows.h>

namespace platform {

namespace {

class Win32Library final : public DynamicLibrary {
public:
  explicit Win32Library(HMODULE module) : module_(module) {}
  ~Win32Library() override { ::FreeLibrary(module_); }
  Win32Library(const Win32Library&) = delete;
  Win32Library& operator=(const Win32Library&) = delete;

  void* findEntryPoint(const char* name) const override {
    return reinterpret_cast<void*>(::GetProcAddress(module_, name));
  }

private:
  HMODULE module_;
};

} // namespace

std::unique_ptr<DynamicLibrary> loadDynamicLibrary(const std::u16string& path, long& lastError) {
  lastError = 0;
  if (path.empty() || win32::hasEmbeddedNul(path)) {
    lastError = ERROR_INVALID_PARAMETER;
    return nullptr;
  }
  // A full path is searched from its own folder, so that the library's dependencies beside it are found.
  const DWORD flags = path.find_first_of(u"\\/") != std::u16string::npos ? LOAD_WITH_ALTERED_SEARCH_PATH : 0;
  HMODULE module = ::LoadLibraryExW(win32::wide(path), nullptr, flags);
  if (module == nullptr) {
    lastError = static_cast<long>(::GetLastError());
    return nullptr;
  }
  return std::make_unique<Win32Library>(module);
}

std::u16string moduleFolder() {
  HMODULE self = nullptr;
  // The address of this static lies inside this module, so looking up by address names the module
  // holding this code rather than the host executable; the unchanged-refcount flag means no handle
  // needs freeing.
  static const int anchor = 0;
  if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&anchor), &self)) {
    return u".";
  }
  wchar_t buffer[32768];
  const DWORD length = ::GetModuleFileNameW(self, buffer, static_cast<DWORD>(std::size(buffer)));
  if (length == 0 || length >= std::size(buffer)) return u".";
  std::u16string file = win32::fromWide(buffer, length);
  const auto cut = file.find_last_of(u"\\/");
  return cut == std::u16string::npos ? std::u16string(u".") : file.substr(0, cut);
}

std::unique_ptr<DynamicLibrary> loadLibraryBesideModule(const std::u16string& fileName, long& lastError) {
  return loadDynamicLibrary(moduleFolder() + u"\\" + fileName, lastError);
}

} // namespace platform
