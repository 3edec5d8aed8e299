#pragma once
// Builders shared by the translator tests.

#include "common/jobticket/anlxlate/tpiftranslator.h"
#include "xmlparser/xmltest.h"

#include <gtest/gtest.h>

namespace tarvo::test {

// Points the process-wide DTD path at the DTD of the build tree.
inline void useBuildDtd() { TpifTranslator::setDtdPath(fromUtf8(kDtdFile.parent_path().string())); }

inline std::string exported(AnlTranslator& translator, const AttrNodeList& source) {
  ByteBuffer buffer;
  translator.exportToBuffer(source, buffer);
  return asString(buffer);
}

inline AttrNodeList imported(AnlTranslator& translator, std::string_view document) {
  AttrNodeList target;
  translator.importFromBuffer(ByteBuffer(document.data(), document.size()), target);
  return target;
}

} // namespace tarvo::test
