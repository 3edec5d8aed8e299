/*
 * Both receivers take every chunk and return true. A writer using them therefore fails only
 * through an exception from the buffer or the stream, never with parse code 4.
 */
#include "common/jobticket/xmlparser/xmloutputcallback.h"

namespace tarvo {

bool XmlOutputBufferCallback::handleOutput(const std::uint8_t* bytes, std::size_t length) {
  buffer_.append(bytes, length);
  return true;
}

bool XmlOutputStreamCallback::handleOutput(const std::uint8_t* bytes, std::size_t length) {
  stream_.write(bytes, length);
  return true;
}

} // namespace tarvo
