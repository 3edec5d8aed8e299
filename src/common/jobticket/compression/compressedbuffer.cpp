/*
 * Maintains the footer at the end of a CompressedBuffer and drives its compress, uncompress and
 * load paths, while the codec work is left to the virtual hooks of an implementation. After each
 * of these paths data_ holds the body followed by a newly written 13-byte "COM5" footer, which is
 * why body() can always drop kFooterSize bytes. Loading accepts the older footer forms, works out
 * the body's format, converts the body to cabinet format, and only then replaces the stored state.
 */
#include "common/jobticket/compression/compressedbuffer.h"

#include "common/jobticket/compression/cabcodec.h"
#include "common/jobticket/compression/rawdeflate.h"
#include "common/jobticket/utility/exceptions.h"
#include "platform/bytereader.h"

#include <cstring>

namespace tarvo {

namespace {

constexpr std::size_t kSignatureSize = 4;
constexpr std::size_t kZlibFooterSize = 12;
constexpr std::size_t kShortFooterSize = 8;
// The format given to an 8-byte footer's body that is neither a cabinet nor Zlib data, which
// no conversion knows.
constexpr std::uint32_t kUnknownFormat = 0;

std::uint32_t readBigEndian(const std::uint8_t* at) { return platform::loadU32BigEndian(at); }

void appendBigEndian(ByteBuffer& buffer, std::uint32_t value) {
  std::uint8_t bytes[4];
  platform::storeU32BigEndian(bytes, value);
  buffer.append(bytes, sizeof bytes);
}

// Writes 1 + 4 + 4 + 4 = 13 bytes in the order that getFooterInfo reads back for "COM5"; a level
// of -1 is stored as FF FF FF FF and is cast back to -1 when read.
void appendFooter(ByteBuffer& buffer, std::uint32_t originalSize, std::int32_t level, std::uint32_t format) {
  const auto formatByte = static_cast<std::uint8_t>(format);
  buffer.append(&formatByte, 1);
  appendBigEndian(buffer, static_cast<std::uint32_t>(level));
  appendBigEndian(buffer, originalSize);
  buffer.append("COM5", kSignatureSize);
}

// The 8-byte footer names no format: a cabinet begins with "MSCF", Zlib data with its header,
// and an empty body is the empty cabinet form.
std::uint32_t formatOfBody(std::span<const std::uint8_t> body) {
  if (body.empty() || (body.size() >= 4 && std::memcmp(body.data(), "MSCF", 4) == 0)) {
    return CompressedBuffer::kCabinetFormat;
  }
  if (beginsWithZlibHeader(body)) return CompressedBuffer::kZlibFormat;
  return kUnknownFormat;
}

} // namespace

// Even a new buffer holds a 13-byte footer, so body() is empty rather than out of range.
CompressedBuffer::CompressedBuffer() { appendFooter(data_, originalSize_, level_, format_); }

CompressedBuffer::FooterInfo CompressedBuffer::getFooterInfo(const ByteBuffer& bytes) {
  const std::size_t size = bytes.size();
  const char* const signature =
      size >= kSignatureSize ? reinterpret_cast<const char*>(bytes.data() + size - kSignatureSize) : nullptr;
  const auto signatureIs = [&](const char* text) {
    return signature != nullptr && std::memcmp(signature, text, kSignatureSize) == 0;
  };
  const bool known = signatureIs("COM5") || signatureIs("COM4") || signatureIs("COMP");
  // Any buffer that gets past this check has at least 8 bytes, so the last branch below may always
  // read end - 8; a "COM5" or "COM4" buffer too short for its own form falls through to that
  // branch.
  if (size < kShortFooterSize || !known) {
    TARVO_THROW(MissingOrBadCompressedBufferFooterException,
                "CompressedBuffer::getFooterInfo(): Footer information missing (buffer is %Id bytes versus footer "
                "size of %ld, %ld, or %ld) OR signature bytes were invalid (%s). CompressedBuffer ByteBuffer is "
                "invalid!",
                size, kFooterSize, kZlibFooterSize, kShortFooterSize, size < kShortFooterSize ? "no" : "yes");
  }
  const std::uint8_t* const end = bytes.data() + size;
  FooterInfo info;
  if (signatureIs("COM5") && size >= kFooterSize) {
    // For a 20-byte buffer, end[-13] is byte 7, the level is bytes 8 to 11, the size is bytes 12
    // to 15 and the signature is bytes 16 to 19.
    info.format = end[-13];
    info.level = static_cast<std::int32_t>(readBigEndian(end - 12));
    info.originalSize = readBigEndian(end - 8);
    info.footerSize = kFooterSize;
  } else if (signatureIs("COM4") && size >= kZlibFooterSize) {
    info.format = kZlibFormat;
    info.level = static_cast<std::int32_t>(readBigEndian(end - 12));
    info.originalSize = readBigEndian(end - 8);
    info.footerSize = kZlibFooterSize;
  } else {
    info.formatNamed = false;
    info.level = kDefaultLevel;
    info.originalSize = readBigEndian(end - 8);
    info.footerSize = kShortFooterSize;
  }
  return info;
}

void CompressedBuffer::loadFromBytes(const ByteBuffer& bytes) {
  const FooterInfo info = getFooterInfo(bytes);
  ByteBuffer body(bytes.data(), bytes.size() - info.footerSize);
  // An 8-byte footer names no format, so the format is judged from the body's first bytes; a body
  // that is not recognised goes to the conversion as format 0.
  const std::uint32_t format = info.formatNamed ? info.format : formatOfBody(body.bytes());
  convertCompressedDataToNativeFormat(format, info.level, info.originalSize, body);
  // Nothing is ever decompressed for a size of 0, so a body there could hide anything: only
  // a cabinet whose file is empty may stand there.
  if (info.originalSize == 0 && !body.empty() && cabinetFileSize(body.bytes()) != 0u) {
    TARVO_THROW(CompressionException,
                "CompressedBuffer::loadFromBytes(): The footer states 0 original bytes for a body of %Iu bytes.",
                body.size());
  }
  // After conversion the body is in cabinet format, so the new footer names format 2 whatever the
  // stored footer said.
  appendFooter(body, info.originalSize, info.level, kCabinetFormat);
  // The members are set only after every step that can throw, so a failed load leaves the buffer
  // as it was.
  data_ = std::move(body);
  originalSize_ = info.originalSize;
  level_ = info.level;
  format_ = kCabinetFormat;
}

void CompressedBuffer::compress(const ByteBuffer& source) {
  ByteBuffer body;
  // An empty source gives an empty body, so compressBody is only called with a length above 0.
  if (!source.empty()) compressBody(source.data(), source.size(), body, level_);
  // compressBody refuses sources beyond the 32-bit size of the footer long before this.
  const auto size = static_cast<std::uint32_t>(source.size());
  appendFooter(body, size, level_, format_);
  data_ = std::move(body);
  originalSize_ = size;
  compressionHook();
}

void CompressedBuffer::uncompress(ByteBuffer& target) {
  compressionHook();
  // A size of 0 stands for no data: the body is not decompressed and target is emptied.
  if (originalSize_ < 1) {
    target.clear();
    return;
  }
  ByteBuffer original;
  // Decompressing into a local buffer first leaves target unchanged if uncompressBody throws.
  uncompressBody(body(), originalSize_, original);
  target = std::move(original);
}

} // namespace tarvo
