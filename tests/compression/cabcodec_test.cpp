/*
 * Tests the cabinet codec in both directions. The output of compressToCabinet is checked byte by
 * byte against a fixed header layout and against zlib's own raw deflate. decompressFromCabinet is
 * fed three kinds of input: the codec's own cabinets, a cabinet from another producer, and
 * cabinets that TestCabinet builds field by field. The compressed and decompressed helpers run
 * each direction into a fresh ByteBuffer, and failureOf turns a CompressionException into its
 * message so that table-driven cases can compare exact texts. blocksOf finds the data blocks from
 * the header fields alone, so tests can inspect blocks without trusting the codec's reader.
 */
#include "common/jobticket/compression/cabcodec.h"

#include "cabtestsupport.h"
#include "common/jobticket/utility/exceptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace tarvo {
namespace {

using namespace cabtest;

// Level -1 asks for the default; RoundTripsAtEveryLevel shows that levels outside 0..9, such as 42
// and -7, are accepted too.
Bytes compressed(std::span<const std::uint8_t> source, std::int32_t level = -1) {
  ByteBuffer target;
  compressToCabinet(source, level, target);
  return target.vector();
}

// originalSize is the size the caller expects, and the reader checks it against the file entry's
// size, as the "file size against the footer" case shows.
Bytes decompressed(std::span<const std::uint8_t> cabinet, std::uint32_t originalSize) {
  ByteBuffer target;
  decompressFromCabinet(cabinet, originalSize, target);
  return target.vector();
}

// The message that decompressFromCabinet raises, or "" when it succeeds.
std::string failureOf(std::span<const std::uint8_t> cabinet, std::uint32_t originalSize) {
  // Only CompressionException is caught, so any other exception escapes and fails the calling
  // test.
  try {
    decompressed(cabinet, originalSize);
  } catch (const CompressionException& e) {
    return e.what();
  }
  return "";
}

// FDICopy failures carry two parts joined by CRLF: the library error description, then the codec's
// own reason for refusing.
std::string copyFailure(const char* error, const std::string& log) {
  return std::string("CabDecompressionContext::decompressCabinetFile(): Cabinet Library returned FALSE from "
                     "FDICopy()! Error ") +
         error + ".\r\n" + log;
}

const char kCorrupt[] = "4: FDIERROR_CORRUPT_CABINET (Cabinet file is corrupt) (err type=0)";
const char kMdiFail[] = "7: FDIERROR_MDI_FAIL (Failure decompressing data from a cabinet file) (err type=0)";

// The 8-byte header of one data block as stored, plus where it starts. dataSize counts every byte
// after the header, including "CK", which is why the zlib check below skips 2 bytes and feeds
// dataSize - 2.
struct DataBlock {
  std::size_t offset;
  std::uint32_t checksum;
  std::uint16_t dataSize;
  std::uint16_t originalSize;
};

// The data blocks of a cabinet that the codec wrote.
std::vector<DataBlock> blocksOf(std::span<const std::uint8_t> cabinet) {
  std::vector<DataBlock> blocks;
  // Without a header reserve, offset 36 is the folder's first-block position and offset 40 its
  // block count, matching where TestCabinet writes them.
  std::size_t at = le32(cabinet, 36);
  for (std::size_t i = 0; i < le16(cabinet, 40); ++i) {
    blocks.push_back({at, le32(cabinet, at), le16(cabinet, at + 4), le16(cabinet, at + 6)});
    // Each block occupies its 8-byte header plus dataSize bytes, so the next one starts right
    // after.
    at += 8 + blocks.back().dataSize;
  }
  return blocks;
}

// A cabinet that another producer wrote (independent blocks, current date, its own file name):
// "hello hello hello hello\n".
const Bytes kForeignCabinet = {
    0x4d, 0x53, 0x43, 0x46, 0x00, 0x00, 0x00, 0x00, 0x5b, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x8c, 0x5d, 0x54,
    0xac, 0x20, 0x00, 0x73, 0x6d, 0x61, 0x6c, 0x6c, 0x2e, 0x74, 0x78, 0x74, 0x00, 0x4b, 0xc2, 0x3d, 0xa6, 0x0d, 0x00,
    0x18, 0x00, 0x43, 0x4b, 0xcb, 0x48, 0xcd, 0xc9, 0xc9, 0x57, 0xc8, 0x40, 0x27, 0xb9, 0x00};

// Whole 4-byte words are XORed little-endian, while a 1 to 3 byte tail is folded big-endian. For
// example, 4 bytes give 0x04030201, and 7 bytes give that word XORed with the tail 0x050607; an
// empty span returns the seed unchanged.
TEST(CabinetChecksum, FoldsTheTailMostSignificantFirst) {
  const Bytes bytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
  EXPECT_EQ(cabinetChecksum(std::span(bytes).first(0), 0x12345678u), 0x12345678u);
  EXPECT_EQ(cabinetChecksum(std::span(bytes).first(1), 0), 0x01u);
  EXPECT_EQ(cabinetChecksum(std::span(bytes).first(3), 0), 0x010203u);
  EXPECT_EQ(cabinetChecksum(std::span(bytes).first(4), 0), 0x04030201u);
  EXPECT_EQ(cabinetChecksum(bytes, 0), 0x04030201u ^ 0x050607u);
}

TEST(CabinetChecksum, MatchesTheChecksumOfAnotherProducer) {
  const auto cabinet = std::span(kForeignCabinet);
  // The checksum covers the data that follows the two length fields and is then seeded into those
  // 4 length bytes; it must equal the stored checksum 4 bytes before them.
  EXPECT_EQ(cabinetDataBlockChecksum(cabinet.subspan(74, 4), cabinet.subspan(78)), le32(cabinet, 70));
  EXPECT_EQ(cabinetDataBlockChecksum(cabinet.subspan(74, 4), cabinet.subspan(78)), 0xa63dc24bu);
}

TEST(CabinetCodec, ReadsTheCabinetOfAnotherProducer) {
  const std::string text = "hello hello hello hello\n";
  // 24 is the text's length, so the size check against the file entry passes.
  EXPECT_EQ(decompressed(kForeignCabinet, 24), Bytes(text.begin(), text.end()));
}

TEST(CabinetCodec, WritesTheCabinetLayout) {
  const std::string text = "hello hello hello hello\n";
  const Bytes cabinet = compressed(Bytes(text.begin(), text.end()));
  // Header, folder entry and file entry.
  const Bytes golden = {'M', 'S', 'C', 'F',  0,    0,    0,    0,   0,   0,   0,   0,   0,   0,   0,   0,    44,
                        0,   0,   0,   0,    0,    0,    0,    3,   1,   1,   0,   1,   0,   0,   0,   0x39, 0x30,
                        0,   0,   83,  0,    0,    0,    1,    0,   1,   0,   24,  0,   0,   0,   0,   0,    0,
                        0,   0,   0,   0x6C, 0x22, 0xBA, 0x59, 0,   0,   '/', '/', 'U', 'n', 'c', 'o', 'm',  'p',
                        'r', 'e', 's', 's',  'e',  'd',  '-',  'D', 'a', 't', 'a', '/', '/', 0,   0};
  // The cabinet needs at least 10 bytes past the 83-byte head: one 8-byte block header plus "CK".
  ASSERT_GE(cabinet.size(), golden.size() + 10);
  // The head is 83 bytes: a 36-byte header, an 8-byte folder entry, a 16-byte file entry, the
  // 21-character name, its terminator and one pad byte.
  Bytes head(cabinet.begin(), cabinet.begin() + 83);
  EXPECT_EQ(le32(head, 8), cabinet.size());
  // The total size at offset 8 depends on the deflate output length, so it is checked against the
  // real size and then zeroed before the byte comparison with the golden bytes.
  put32(head, 8, 0);
  EXPECT_EQ(head, golden);
  // One data block: checksum, lengths, "CK" and the same raw deflate stream that zlib makes.
  const auto blocks = blocksOf(cabinet);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].offset, 83u);
  EXPECT_EQ(blocks[0].originalSize, 24u);
  EXPECT_EQ(83u + 8 + blocks[0].dataSize, cabinet.size());
  EXPECT_EQ(cabinet[91], 'C');
  EXPECT_EQ(cabinet[92], 'K');
  // msZipBlocks at the default level without history is the reference, so equal bytes show that
  // the block is exactly zlib's raw deflate output after "CK".
  const auto own = msZipBlocks(Bytes(text.begin(), text.end()), {24}, false);
  EXPECT_EQ(Bytes(cabinet.begin() + 91, cabinet.end()), own[0].data);
  // The data checksum (from byte 91) seeds the checksum of the two length fields at 87, which is
  // the order TestCabinet also uses.
  EXPECT_EQ(blocks[0].checksum,
            referenceChecksum(std::span(cabinet).subspan(87, 4), referenceChecksum(std::span(cabinet).subspan(91), 0)));
}

