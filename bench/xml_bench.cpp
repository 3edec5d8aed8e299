// TPIF and small TPIF import and export of a large job ticket (250 inserts and 250 page
// exceptions, each with a media collection), each beside libxml2's own parse of the same
// bytes: "...BareParse" without and "...BareValidatingParse" with the DTD, so that the
// overhead of the document layer and the translators shows as the ratio of the times.
// "TpifExportTypical" writes the few settings of an everyday job, as the print path does for
// every job. "TpifParse..." is our validating parse alone, of the large ticket and of the
// everyday one, with the DTD lent from the pool and, "...DtdEachParse", parsed with each
// document as before the pool.
//
// The DTD parsed once (release build, 2 shared cores under load; the best of three runs of
// three repetitions, CPU time of the median), before the pool and with it:
//   TpifExportTypical     1.90 ms  -> 0.038 ms
//   TpifExport            8.64 ms  -> 6.78 ms
//   TpifImport            9.34 ms  -> 8.10 ms
//   SmallTpifImport       5.12 ms  -> 4.89 ms   (not validated: unchanged but for noise)
//   SmallTpifExport       5.83 ms  -> 5.19 ms   (not validated: unchanged but for noise)
// and in the same run: TpifParse 6.04 ms against TpifParseDtdEachParse 7.35 ms,
// TpifParseTypical 0.033 ms against TpifParseTypicalDtdEachParse 1.83 ms.

#include "common/jobticket/anlxlate/smalltpiftranslator.h"
#include "common/jobticket/anlxlate/tpiftranslator.h"
#include "common/jobticket/xmlparser/libxmlparser.h"
#include "largeticket.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <filesystem>
#include <string>

namespace {

using namespace tarvo;

using bench::largeTicket;

const AttrNodeList& ticket() {
  static const AttrNodeList* const built = new AttrNodeList(largeTicket());
  return *built;
}

// An everyday job: a name, copies, sides, one media collection, a page range.
const AttrNodeList& typicalTicket() {
  static const AttrNodeList* const built = [] {
    auto* nodes = new AttrNodeList;
    nodes->addNode(bench::simple(u"job-name", std::make_unique<IppName>(u"Quarterly report")));
    nodes->addNode(bench::integer(u"copies", 2));
    nodes->addNode(bench::keyword(u"sides", u"two-sided-long-edge"));
    nodes->addNode(bench::mediaCol(1));
    nodes->addNode(bench::rangeSet(u"page-ranges", 1, 12));
    return nodes;
  }();
  return *built;
}

void exportTypical(benchmark::State& state) {
  TpifTranslator::setDtdPath(fromUtf8(std::filesystem::path(QM_TPIF_DTD).parent_path().string()));
  TpifTranslator translator;
  for (auto _ : state) {
    ByteBuffer buffer;
    translator.exportToBuffer(typicalTicket(), buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
}

template <class Translator>
const ByteBuffer& exported() {
  static const ByteBuffer* const bytes = [] {
    TpifTranslator::setDtdPath(fromUtf8(std::filesystem::path(QM_TPIF_DTD).parent_path().string()));
    auto* buffer = new ByteBuffer;
    Translator().exportToBuffer(ticket(), *buffer);
    return buffer;
  }();
  return *bytes;
}

template <class Translator>
void exportTicket(benchmark::State& state) {
  TpifTranslator::setDtdPath(fromUtf8(std::filesystem::path(QM_TPIF_DTD).parent_path().string()));
  Translator translator;
  for (auto _ : state) {
    ByteBuffer buffer;
    translator.exportToBuffer(ticket(), buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * exported<Translator>().size()));
}

template <class Translator>
void importTicket(benchmark::State& state) {
  const ByteBuffer& bytes = exported<Translator>();
  Translator translator;
  for (auto _ : state) {
    AttrNodeList nodes;
    translator.importFromBuffer(bytes, nodes);
    benchmark::DoNotOptimize(nodes.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// libxml2 alone: the same bytes into a tree, nothing more.
template <class Translator, bool Validate>
void bareParse(benchmark::State& state) {
  const ByteBuffer& bytes = exported<Translator>();
  const std::string url = std::filesystem::path(QM_TPIF_DTD).string();
  const int options = XML_PARSE_NONET | (Validate ? XML_PARSE_DTDLOAD | XML_PARSE_DTDVALID : 0);
  for (auto _ : state) {
    xmlDocPtr doc = xmlReadMemory(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()),
                                  url.c_str(), nullptr, options);
    if (doc == nullptr) state.SkipWithError("libxml2 could not parse the ticket");
    xmlFreeDoc(doc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

const ByteBuffer& exportedTypical() {
  static const ByteBuffer* const bytes = [] {
    TpifTranslator::setDtdPath(fromUtf8(std::filesystem::path(QM_TPIF_DTD).parent_path().string()));
    auto* buffer = new ByteBuffer;
    TpifTranslator().exportToBuffer(typicalTicket(), *buffer);
    return buffer;
  }();
  return *bytes;
}

// Our validating parse alone, with the DTD from the pool or parsed with each document.
template <bool Typical, DtdLoading Loading>
void validatingParse(benchmark::State& state) {
  const ByteBuffer& bytes = Typical ? exportedTypical() : exported<TpifTranslator>();
  const TString dtd = fromUtf8(std::filesystem::path(QM_TPIF_DTD).string());
  for (auto _ : state) {
    LibXmlParser parser(dtd, true, Loading);
    parser.parse(bytes.data(), bytes.size());
    benchmark::DoNotOptimize(parser.getDocument());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(validatingParse<false, DtdLoading::Pooled>)->Name("TpifParse")->Unit(benchmark::kMillisecond);
BENCHMARK(validatingParse<false, DtdLoading::EachParse>)->Name("TpifParseDtdEachParse")->Unit(benchmark::kMillisecond);
BENCHMARK(validatingParse<true, DtdLoading::Pooled>)->Name("TpifParseTypical")->Unit(benchmark::kMicrosecond);
BENCHMARK(validatingParse<true, DtdLoading::EachParse>)
    ->Name("TpifParseTypicalDtdEachParse")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(importTicket<TpifTranslator>)->Name("TpifImport")->Unit(benchmark::kMillisecond);
BENCHMARK(bareParse<TpifTranslator, true>)->Name("TpifImportBareValidatingParse")->Unit(benchmark::kMillisecond);
BENCHMARK(bareParse<TpifTranslator, false>)->Name("TpifImportBareParse")->Unit(benchmark::kMillisecond);
BENCHMARK(exportTicket<TpifTranslator>)->Name("TpifExport")->Unit(benchmark::kMillisecond);
BENCHMARK(exportTypical)->Name("TpifExportTypical")->Unit(benchmark::kMicrosecond);
BENCHMARK(importTicket<SmallTpifTranslator>)->Name("SmallTpifImport")->Unit(benchmark::kMillisecond);
BENCHMARK(bareParse<SmallTpifTranslator, false>)->Name("SmallTpifImportBareParse")->Unit(benchmark::kMillisecond);
BENCHMARK(exportTicket<SmallTpifTranslator>)->Name("SmallTpifExport")->Unit(benchmark::kMillisecond);

} // namespace
