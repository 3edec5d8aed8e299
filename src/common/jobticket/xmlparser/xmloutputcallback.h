#pragma once
// Receivers of serialised XML: the document layer hands every chunk of a written document to
// one of these.

#include "common/jobticket/utility/bytebuffer.h"
#include "common/jobticket/xmlparser/stream.h"

#include <cstddef>
#include <cstdint>

namespace tarvo {

class XmlOutputCallback {
public:
  virtual ~XmlOutputCallback() = default;
  // Takes one chunk of the document. False makes the writer fail with parse code 4; a
  // receiver may also throw its own exception.
  virtual bool handleOutput(const std::uint8_t* bytes, std::size_t length) = 0;
};

// Appends every chunk at the end of a buffer, which the caller owns and keeps alive.
class XmlOutputBufferCallback : public XmlOutputCallback {
public:
  explicit XmlOutputBufferCallback(ByteBuffer& buffer) : buffer_(buffer) {}
  bool handleOutput(const std::uint8_t* bytes, std::size_t length) override;

private:
  ByteBuffer& buffer_;
};

// Writes every chunk to a stream, which the caller owns and keeps alive; the stream's own
// exceptions pass through.
class XmlOutputStreamCallback : public XmlOutputCallback {
public:
  explicit XmlOutputStreamCallback(Stream& stream) : stream_(stream) {}
  bool handleOutput(const std::uint8_t* bytes, std::size_t length) override;

private:
  Stream& stream_;
};

} // namespace tarvo
