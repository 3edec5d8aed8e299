#pragma once
// Texts that the host writes into a buffer of ours.

#include "qmprodui.h"

#include <string>
#include <vector>

namespace qmui {

// The text in a buffer that a host callback wrote: cut at the first terminator and never read
// past the buffer, whatever the host wrote.
inline std::u16string terminatedText(const std::vector<QMWCHAR>& buffer) {
  std::size_t length = 0;
  while (length < buffer.size() && buffer[length] != u'\0') ++length;
  return std::u16string(buffer.data(), length);
}

} // namespace qmui
