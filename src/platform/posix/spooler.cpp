#include "platform/spooler.h"

#include "qmprodui.h"

namespace platform {

// The printer handle is taken as a QMPRINTER record; a null record or a record without a name
// gives none.
std::optional<std::u16string> printerName(void* printer) {
  const auto* record = static_cast<const QMPRINTER*>(printer);
  if (record == nullptr || record->name == nullptr) return std::nullopt;
  return std::u16string(record->name);
}

std::optional<std::vector<std::uint8_t>> printerData(void* printer, const std::u16string& name, std::uint32_t maxSize) {
  const auto* record = static_cast<const QMPRINTER*>(printer);
  if (record == nullptr || record->printerData == nullptr) return std::nullopt;
  // The buffer starts at maxSize bytes. A callback failure or a needed size above maxSize gives
  // none; otherwise the data is cut to the needed bytes, so 100 needed of 256 returns 100.
  std::vector<std::uint8_t> data(maxSize);
  std::uint32_t needed = 0;
  if (record->printerData(record, name.c_str(), data.data(), maxSize, &needed) != 0 || needed > maxSize) {
    return std::nullopt;
  }
  data.resize(needed);
  return data;
}

} // namespace platform
