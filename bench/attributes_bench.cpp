// Attribute lists as the print and save paths use them: a job ticket of 250 simple settings
// and an "insert-sheet" set of 250 collections, built, deep-copied, compared, searched and
// walked.
#include "common/jobticket/attributes/attrnodelist.h"
#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/attributes/simplevalues.h"
#include "common/jobticket/utility/tformat.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tarvo;

// Setting names run from 0 to 249, so the last one looked up by BM_FindNodeLastSetting is
// settingName(249).
constexpr int kSimple = 250;
constexpr int kInserts = 250;

// For i=7 this yields "x-setting-number-7"; every index gives a distinct name.
TString settingName(int i) { return tformat("x-setting-number-%d", i); }

AttrNodeList buildTicket() {
  AttrNodeList ticket;
  for (int i = 0; i < kSimple; ++i) {
    const TString name = settingName(i);
    // The type rotates with i: 0 integer, 1 keyword, 2 text, 3 integer again; over 250 settings
    // that is 84 integers, 83 keywords and 83 texts.
    switch (i % 3) {
    case 0:
      ticket.setNode(name, std::make_unique<IppInteger>(i));
      break;
    case 1:
      ticket.setNode(name, std::make_unique<IppKeyword>(u"iso-a4-white-plain"));
      break;
    default:
      ticket.setNode(name, std::make_unique<IppText>(u"a job note of some length"));
      break;
    }
  }
  // A 1setOf whose 250 members are all named "value", each a collection with media-col and
  // media-size nested under it, three list levels below the ticket.
  AttrNodeList& inserts = ticket.addListNode(u"insert-sheet", kSyntax1setOf);
  for (int i = 0; i < kInserts; ++i) {
    // Each insert contributes nine nodes: itself, its three children, media-col's three and
    // media-size's two.
    AttrNodeList& insert = inserts.addListNode(u"value", kSyntaxCollection);
    insert.setNode(u"insert-after-page-number", std::make_unique<IppInteger>(i * 2));
    insert.setNode(u"insert-count", std::make_unique<IppInteger>(1));
    AttrNodeList& media = insert.addListNode(u"media-col", kSyntaxCollection);
    media.setNode(u"media-type", std::make_unique<IppKeyword>(u"plain"));
    media.setNode(u"media-color", std::make_unique<IppKeyword>(u"blue"));
    AttrNodeList& size = media.addListNode(u"media-size", kSyntaxCollection);
    size.setNode(u"x-dimension", std::make_unique<IppInteger>(21000));
    size.setNode(u"y-dimension", std::make_unique<IppInteger>(29700));
  }
  return ticket;
}

// Counts this level's nodes plus, recursively, the nodes under every list value; for buildTicket
// that is 251 top-level nodes plus 250 × 9 under insert-sheet, 2501 in all.
std::size_t countNodes(const AttrNodeList& nodes) {
  std::size_t count = nodes.size();
  for (const AttrNode& node : nodes) {
    if (const IppList* list = node.value().asList()) count += countNodes(list->getNodes());
  }
  return count;
}

void BM_BuildTicket(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(buildTicket());
  // The count comes from an extra build after the timed loop, so counting costs nothing in the
  // measurement.
  state.counters["nodes"] = static_cast<double>(countNodes(buildTicket()));
}
BENCHMARK(BM_BuildTicket);

void BM_CopyTicket(benchmark::State& state) {
  const AttrNodeList ticket = buildTicket();
  for (auto _ : state) {
    AttrNodeList copy(ticket);
    benchmark::DoNotOptimize(copy);
  }
  // kIsIterationInvariantRate multiplies the node count by the iterations and divides by the time,
  // giving nodes copied per second.
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(countNodes(ticket)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CopyTicket);

void BM_CompareEqualTickets(benchmark::State& state) {
  const AttrNodeList a = buildTicket();
  // b is a copy of a, so the comparison finds no difference and has to descend through every node.
  const AttrNodeList b = a;
  for (auto _ : state) benchmark::DoNotOptimize(a == b);
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(countNodes(a)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CompareEqualTickets);

// The last simple setting: a scan past 249 others.
void BM_FindNodeLastSetting(benchmark::State& state) {
  const AttrNodeList ticket = buildTicket();
  const TString name = settingName(kSimple - 1);
  for (auto _ : state) benchmark::DoNotOptimize(ticket.findNode(name));
}
BENCHMARK(BM_FindNodeLastSetting);

// An identifier that is absent: a scan of every top-level node.
void BM_FindNodeAbsent(benchmark::State& state) {
  const AttrNodeList ticket = buildTicket();
  for (auto _ : state) benchmark::DoNotOptimize(ticket.findNode(u"job-message-to-operator"));
}
BENCHMARK(BM_FindNodeAbsent);

// The 200th insert's page number, read as a settings reader does.
void BM_ReadNestedInsert(benchmark::State& state) {
  const AttrNodeList ticket = buildTicket();
  for (auto _ : state) {
    const AttrNodeList* inserts = nullptr;
    std::int32_t page = 0;
    ticket.TpifAttrToList(inserts, u"insert-sheet");
    const AttrNodeList* insert = nullptr;
    // The index argument picks one of the repeated "value" members of the set; its
    // insert-after-page-number is twice its build index.
    inserts->TpifAttrToList(insert, u"value", 200);
    insert->TpifAttrToLong(page, u"insert-after-page-number");
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BM_ReadNestedInsert);

// A writer's walk: every non-private node, its syntax keyword and its value text.
void walk(AttrNodeList& nodes, std::size_t& characters) {
  // The cursor is rewound before iterating, and each nested list is rewound when walk recurses
  // into it, so the same walk can repeat every iteration.
  nodes.resetNodes();
  while (nodes.hasMoreNonPrivateNodes()) {
    AttrNode& node = nodes.getNextNonPrivateNode();
    // Every node adds its syntax keyword's length; only leaves add their value text, since lists
    // are measured through their children.
    characters += node.value().getTypeKeyword().size();
    if (IppList* list = node.value().asList())
      walk(list->getNodes(), characters);
    else
      characters += node.value().getValueString().size();
  }
}

void BM_WalkForWriting(benchmark::State& state) {
  // Not const because walking moves each list's cursor.
  AttrNodeList ticket = buildTicket();
  for (auto _ : state) {
    std::size_t characters = 0;
    walk(ticket, characters);
    benchmark::DoNotOptimize(characters);
  }
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(countNodes(ticket)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WalkForWriting);

} // namespace
