#pragma once
// The DTD of the TPIF job ticket: the system identifier that every TPIF document names and
// the only external document that the XML parser ever loads, from the directory of the DTD
// path that the stream was given. A DTD path without a directory (the name alone) means the
// copy of the DTD built into the library.

#include <cstdint>
#include <span>

namespace tarvo {

inline constexpr char16_t kTpifDtdName[] = u"tpif-v02030a.dtd";

// The DTD as built into the library (the bytes of resources/tpif-v02030a.dtd).
std::span<const std::uint8_t> builtInTpifDtd();

} // namespace tarvo
