#include "platform/fileversion.h"

#include "platform/win32/widepath.h"

#include <vector>
#include <windows.h>

namespace platform {

std::optional<std::uint64_t> moduleFileVersion(const std::u16string& path) {
  if (path.empty() || win32::hasEmbeddedNul(path)) return std::nullopt;
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(win32::wide(path), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<BYTE> info(size);
  if (!::GetFileVersionInfoW(win32::wide(path), 0, size, info.data())) return std::nullopt;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || fixed == nullptr ||
      length < sizeof(VS_FIXEDFILEINFO) || fixed->dwSignature != 0xFEEF04BD) {
    return std::nullopt;
  }
  return (std::uint64_t{fixed->dwFileVersionMS} << 32) | fixed->dwFileVersionLS;
}

} // namespace platform
