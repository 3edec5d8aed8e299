#pragma once
// The compressed buffer whose body is a cabinet compressed with MSZIP (format 2); legacy Zlib
// bodies are converted to it when loaded. The cabinet layout is that of cabcodec.h.

#include "common/jobticket/compression/compressedbuffer.h"

namespace tarvo {

class CabCompressedBuffer final : public CompressedBuffer {
public:
  // An empty buffer: format 2, level -1, original size 0.
  CabCompressedBuffer() = default;
  // A buffer from stored bytes in any accepted footer form, converted to format 2. Throws
  // MissingOrBadCompressedBufferFooterException for a missing or unknown footer and
  // IncompatibleCompressionFormatException for a body that cannot be brought into format 2.
  // A cabinet body is not decompressed here; uncompress() checks it.
  explicit CabCompressedBuffer(const ByteBuffer& bytes);

  CabCompressedBuffer(const CabCompressedBuffer&) = default;
  CabCompressedBuffer& operator=(const CabCompressedBuffer&) = default;
  CabCompressedBuffer(CabCompressedBuffer&&) = default;
  CabCompressedBuffer& operator=(CabCompressedBuffer&&) = default;
  ~CabCompressedBuffer() override = default;

  std::unique_ptr<CompressedBuffer> clone() const override;

protected:
  void compressBody(const std::uint8_t* bytes, std::size_t length, ByteBuffer& target, std::int32_t level) override;
  void uncompressBody(std::span<const std::uint8_t> source, std::uint32_t originalSize, ByteBuffer& target) override;
  // Format 2 stays; format 1 (Zlib: a two-byte header, raw deflate data, a trailer that is not
  // read) is inflated and compressed again as a cabinet; any other format raises
  // IncompatibleCompressionFormatException.
  void convertCompressedDataToNativeFormat(std::uint32_t format, std::int32_t level, std::uint32_t originalSize,
                                           ByteBuffer& body) override;
};

} // namespace tarvo