TEST(CabinetCodec, BlocksHoldFullWindowsAndCompleteStreams) {
  // The sizes straddle the 32768-byte window: one byte under it, exactly one window, one byte
  // over, exactly two windows, and a long input.
  for (const std::size_t size : {std::size_t{1}, std::size_t{32767}, std::size_t{32768}, std::size_t{32769},
                                 std::size_t{65536}, std::size_t{200000}}) {
    SCOPED_TRACE(size);
    const Bytes source = ticketText(size);
    const Bytes cabinet = compressed(source);
    const auto blocks = blocksOf(cabinet);
    // The block count is the ceiling of size/32768. For 200000 that gives 7 blocks, and the last
    // holds 200000 - 6*32768 = 3392 bytes.
    ASSERT_EQ(blocks.size(), (size + 32767) / 32768);
    Bytes output;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      const DataBlock& block = blocks[i];
      EXPECT_EQ(block.originalSize, i + 1 < blocks.size() ? 32768u : size - 32768 * i);
      // A zero checksum would mean none was computed (see the "no checksums" case), so it must not
      // appear for these inputs.
      EXPECT_NE(block.checksum, 0u);
      EXPECT_EQ(block.checksum,
                referenceChecksum(std::span(cabinet).subspan(block.offset + 4, 4),
                                  referenceChecksum(std::span(cabinet).subspan(block.offset + 8, block.dataSize), 0)));
      // Inflated by zlib with the history before it, the block's data is one complete stream
      // that ends with a final block exactly at the end of the data.
      z_stream z{};
      ASSERT_EQ(inflateInit2(&z, -15), Z_OK);
      if (!output.empty()) {
        // Raw inflate (window bits -15) is primed with up to the last 32768 bytes already
        // produced, the same history the codec carries between blocks.
        const std::size_t history = std::min<std::size_t>(output.size(), 32768);
        inflateSetDictionary(&z, output.data() + output.size() - history, static_cast<uInt>(history));
      }
      // The 16 spare bytes let an overlong block show up as total_out above originalSize instead
      // of stopping on a full buffer.
      Bytes piece(block.originalSize + 16);
      // This skips the 8-byte block header and the two "CK" bytes.
      z.next_in = const_cast<Bytef*>(cabinet.data() + block.offset + 10);
      z.avail_in = block.dataSize - 2u;
      z.next_out = piece.data();
      z.avail_out = static_cast<uInt>(piece.size());
      EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
      EXPECT_EQ(z.avail_in, 0u);
      EXPECT_EQ(z.total_out, block.originalSize);
      inflateEnd(&z);
      output.insert(output.end(), piece.begin(), piece.begin() + block.originalSize);
    }
    EXPECT_EQ(output, source);
    // The codec's own reader must agree with the independent zlib decoding.
    EXPECT_EQ(decompressed(cabinet, static_cast<std::uint32_t>(size)), source);
  }
}

