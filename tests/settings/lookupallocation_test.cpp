// Lookups in the mapping database run on every save: found or not, they copy nothing and
// allocate nothing. This program counts the allocations of its own thread.
#include "common/settings/mediadimensions.h"
#include "common/settings/tpdtpifdatabase.h"
#include "support/fakehostdriver.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {
// Each thread has its own counter, so allocations made by other threads do not change this
// thread's count.
thread_local std::size_t allocations = 0;
}

// Replaces the global operator new so that every allocation is counted. A zero-byte request asks
// malloc for 1 byte, so that a null return from malloc always means failure.
void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// Releases with free, pairing with the malloc in operator new above.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace tarvo::tpd {
namespace {

TEST(MappingLookups, AllocateNothing) {
  qmtest::FakeHostDriver host;
  const TpdTpifDataBase db(host);

  // Only allocations made between this snapshot and the next read of the counter count against the
  // lookups.
  const std::size_t before = allocations;
  std::size_t found = 0;
  found += db.getFeatureInfo(FE_HALFTONE_SCREEN).getTpifAttributeNames().size();
  found += db.getValueInfoFromTpdName(FE_PAPER_TYPE, u"OpKeyPlain").getValueEnum();
  found += db.getValueInfoFromTpifName(FE_PAPER_COLOR, u"white").getValueEnum();
  found += db.getValueInfoFromTpifName(FE_PAPER_SIZE, u"21000 29700").getValueEnum();
  found += db.getValueInfoFromValueEnum(ValueEnum{48}).getTpdName().size();
  found += db.getUnspecifiedValueInfo(FE_COPIES_OPTIONS).getValueEnum();
  // Lookups that miss, such as the mauve names, are included; they too must allocate nothing.
  found += db.hasValueInfoFromTpdName(FE_PAPER_COLOR, u"OpKeyMauve") ? 1 : 0;
  found += db.hasValueInfoFromTpifName(FE_PAPER_COLOR, u"mauve") ? 1 : 0;
  found += db.findUnspecifiedValueInfo(FE_COVER_PRINTING_OPTION) == nullptr ? 1 : 0;
  found += db.getValueInfoFromValueEnum(ValueEnum{51}).getMediaDimensions()->x;
  found += TpdTpifDataBase::getFeatureEnumName(FE_OPI_PRESCAN).size();
  const std::size_t during = allocations - before;

  EXPECT_EQ(during, 0u);
  // A nonzero sum shows the lookups returned real data, not empty results.
  EXPECT_GT(found, 0u);
}

} // namespace
} // namespace tarvo::tpd
