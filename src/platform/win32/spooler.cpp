/*
 * Reads printer details through the Windows spooler with the handle it is given. printerName asks
 * GetPrinterW for the level-1 size first and then fills a buffer of that size; printerData reads
 * into a buffer of maxSize bytes and trims it to the size the spooler reports, giving none on any
 * error.
 */
#include "platform/spooler.h"

#include "platform/win32/widepath.h"

#include <windows.h>
#include <winspool.h>

namespace platform {

std::optional<std::u16string> printerName(void* printer) {
  if (printer == nullptr) return std::nullopt;
  DWORD needed = 0;
  ::GetPrinterW(printer, 1, nullptr, 0, &needed);
  if (needed == 0) return std::nullopt;
  std::vector<BYTE> buffer(needed);
  if (!::GetPrinterW(printer, 1, buffer.data(), needed, &needed)) return std::nullopt;
  const auto* info = reinterpret_cast<const PRINTER_INFO_1W*>(buffer.data());
  if (info->pName == nullptr) return std::nullopt;
  return win32::fromWide(info->pName, ::wcslen(info->pName));
}

std::optional<std::vector<std::uint8_t>> printerData(void* printer, const std::u16string& name, std::uint32_t maxSize) {
  if (printer == nullptr || win32::hasEmbeddedNul(name)) return std::nullopt;
  std::vector<std::uint8_t> data(maxSize);
  DWORD type = 0;
  DWORD needed = 0;
  const DWORD status =
      ::GetPrinterDataW(printer, const_cast<LPWSTR>(win32::wide(name)), &type, data.data(), maxSize, &needed);
  if (status != ERROR_SUCCESS || needed > maxSize) return std::nullopt;
  data.resize(needed);
  return data;
}

} // namespace platform
