#pragma once
// The DTD of the TPIF job ticket: the system identifier that every TPIF document names and
// the only external document that the XML parser ever loads, from the directory of the DTD
// path that the stream was given.

namespace tarvo {

inline constexpr char16_t kTpifDtdName[] = u"tpif-v02030a.dtd";

} // namespace tarvo
