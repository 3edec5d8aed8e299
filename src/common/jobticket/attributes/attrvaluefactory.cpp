/*
 * Builds a new owned attribute value from a type or a syntax keyword plus the value's text.
 * createAttrValue maps the keyword to a type and turns an unknown keyword into an IppNull that
 * keeps the keyword; any known keyword goes to createSimpleAttrValue, which picks the class by
 * type and parses or copies the text.
 */
#include "common/jobticket/attributes/attrvaluefactory.h"

#include "common/jobticket/attributes/simplevalues.h"
#include "common/jobticket/utility/exceptions.h"

namespace tarvo {

std::unique_ptr<AttrValue> AttrValueFactory::createSimpleAttrValue(AttrValueTypeEnum type, TStringView text) {
  switch (type) {
  case AVTE_INTEGER:
    return std::make_unique<IppInteger>(text);
  case AVTE_ENUM:
    return std::make_unique<IppEnum>(text);
  case AVTE_NAME:
    return std::make_unique<IppName>(TString(text));
  case AVTE_KEYWORD:
    return std::make_unique<IppKeyword>(TString(text));
  case AVTE_BOOLEAN:
    return std::make_unique<IppBoolean>(text);
  case AVTE_TEXT:
    return std::make_unique<IppText>(TString(text));
  case AVTE_MIME_MEDIA_TYPE:
    return std::make_unique<IppMimeMediaType>(TString(text));
  case AVTE_URI:
    return std::make_unique<IppUri>(TString(text));
  default:
    break;
  }
  // Reached for AVTE_UNKNOWN, AVTE_LIST and any number outside the enumeration; for example, the
  // keyword "collection" maps to AVTE_LIST and ends up throwing here.
  TARVO_THROW(UnknownCaseException,
              "AttrValueFactory::createSimpleAttrValue(AVTE): unhandled attribute value enumeration (%ld).", type);
}

std::unique_ptr<AttrValue> AttrValueFactory::createAttrValue(TStringView syntaxKeyword, TStringView text) {
  const AttrValueTypeEnum type = attrValueTypeOfSyntax(syntaxKeyword);
  if (type == AVTE_UNKNOWN) return std::make_unique<IppNull>(TString(syntaxKeyword));
  return createSimpleAttrValue(type, text);
}

} // namespace tarvo
