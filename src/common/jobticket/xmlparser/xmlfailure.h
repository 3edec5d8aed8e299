#pragma once
// The one place that decides which exceptions the XML layer passes on as they are and which it
// turns into its own TpifParseException.

#include <string>

namespace tarvo {

// An exception caught in the XML layer that becomes a TpifParseException.
struct CaughtXmlFailure {
  enum class Kind { Dom, Tarvo, Other };
  Kind kind = Kind::Other;
  std::string detail; // the DOM error's text, or the TarvoException's class name
};

// Call only inside a catch block. Rethrows a TpifParseException (already the layer's own) and
// std::bad_alloc (out of memory keeps its own error number up to every boundary) unchanged;
// describes anything else for the caller's TpifParseException.
CaughtXmlFailure passOrDescribeCaughtException();

} // namespace tarvo
