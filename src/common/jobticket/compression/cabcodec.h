#pragma once
// The cabinet codec: one cabinet file in memory holding one file in one folder compressed with
// MSZIP. The writer produces the layout below; the reader accepts any well-formed cabinet of
// that shape, also one written by another producer.
//
// Layout written (little-endian numbers):
//   header (36 bytes): "MSCF", 0, total size, 0, offset of the file entry (44), 0, version 1.3,
//     one folder, one file, flags 0, set identifier 12345, cabinet number 0;
//   folder entry (8 bytes): offset of the first data block (83), number of data blocks,
//     compression type 1 (MSZIP);
//   file entry (39 bytes): size, offset 0 in the folder, folder 0, date 0x226C, time 0x59BA,
//     attributes 0, the name "//Uncompressed-Data//" with its zero byte, one pad byte;
//   data blocks: checksum, compressed length, uncompressed length (8 bytes), then "CK" and one
//     complete deflate stream. Every block but the last holds exactly 32768 original bytes; each
//     block may refer back into the 32 KiB of original bytes before it, as MSZIP allows.

#include "common/jobticket/utility/bytebuffer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tarvo {

// The most original bytes that a cabinet of this codec holds (well above any job ticket): the
// writer refuses more, and the reader allocates no more.
inline constexpr std::uint32_t kCabMaximumDataSize = 16u * 1024 * 1024;
// The most original bytes in one MSZIP data block.
inline constexpr std::size_t kMsZipBlockSize = 32768;
// The name of the one file in every cabinet written.
inline constexpr char kCabDataFileName[] = "//Uncompressed-Data//";

// Replaces target by a cabinet holding source, compressed with MSZIP at the zlib level
// (0 to 9; any other value means zlib's default). Throws CompressionException with the message
// of CabCompressionContext::addFile() when source holds more than kCabMaximumDataSize bytes or
// the compressor fails; std::bad_alloc when memory runs out. target is unchanged on failure.
void compressToCabinet(std::span<const std::uint8_t> source, std::int32_t level, ByteBuffer& target);

// Replaces target by the file that the cabinet holds, which must be originalSize bytes long.
// Throws CompressionException with the message of CabDecompressionContext::validateCabinet()
// when the bytes are no cabinet of a known version, and with the message of
// CabDecompressionContext::decompressCabinetFile() when the cabinet is truncated, corrupt, not
// of the shape above, holds another size, or when originalSize exceeds kCabMaximumDataSize.
// Checks every size against the others and against the bytes present before it allocates.
// target is unchanged on failure.
void decompressFromCabinet(std::span<const std::uint8_t> cabinet, std::uint32_t originalSize, ByteBuffer& target);

// The size that the file entry of a cabinet states, without decompressing anything; nothing
// when the bytes are no cabinet or the file entry lies outside them.
std::optional<std::uint32_t> cabinetFileSize(std::span<const std::uint8_t> cabinet);

// The cabinet checksum of bytes, starting from seed: the XOR of the little-endian 32-bit words,
// the bytes past the last multiple of 4 folded most significant first into one more word.
std::uint32_t cabinetChecksum(std::span<const std::uint8_t> bytes, std::uint32_t seed);

// The checksum of a data block: over its data, then over its two length fields (header bytes
// 4 to 7), as the checksum field stores it.
std::uint32_t cabinetDataBlockChecksum(std::span<const std::uint8_t> lengthFields, std::span<const std::uint8_t> data);

} // namespace tarvo
