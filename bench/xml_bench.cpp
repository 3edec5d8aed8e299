// TPIF and small TPIF import and export of a large job ticket (250 inserts and 250 page
// exceptions, each with a media collection), each beside libxml2's own parse of the same
// bytes: "...BareParse" without and "...BareValidatingParse" with the DTD, so that the
// overhead of the document layer and the translators shows as the ratio of the times.

#include "common/jobticket/anlxlate/smalltpiftranslator.h"
#include "common/jobticket/anlxlate/tpiftranslator.h"
#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/attributes/simplevalues.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <filesystem>
#include <string>

namespace {

using namespace tarvo;

AttrNode simple(TStringView id, std::unique_ptr<AttrValue> value) { return AttrNode(AttrID(id), std::move(value)); }

AttrNode integer(TStringView id, std::int32_t value) { return simple(id, std::make_unique<IppInteger>(value)); }

AttrNode keyword(TStringView id, TStringView value) { return simple(id, std::make_unique<IppKeyword>(TString(value))); }

AttrNode rangeSet(TStringView id, std::int32_t lower, std::int32_t upper) {
  auto range = std::make_unique<IppList>(u"rangeOfInteger");
  range->getNodes().addNode(integer(u"lower-bound", lower));
  range->getNodes().addNode(integer(u"upper-bound", upper));
  auto set = std::make_unique<IppList>(u"1setOf");
  set->getNodes().addNode(AttrNode(AttrID(u"value"), std::move(range)));
  return AttrNode(AttrID(id), std::move(set));
}

AttrNode mediaCol(int i) {
  auto size = std::make_unique<IppList>(u"collection");
  size->getNodes().addNode(integer(u"x-dimension", 21000));
  size->getNodes().addNode(integer(u"y-dimension", 29700));
  auto media = std::make_unique<IppList>(u"collection");
  media->getNodes().addNode(keyword(u"media-type", i % 2 == 0 ? u"tab-stock" : u"heavyweight"));
  media->getNodes().addNode(keyword(u"media-color", i % 3 == 0 ? u"yellow" : u"blue"));
  media->getNodes().addNode(integer(u"media-weight-metric", 80 + i % 200));
  media->getNodes().addNode(
      simple(u"media-description", std::make_unique<IppName>(u"Card " + fromUtf8(std::to_string(i)))));
  media->getNodes().addNode(AttrNode(AttrID(u"media-size"), std::move(size)));
  return AttrNode(AttrID(u"media-col"), std::move(media));
}

AttrNodeList largeTicket() {
  AttrNodeList ticket;
  ticket.addNode(simple(u"job-name", std::make_unique<IppName>(u"Large report")));
  ticket.addNode(integer(u"copies", 10));
  ticket.addNode(keyword(u"sides", u"two-sided-long-edge"));
  auto inserts = std::make_unique<IppList>(u"1setOf");
  auto overrides = std::make_unique<IppList>(u"1setOf");
  for (int i = 0; i < 250; ++i) {
    auto insert = std::make_unique<IppList>(u"collection");
    insert->getNodes().addNode(integer(u"insert-after-page-number", 4 * i + 1));
    insert->getNodes().addNode(integer(u"insert-count", 1 + i % 3));
    insert->getNodes().addNode(mediaCol(i));
    inserts->getNodes().addNode(AttrNode(AttrID(u"value"), std::move(insert)));
    auto exception = std::make_unique<IppList>(u"collection");
    exception->getNodes().addNode(rangeSet(u"input-documents", 1, 1));
    exception->getNodes().addNode(rangeSet(u"pages", 4 * i + 2, 4 * i + 3));
    exception->getNodes().addNode(keyword(u"sides", u"one-sided"));
    exception->getNodes().addNode(mediaCol(i));
    overrides->getNodes().addNode(AttrNode(AttrID(u"value"), std::move(exception)));
  }
  ticket.addNode(AttrNode(AttrID(u"insert-sheet"), std::move(inserts)));
  ticket.addNode(AttrNode(AttrID(u"page-overrides"), std::move(overrides)));
  return ticket;
}

const AttrNodeList& ticket() {
  static const AttrNodeList* const built = new AttrNodeList(largeTicket());
  return *built;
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

BENCHMARK(importTicket<TpifTranslator>)->Name("TpifImport")->Unit(benchmark::kMillisecond);
BENCHMARK(bareParse<TpifTranslator, true>)->Name("TpifImportBareValidatingParse")->Unit(benchmark::kMillisecond);
BENCHMARK(bareParse<TpifTranslator, false>)->Name("TpifImportBareParse")->Unit(benchmark::kMillisecond);
BENCHMARK(exportTicket<TpifTranslator>)->Name("TpifExport")->Unit(benchmark::kMillisecond);
BENCHMARK(importTicket<SmallTpifTranslator>)->Name("SmallTpifImport")->Unit(benchmark::kMillisecond);
BENCHMARK(bareParse<SmallTpifTranslator, false>)->Name("SmallTpifImportBareParse")->Unit(benchmark::kMillisecond);
BENCHMARK(exportTicket<SmallTpifTranslator>)->Name("SmallTpifExport")->Unit(benchmark::kMillisecond);

} // namespace