TEST(CabinetCodec, CarriesTheHistoryFromBlockToBlock) {
  // The second block repeats the second half of the first twice: with the history it shrinks to
  // a few bytes, and without the history its data cannot be decoded.
  Bytes source = randomBytes(32768);
  // The two copies bring the total to 65536 bytes, two full windows. The random first window does
  // not compress, so its block exceeds 32768 bytes.
  for (int i = 0; i < 2; ++i) source.insert(source.end(), source.begin() + 16384, source.begin() + 32768);
  const Bytes cabinet = compressed(source);
  const auto blocks = blocksOf(cabinet);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_GT(blocks[0].dataSize, 32768u);
  EXPECT_LT(blocks[1].dataSize, 1000u);
  EXPECT_EQ(decompressed(cabinet, 65536), source);

  TestCabinet alone;
  // Block 1 is the last, so its CK and deflate data run from after its 8-byte header to the end of
  // the cabinet.
  alone.blocks.push_back({Bytes(cabinet.begin() + blocks[1].offset + 8, cabinet.end()), 32768});
  EXPECT_EQ(failureOf(alone.bytes(), 32768),
            copyFailure(kMdiFail, "Data block 1 of 1 does not decompress to its 32768 original bytes. "));
}

TEST(CabinetCodec, RoundTripsAtEveryLevel) {
  const Bytes text = ticketText(70000);
  const Bytes noise = randomBytes(40000);
  std::size_t storedSize = 0;
  std::size_t bestSize = 0;
  // Levels 42 and -7 lie outside zlib's 0..9 and its default; they must still round-trip rather
  // than throw.
  for (const std::int32_t level : {-1, 0, 1, 6, 9, 42, -7}) {
    SCOPED_TRACE(level);
    const Bytes cabinet = compressed(text, level);
    EXPECT_EQ(decompressed(cabinet, 70000), text);
    EXPECT_EQ(decompressed(compressed(noise, level), 40000), noise);
    if (level == 0) storedSize = cabinet.size();
    if (level == 9) bestSize = cabinet.size();
  }
  // Level 0 stores the data, so the cabinet outgrows the input; level 9 must shrink the text below
  // a third of that.
  EXPECT_GT(storedSize, 70000u);
  EXPECT_LT(bestSize * 3, storedSize);
}

