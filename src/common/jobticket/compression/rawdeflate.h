#pragma once
// Raw deflate streams (no zlib header or trailer) over zlib: the data of an MSZIP block after
// its "CK", and of a legacy Zlib body after its two header bytes. Internal to the compression
// layer; zlib's own types stay out of this header.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace tarvo {

// Whether bytes begin with a Zlib header: deflate with a window of at most 32 KiB, a valid check
// value, and no preset dictionary (which stored data could not supply).
bool beginsWithZlibHeader(std::span<const std::uint8_t> bytes);

// The Adler-32 check value of bytes, which the trailer of a Zlib stream holds (big-endian).
std::uint32_t adler32Of(std::span<const std::uint8_t> bytes);

// The window of deflate, which is also the history an MSZIP block may refer back into.
inline constexpr std::size_t kDeflateWindowSize = 32768;

// Compresses one sequence of pieces, the last one marked last; the deflater is then spent.
class RawDeflater {
public:
  // level 0 to 9 is zlib's level; any other value (-1 among them) means zlib's default.
  // Throws std::bad_alloc when zlib finds no memory.
  explicit RawDeflater(std::int32_t level);
  ~RawDeflater();
  RawDeflater(const RawDeflater&) = delete;
  RawDeflater& operator=(const RawDeflater&) = delete;

  // The most bytes that compressPiece() writes for length input bytes.
  std::size_t bound(std::size_t length) const;

  // Compresses the next piece of a sequence as one complete deflate stream that ends with a
  // final block and may refer back into the pieces before it (at most kDeflateWindowSize bytes
  // back), as MSZIP blocks do. Writes to out, which must hold at least bound(input.size())
  // bytes; returns the bytes written, or 0 when zlib fails (a complete stream is never empty).
  std::size_t compressPiece(std::span<const std::uint8_t> input, bool last, std::uint8_t* out, std::size_t capacity);

private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
};

class RawInflater {
public:
  // Throws std::bad_alloc when zlib finds no memory.
  RawInflater();
  ~RawInflater();
  RawInflater(const RawInflater&) = delete;
  RawInflater& operator=(const RawInflater&) = delete;

  struct Result {
    bool complete = false;    // the stream ended with its final block and filled out exactly
    std::size_t consumed = 0; // input bytes up to the end of the stream
  };

  // Decompresses one complete deflate stream from input into out, which it must fill exactly,
  // after setting history (at most the last kDeflateWindowSize bytes are used). Never writes
  // past out; a stream that is corrupt, ends early or would produce more is not complete.
  Result decompress(std::span<const std::uint8_t> history, std::span<const std::uint8_t> input,
                    std::span<std::uint8_t> out);

private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
};

} // namespace tarvo
