// Lookups in the catalogues hand out references to shared records: they copy nothing and
// allocate nothing. This program counts the allocations of its own thread.
#include "common/jobticket/featuresettings/capabilitydatabase.h"
#include "common/jobticket/featuresettings/capabilityitem.h"
#include "common/jobticket/featuresettings/featuredatabase.h"
#include "common/jobticket/featuresettings/featureitem.h"
#include "common/jobticket/featuresettings/featurevalue.h"
#include "common/jobticket/featuresettings/featurevaluedatabase.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {
// thread_local, so allocations on other threads cannot raise this thread's count.
thread_local std::size_t allocations = 0;
}

// Replaces the global operator new for the whole program and counts each call. A size of 0 is
// passed to malloc as 1, because malloc(0) may return null, which would be taken for running out
// of memory.
void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// Memory from the counting new comes from malloc, so both delete forms must release it with free.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace tarvo {
namespace {

TEST(CatalogueLookups, AllocateNothing) {
  // The databases and items are built before the count starts; only the lookups below are
  // measured.
  const FeatureDataBase features;
  const FeatureValueDataBase values;
  const CapabilityDataBase capabilities;
  const FeatureItem media(97);
  const CapabilityItem sides(4, CapabilityInfo::SupportedValues);
  (void)media.getPath(); // first use builds nothing more, but keep it out of the count

  // Counting starts here; everything up to the snapshot below must allocate nothing.
  const std::size_t before = allocations;
  // The results are summed and checked at the end, so every lookup is used and had to return
  // something.
  std::size_t found = 0;
  found += features.getFeatureInfo(2).getFeatureEnum();
  found += features.getFeatureInfo(u"save-name").getFeatureEnum();
  found += features.getFeatureInfoByAbbreviation(u"aq").getFeatureEnum();
  // Lookups that miss must not allocate either; isFeature and isFeatureValue answer false instead
  // of building an exception.
  found += features.isFeature(u"no-such-feature") ? 1 : 0;
  found += values.getFeatureValueInfo(3, u"collated").getValueEnum();
  found += values.getFeatureValueInfo(300).getValueEnum();
  found += values.getFeatureValueInfoByAbbreviation(u"W").getValueEnum();
  found += values.isFeatureValue(97, u"no-such-media") ? 1 : 0;
  found += capabilities.getCapabilityInfo(22, 9).getCapabilityType();
  found += media.getPath().getSteps().size() + media.getSyntaxKeyword(1).size() + (media.acceptsFreeValue() ? 1 : 0);
  found += sides.getIdentifier().str().size();
  found += FeatureValue(5).getKeyword().size();
  // Any allocation between the two snapshots counts, including those made inside the catalogues.
  const std::size_t during = allocations - before;

  EXPECT_EQ(during, 0u);
  EXPECT_GT(found, 0u);
}

} // namespace
} // namespace tarvo
