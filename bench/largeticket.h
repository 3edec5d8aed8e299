/*
 * Builds the benchmarks' tickets out of small helpers that each return an AttrNode by value,
 * owning its value through a unique_ptr. simple pairs an identifier with any value, integer and
 * keyword wrap the two most common leaf types, and rangeSet and mediaCol assemble nested IppList
 * collections from those leaves. largeTicket and everydayTicket then append the helpers' nodes to
 * a top-level AttrNodeList with addNode, moving each finished sub-list into its parent.
 */
#pragma once
// The large job ticket of the benchmarks: 250 inserts and 250 page exceptions, each with a
// media collection, beside a few simple settings.

#include "common/jobticket/attributes/attrnodelist.h"
#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/attributes/simplevalues.h"

#include <memory>
#include <string>

namespace bench {

using namespace tarvo;

inline AttrNode simple(TStringView id, std::unique_ptr<AttrValue> value) {
  return AttrNode(AttrID(id), std::move(value));
}

inline AttrNode integer(TStringView id, std::int32_t value) { return simple(id, std::make_unique<IppInteger>(value)); }

inline AttrNode keyword(TStringView id, TStringView value) {
  return simple(id, std::make_unique<IppKeyword>(TString(value)));
}

inline AttrNode rangeSet(TStringView id, std::int32_t lower, std::int32_t upper) {
  // The shape is a 1setOf holding one "value" member, itself a rangeOfInteger with lower-bound and
  // upper-bound children; rangeSet(u"pages", 2, 3) yields pages 2 to 3.
  auto range = std::make_unique<IppList>(u"rangeOfInteger");
  range->getNodes().addNode(integer(u"lower-bound", lower));
  range->getNodes().addNode(integer(u"upper-bound", upper));
  auto set = std::make_unique<IppList>(u"1setOf");
  set->getNodes().addNode(AttrNode(AttrID(u"value"), std::move(range)));
  return AttrNode(AttrID(id), std::move(set));
}

inline AttrNode mediaCol(int i) {
  auto size = std::make_unique<IppList>(u"collection");
  size->getNodes().addNode(integer(u"x-dimension", 21000));
  size->getNodes().addNode(integer(u"y-dimension", 29700));
  auto media = std::make_unique<IppList>(u"collection");
  // The media vary with i: i=0 gives tab-stock, yellow, weight 80; i=1 heavyweight, blue, 81; the
  // weight wraps after 200 values, so i=200 is back at 80.
  media->getNodes().addNode(keyword(u"media-type", i % 2 == 0 ? u"tab-stock" : u"heavyweight"));
  media->getNodes().addNode(keyword(u"media-color", i % 3 == 0 ? u"yellow" : u"blue"));
  media->getNodes().addNode(integer(u"media-weight-metric", 80 + i % 200));
  // The description is "Card " plus i in decimal, e.g. "Card 42", converted from UTF-8.
  media->getNodes().addNode(
      simple(u"media-description", std::make_unique<IppName>(u"Card " + fromUtf8(std::to_string(i)))));
  media->getNodes().addNode(AttrNode(AttrID(u"media-size"), std::move(size)));
  return AttrNode(AttrID(u"media-col"), std::move(media));
}

inline AttrNodeList largeTicket() {
  AttrNodeList ticket;
  ticket.addNode(simple(u"job-name", std::make_unique<IppName>(u"Large report")));
  ticket.addNode(integer(u"copies", 10));
  ticket.addNode(keyword(u"sides", u"two-sided-long-edge"));
  auto inserts = std::make_unique<IppList>(u"1setOf");
  auto overrides = std::make_unique<IppList>(u"1setOf");
  // For each i the insert follows page 4i+1 and the exception covers pages 4i+2 to 4i+3: i=0 gives
  // 1 and 2-3, i=249 gives 997 and 998-999, so inserts and exceptions never name the same page.
  for (int i = 0; i < 250; ++i) {
    auto insert = std::make_unique<IppList>(u"collection");
    insert->getNodes().addNode(integer(u"insert-after-page-number", 4 * i + 1));
    // insert-count cycles through 1, 2, 3.
    insert->getNodes().addNode(integer(u"insert-count", 1 + i % 3));
    insert->getNodes().addNode(mediaCol(i));
    inserts->getNodes().addNode(AttrNode(AttrID(u"value"), std::move(insert)));
    auto exception = std::make_unique<IppList>(u"collection");
    exception->getNodes().addNode(rangeSet(u"input-documents", 1, 1));
    exception->getNodes().addNode(rangeSet(u"pages", 4 * i + 2, 4 * i + 3));
    exception->getNodes().addNode(keyword(u"sides", u"one-sided"));
    // A second mediaCol(i) is built rather than shared, since each node owns its value.
    exception->getNodes().addNode(mediaCol(i));
    overrides->getNodes().addNode(AttrNode(AttrID(u"value"), std::move(exception)));
  }
  // Both sets are added last, so the top level reads job-name, copies, sides, insert-sheet,
  // page-overrides.
  ticket.addNode(AttrNode(AttrID(u"insert-sheet"), std::move(inserts)));
  ticket.addNode(AttrNode(AttrID(u"page-overrides"), std::move(overrides)));
  return ticket;
}

// An everyday ticket: a handful of job attributes and no special pages.
inline AttrNodeList everydayTicket() {
  AttrNodeList ticket;
  ticket.addNode(integer(u"copies", 2));
  ticket.addNode(keyword(u"sides", u"two-sided-long-edge"));
  ticket.addNode(keyword(u"media", u"iso-a4-white"));
  ticket.addNode(rangeSet(u"page-ranges", 1, 12));
  return ticket;
}

} // namespace bench
