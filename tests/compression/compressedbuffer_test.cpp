/*
 * Checks the cabinet-backed compressed buffer through its public calls. Compression stores a
 * cabinet body that begins with "MSCF", followed by a 13-byte COM5 footer holding the format byte,
 * the level and the original size. Loading accepts the 13-, 12- and 8-byte footer forms (COM5,
 * COM4, COMP) and rewrites each into a format-2 COM5 footer, converting Zlib bodies into cabinets.
 * Refusals are matched by exception type and exact message. The last test subclasses the base
 * buffer to record that the hook runs after compressing and before uncompressing.
 */
#include "common/jobticket/compression/cabcompressedbuffer.h"

#include "cabtestsupport.h"
#include "common/jobticket/compression/cabcodec.h"
#include "common/jobticket/utility/exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo {
namespace {

using namespace cabtest;

// The COM5 footer is the last 13 bytes, so the buffer must hold at least that many.
Bytes footerOf(const ByteBuffer& data) { return Bytes(data.vector().end() - 13, data.vector().end()); }

// A bare footer with an empty body, as a new or emptied buffer stores it.
Bytes com5(std::uint8_t format, std::int32_t level, std::uint32_t size) { return withCom5({}, format, level, size); }

Bytes uncompressed(CompressedBuffer& buffer) {
  ByteBuffer target;
  buffer.uncompress(target);
  return target.vector();
}

// Exceptions of any other type escape and fail the calling test, so a match on E also pins the
// exception class.
template <class E>
std::string messageOf(const Bytes& stored) {
  try {
    CabCompressedBuffer buffer{toBuffer(stored)};
    ByteBuffer target;
    buffer.uncompress(target);
  } catch (const E& e) {
    return e.what();
  }
  return "(no exception)";
}

const char kNotConverted[] = "CabCompressedBuffer::convertCompressedDataToNativeFormat(): Compression data is in Zlib "
                             "format, which could not be converted by this class!";

// The level -1 is stored as 0xFFFFFFFF, and the size 0 as four zero bytes.
TEST(CompressedBuffer, ANewBufferHoldsOnlyAFooter) {
  const CabCompressedBuffer buffer;
  EXPECT_EQ(buffer.format(), 2u);
  EXPECT_EQ(buffer.level(), -1);
  EXPECT_EQ(buffer.originalSize(), 0u);
  EXPECT_EQ(buffer.data().vector(), (Bytes{0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 'C', 'O', 'M', '5'}));
}

// Compressing nothing after real data must drop the old body, and uncompressing nothing must clear
// a target that already held {9, 9}.
TEST(CompressedBuffer, CompressingNothingWritesTheEmptyFooter) {
  CabCompressedBuffer buffer;
  buffer.compress(toBuffer(ticketText(100)));
  buffer.compress(ByteBuffer());
  EXPECT_EQ(buffer.data().vector(), (Bytes{0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 'C', 'O', 'M', '5'}));
  EXPECT_EQ(buffer.originalSize(), 0u);
  ByteBuffer target(Bytes{9, 9});
  buffer.uncompress(target);
  EXPECT_TRUE(target.empty());
}

// The sizes straddle the 32768-byte block edge, so off-by-one handling at block starts and ends is
// exercised.
TEST(CompressedBuffer, RoundTripsAnyBytes) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // Random bytes that repeat 16 KiB later, across block boundaries.
  Bytes repeated = randomBytes(16384, 11);
  for (int i = 0; i < 6; ++i) repeated.insert(repeated.end(), repeated.begin(), repeated.begin() + 16384);
  const Case cases[] = {
      {"one byte", {0x42}},
      {"zero bytes", Bytes(1000, 0)},
      {"small ticket", ticketText(700)},
      {"one block less one", ticketText(32767)},
      {"exactly one block", ticketText(32768)},
      {"one block and one", ticketText(32769)},
      {"three full blocks", ticketText(3 * 32768)},
      {"large ticket", ticketText(300000)},
      {"incompressible", randomBytes(150000)},
      {"repeats across blocks", repeated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CabCompressedBuffer buffer;
    buffer.compress(toBuffer(c.bytes));
    EXPECT_EQ(buffer.originalSize(), c.bytes.size());
    // With no setLevel call the footer records the default level -1 next to the exact input size.
    EXPECT_EQ(footerOf(buffer.data()), com5(2, -1, static_cast<std::uint32_t>(c.bytes.size())));
    // The assertion keeps the four-byte read below inside the body.
    ASSERT_GE(buffer.body().size(), 4u);
    EXPECT_EQ(Bytes(buffer.body().begin(), buffer.body().begin() + 4), (Bytes{'M', 'S', 'C', 'F'}));
    EXPECT_EQ(uncompressed(buffer), c.bytes);
    // What is stored reads back the same.
    CabCompressedBuffer reloaded(buffer.data());
    EXPECT_EQ(reloaded.data(), buffer.data());
    EXPECT_EQ(uncompressed(reloaded), c.bytes);
  }
}

TEST(CompressedBuffer, TheLevelIsRecordedAndUsed) {
  const Bytes text = ticketText(50000);
  CabCompressedBuffer fast;
  fast.setLevel(0);
  fast.compress(toBuffer(text));
  CabCompressedBuffer best;
  best.setLevel(9);
  best.compress(toBuffer(text));
  // Each footer records the level that was set before compressing.
  EXPECT_EQ(footerOf(fast.data()), com5(2, 0, 50000));
  EXPECT_EQ(footerOf(best.data()), com5(2, 9, 50000));
  // Level 9 output must be less than a third of level 0's size, which shows the level reaches the
  // codec.
  EXPECT_LT(best.data().size() * 3, fast.data().size());
  EXPECT_EQ(uncompressed(fast), text);
  // The level is read back from the stored footer alone.
  EXPECT_EQ(CabCompressedBuffer(best.data()).level(), 9);
}

// The clone and the copy are taken before the original is recompressed, so any shared storage
// would show in the checks below.
TEST(CompressedBuffer, CopiesAndClonesAreDeep) {
  CabCompressedBuffer original;
  original.compress(toBuffer(ticketText(1000)));
  const auto clone = original.clone();
  const CabCompressedBuffer copy = original;
  original.compress(toBuffer(ticketText(10)));
  EXPECT_EQ(clone->originalSize(), 1000u);
  EXPECT_EQ(copy.data(), clone->data());
  EXPECT_NE(copy.data(), original.data());
  EXPECT_EQ(uncompressed(*clone), ticketText(1000));
}

// "no" marks a buffer too short for any footer form; "yes" marks one that is long enough but lacks
// a known signature.
TEST(CompressedBuffer, MissingOrUnknownFootersAreRefused) {
  const auto message = [](std::size_t size, const char* invalid) {
    return "CompressedBuffer::getFooterInfo(): Footer information missing (buffer is " + std::to_string(size) +
           " bytes versus footer size of 13, 12, or 8) OR signature bytes were invalid (" + invalid +
           "). CompressedBuffer ByteBuffer is invalid!";
  };
  for (std::size_t size = 0; size < 8; ++size) {
    SCOPED_TRACE(size);
    Bytes bytes(size, 0);
    // Buffers of 4 to 7 bytes end in "COM5" yet are still refused, because even the smallest form
    // needs 8 bytes.
    if (size >= 4) std::memcpy(bytes.data() + size - 4, "COM5", 4);
    EXPECT_EQ(messageOf<MissingOrBadCompressedBufferFooterException>(bytes), message(size, "no"));
  }
  for (const char* signature : {"COM6", "com5", "PMOC", "\0\0\0\0"}) {
    SCOPED_TRACE(signature);
    Bytes bytes = com5(2, -1, 0);
    // Offset 9 follows the format byte and the two 4-byte fields, so the signature is overwritten
    // and the length stays 13.
    std::memcpy(bytes.data() + 9, signature, 4);
    EXPECT_EQ(messageOf<MissingOrBadCompressedBufferFooterException>(bytes), message(13, "yes"));
  }
  // Plain text has no signature, so it is reported as long enough but invalid.
  EXPECT_EQ(messageOf<MissingOrBadCompressedBufferFooterException>(ticketText(5000)), message(5000, "yes"));
}

// Every accepted form ends up as format 2 with a cabinet body. Forms that store no level (COMP,
// and COM4 read in 8 bytes) report -1.
TEST(CompressedBuffer, ReadsEveryFooterForm) {
  const Bytes text = ticketText(5000);
  CabCompressedBuffer native;
  native.setLevel(4);
  native.compress(toBuffer(text));
  const Bytes cabinet(native.body().begin(), native.body().end());
  const Bytes zlib = zlibCompress(text, 3);
  struct Case {
    const char* name;
    Bytes stored;
    std::int32_t level;
    Bytes original;
  };
  const Case cases[] = {
      {"COM5 cabinet", withCom5(cabinet, 2, 4, 5000), 4, text},
      {"COM5 Zlib", withCom5(zlib, 1, 3, 5000), 3, text},
      {"COM4 Zlib", withCom4(zlib, 3, 5000), 3, text},
      {"COMP Zlib", withComp(zlib, 5000), -1, text},
      {"COMP cabinet", withComp(cabinet, 5000), -1, text},
      {"COMP empty", withComp({}, 0), -1, {}},
      {"COM5 empty", com5(2, 7, 0), 7, {}},
      {"COM4 Zlib of nothing", withCom4(zlibCompress({}), 6, 0), 6, {}},
      // A signature whose form does not fit is read with the 8-byte layout.
      {"COM4 in 8 bytes", {0, 0, 0, 0, 'C', 'O', 'M', '4'}, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CabCompressedBuffer buffer{toBuffer(c.stored)};
    EXPECT_EQ(buffer.format(), 2u);
    EXPECT_EQ(buffer.level(), c.level);
    EXPECT_EQ(buffer.originalSize(), c.original.size());
    // Whatever form was loaded, the stored footer is rewritten as COM5 format 2.
    EXPECT_EQ(footerOf(buffer.data()), com5(2, c.level, static_cast<std::uint32_t>(c.original.size())));
    if (!c.original.empty()) {
      // Empty cases are skipped because their body is empty and has no signature to read.
      EXPECT_EQ(Bytes(buffer.body().begin(), buffer.body().begin() + 4), (Bytes{'M', 'S', 'C', 'F'}));
    }
    EXPECT_EQ(uncompressed(buffer), c.original);
  }
}

TEST(CompressedBuffer, ConvertsZlibDataOfAnySizeUpToTheCeiling) {
  // A cabinet built around the Zlib data could hold no more than 32 KiB; inflating it directly
  // has no such limit.
  for (const std::size_t size : {std::size_t{1}, std::size_t{32767}, std::size_t{32768}, std::size_t{400000}}) {
    SCOPED_TRACE(size);
    const Bytes text = ticketText(size);
    // A COM4 footer is how Zlib data comes in, so each size goes through the Zlib conversion path.
    CabCompressedBuffer buffer{toBuffer(withCom4(zlibCompress(text), -1, static_cast<std::uint32_t>(size)))};
    EXPECT_EQ(uncompressed(buffer), text);
  }
  Bytes withoutTrailer = zlibCompress(ticketText(2000));
  // Removing the last 4 bytes drops the whole Adler-32 trailer, which the conversion accepts.
  withoutTrailer.resize(withoutTrailer.size() - 4);
  CabCompressedBuffer buffer{toBuffer(withCom4(withoutTrailer, -1, 2000))};
  EXPECT_EQ(uncompressed(buffer), ticketText(2000));
}

// Every case ends in the same incompatible-format message, whether the stream itself fails or its
// inflated size disagrees with the footer.
TEST(CompressedBuffer, RefusesZlibDataThatCannotBeConverted) {
  const Bytes text = ticketText(3000);
  const Bytes zlib = zlibCompress(text);
  Bytes corrupt = zlib;
  // Flipping byte 10 damages the deflate stream just after the 2-byte Zlib header.
  corrupt[10] ^= 0xFF;
  Bytes badHeader = zlib;
  // Flipping the low bit of the flag byte breaks the rule that the two header bytes, read as a
  // big-endian number, are a multiple of 31.
  badHeader[1] ^= 1;
  Bytes dictionary = zlib;
  dictionary[1] = 0xBB; // 0x78BB: check value right, preset dictionary
  // Half the stream ends before the final block.
  Bytes truncated(zlib.begin(), zlib.begin() + zlib.size() / 2);
  struct Case {
    const char* name;
    Bytes stored;
  };
  const Case cases[] = {
      {"corrupt data", withCom4(corrupt, -1, 3000)},
      {"bad header", withCom4(badHeader, -1, 3000)},
      {"preset dictionary", withCom4(dictionary, -1, 3000)},
      {"truncated", withCom4(truncated, -1, 3000)},
      {"more than it holds", withCom4(zlib, -1, 3001)},
      {"less than it holds", withCom4(zlib, -1, 2999)},
      {"beyond the ceiling", withCom4(zlib, -1, kCabMaximumDataSize + 1)},
      {"beyond what deflate expands to", withCom4(zlib, -1, 1u << 24)},
      {"no body", withCom4({}, -1, 10)},
      {"cabinet in a COM4 footer",
       [&] {
         CabCompressedBuffer native;
         native.compress(toBuffer(text));
         // A COM4 body must be Zlib, so a valid cabinet placed under it is refused rather than
         // detected.
         return withCom4(Bytes(native.body().begin(), native.body().end()), -1, 3000);
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(messageOf<IncompatibleCompressionFormatException>(c.stored), kNotConverted);
  }
}

TEST(CompressedBuffer, RefusesZlibDataWhoseTrailerDoesNotMatch) {
  const Bytes text = ticketText(3000);
  // Level 0 stores the bytes as they are: a changed byte still inflates to 3000 bytes, and only
  // the Adler-32 trailer tells that they are not the bytes that were compressed.
  Bytes changedByte = zlibCompress(text, 0);
  // Two Zlib header bytes plus the 5-byte stored-block header put this at data byte 100 of the
  // first stored block.
  changedByte[2 + 5 + 100] ^= 0x01;
  Bytes changedTrailer = zlibCompress(text);
  // Only the checksum changes here; the deflate data still inflates to the 3000 original bytes.
  changedTrailer.back() ^= 0x80;
  Bytes trailerAndMore = zlibCompress(text);
  trailerAndMore.back() ^= 0x01;
  // An extra byte after a wrong trailer is still refused, so trailing bytes do not hide the
  // mismatch.
  trailerAndMore.push_back(0);
  for (const Bytes& body : {changedByte, changedTrailer, trailerAndMore}) {
    EXPECT_EQ(messageOf<IncompatibleCompressionFormatException>(withCom4(body, -1, 3000)), kNotConverted);
    // The COMP form takes the same trailer check as COM4.
    EXPECT_EQ(messageOf<IncompatibleCompressionFormatException>(withComp(body, 3000)), kNotConverted);
  }
  // The same data with a true trailer, and with the trailer cut short, still converts.
  Bytes shortTrailer = zlibCompress(text, 0);
  // With one byte cut, three trailer bytes remain and the conversion still succeeds.
  shortTrailer.resize(shortTrailer.size() - 1);
  for (const Bytes& body : {zlibCompress(text, 0), shortTrailer}) {
    CabCompressedBuffer buffer{toBuffer(withCom4(body, -1, 3000))};
    EXPECT_EQ(uncompressed(buffer), text);
  }
}

// A stated size of 0 is refused whenever any body bytes precede the footer, and the message gives
// the body length.
TEST(CompressedBuffer, RefusesABodyUnderAFooterOfNoOriginalBytes) {
  CabCompressedBuffer native;
  native.compress(toBuffer(ticketText(50)));
  const Bytes cabinet(native.body().begin(), native.body().end());
  struct Case {
    const char* name;
    Bytes stored;
    std::size_t bodySize;
  };
  // The last case is 12 bytes ending in "COM5", too short for its 13-byte form. It is read with
  // the 8-byte layout, leaving the 4-byte "MSCF" as the body.
  const Case cases[] = {
      {"cabinet, COM5", withCom5(cabinet, 2, -1, 0), cabinet.size()},
      {"cabinet, COMP", withComp(cabinet, 0), cabinet.size()},
      {"garbage, COM5", withCom5(Bytes(7, 'x'), 2, -1, 0), 7},
      {"a cabinet signature alone, COM5 read as 8 bytes", {'M', 'S', 'C', 'F', 0, 0, 0, 0, 'C', 'O', 'M', '5'}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(messageOf<CompressionException>(c.stored),
              "CompressedBuffer::loadFromBytes(): The footer states 0 original bytes for a body of " +
                  std::to_string(c.bodySize) + " bytes.");
  }
}

// A COM5 footer naming format 3 or 0 is refused with that number in the message.
TEST(CompressedBuffer, RefusesUnknownFormats) {
  EXPECT_EQ(messageOf<IncompatibleCompressionFormatException>(withCom5(Bytes(20, 1), 3, -1, 20)),
            "CabCompressedBuffer::convertCompressedDataToNativeFormat(): Compression data is in an unrecognized "
            "format (3)!");
  EXPECT_EQ(messageOf<IncompatibleCompressionFormatException>(withCom5(Bytes(20, 1), 0, -1, 20)),
            "CabCompressedBuffer::convertCompressedDataToNativeFormat(): Compression data is in an unrecognized "
            "format (0)!");
  // An 8-byte footer over a body that is neither a cabinet nor Zlib data.
  EXPECT_EQ(messageOf<IncompatibleCompressionFormatException>(withComp(ticketText(50), 50)),
            "CabCompressedBuffer::convertCompressedDataToNativeFormat(): Compression data is in an unrecognized "
            "format (0)!");
}

// Byte 200 lies inside the cabinet body. Construction succeeds; only uncompress fails, and it
// leaves the caller's target untouched.
TEST(CompressedBuffer, BadCabinetBodiesFailOnUncompressAndLeaveTheTargetAlone) {
  CabCompressedBuffer good;
  good.compress(toBuffer(ticketText(40000)));
  Bytes stored = good.data().vector();
  stored[200] ^= 0x55;
  CabCompressedBuffer damaged{toBuffer(stored)};
  ByteBuffer target(Bytes{1, 2, 3});
  EXPECT_THROW(damaged.uncompress(target), CompressionException);
  EXPECT_EQ(target.vector(), (Bytes{1, 2, 3}));

  // A footer that states another size than the cabinet's file.
  Bytes lying(good.body().begin(), good.body().end());
  // A size one more than the cabinet's file holds is reported as a corrupt cabinet, with the two
  // counts added.
  EXPECT_EQ(messageOf<CompressionException>(withCom5(lying, 2, -1, 40001)),
            "CabDecompressionContext::decompressCabinetFile(): Cabinet Library returned FALSE from FDICopy()! Error "
            "4: FDIERROR_CORRUPT_CABINET (Cabinet file is corrupt) (err type=0).\r\nThe cabinet's file holds 40000 "
            "bytes where 40001 are expected. ");
  // A stated size of 0xFFFFFFFF is refused against the 16777216-byte limit and reported as an
  // allocation failure.
  EXPECT_EQ(messageOf<CompressionException>(withCom5(lying, 2, -1, 0xFFFFFFFF)),
            "CabDecompressionContext::decompressCabinetFile(): Cabinet Library returned FALSE from FDICopy()! Error "
            "5: FDIERROR_ALLOC_FAIL (Could not allocate enough memory) (err type=0).\r\nThe original size of "
            "4294967295 bytes exceeds the limit of 16777216 bytes. ");
  // Plain text under a format-2 footer fails the cabinet check first, so the message reports a
  // missing cabinet header.
  EXPECT_EQ(messageOf<CompressionException>(withCom5(ticketText(100), 2, -1, 100)),
            "CabDecompressionContext::validateCabinet(): Cabinet Library returned FALSE from FDIIsCabinet()! Error "
            "2: FDIERROR_NOT_A_CABINET (Cabinet file does not have the correct format) (err type=0).\r\nThe 100 bytes "
            "do not begin with a cabinet header. ");
}

// A compress past the size ceiling must throw before any state changes, so both the stored bytes
// and originalSize still describe the 100-byte ticket.
TEST(CompressedBuffer, AFailedCompressLeavesTheBufferAlone) {
  CabCompressedBuffer buffer;
  buffer.compress(toBuffer(ticketText(100)));
  const ByteBuffer before = buffer.data();
  EXPECT_THROW(buffer.compress(ByteBuffer(Bytes(kCabMaximumDataSize + 1, 'a'))), CompressionException);
  EXPECT_EQ(buffer.data(), before);
  EXPECT_EQ(buffer.originalSize(), 100u);
}

// The order of the steps, seen through an implementation that records them.
class RecordingBuffer : public CompressedBuffer {
public:
  // Each overridden step appends one entry, so the order of calls can be read back as a string.
  std::string log;
  std::unique_ptr<CompressedBuffer> clone() const override { return std::make_unique<RecordingBuffer>(*this); }

protected:
  void compressionHook() override { log += "hook;"; }
  // Copies the input unchanged and logs the length and level it was given.
  void compressBody(const std::uint8_t* bytes, std::size_t length, ByteBuffer& target, std::int32_t level) override {
    log += "compress " + std::to_string(length) + " at " + std::to_string(level) + ";";
    target.assign(bytes, length);
  }
  // Logs the original size passed down from the footer and copies the body into the target
  // unchanged.
  void uncompressBody(std::span<const std::uint8_t> source, std::uint32_t originalSize, ByteBuffer& target) override {
    log += "uncompress " + std::to_string(originalSize) + ";";
    target.assign(source.data(), source.size());
  }
  void convertCompressedDataToNativeFormat(std::uint32_t, std::int32_t, std::uint32_t, ByteBuffer&) override {}
};

TEST(CompressedBuffer, RunsTheHookAfterCompressAndBeforeUncompress) {
  RecordingBuffer buffer;
  buffer.setLevel(5);
  buffer.compress(ByteBuffer(Bytes{1, 2, 3}));
  ByteBuffer target;
  buffer.uncompress(target);
  buffer.compress(ByteBuffer());
  buffer.uncompress(target);
  // The log shows that compressing three bytes calls compressBody and then the hook, and that
  // uncompressing calls the hook and then uncompressBody. For the empty input both body steps are
  // skipped while the hook still runs.
  EXPECT_EQ(buffer.log, "compress 3 at 5;hook;hook;uncompress 3;hook;hook;");
  // The second uncompress cleared the three bytes left by the first, even though uncompressBody
  // was not called.
  EXPECT_TRUE(target.empty());
}

} // namespace
} // namespace tarvo
