#pragma once
// A sink of bytes that a translator writes a whole document into: a print stream, a file, a
// buffer. A stream that cannot take the bytes reports it by throwing its own exception.

#include <cstddef>
#include <cstdint>

namespace tarvo {

class Stream {
public:
  virtual ~Stream() = default;
  // Takes all length bytes or throws.
  virtual void write(const std::uint8_t* bytes, std::size_t length) = 0;
};

} // namespace tarvo
