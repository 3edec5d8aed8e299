// TPIF job tickets, validated against the DTD.
#include "common/jobticket/anlxlate/tpiftranslator.h"
#include "translatorfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzzTranslator<tarvo::TpifTranslator>(data, size);
}
