#pragma once
// A byte container holding compressed data followed by a footer that names the compression
// format, the compression level and the size of the original data.
//
// Footer (the last bytes of data(); numbers big-endian). Written always in the 13-byte form:
//   format (1 byte), level (4), original size (4), "COM5".
// Read in three forms, recognised by the last four bytes:
//   "COM5", at least 13 bytes: as written;
//   "COM4", at least 12 bytes: level (4), original size (4), "COM4"; the format is Zlib;
//   "COMP", or "COM5"/"COM4" too short for its form, at least 8 bytes: original size (4) and
//     the signature; no format is named (the body tells it) and the level is -1.

#include "common/jobticket/utility/bytebuffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace tarvo {

class CompressedBuffer {
public:
  // The formats a footer names.
  static constexpr std::uint32_t kZlibFormat = 1;
  static constexpr std::uint32_t kCabinetFormat = 2;
  // The level that means the method's default.
  static constexpr std::int32_t kDefaultLevel = -1;
  // The size of the footer written.
  static constexpr std::size_t kFooterSize = 13;

  struct FooterInfo {
    std::uint32_t originalSize = 0;
    std::int32_t level = kDefaultLevel;
    std::uint32_t format = kCabinetFormat;
    bool formatNamed = true; // false for the 8-byte form, which names no format
    std::size_t footerSize = kFooterSize;
  };

  virtual ~CompressedBuffer() = default;
  // A deep copy.
  virtual std::unique_ptr<CompressedBuffer> clone() const = 0;

  // Replaces the body by source compressed at level() and rewrites the footer; originalSize()
  // becomes the source length. Throws CompressionException when the source cannot be
  // compressed (more than 16 MiB among other causes); the buffer is then unchanged.
  void compress(const ByteBuffer& source);

  // Replaces target by the original bytes. Throws CompressionException when the body cannot
  // be decompressed to originalSize() bytes; target is then unchanged.
  void uncompress(ByteBuffer& target);

  // Reads the footer at the end of bytes. Throws MissingOrBadCompressedBufferFooterException
  // when bytes holds fewer than 8 bytes or ends in no known signature.
  static FooterInfo getFooterInfo(const ByteBuffer& bytes);

  // The body followed by the 13-byte footer.
  const ByteBuffer& data() const { return data_; }
  // The body alone.
  std::span<const std::uint8_t> body() const { return data_.bytes().first(data_.size() - kFooterSize); }
  std::uint32_t originalSize() const { return originalSize_; }
  std::int32_t level() const { return level_; }
  std::uint32_t format() const { return format_; }

  // The level that the next compress() uses and records; it does not change data() until then.
  void setLevel(std::int32_t level) { level_ = level; }

protected:
  // format 2, level -1, original size 0, data() holding only a footer.
  CompressedBuffer();
  CompressedBuffer(const CompressedBuffer&) = default;
  CompressedBuffer& operator=(const CompressedBuffer&) = default;
  CompressedBuffer(CompressedBuffer&&) = default;
  CompressedBuffer& operator=(CompressedBuffer&&) = default;

  // Construction from bytes, for the constructors of implementations: reads the footer, brings
  // the body into format 2 with convertCompressedDataToNativeFormat() and keeps it with a new
  // footer. Throws MissingOrBadCompressedBufferFooterException, IncompatibleCompressionFormatException;
  // the buffer is then unchanged.
  void loadFromBytes(const ByteBuffer& bytes);

  // Run after every compress and before every uncompress; no action by default.
  virtual void compressionHook() {}
  // Replaces target by the compressed form of length bytes (length > 0).
  virtual void compressBody(const std::uint8_t* bytes, std::size_t length, ByteBuffer& target, std::int32_t level) = 0;
  // Replaces target by the originalSize bytes that source decompresses to (originalSize > 0).
  virtual void uncompressBody(std::span<const std::uint8_t> source, std::uint32_t originalSize, ByteBuffer& target) = 0;
  // Replaces body, compressed in format, by the same data in format 2.
  virtual void convertCompressedDataToNativeFormat(std::uint32_t format, std::int32_t level, std::uint32_t originalSize,
                                                   ByteBuffer& body) = 0;

private:
  ByteBuffer data_;
  std::uint32_t originalSize_ = 0;
  std::int32_t level_ = kDefaultLevel;
  std::uint32_t format_ = kCabinetFormat;
};

} // namespace tarvo
