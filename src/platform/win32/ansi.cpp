/*
 * Converts UTF-16 to the system's ANSI code page with two calls, the first asking only for the
 * byte count; empty input, input longer than INT_MAX units or a failed size query gives an empty
 * string.
 */
#include "platform/ansi.h"

#include <windows.h>

#include <climits>

namespace platform {

std::string utf16ToAnsi(std::u16string_view text) {
  if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) return {};
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int length = static_cast<int>(text.size());
  const int needed = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return {};
  std::string out(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, length, out.data(), needed, nullptr, nullptr);
  return out;
}

} // namespace platform
