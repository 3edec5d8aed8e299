// Small TPIF job tickets, the compact form inside persistent settings.
#include "common/jobticket/anlxlate/smalltpiftranslator.h"
#include "translatorfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzzTranslator<tarvo::SmallTpifTranslator>(data, size);
}