TEST(CabinetCodec, AnEmptySourceMakesACabinetWithoutDataBlocks) {
  const Bytes cabinet = compressed({});
  // The header, folder entry and file entry with name and pad fill 83 bytes with nothing after;
  // offset 40 holds the block count and offset 44 the file size.
  EXPECT_EQ(cabinet.size(), 83u);
  EXPECT_EQ(le16(cabinet, 40), 0u);
  EXPECT_EQ(le32(cabinet, 44), 0u);
  EXPECT_TRUE(decompressed(cabinet, 0).empty());
}

TEST(CabinetCodec, RefusesToCompressBeyondTheCeiling) {
  // This is one byte over kCabMaximumDataSize, which the message gives as 16777216.
  const Bytes source(kCabMaximumDataSize + 1, 'x');
  ByteBuffer target(Bytes{1, 2, 3});
  try {
    compressToCabinet(source, -1, target);
    FAIL() << "no exception";
  } catch (const CompressionException& e) {
    EXPECT_STREQ(e.what(), "CabCompressionContext::addFile(): Cabinet Library returned FALSE from FCIAddFile()! Error "
                           "7: FCIERR_USER_ABORT (Client requested abort) (err type=0).\r\nThe 16777217 bytes to "
                           "compress exceed the limit of 16777216 bytes. ");
  }
  // A failed compression must leave the target's earlier contents untouched.
  EXPECT_EQ(target.vector(), (Bytes{1, 2, 3}));
  // Exactly the ceiling still compresses and decompresses in full.
  EXPECT_EQ(decompressed(compressed(std::span(source).first(kCabMaximumDataSize)), kCabMaximumDataSize).size(),
            kCabMaximumDataSize);
}

TEST(CabinetCodec, ReadsEveryWellFormedCabinetOfTheShape) {
  const Bytes source = ticketText(100000, 3);
  const Bytes noise = randomBytes(50000);
  struct Case {
    const char* name;
    TestCabinet cabinet;
    Bytes expected;
  };
  std::vector<Case> cases;
  const auto add = [&](const char* name, std::vector<Block> blocks, const Bytes& expected) {
    TestCabinet cabinet;
    cabinet.blocks = std::move(blocks);
    cases.push_back({name, cabinet, expected});
  };
  // In each case the block sizes sum to the 100000 source bytes. Independent blocks need no
  // history at all.
  add("independent blocks", msZipBlocks(source, {32768, 32768, 32768, 1696}, false), source);
  // Uneven sizes, starting with a 1000-byte block, show that the reader does not require full
  // windows before the last block, although the codec itself writes full ones.
  add("carried history, uneven blocks", msZipBlocks(source, {1000, 32768, 20000, 32768, 13464}, true), source);
  // Level 9 with a full flush at each block's midpoint splits each block into two deflate blocks,
  // the first not marked final.
  add("blocks of several deflate blocks", msZipBlocks(source, {32768, 32768, 32768, 1696}, true, 9, true), source);
  // Level 0 on random bytes yields stored deflate blocks.
  add("stored blocks", msZipBlocks(noise, {32768, 17232}, false, 0), noise);
  // With no blocks, TestCabinet writes a file size of 0 and a block count of 0.
  add("empty file", {}, {});
  {
    auto blocks = msZipBlocks(source, {32768, 32768, 32768, 1696}, true);
    for (Block& block : blocks) block.autoChecksum = false; // checksum 0: none computed
    add("no checksums", std::move(blocks), source);
  }
  {
    TestCabinet reserved;
    // Flag 0x0004 adds the reserve-size fields, a 20-byte header reserve and a 3-byte folder
    // reserve, all of which the reader must skip. The data reserve stays 0 here, because a data
    // reserve is refused in the next test.
    reserved.flags = 0x0004;
    reserved.headerReserve = 20;
    reserved.folderReserve = 3;
    reserved.blocks = msZipBlocks(source, {32768, 32768, 32768, 1696}, true);
    cases.push_back({"header and folder reserve", reserved, source});
  }
  {
    TestCabinet named;
    // This is the codec's own file name, but TestCabinet writes no pad byte after it, so the
    // reader must not depend on one.
    named.name = "//Uncompressed-Data//";
    named.blocks = msZipBlocks(source, {32768, 32768, 32768, 1696}, true);
    cases.push_back({"our name, no pad byte", named, source});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decompressed(c.cabinet.bytes(), static_cast<std::uint32_t>(c.expected.size())), c.expected);
  }
}

