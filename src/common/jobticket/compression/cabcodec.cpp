/*
 * Writes and reads one-file MSZIP cabinets held in memory. compressToCabinet fills in the fixed
 * header, folder and file entries, then deflates the source in 32768-byte pieces with one
 * RawDeflater and checksums each data block. decompressFromCabinet checks the header, folder, file
 * entry and every block's bounds and sizes against the bytes present before it allocates the
 * output. It then inflates block by block with one RawInflater that can see the output already
 * produced. Failures throw CompressionException with messages built from the cabinet-library error
 * codes and texts.
 */
#include "common/jobticket/compression/cabcodec.h"

#include "common/jobticket/compression/caberrors.h"
#include "common/jobticket/compression/rawdeflate.h"
#include "common/jobticket/utility/exceptions.h"
#include "platform/bytereader.h"

#include <cstring>
#include <vector>

namespace tarvo {

namespace {

// Offsets and sizes of the cabinet structures.
constexpr std::size_t kHeaderSize = 36;
constexpr std::size_t kHeaderTotalSize = 8;
constexpr std::size_t kHeaderFileOffset = 16;
constexpr std::size_t kHeaderMinorVersion = 24;
constexpr std::size_t kHeaderMajorVersion = 25;
constexpr std::size_t kHeaderFolderCount = 26;
constexpr std::size_t kHeaderFileCount = 28;
constexpr std::size_t kHeaderFlags = 30;
constexpr std::size_t kHeaderSetId = 32;
// When the reserve flag is set, four bytes follow the header: the header reserve size (16 bits),
// then the folder and data reserve sizes (one byte each).
constexpr std::size_t kReserveSizesSize = 4;
constexpr std::size_t kFolderEntrySize = 8;
constexpr std::size_t kFileEntryFixedSize = 16;
// The longest name area searched for the zero byte that ends the file name.
constexpr std::size_t kMaximumNameSize = 256;
// Each data block starts with 8 bytes: checksum at 0, compressed length at 4, original length at
// 6.
constexpr std::size_t kDataHeaderSize = 8;

constexpr std::uint16_t kFlagPreviousCabinet = 0x0001;
constexpr std::uint16_t kFlagNextCabinet = 0x0002;
constexpr std::uint16_t kFlagReservePresent = 0x0004;
constexpr std::uint16_t kCompressionMsZip = 0x0001;
// Folder indexes that mean the file continues from or into another cabinet.
constexpr std::uint16_t kFirstContinuedFolderIndex = 0xFFFD;

// What the writer puts in the fields that readers do not interpret.
constexpr std::uint16_t kSetIdentifier = 12345;
constexpr std::uint16_t kFileDate = 0x226C;
constexpr std::uint16_t kFileTime = 0x59BA;

// 44: the file entry directly follows the header and the one folder entry, because the writer sets
// no reserve flag.
constexpr std::size_t kFileEntryOffset = kHeaderSize + kFolderEntrySize;
// The file entry with its name, zero byte and one pad byte.
constexpr std::size_t kFileEntrySize = kFileEntryFixedSize + sizeof kCabDataFileName + 1;
constexpr std::size_t kFirstBlockOffset = kFileEntryOffset + kFileEntrySize;
// 16 fixed bytes + 22 name bytes with the zero + 1 pad = 39; 44 + 39 = 83.
static_assert(kFileEntrySize == 39 && kFirstBlockOffset == 83);

// The compressed length field has 16 bits, so "CK" plus the deflate data may not exceed 0xFFFF
// bytes.
constexpr std::size_t kMaximumBlockDataSize = 0xFFFF;
constexpr std::uint8_t kCabinetSignature[4] = {'M', 'S', 'C', 'F'};
constexpr std::uint8_t kMsZipSignature[2] = {'C', 'K'};

// The fields take the low 16 or 32 bits of a size; the callers keep sizes within them.
void put16(std::uint8_t* at, std::size_t value) { platform::storeU16(at, static_cast<std::uint16_t>(value & 0xFFFFU)); }

void put32(std::uint8_t* at, std::size_t value) {
  platform::storeU32(at, static_cast<std::uint32_t>(value & 0xFFFFFFFFU));
}

// Little-endian reads at offsets that the caller has checked with has().
class Bytes {
public:
  explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  // Subtracts instead of adding so offset + length cannot overflow; an offset exactly at the end
  // with length 0 passes.
  bool has(std::size_t offset, std::size_t length) const {
    return offset <= bytes_.size() && length <= bytes_.size() - offset;
  }
  std::uint8_t u8(std::size_t offset) const { return bytes_[offset]; }
  std::uint16_t u16(std::size_t offset) const { return platform::loadU16(bytes_.data() + offset); }
  std::uint32_t u32(std::size_t offset) const { return platform::loadU32(bytes_.data() + offset); }

private:
  std::span<const std::uint8_t> bytes_;
};

// Wraps an FciError or FdiError code in the record that describeFciError and describeFdiError
// format, marked as an error present.
CabErrorRecord errorRecord(auto code) { return {static_cast<std::int32_t>(code), 0, true}; }

[[noreturn]] void failAddFile(FciError code, const TString& log) {
  TARVO_THROW(CompressionException,
              "CabCompressionContext::addFile(): Cabinet Library returned FALSE from FCIAddFile()! Error %s.\r\n%s",
              describeFciError(errorRecord(code)), log);
}

[[noreturn]] void failIsCabinet(FdiError code, const TString& log) {
  TARVO_THROW(CompressionException,
              "CabDecompressionContext::validateCabinet(): Cabinet Library returned FALSE from FDIIsCabinet()! Error "
              "%s.\r\n%s",
              describeFdiError(errorRecord(code)), log);
}

[[noreturn]] void failCopy(FdiError code, const TString& log) {
  TARVO_THROW(CompressionException,
              "CabDecompressionContext::decompressCabinetFile(): Cabinet Library returned FALSE from FDICopy()! Error "
              "%s.\r\n%s",
              describeFdiError(errorRecord(code)), log);
}

// Corruption found by the checks below is reported as an FDICopy() failure.
[[noreturn]] void failCorrupt(const TString& log) { failCopy(FdiError::CorruptCabinet, log); }

} // namespace

// Example: bytes 01 02 03 04 05 06 with seed 0 give the word 0x04030201, then rest 0x0506 from the
// two tail bytes, so the result is 0x04030707.
std::uint32_t cabinetChecksum(std::span<const std::uint8_t> bytes, std::uint32_t seed) {
  std::uint32_t sum = seed;
  // Rounds the length down to a multiple of 4, for example 6 to 4.
  const std::size_t whole = bytes.size() & ~std::size_t{3};
  for (std::size_t i = 0; i < whole; i += 4) {
    sum ^= platform::loadU32(bytes.data() + i);
  }
  std::uint32_t rest = 0;
  for (std::size_t i = whole; i < bytes.size(); ++i) rest = (rest << 8) | bytes[i];
  return sum ^ rest;
}

std::uint32_t cabinetDataBlockChecksum(std::span<const std::uint8_t> lengthFields, std::span<const std::uint8_t> data) {
  return cabinetChecksum(lengthFields, cabinetChecksum(data, 0));
}

void compressToCabinet(std::span<const std::uint8_t> source, std::int32_t level, ByteBuffer& target) {
  if (source.size() > kCabMaximumDataSize) {
    failAddFile(FciError::UserAbort, tformat("The %Iu bytes to compress exceed the limit of %lu bytes. ", source.size(),
                                             kCabMaximumDataSize));
  }
  // Ceiling division: 70000 bytes give 3 blocks of 32768, 32768 and 4464 bytes; an empty source
  // gives 0 blocks and a cabinet of just the 83 bytes of structures.
  const std::size_t blockCount = (source.size() + kMsZipBlockSize - 1) / kMsZipBlockSize;
  RawDeflater deflater(level);
  // Worst-case room per block, so the vector is sized once and no block can run past it.
  const std::size_t blockCapacity = kDataHeaderSize + sizeof kMsZipSignature + deflater.bound(kMsZipBlockSize);
  std::vector<std::uint8_t> out(kFirstBlockOffset + blockCount * blockCapacity);

  std::uint8_t* const header = out.data();
  std::memcpy(header, kCabinetSignature, sizeof kCabinetSignature);
  put32(header + kHeaderFileOffset, kFileEntryOffset);
  // Version 1.3, the only version the reader accepts.
  header[kHeaderMinorVersion] = 3;
  header[kHeaderMajorVersion] = 1;
  put16(header + kHeaderFolderCount, 1);
  put16(header + kHeaderFileCount, 1);
  put16(header + kHeaderSetId, kSetIdentifier);
  std::uint8_t* const folder = out.data() + kHeaderSize;
  // Under the size limit there are at most 512 blocks, so the count fits its 16-bit field.
  put32(folder, kFirstBlockOffset);
  put16(folder + 4, blockCount);
  put16(folder + 6, kCompressionMsZip);
  std::uint8_t* const file = out.data() + kFileEntryOffset;
  // The folder start at 4 and folder index at 8 stay zero from the vector's zero-filling, as the
  // reader requires.
  put32(file, source.size());
  put16(file + 10, kFileDate);
  put16(file + 12, kFileTime);
  std::memcpy(file + kFileEntryFixedSize, kCabDataFileName, sizeof kCabDataFileName);

  std::size_t at = kFirstBlockOffset;
  for (std::size_t index = 0; index < blockCount; ++index) {
    const std::size_t start = index * kMsZipBlockSize;
    // The length min(...) makes every block but the last a full 32768 bytes.
    const auto input = source.subspan(start, std::min(kMsZipBlockSize, source.size() - start));
    std::uint8_t* const block = out.data() + at;
    std::uint8_t* const data = block + kDataHeaderSize;
    std::memcpy(data, kMsZipSignature, sizeof kMsZipSignature);
    // One deflater serves all blocks; the last-piece argument is true only for the final block.
    const std::size_t packed = deflater.compressPiece(input, index + 1 == blockCount, data + sizeof kMsZipSignature,
                                                      blockCapacity - kDataHeaderSize - sizeof kMsZipSignature);
    const std::size_t dataSize = sizeof kMsZipSignature + packed;
    // A result of zero packed bytes is treated as failure, as is data too long for the 16-bit
    // length field.
    if (packed == 0 || dataSize > kMaximumBlockDataSize) {
      failAddFile(FciError::CompressionFailure,
                  tformat("Data block %Iu of %Iu could not be compressed. ", index + 1, blockCount));
    }
    put16(block + 4, dataSize);
    put16(block + 6, input.size());
    // The checksum is written after both length fields because it covers them.
    put32(block, cabinetDataBlockChecksum(std::span(block + 4, 4), std::span(data, dataSize)));
    at += kDataHeaderSize + dataSize;
  }
  // Cuts the worst-case vector down to the bytes written; the total size field can only be filled
  // in once every block is placed.
  out.resize(at);
  put32(out.data() + kHeaderTotalSize, at);
  // target is assigned only here, so it keeps its old contents whenever an earlier step throws.
  target = ByteBuffer(std::move(out));
}

// Checks only the signature and the bounds of the file entry, not the version.
std::optional<std::uint32_t> cabinetFileSize(std::span<const std::uint8_t> cabinet) {
  const Bytes b(cabinet);
  if (!b.has(0, kHeaderSize) || std::memcmp(cabinet.data(), kCabinetSignature, sizeof kCabinetSignature) != 0) {
    return std::nullopt;
  }
  const std::size_t fileOffset = b.u32(kHeaderFileOffset);
  if (!b.has(fileOffset, kFileEntryFixedSize)) return std::nullopt;
  return b.u32(fileOffset);
}

void decompressFromCabinet(std::span<const std::uint8_t> cabinet, std::uint32_t originalSize, ByteBuffer& target) {
  const Bytes b(cabinet);
  // The signature and version checks report as FDIIsCabinet() failures; every later check reports
  // as FDICopy().
  if (!b.has(0, kHeaderSize) || std::memcmp(cabinet.data(), kCabinetSignature, sizeof kCabinetSignature) != 0) {
    failIsCabinet(FdiError::NotACabinet, tformat("The %Iu bytes do not begin with a cabinet header. ", cabinet.size()));
  }
  if (b.u8(kHeaderMajorVersion) != 1 || b.u8(kHeaderMinorVersion) != 3) {
    failIsCabinet(FdiError::UnknownCabinetVersion, tformat("The cabinet has version %d.%d where 1.3 is expected. ",
                                                           b.u8(kHeaderMajorVersion), b.u8(kHeaderMinorVersion)));
  }
  // Checked before any allocation: out is sized from fileSize, which must equal originalSize.
  if (originalSize > kCabMaximumDataSize) {
    failCopy(FdiError::AllocationFailure, tformat("The original size of %lu bytes exceeds the limit of %lu bytes. ",
                                                  originalSize, kCabMaximumDataSize));
  }
  // The size must match exactly, so trailing or missing bytes are rejected; every later offset is
  // checked against this same size.
  if (b.u32(kHeaderTotalSize) != cabinet.size()) {
    failCorrupt(tformat("The cabinet's header names %lu bytes where %Iu are present. ", b.u32(kHeaderTotalSize),
                        cabinet.size()));
  }
  const std::uint16_t flags = b.u16(kHeaderFlags);
  if ((flags & (kFlagPreviousCabinet | kFlagNextCabinet)) != 0) {
    // The library would ask for the next cabinet, which a buffer never has.
    failCopy(FdiError::UserAbort,
             tformat("The cabinet is one of a set (flags 0x%04x); only a single cabinet can be read. ", flags));
  }
  std::size_t folderOffset = kHeaderSize;
  std::size_t folderReserve = 0;
  // Example: a header reserve of 20 puts the folder entry at 36 + 4 + 20 = 60. The folder reserve
  // only lengthens the folder bounds check, and data reserves are refused because the block walk
  // assumes none.
  if ((flags & kFlagReservePresent) != 0) {
    if (!b.has(kHeaderSize, kReserveSizesSize)) failCorrupt(u"The header's reserve sizes lie outside the cabinet. ");
    const std::uint8_t dataReserve = b.u8(kHeaderSize + 3);
    if (dataReserve != 0) {
      failCorrupt(tformat("The data blocks carry reserved areas of %d bytes, which are not supported. ", dataReserve));
    }
    folderOffset = kHeaderSize + kReserveSizesSize + b.u16(kHeaderSize);
    folderReserve = b.u8(kHeaderSize + 2);
  }
  if (b.u16(kHeaderFolderCount) != 1) {
    failCorrupt(tformat("The cabinet holds %d folders where one is expected. ", b.u16(kHeaderFolderCount)));
  }
  if (b.u16(kHeaderFileCount) != 1) {
    failCorrupt(tformat("The cabinet holds %d files where one is expected. ", b.u16(kHeaderFileCount)));
  }
  if (!b.has(folderOffset, kFolderEntrySize + folderReserve))
    failCorrupt(u"The folder entry lies outside the cabinet. ");
  const std::size_t firstBlock = b.u32(folderOffset);
  const std::uint16_t blockCount = b.u16(folderOffset + 4);
  const std::uint16_t compression = b.u16(folderOffset + 6);
  if (compression != kCompressionMsZip) {
    failCopy(FdiError::BadCompressionType,
             tformat("The folder's compression type is 0x%04x where MSZIP (0x0001) is expected. ", compression));
  }

  // The file entry is found through the header's offset rather than after the folder entry, so
  // reserve areas do not move it.
  const std::size_t fileOffset = b.u32(kHeaderFileOffset);
  if (!b.has(fileOffset, kFileEntryFixedSize)) failCorrupt(u"The file entry lies outside the cabinet. ");
  // Searches for the name's zero byte in at most 256 bytes, or up to the cabinet's end when fewer
  // bytes remain.
  const auto nameArea = cabinet.subspan(fileOffset + kFileEntryFixedSize)
                            .first(std::min(kMaximumNameSize, cabinet.size() - fileOffset - kFileEntryFixedSize));
  if (std::memchr(nameArea.data(), 0, nameArea.size()) == nullptr) {
    failCorrupt(u"The file entry's name does not end within the cabinet. ");
  }
  const std::uint32_t fileSize = b.u32(fileOffset);
  const std::uint32_t folderStart = b.u32(fileOffset + 4);
  const std::uint16_t folderIndex = b.u16(fileOffset + 8);
  if (folderIndex >= kFirstContinuedFolderIndex) {
    // The library would report a partial file, which is answered with an abort.
    failCopy(FdiError::UserAbort,
             tformat("The file continues from or into another cabinet (folder index 0x%04x). ", folderIndex));
  }
  if (folderIndex != 0)
    failCorrupt(tformat("The file names folder %d where the cabinet has folder 0 only. ", folderIndex));
  if (folderStart != 0)
    failCorrupt(tformat("The file begins at offset %lu of its folder where 0 is expected. ", folderStart));
  // This match, together with blockTotal == fileSize below, keeps the allocation within
  // kCabMaximumDataSize.
  if (fileSize != originalSize) {
    failCorrupt(tformat("The cabinet's file holds %lu bytes where %lu are expected. ", fileSize, originalSize));
  }

  // Every block must lie inside the cabinet and the blocks must add up to the file before
  // anything is allocated.
  std::uint64_t blockTotal = 0;
  for (std::size_t index = 0, at = firstBlock; index < blockCount; ++index) {
    // The length field is read only after has() confirms the 8-byte block header, because || stops
    // at the first failure.
    if (!b.has(at, kDataHeaderSize) || !b.has(at + kDataHeaderSize, b.u16(at + 4))) {
      failCorrupt(tformat("Data block %Iu of %d lies outside the cabinet. ", index + 1, blockCount));
    }
    const std::uint16_t originalBytes = b.u16(at + 6);
    // At most 32768 per block times at most 65535 blocks stays under 2^31, so the 64-bit total
    // cannot overflow.
    if (originalBytes > kMsZipBlockSize) {
      failCorrupt(tformat("Data block %Iu of %d claims %d original bytes, more than %Iu. ", index + 1, blockCount,
                          originalBytes, kMsZipBlockSize));
    }
    blockTotal += originalBytes;
    at += kDataHeaderSize + b.u16(at + 4);
  }
  if (blockTotal != fileSize) {
    failCorrupt(tformat("The data blocks hold %I64u original bytes where the file holds %lu. ", blockTotal, fileSize));
  }

  std::vector<std::uint8_t> out(fileSize);
  RawInflater inflater;
  std::size_t produced = 0;
  // Relies on the first pass: every block lies inside the cabinet and the original sizes add up to
  // fileSize, so each output span lies within out.
  for (std::size_t index = 0, at = firstBlock; index < blockCount; ++index) {
    const std::uint16_t dataSize = b.u16(at + 4);
    const std::uint16_t originalBytes = b.u16(at + 6);
    const auto data = cabinet.subspan(at + kDataHeaderSize, dataSize);
    const std::uint32_t stored = b.u32(at);
    // A checksum of 0 means that the producer computed none.
    if (stored != 0) {
      const std::uint32_t computed = cabinetDataBlockChecksum(cabinet.subspan(at + 4, 4), data);
      if (computed != stored) {
        failCorrupt(tformat("Data block %Iu of %d fails its checksum (stored 0x%08lx, computed 0x%08lx). ", index + 1,
                            blockCount, stored, computed));
      }
    }
    // A dataSize under 2 would make the signature comparison read past the block.
    if (dataSize < sizeof kMsZipSignature || std::memcmp(data.data(), kMsZipSignature, sizeof kMsZipSignature) != 0) {
      failCopy(FdiError::DecompressionFailure,
               tformat("Data block %Iu of %d does not begin with \"CK\". ", index + 1, blockCount));
    }
    const auto packed = data.subspan(sizeof kMsZipSignature);
    // Passing the bytes already produced as history lets a block refer back into earlier blocks;
    // output fills exactly this block's original size.
    const auto result = inflater.decompress(std::span<const std::uint8_t>(out.data(), produced), packed,
                                            std::span(out.data() + produced, originalBytes));
    // consumed must equal the packed size, so bytes left over after the deflate stream are
    // rejected.
    if (!result.complete || result.consumed != packed.size()) {
      failCopy(FdiError::DecompressionFailure,
               tformat("Data block %Iu of %d does not decompress to its %d original bytes. ", index + 1, blockCount,
                       originalBytes));
    }
    produced += originalBytes;
    at += kDataHeaderSize + dataSize;
  }
  // Replaced only after every block has decoded and passed its checks.
  target = ByteBuffer(std::move(out));
}

} // namespace tarvo
