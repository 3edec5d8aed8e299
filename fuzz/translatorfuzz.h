#pragma once
// The body of the XML translator targets. Documents are outside input: import from any bytes
// must end in the library's exceptions or in an attribute list, never crash, hang, load another
// document or allocate without bound. What was imported is exported again, which must not
// crash either.
#include "common/jobticket/anlxlate/tpiftranslator.h"
#include "common/jobticket/utility/tarvoexception.h"

#include <cstdint>
#include <filesystem>

template <class Translator>
int fuzzTranslator(const std::uint8_t* data, std::size_t size) {
  static const bool dtdSet = [] {
    tarvo::TpifTranslator::setDtdPath(tarvo::fromUtf8(std::filesystem::path(QM_TPIF_DTD).parent_path().string()));
    return true;
  }();
  (void)dtdSet;
  Translator translator;
  tarvo::AttrNodeList nodes;
  try {
    translator.importFromBuffer(tarvo::ByteBuffer(data, size), nodes);
  } catch (const tarvo::TarvoException&) {
    return 0;
  }
  try {
    tarvo::ByteBuffer written;
    translator.exportToBuffer(nodes, written);
  } catch (const tarvo::TarvoException&) {
  }
  return 0;
}
