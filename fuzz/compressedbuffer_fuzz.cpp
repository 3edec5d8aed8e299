// Stored compressed buffers are outside input: construction from any bytes and uncompress must
// end in the library's exceptions or in exactly originalSize() bytes, and never crash, hang or
// allocate without bound. The bytes are also compressed and read back, which must be exact.
#include "common/jobticket/compression/cabcompressedbuffer.h"
#include "common/jobticket/utility/tarvoexception.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tarvo::ByteBuffer bytes(data, size);
  try {
    tarvo::CabCompressedBuffer buffer(bytes);
    tarvo::ByteBuffer original;
    buffer.uncompress(original);
    if (original.size() != buffer.originalSize()) std::abort();
  } catch (const tarvo::TarvoException&) {
  }

  tarvo::CabCompressedBuffer buffer;
  buffer.compress(bytes);
  tarvo::CabCompressedBuffer reloaded(buffer.data());
  tarvo::ByteBuffer original;
  reloaded.uncompress(original);
  if (original != bytes) std::abort();
  return 0;
}