TEST(CabinetCodec, RefusesEveryInconsistentCabinetWithItsReason) {
  const Bytes source = ticketText(40000);
  const Bytes ours = compressed(source);
  TestCabinet base;
  // This zlib-built cabinet is proven to decode before any case mutates it. Cases that need a
  // field only TestCabinet controls start from it; the rest patch the codec's own bytes.
  base.blocks = msZipBlocks(source, {32768, 7232}, true);
  ASSERT_EQ(decompressed(base.bytes(), 40000), source);

  struct Case {
    const char* name;
    Bytes cabinet;
    std::uint32_t originalSize;
    std::string message;
  };
  std::vector<Case> cases;
  // Each builder works on a copy, so the cases stay independent; size is the originalSize handed
  // to the reader.
  const auto fromOurs = [&](const char* name, auto change, std::string message, std::uint32_t size = 40000) {
    Bytes cabinet = ours;
    change(cabinet);
    cases.push_back({name, cabinet, size, std::move(message)});
  };
  const auto fromBase = [&](const char* name, auto change, std::string message, std::uint32_t size = 40000) {
    TestCabinet cabinet = base;
    change(cabinet);
    cases.push_back({name, cabinet.bytes(), size, std::move(message)});
  };
  const std::string notCabinet = "CabDecompressionContext::validateCabinet(): Cabinet Library returned FALSE from "
                                 "FDIIsCabinet()! Error 2: FDIERROR_NOT_A_CABINET (Cabinet file does not have the "
                                 "correct format) (err type=0).\r\n";
  // No cabinet header fits in fewer than 36 bytes, so both empty input and 35 bytes count as not a
  // cabinet.
  cases.push_back({"empty", {}, 40000, notCabinet + "The 0 bytes do not begin with a cabinet header. "});
  cases.push_back({"short header", Bytes(ours.begin(), ours.begin() + 35), 40000,
                   notCabinet + "The 35 bytes do not begin with a cabinet header. "});
  fromOurs(
      "signature", [](Bytes& c) { c[3] = 'X'; },
      notCabinet + "The " + std::to_string(ours.size()) + " bytes do not begin with a cabinet header. ");
  fromOurs(
      "version", [](Bytes& c) { c[24] = 4; },
      "CabDecompressionContext::validateCabinet(): Cabinet Library returned FALSE from FDIIsCabinet()! Error 3: "
      "FDIERROR_UNKNOWN_CABINET_VERSION (Cabinet file has an unknown version number) (err type=0).\r\nThe "
      "cabinet has version 1.4 where 1.3 is expected. ");
  fromOurs(
      "original size beyond the ceiling", [](Bytes&) {},
      copyFailure("5: FDIERROR_ALLOC_FAIL (Could not allocate enough memory) (err type=0)",
                  "The original size of 16777217 bytes exceeds the limit of 16777216 bytes. "),
      kCabMaximumDataSize + 1);
  fromOurs(
      "total size", [](Bytes& c) { put32(c, 8, le32(c, 8) + 1); },
      copyFailure(kCorrupt, "The cabinet's header names " + std::to_string(ours.size() + 1) + " bytes where " +
                                std::to_string(ours.size()) + " are present. "));
  fromOurs(
      "next cabinet", [](Bytes& c) { c[30] = 2; },
      copyFailure("11: FDIERROR_USER_ABORT (FDI aborted) (err type=0)",
                  "The cabinet is one of a set (flags 0x0002); only a single cabinet can be read. "));
  fromBase(
      "data reserve", [](TestCabinet& c) { c.flags = 4, c.dataReserve = 2; },
      copyFailure(kCorrupt, "The data blocks carry reserved areas of 2 bytes, which are not supported. "));
  fromOurs(
      "reserve sizes cut off", [](Bytes& c) { c[30] = 4, c.resize(38), put32(c, 8, 38); },
      copyFailure(kCorrupt, "The header's reserve sizes lie outside the cabinet. "));
  fromOurs(
      "folder reserve beyond the end", [](Bytes& c) { c[30] = 4, c[36] = 0xFF, c[37] = 0xFF; },
      copyFailure(kCorrupt, "The folder entry lies outside the cabinet. "));
  fromOurs(
      "two folders", [](Bytes& c) { c[26] = 2; },
      copyFailure(kCorrupt, "The cabinet holds 2 folders where one is expected. "));
  fromOurs(
      "no file", [](Bytes& c) { c[28] = 0; },
      copyFailure(kCorrupt, "The cabinet holds 0 files where one is expected. "));
  fromOurs(
      "LZX", [](Bytes& c) { put16(c, 42, 0x1503); },
      copyFailure("6: FDIERROR_BAD_COMPR_TYPE (Unknown compression type in a cabinet folder) (err type=0)",
                  "The folder's compression type is 0x1503 where MSZIP (0x0001) is expected. "));
  fromOurs(
      "file entry beyond the end", [&](Bytes& c) { put32(c, 16, static_cast<std::uint32_t>(c.size() - 15)); },
      copyFailure(kCorrupt, "The file entry lies outside the cabinet. "));
  fromOurs(
      "name without end",
      [&](Bytes& c) {
        // 20 bytes before the end leave the 16 fixed bytes plus 4 name bytes. The last 4 bytes are
        // all overwritten with 'n', so no terminator follows.
        put32(c, 16, static_cast<std::uint32_t>(c.size() - 20));
        for (std::size_t i = c.size() - 4; i < c.size(); ++i) c[i] = 'n';
      },
      copyFailure(kCorrupt, "The file entry's name does not end within the cabinet. "));
  fromOurs(
      "continued file", [](Bytes& c) { put16(c, 52, 0xFFFE); },
      copyFailure("11: FDIERROR_USER_ABORT (FDI aborted) (err type=0)",
                  "The file continues from or into another cabinet (folder index 0xfffe). "));
  fromOurs(
      "second folder", [](Bytes& c) { put16(c, 52, 1); },
      copyFailure(kCorrupt, "The file names folder 1 where the cabinet has folder 0 only. "));
  fromOurs(
      "offset in folder", [](Bytes& c) { put32(c, 48, 5); },
      copyFailure(kCorrupt, "The file begins at offset 5 of its folder where 0 is expected. "));
  fromOurs(
      "file size against the footer", [](Bytes&) {},
      copyFailure(kCorrupt, "The cabinet's file holds 40000 bytes where 39999 are expected. "), 39999);
  fromOurs(
      "file size against the blocks", [](Bytes& c) { put32(c, 44, 40001); },
      copyFailure(kCorrupt, "The data blocks hold 40000 original bytes where the file holds 40001. "), 40001);
  fromOurs(
      "one block more", [](Bytes& c) { put16(c, 40, 3); },
      copyFailure(kCorrupt, "Data block 3 of 3 lies outside the cabinet. "));
  fromOurs(
      "one block less", [](Bytes& c) { put16(c, 40, 1); },
      copyFailure(kCorrupt, "The data blocks hold 32768 original bytes where the file holds 40000. "));
  fromOurs(
      "first block beyond the end", [](Bytes& c) { put32(c, 36, static_cast<std::uint32_t>(c.size() - 4)); },
      copyFailure(kCorrupt, "Data block 1 of 2 lies outside the cabinet. "));
  fromOurs(
      "block data beyond the end", [](Bytes& c) { put16(c, 83 + 4, 0xFFFF); },
      copyFailure(kCorrupt, "Data block 1 of 2 lies outside the cabinet. "));
  fromBase(
      "block larger than a window",
      [](TestCabinet& c) { c.blocks[0].originalSize = 32769, c.blocks[1].originalSize = 7231; },
      copyFailure(kCorrupt, "Data block 1 of 2 claims 32769 original bytes, more than 32768. "));
  {
    TestCabinet cabinet = base;
    // The stored checksum of the unaltered cabinet equals what the reader computes, so it supplies
    // the "computed" part of the expected message.
    const Bytes right = cabinet.bytes();
    cabinet.blocks[1].autoChecksum = false;
    cabinet.blocks[1].checksum = 0x1234;
    char computed[16];
    std::snprintf(computed, sizeof computed, "0x%08x", le32(right, blocksOf(right)[1].offset));
    cases.push_back({"wrong checksum", cabinet.bytes(), 40000,
                     copyFailure(kCorrupt, std::string("Data block 2 of 2 fails its checksum (stored 0x00001234, "
                                                       "computed ") +
                                               computed + "). ")});
  }
  fromBase(
      "no CK", [](TestCabinet& c) { c.blocks[1].data[1] = 'X'; },
      copyFailure(kMdiFail, "Data block 2 of 2 does not begin with \"CK\". "));
  fromBase(
      "data too short for CK", [](TestCabinet& c) { c.blocks[1].data.resize(1); },
      copyFailure(kMdiFail, "Data block 2 of 2 does not begin with \"CK\". "));
  fromBase(
      "corrupt deflate data", [](TestCabinet& c) { c.blocks[0].data[2] = 0xFF; },
      copyFailure(kMdiFail, "Data block 1 of 2 does not decompress to its 32768 original bytes. "));
  fromBase(
      "block decompresses to more than claimed", [](TestCabinet& c) { c.blocks[1].originalSize = 7231; },
      copyFailure(kMdiFail, "Data block 2 of 2 does not decompress to its 7231 original bytes. "), 39999);
  fromBase(
      "block decompresses to fewer than claimed", [](TestCabinet& c) { c.blocks[1].originalSize = 7233; },
      copyFailure(kMdiFail, "Data block 2 of 2 does not decompress to its 7233 original bytes. "), 40001);
  fromBase(
      "bytes after the final deflate block", [](TestCabinet& c) { c.blocks[1].data.push_back(0); },
      copyFailure(kMdiFail, "Data block 2 of 2 does not decompress to its 7232 original bytes. "));
  fromBase(
      "deflate data ends early", [](TestCabinet& c) { c.blocks[1].data.resize(c.blocks[1].data.size() - 3); },
      copyFailure(kMdiFail, "Data block 2 of 2 does not decompress to its 7232 original bytes. "));

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(failureOf(c.cabinet, c.originalSize), c.message);
  }
}

