#pragma once
// Test inputs and an independent cabinet builder for the compression tests: data that looks
// like job tickets, random bytes, Zlib bodies and footers, and cabinets assembled field by
// field with zlib itself, so that the reader meets layouts that the codec does not write.

#include "common/jobticket/utility/bytebuffer.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvo::cabtest {

using Bytes = std::vector<std::uint8_t>;

// Job-ticket-like XML text of exactly size bytes, varied enough not to be trivial.
inline Bytes ticketText(std::size_t size, std::uint32_t seed = 1) {
  static const char* const kNames[] = {"media-size",   "copies",         "sides",      "print-quality", "finishings",
                                       "insert-sheet", "page-overrides", "output-bin", "media-type",    "job-name"};
  std::mt19937 random(seed);
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<job-ticket version=\"2.3\">\n";
  while (text.size() < size) {
    const char* name = kNames[random() % std::size(kNames)];
    text += "  <attr name=\"";
    text += name;
    text += "\" syntax=\"keyword\"><value>";
    text += std::to_string(random() % 100000);
    text += "</value><range lower=\"" + std::to_string(random() % 500) + "\" upper=\"" +
            std::to_string(random() % 500 + 500) + "\"/></attr>\n";
  }
  text.resize(size);
  return Bytes(text.begin(), text.end());
}

inline Bytes randomBytes(std::size_t size, std::uint32_t seed = 7) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
  return bytes;
}

inline ByteBuffer toBuffer(std::span<const std::uint8_t> bytes) { return ByteBuffer(bytes.data(), bytes.size()); }

// A complete Zlib stream (header, deflate data, Adler-32 trailer).
inline Bytes zlibCompress(std::span<const std::uint8_t> source, int level = Z_DEFAULT_COMPRESSION) {
  uLongf size = compressBound(static_cast<uLong>(source.size()));
  Bytes out(size);
  if (compress2(out.data(), &size, source.data(), static_cast<uLong>(source.size()), level) != Z_OK) {
    throw std::runtime_error("compress2 failed");
  }
  out.resize(size);
  return out;
}

inline void appendBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

inline void appendText(Bytes& out, const char* text) { out.insert(out.end(), text, text + std::strlen(text)); }

// body + 13-byte footer.
inline Bytes withCom5(Bytes body, std::uint8_t format, std::int32_t level, std::uint32_t originalSize) {
  body.push_back(format);
  appendBigEndian(body, static_cast<std::uint32_t>(level));
  appendBigEndian(body, originalSize);
  appendText(body, "COM5");
  return body;
}

// body + 12-byte footer.
inline Bytes withCom4(Bytes body, std::int32_t level, std::uint32_t originalSize) {
  appendBigEndian(body, static_cast<std::uint32_t>(level));
  appendBigEndian(body, originalSize);
  appendText(body, "COM4");
  return body;
}

// body + 8-byte footer.
inline Bytes withComp(Bytes body, std::uint32_t originalSize) {
  appendBigEndian(body, originalSize);
  appendText(body, "COMP");
  return body;
}

inline std::uint16_t le16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
inline std::uint32_t le32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return le16(bytes, at) | (static_cast<std::uint32_t>(le16(bytes, at + 2)) << 16);
}
inline void put16(Bytes& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
inline void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  put16(bytes, at, value & 0xFFFF);
  put16(bytes, at + 2, value >> 16);
}

// The cabinet checksum written out from the format's description, independent of the codec's.
inline std::uint32_t referenceChecksum(std::span<const std::uint8_t> bytes, std::uint32_t seed) {
  std::uint32_t sum = seed;
  std::size_t i = 0;
  for (; i + 4 <= bytes.size(); i += 4) sum ^= le32(bytes, i);
  std::uint32_t rest = 0;
  switch (bytes.size() - i) {
  case 3:
    rest = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    break;
  case 2:
    rest = (bytes[i] << 8) | bytes[i + 1];
    break;
  case 1:
    rest = bytes[i];
    break;
  default:
    break;
  }
  return sum ^ rest;
}

// One data block as a test cabinet holds it.
struct Block {
  Bytes data; // "CK" and deflate data, or anything a test wants there
  std::uint16_t originalSize = 0;
  bool autoChecksum = true;
  std::uint32_t checksum = 0; // used when autoChecksum is false
};

