#pragma once
// Builds attribute values from a type or a syntax keyword and the value's text, as the job
// ticket readers find them. Lists are not built here: readers use the IppList constructors.

#include "common/jobticket/attributes/attrvalue.h"
#include "common/jobticket/attributes/attrvaluetype.h"
#include "common/jobticket/utility/tstring.h"

#include <memory>

namespace tarvo {

class AttrValueFactory {
public:
  AttrValueFactory() = delete;

  // A new value of type 2 to 9 (IppInteger, IppEnum, IppName, IppKeyword, IppBoolean, IppText,
  // IppMimeMediaType, IppUri) built from text. Throws UnknownCaseException for any other type,
  // AVTE_LIST and AVTE_UNKNOWN included.
  static std::unique_ptr<AttrValue> createSimpleAttrValue(AttrValueTypeEnum type, TStringView text);
  // The value for a syntax keyword (compared exactly): an IppNull keeping the keyword when it
  // names no type, otherwise createSimpleAttrValue (which throws for the list keywords).
  static std::unique_ptr<AttrValue> createAttrValue(TStringView syntaxKeyword, TStringView text);
};

} // namespace tarvo
