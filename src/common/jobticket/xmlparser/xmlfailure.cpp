/*
 * Sorts the exception being handled by rethrowing it inside a new try. The layer's own exception
 * and out-of-memory leave again unchanged; a DOM error, another TarvoException or anything else is
 * traced and returned as a description.
 */
#include "common/jobticket/xmlparser/xmlfailure.h"

#include "common/jobticket/utility/trace.h"
#include "common/jobticket/xmlparser/tpifparseexception.h"
#include "common/jobticket/xmlparser/xmldom.h"

#include <new>

namespace tarvo {

CaughtXmlFailure passOrDescribeCaughtException() {
  try {
    throw;
  } catch (const TpifParseException&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const XmlDomError& e) {
    traceMessage(u"An exception caught during XML operation.");
    return {CaughtXmlFailure::Kind::Dom, e.what()};
  } catch (const TarvoException& e) {
    traceMessage(u"TarvoException caught during XML operation.");
    return {CaughtXmlFailure::Kind::Tarvo, e.className()};
  } catch (...) {
    traceMessage(u"An exception caught during XML operation.");
    // Anything else gives Kind::Other with an empty detail.
    return {};
  }
}

} // namespace tarvo
