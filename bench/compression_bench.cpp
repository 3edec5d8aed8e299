// The compressed buffer against zlib itself: compress and uncompress of a job-ticket-like text
// of 1 MiB and of the persistent payload of a large ticket (the 522-byte data structure and the
// small TPIF of 250 inserts and 250 page exceptions, as the save path compresses it), each beside zlib's raw deflate
// and inflate of the same bytes at the same level, so that the ratio shows the cost of the cabinet framing (32 KiB
// blocks, history handed from block to block, checksums). Counters: the compressed sizes and
// the size of zlib's best raw deflate of the same bytes.
#include "common/jobticket/anlxlate/smalltpiftranslator.h"
#include "common/jobticket/compression/cabcompressedbuffer.h"
#include "largeticket.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Job-ticket-like XML: attributes of a ticket with many inserts and page exceptions, numbers
// and names varied by a fixed seed.
Bytes ticketText(std::size_t size) {
  static const char* const kNames[] = {"media-size",    "media-type", "media-color", "sides",        "copies",
                                       "print-quality", "finishings", "output-bin",  "insert-sheet", "job-name"};
  std::mt19937 random(2024);
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tpif SYSTEM \"tpif-v02030a.dtd\">\n"
                     "<tpif version=\"2.3\"><job-ticket>\n";
  for (std::size_t page = 1; text.size() < size; ++page) {
    text += "  <page-exception pages=\"" + std::to_string(page) + "-" + std::to_string(page + random() % 20) + "\">\n";
    for (int i = 0; i < 3; ++i) {
      const char* name = kNames[random() % std::size(kNames)];
      text += "    <attr name=\"" + std::string(name) + "\" syntax=\"keyword\"><value>" + name + "-" +
              std::to_string(random() % 1000) + "</value></attr>\n";
    }
    text += "  </page-exception>\n";
  }
  text.resize(size);
  return Bytes(text.begin(), text.end());
}

// What the save path compresses: the data structure (size 522, version 1, a user name, the
// preference bytes) followed by the settings as small TPIF.
Bytes persistentPayload() {
  Bytes content(522, 0);
  content[0] = 0x0A;
  content[1] = 0x02;
  content[4] = 1;
  const std::u16string user = u"jdoe";
  for (std::size_t i = 0; i < user.size(); ++i) content[6 + 2 * i] = static_cast<std::uint8_t>(user[i]);
  content[518] = content[519] = content[520] = 1;
  tarvo::ByteBuffer settings;
  tarvo::SmallTpifTranslator().exportToBuffer(bench::largeTicket(), settings);
  content.insert(content.end(), settings.vector().begin(), settings.vector().end());
  return content;
}

const Bytes& payload(std::int64_t which) {
  static const Bytes large = ticketText(1 << 20);
  static const Bytes persistent = persistentPayload();
  return which == 0 ? large : persistent;
}

int zlibLevel(std::int64_t level) { return level < 0 ? Z_DEFAULT_COMPRESSION : static_cast<int>(level); }

Bytes rawDeflate(const Bytes& source, int level) {
  z_stream z{};
  deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  Bytes out(deflateBound(&z, source.size()));
  z.next_in = const_cast<Bytef*>(source.data());
  z.avail_in = static_cast<uInt>(source.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  return out;
}

void rawInflate(const Bytes& packed, Bytes& out) {
  z_stream z{};
  inflateInit2(&z, -15);
  z.next_in = const_cast<Bytef*>(packed.data());
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  if (inflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("inflate");
  inflateEnd(&z);
}

void sizeCounters(benchmark::State& state, const Bytes& source, std::size_t compressed) {
  const std::size_t best = rawDeflate(source, 9).size();
  state.counters["original"] = static_cast<double>(source.size());
  state.counters["compressed"] = static_cast<double>(compressed);
  state.counters["zlib_best"] = static_cast<double>(best);
  state.counters["vs_best_pct"] = 100.0 * (static_cast<double>(compressed) / static_cast<double>(best) - 1.0);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source.size()));
}

// Arguments: payload (0: 1 MiB of ticket-like text, 1: the persistent payload), level.
void BM_BufferCompress(benchmark::State& state) {
  const Bytes& source = payload(state.range(0));
  const tarvo::ByteBuffer input(source.data(), source.size());
  tarvo::CabCompressedBuffer buffer;
  buffer.setLevel(static_cast<std::int32_t>(state.range(1)));
  for (auto _ : state) {
    buffer.compress(input);
    benchmark::DoNotOptimize(buffer.data().data());
  }
  sizeCounters(state, source, buffer.data().size());
}

void BM_ZlibDeflate(benchmark::State& state) {
  const Bytes& source = payload(state.range(0));
  std::size_t size = 0;
  for (auto _ : state) {
    const Bytes packed = rawDeflate(source, zlibLevel(state.range(1)));
    size = packed.size();
    benchmark::DoNotOptimize(packed.data());
  }
  sizeCounters(state, source, size);
}

void BM_BufferUncompress(benchmark::State& state) {
  const Bytes& source = payload(state.range(0));
  tarvo::CabCompressedBuffer buffer;
  buffer.setLevel(static_cast<std::int32_t>(state.range(1)));
  buffer.compress(tarvo::ByteBuffer(source.data(), source.size()));
  tarvo::ByteBuffer original;
  for (auto _ : state) {
    buffer.uncompress(original);
    benchmark::DoNotOptimize(original.data());
  }
  if (original.vector() != source) state.SkipWithError("round trip differs");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source.size()));
}

void BM_ZlibInflate(benchmark::State& state) {
  const Bytes& source = payload(state.range(0));
  const Bytes packed = rawDeflate(source, zlibLevel(state.range(1)));
  Bytes original;
  for (auto _ : state) {
    // As the buffer does: a fresh target of the original size each time.
    original = Bytes(source.size());
    rawInflate(packed, original);
    benchmark::DoNotOptimize(original.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source.size()));
}

void levels(benchmark::internal::Benchmark* b) {
  for (const std::int64_t which : {0, 1}) {
    for (const std::int64_t level : {-1, 1, 9}) b->Args({which, level});
  }
  b->ArgNames({"payload", "level"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_BufferCompress)->Apply(levels);
BENCHMARK(BM_ZlibDeflate)->Apply(levels);
BENCHMARK(BM_BufferUncompress)->Apply(levels);
BENCHMARK(BM_ZlibInflate)->Apply(levels);

} // namespace
