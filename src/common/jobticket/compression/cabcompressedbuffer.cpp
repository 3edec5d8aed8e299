#include "common/jobticket/compression/cabcompressedbuffer.h"

#include "common/jobticket/compression/cabcodec.h"
#include "common/jobticket/compression/rawdeflate.h"
#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/trace.h"
#include "platform/bytereader.h"

#include <vector>

namespace tarvo {

namespace {

constexpr std::size_t kZlibHeaderSize = 2;
constexpr std::size_t kZlibTrailerSize = 4;
// No deflate stream expands more than 1032 times (a 258-byte match in two bits), so a larger
// stated size cannot be true and nothing is allocated for it.
constexpr std::uint64_t kDeflateMaximumExpansion = 1032;

constexpr char kConvertName[] = "CabCompressedBuffer::convertCompressedDataToNativeFormat()";

// The original bytes of a Zlib body. Unlike a cabinet built around the Zlib data, this has no
// 32 KiB limit. The Adler-32 trailer is checked whenever its four bytes follow the deflate
// data, so that damaged data is never stored again as a valid cabinet; a body that ends with
// the deflate data (some writers left the trailer out) is accepted as it is.
std::vector<std::uint8_t> inflateZlibBody(std::span<const std::uint8_t> body, std::uint32_t originalSize) {
  if (originalSize > kCabMaximumDataSize) {
    TARVO_THROW(IncompatibleCompressionFormatException,
                "CabCompressedBuffer::convertCompressedDataToNativeFormat(): The original size of %lu bytes exceeds "
                "the limit of %lu bytes.",
                originalSize, kCabMaximumDataSize);
  }
  if (!beginsWithZlibHeader(body)) {
    TARVO_THROW(IncompatibleCompressionFormatException,
                "CabCompressedBuffer::convertCompressedDataToNativeFormat(): The body does not begin with a Zlib "
                "header.");
  }
  const auto packed = body.subspan(kZlibHeaderSize);
  if (originalSize > kDeflateMaximumExpansion * packed.size()) {
    TARVO_THROW(IncompatibleCompressionFormatException,
                "CabCompressedBuffer::convertCompressedDataToNativeFormat(): %Iu bytes of Zlib data cannot hold %lu "
                "bytes.",
                packed.size(), originalSize);
  }
  std::vector<std::uint8_t> original(originalSize);
  RawInflater inflater;
  const RawInflater::Result result = inflater.decompress({}, packed, original);
  if (!result.complete) {
    TARVO_THROW(IncompatibleCompressionFormatException,
                "CabCompressedBuffer::convertCompressedDataToNativeFormat(): The Zlib data does not decompress to "
                "%lu bytes.",
                originalSize);
  }
  const auto rest = packed.subspan(result.consumed);
  if (rest.size() >= kZlibTrailerSize) {
    const std::uint32_t stored = platform::loadU32BigEndian(rest.data());
    const std::uint32_t computed = adler32Of(original);
    if (stored != computed) {
      TARVO_THROW(IncompatibleCompressionFormatException,
                  "CabCompressedBuffer::convertCompressedDataToNativeFormat(): The Adler-32 check value of the Zlib "
                  "data is 0x%08lX where its %lu bytes give 0x%08lX.",
                  stored, originalSize, computed);
    }
  }
  return original;
}

} // namespace

CabCompressedBuffer::CabCompressedBuffer(const ByteBuffer& bytes) { loadFromBytes(bytes); }

std::unique_ptr<CompressedBuffer> CabCompressedBuffer::clone() const {
  return std::make_unique<CabCompressedBuffer>(*this);
}

void CabCompressedBuffer::compressBody(const std::uint8_t* bytes, std::size_t length, ByteBuffer& target,
                                       std::int32_t level) {
  compressToCabinet(std::span(bytes, length), level, target);
}

void CabCompressedBuffer::uncompressBody(std::span<const std::uint8_t> source, std::uint32_t originalSize,
                                         ByteBuffer& target) {
  decompressFromCabinet(source, originalSize, target);
}

void CabCompressedBuffer::convertCompressedDataToNativeFormat(std::uint32_t format, std::int32_t level,
                                                              std::uint32_t originalSize, ByteBuffer& body) {
  if (format == kCabinetFormat) return;
  if (format != kZlibFormat) {
    TARVO_THROW(IncompatibleCompressionFormatException,
                "CabCompressedBuffer::convertCompressedDataToNativeFormat(): Compression data is in an unrecognized "
                "format (%d)!",
                format);
  }
  try {
    const std::vector<std::uint8_t> original = inflateZlibBody(body.bytes(), originalSize);
    ByteBuffer converted;
    if (!original.empty()) compressToCabinet(original, level, converted);
    body = std::move(converted);
  } catch (const TarvoException& e) {
    reportError(&e, kConvertName,
                tformat("Exception thrown while trying to convert the ZLIB data into CAB format. Original data size "
                        "was %ld bytes. Note that original Zlib data > %ld bytes will always fail when trying to use "
                        "CabCompressedBuffer.",
                        originalSize, kCabMaximumDataSize));
    TARVO_THROW(IncompatibleCompressionFormatException,
                "CabCompressedBuffer::convertCompressedDataToNativeFormat(): Compression data is in Zlib format, "
                "which could not be converted by this class!");
  }
}

} // namespace tarvo
