#include "platform/userinfo.h"

#include "platform/win32/widepath.h"

#include <windows.h>

#include <shlobj.h>

#include <vector>

namespace platform {

namespace {

std::u16string fromEnvironment(const wchar_t* name) {
  std::vector<wchar_t> buffer(256);
  for (;;) {
    const DWORD length = ::GetEnvironmentVariableW(name, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return win32::fromWide(buffer.data(), length);
    buffer.resize(length); // the size asked for includes the terminator
  }
}

// SHGetFolderPathW of ShFolder.dll, loaded by name so that the library does not import the shell.
std::u16string shellFolder(int csidl) {
  using GetFolderPath = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);
  HMODULE shfolder = ::LoadLibraryExW(L"shfolder.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (shfolder == nullptr) shfolder = ::LoadLibraryW(L"shfolder.dll");
  if (shfolder == nullptr) return {};
  std::u16string folder;
  const auto get =
      reinterpret_cast<GetFolderPath>(reinterpret_cast<void (*)()>(::GetProcAddress(shfolder, "SHGetFolderPathW")));
  wchar_t path[MAX_PATH] = {};
  if (get != nullptr && SUCCEEDED(get(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) {
    folder = win32::fromWide(path, ::wcslen(path));
  }
  ::FreeLibrary(shfolder);
  return folder;
}

} // namespace

std::u16string logonUserName() {
  wchar_t name[257] = {}; // UNLEN + 1
  DWORD size = 257;
  if (!::GetUserNameW(name, &size) || size == 0) return {};
  return win32::fromWide(name, size - 1); // the size counts the terminator
}

std::u16string commonAppDataFolder() {
  std::u16string folder = fromEnvironment(L"QM_COMMON_APPDATA");
  if (folder.empty()) folder = shellFolder(CSIDL_COMMON_APPDATA);
  if (folder.empty()) folder = fromEnvironment(L"ProgramData");
  return folder;
}

std::u16string userConfigFolder() {
  std::u16string folder = fromEnvironment(L"APPDATA");
  return folder.empty() ? shellFolder(CSIDL_APPDATA) : folder;
}

std::u16string tempFolder() {
  wchar_t path[MAX_PATH + 1] = {};
  DWORD length = ::GetTempPathW(MAX_PATH + 1, path);
  if (length == 0 || length > MAX_PATH) return fromEnvironment(L"TEMP");
  // The path ends in a separator; the other folders of this seam do not, so callers append one.
  if (length > 3 && (path[length - 1] == L'\\' || path[length - 1] == L'/')) --length;
  return win32::fromWide(path, length);
}

} // namespace platform
