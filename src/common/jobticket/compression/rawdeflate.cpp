#include "common/jobticket/compression/rawdeflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>

namespace tarvo {

namespace {

// A negative window size selects raw deflate in zlib.
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 8;

std::span<const std::uint8_t> lastWindow(std::span<const std::uint8_t> history) {
  return history.size() > kDeflateWindowSize ? history.last(kDeflateWindowSize) : history;
}

// zlib counts in uInt; callers never pass more than one block or one body below the size
// ceiling, far below its range, so the casts cannot truncate.
uInt uintSize(std::size_t size) { return static_cast<uInt>(std::min<std::size_t>(size, UINT_MAX)); }

Bytef* mutableInput(const std::uint8_t* bytes) {
  // zlib declares next_in without const for old compilers; it never writes through it.
  return const_cast<Bytef*>(bytes);
}

// The empty final block that closes each piece but the last: the final bit and block type 01
// (fixed codes), read from the least significant bit, then the end code 256, seven zero bits.
constexpr int kFinalFixedBlockHeader = 0x3;
constexpr int kEndOfBlockCode = 0;
constexpr int kEmptyFinalBlockBits = 10;
// Room beyond zlib's bound, which holds for Z_FINISH only: the empty final block and the bits
// that a block ended with Z_BLOCK holds back.
constexpr std::size_t kFlushMargin = 16;

} // namespace

bool beginsWithZlibHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2) return false;
  const unsigned cmf = bytes[0];
  const unsigned flg = bytes[1];
  return (cmf & 0x0F) == Z_DEFLATED && (cmf >> 4) <= 7 && ((cmf << 8) | flg) % 31 == 0 && (flg & 0x20) == 0;
}

std::uint32_t adler32Of(std::span<const std::uint8_t> bytes) {
  uLong value = adler32(0L, Z_NULL, 0);
  // adler32 takes uInt lengths; the span is fed in pieces that fit.
  while (!bytes.empty()) {
    const std::size_t piece = std::min<std::size_t>(bytes.size(), UINT_MAX);
    value = adler32(value, bytes.data(), static_cast<uInt>(piece));
    bytes = bytes.subspan(piece);
  }
  return static_cast<std::uint32_t>(value);
}

struct RawDeflater::Stream {
  z_stream z{};
};

RawDeflater::RawDeflater(std::int32_t level) : stream_(std::make_unique<Stream>()) {
  const int zlevel = level >= 0 && level <= 9 ? static_cast<int>(level) : Z_DEFAULT_COMPRESSION;
  if (deflateInit2(&stream_->z, zlevel, Z_DEFLATED, kRawWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::bad_alloc();
  }
}

RawDeflater::~RawDeflater() { deflateEnd(&stream_->z); }

std::size_t RawDeflater::bound(std::size_t length) const {
  return deflateBound(&stream_->z, static_cast<uLong>(length)) + kFlushMargin;
}

std::size_t RawDeflater::compressPiece(std::span<const std::uint8_t> input, bool last, std::uint8_t* out,
                                       std::size_t capacity) {
  z_stream& z = stream_->z;
  z.next_in = mutableInput(input.data());
  z.avail_in = uintSize(input.size());
  z.next_out = out;
  z.avail_out = uintSize(capacity);
  if (last) return deflate(&z, Z_FINISH) == Z_STREAM_END ? capacity - z.avail_out : 0;
  // One stream runs on through all pieces, so that each piece refers back into the ones before
  // it without the cost of handing the history over. Z_BLOCK ends the piece's last block and
  // keeps up to seven bits; an empty final block (fixed codes: final bit, type 01, end code of
  // seven zero bits) and zero bits up to the byte boundary then close the piece's stream, as a
  // reader of MSZIP requires, and the next piece starts with a new block on a byte boundary.
  int pendingBits = 0;
  if (deflate(&z, Z_BLOCK) != Z_OK || z.avail_in != 0 || deflatePending(&z, nullptr, &pendingBits) != Z_OK) return 0;
  const int padding = (8 - (pendingBits + kEmptyFinalBlockBits) % 8) % 8;
  if (deflatePrime(&z, 3, kFinalFixedBlockHeader) != Z_OK || deflatePrime(&z, 7, kEndOfBlockCode) != Z_OK ||
      (padding > 0 && deflatePrime(&z, padding, 0) != Z_OK)) {
    return 0;
  }
  // Moves the primed bytes out; with no input, no block is started.
  const int status = deflate(&z, Z_BLOCK);
  unsigned pendingBytes = 0;
  if ((status != Z_OK && status != Z_BUF_ERROR) || deflatePending(&z, &pendingBytes, &pendingBits) != Z_OK ||
      pendingBytes != 0 || pendingBits != 0) {
    return 0;
  }
  return capacity - z.avail_out;
}

struct RawInflater::Stream {
  z_stream z{};
};

RawInflater::RawInflater() : stream_(std::make_unique<Stream>()) {
  if (inflateInit2(&stream_->z, kRawWindowBits) != Z_OK) throw std::bad_alloc();
}

RawInflater::~RawInflater() { inflateEnd(&stream_->z); }

RawInflater::Result RawInflater::decompress(std::span<const std::uint8_t> history, std::span<const std::uint8_t> input,
                                            std::span<std::uint8_t> out) {
  z_stream& z = stream_->z;
  if (inflateReset(&z) != Z_OK) return {};
  const auto window = lastWindow(history);
  if (!window.empty() && inflateSetDictionary(&z, window.data(), uintSize(window.size())) != Z_OK) return {};
  z.next_in = mutableInput(input.data());
  z.avail_in = uintSize(input.size());
  // An empty span may have no storage; zlib wants a pointer anyway and writes nothing to it.
  std::uint8_t spare = 0;
  z.next_out = out.empty() ? &spare : out.data();
  z.avail_out = uintSize(out.size());
  const int status = inflate(&z, Z_FINISH);
  Result result;
  result.consumed = input.size() - z.avail_in;
  result.complete = status == Z_STREAM_END && z.avail_out == 0;
  return result;
}

} // namespace tarvo
