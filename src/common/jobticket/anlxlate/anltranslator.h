#pragma once
// The interface of the translators between an attribute list (a job ticket's settings, a
// printer's capabilities) and one external form, in memory or in a file.

#include "common/jobticket/attributes/attrnodelist.h"
#include "common/jobticket/utility/bytebuffer.h"
#include "common/jobticket/utility/tstring.h"

namespace tarvo {

class AnlTranslator {
public:
  virtual ~AnlTranslator() = default;

  // Appends the attributes of the form held in source to target. When it fails, the nodes
  // read before the failure stay in target.
  virtual void importFromBuffer(const ByteBuffer& source, AttrNodeList& target) = 0;
  // Appends the form of source's non-private attributes to target (nothing when it fails).
  virtual void exportToBuffer(const AttrNodeList& source, ByteBuffer& target) = 0;
  // As importFromBuffer, from a file.
  virtual void importFromFile(const TString& fileName, AttrNodeList& target) = 0;
  // Writes the form into a file, which appears whole or not at all.
  virtual void exportToFile(const AttrNodeList& source, const TString& fileName) = 0;
};

} // namespace tarvo