// Every truncation must throw. Every single-byte flip must either throw a CompressionException or
// decode unchanged, and the latter is allowed only for bytes in the free set. Any other exception
// type escapes and fails the test.
TEST(CabinetCodec, HostileBytesRaiseCompressionExceptionsOnly) {
  const Bytes source = ticketText(40000, 5);
  const Bytes cabinet = compressed(source);
  // Fields that no reader interprets: reserved words, unknown flags, set identifier, cabinet number, the file's
  // date, time, attributes and name, the pad byte.
  std::set<std::size_t> free;
  for (std::size_t i : {4, 5, 6, 7, 12, 13, 14, 15, 20, 21, 22, 23, 31, 32, 33, 34, 35}) free.insert(i);
  for (std::size_t i = 54; i < 83; ++i) free.insert(i);
  // Every prefix, from empty to one byte short, is an incomplete cabinet.
  for (std::size_t length = 0; length < cabinet.size(); ++length) {
    EXPECT_THROW(decompressed(std::span(cabinet).first(length), 40000), CompressionException) << length;
  }
  for (std::size_t at = 0; at < cabinet.size(); ++at) {
    Bytes flipped = cabinet;
    // XOR with 0xFF changes every bit, so each position gets a real change.
    flipped[at] ^= 0xFF;
    try {
      EXPECT_EQ(decompressed(flipped, 40000), source) << at;
      EXPECT_TRUE(free.count(at)) << "byte " << at << " changed and was not noticed";
    } catch (const CompressionException&) {
      EXPECT_FALSE(free.count(at)) << at;
    }
  }
}

} // namespace
} // namespace tarvo
