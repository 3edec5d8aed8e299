#pragma once
// A translator that can write its form into a stream (the print path writes job tickets into
// the print stream this way).

#include "common/jobticket/attributes/attrnodelist.h"
#include "common/jobticket/xmlparser/stream.h"

namespace tarvo {

class AnlToStreamTranslator {
public:
  virtual ~AnlToStreamTranslator() = default;
  // Writes the form of source's non-private attributes to target in one call.
  virtual void exportToStream(const AttrNodeList& source, Stream& target) = 0;
};

} // namespace tarvo
