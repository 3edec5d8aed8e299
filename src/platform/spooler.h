#pragma once
// The print spooler as the plug-in reads it: a printer's name and its printer-data values,
// through the printer handle that the host put into the context record. On Windows the handle
// is the spooler's own; elsewhere it points to the host's QMPRINTER record (include/qmprodui.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The printer's name (level-1 information); none when the handle is null or gives none.
std::optional<std::u16string> printerName(void* printer);

// The printer-data value of this name, at most maxSize bytes; none when absent, unreadable or
// larger than maxSize.
std::optional<std::vector<std::uint8_t>> printerData(void* printer, const std::u16string& name, std::uint32_t maxSize);

} // namespace platform