// MSZIP blocks of the given original sizes made with zlib: each block one complete deflate
// stream, with the history of the preceding output when carryHistory, else independent.
// extraFlush splits each block's data into several deflate blocks first.
inline std::vector<Block> msZipBlocks(std::span<const std::uint8_t> source, const std::vector<std::size_t>& sizes,
                                      bool carryHistory, int level = Z_DEFAULT_COMPRESSION, bool extraFlush = false) {
  std::vector<Block> blocks;
  std::size_t start = 0;
  for (const std::size_t size : sizes) {
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflate");
    if (carryHistory && start > 0) {
      const std::size_t history = std::min<std::size_t>(start, 32768);
      deflateSetDictionary(&z, source.data() + start - history, static_cast<uInt>(history));
    }
    Bytes data(2 + deflateBound(&z, static_cast<uLong>(size)) + 64);
    data[0] = 'C';
    data[1] = 'K';
    z.next_in = const_cast<Bytef*>(source.data() + start);
    z.next_out = data.data() + 2;
    z.avail_out = static_cast<uInt>(data.size() - 2);
    if (extraFlush && size > 1) {
      z.avail_in = static_cast<uInt>(size / 2);
      deflate(&z, Z_FULL_FLUSH);
      z.avail_in = static_cast<uInt>(size - size / 2);
    } else {
      z.avail_in = static_cast<uInt>(size);
    }
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
    data.resize(data.size() - z.avail_out);
    deflateEnd(&z);
    blocks.push_back({std::move(data), static_cast<std::uint16_t>(size)});
    start += size;
  }
  return blocks;
}

// A cabinet with one folder and one file, laid out field by field: header (with an optional
// reserve area), folder entry, file entry, then the data blocks.
struct TestCabinet {
  std::uint8_t versionMinor = 3;
  std::uint8_t versionMajor = 1;
  std::uint16_t folders = 1;
  std::uint16_t files = 1;
  std::uint16_t flags = 0;
  std::uint16_t headerReserve = 0; // written when flags has 0x0004
  std::uint8_t folderReserve = 0;
  std::uint8_t dataReserve = 0;
  std::uint16_t compression = 1;
  std::uint32_t fileSize = 0;
  bool autoFileSize = true;
  std::uint32_t folderStart = 0;
  std::uint16_t folderIndex = 0;
  std::string name = "data.bin";
  std::vector<Block> blocks;

  Bytes bytes() const {
    Bytes out(36);
    std::memcpy(out.data(), "MSCF", 4);
    out[24] = versionMinor;
    out[25] = versionMajor;
    put16(out, 26, folders);
    put16(out, 28, files);
    put16(out, 30, flags);
    if (flags & 0x0004) {
      out.resize(40 + headerReserve, 0xA5);
      put16(out, 36, headerReserve);
      out[38] = folderReserve;
      out[39] = dataReserve;
    }
    const std::size_t folderAt = out.size();
    out.resize(folderAt + 8 + ((flags & 0x0004) ? folderReserve : 0), 0x5A);
    const std::size_t fileAt = out.size();
    put32(out, 16, static_cast<std::uint32_t>(fileAt));
    out.resize(fileAt + 16);
    std::uint32_t total = 0;
    for (const Block& block : blocks) total += block.originalSize;
    put32(out, fileAt, autoFileSize ? total : fileSize);
    put32(out, fileAt + 4, folderStart);
    put16(out, fileAt + 8, folderIndex);
    put16(out, fileAt + 14, 0x20);
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
    put32(out, folderAt, static_cast<std::uint32_t>(out.size()));
    put16(out, folderAt + 4, static_cast<std::uint32_t>(blocks.size()));
    put16(out, folderAt + 6, compression);
    for (const Block& block : blocks) {
      const std::size_t at = out.size();
      out.resize(at + 8);
      put16(out, at + 4, static_cast<std::uint32_t>(block.data.size()));
      put16(out, at + 6, block.originalSize);
      out.insert(out.end(), block.data.begin(), block.data.end());
      const std::uint32_t sum = referenceChecksum(std::span(out).subspan(at + 4, 4), referenceChecksum(block.data, 0));
      put32(out, at, block.autoChecksum ? sum : block.checksum);
    }
    put32(out, 8, static_cast<std::uint32_t>(out.size()));
    return out;
  }
};

} // namespace tarvo::cabtest
