// TCAP capabilities documents.
#include "common/jobticket/anlxlate/tcaptranslator.h"
#include "translatorfuzz.h"

// Each input goes through the shared translator fuzz body with the TCAP translator.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzzTranslator<tarvo::TcapTranslator>(data, size);
}
