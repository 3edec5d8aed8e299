#pragma once
// The translators whose form is not an XML document (persistent settings): they implement the
// four operations of AnlTranslator themselves.

#include "common/jobticket/anlxlate/anltranslator.h"

namespace tarvo {

class AnlDealer : public AnlTranslator {};

} // namespace tarvo
