// Threads against the process-wide catalogues. ctest runs every case in a process of its own,
// so the first case below really builds the catalogues from several threads at once.
#include "common/jobticket/featuresettings/capabilitydatabase.h"
#include "common/jobticket/featuresettings/featuredatabase.h"
#include "common/jobticket/featuresettings/featurevalue.h"
#include "common/jobticket/featuresettings/featurevaluedatabase.h"
#include "common/jobticket/utility/exceptions.h"

#include "cataloguetest.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <gtest/gtest.h>
#include <latch>
#include <map>
#include <set>
#include <thread>
#include <vector>

namespace tarvo {
namespace {

constexpr int kThreads = 8;

// Starts every job at the same moment and waits for all of them.
template <class Job>
void runTogether(Job job) {
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      job(i);
    });
  }
  for (std::thread& thread : threads) thread.join();
}

TEST(CatalogueConcurrency, FirstHandlesFromManyThreadsShareOneSetOfTables) {
  struct Seen {
    const FeatureInfo* feature = nullptr;
    const FeatureValueInfo* value = nullptr;
    const CapabilityInfo* capability = nullptr;
    std::size_t features = 0;
    std::size_t values = 0;
  };
  std::array<Seen, kThreads> seen;
  runTogether([&](int i) {
    seen[i].feature = &FeatureDataBase().getFeatureInfo(u"copies");
    seen[i].value = &FeatureValueDataBase().getFeatureValueInfo(4, u"two-sided-long-edge");
    seen[i].capability = &CapabilityDataBase().getCapabilityInfo(4, 4);
    seen[i].features = FeatureDataBase().getFeatureInfos().size();
    seen[i].values = FeatureValueDataBase().getNumberOfFeatureValues();
  });
  for (const Seen& s : seen) {
    EXPECT_EQ(s.feature, seen[0].feature);
    EXPECT_EQ(s.value, seen[0].value);
    EXPECT_EQ(s.capability, seen[0].capability);
    EXPECT_EQ(s.features, 136u);
    EXPECT_GE(s.values, 606u);
  }
  EXPECT_EQ(seen[0].value->getValueEnum(), 5u);
}

TEST(CatalogueConcurrency, NamesRegisteredAtOnceAreNeitherDuplicatedNorLost) {
  constexpr int kOwnNames = 60;    // per thread, registered by that thread only
  constexpr int kSharedNames = 40; // registered by every thread at once
  const FeatureValueDataBase db;
  const std::size_t before = db.getNumberOfFeatureValues();
  std::array<std::vector<ValueEnum>, kThreads> own;
  std::array<std::vector<ValueEnum>, kThreads> shared;
  std::atomic<int> created{0};
  std::atomic<int> duplicates{0};
  runTogether([&](int i) {
    FeatureValueDataBase values;
    for (int n = 0; n < std::max(kOwnNames, kSharedNames); ++n) {
      if (n < kOwnNames) {
        const TString name = fromUtf8("own " + std::to_string(i) + "/" + std::to_string(n));
        own[i].push_back(FeatureValue::createNewValueEnum(97, name, u"name", AVTE_NAME));
      }
      if (n < kSharedNames) {
        const TString name = fromUtf8("shared " + std::to_string(n));
        // Half the threads register by the plain call and lose the race with a duplicate;
        // the others ask for the value and must all receive the one number.
        if (i % 2 == 0) {
          try {
            values.createNewValueEnum(98, name, u"name", AVTE_NAME);
            ++created;
          } catch (const DuplicateFeatureValueDBEntryException&) {
            ++duplicates;
          }
        }
        shared[i].push_back(values.getOrCreateValueEnum(104, name, u"name", AVTE_NAME));
        // Readers of built-in values run alongside.
        EXPECT_EQ(values.getFeatureValueInfo(3, u"collated").getValueEnum(), 2u);
      }
    }
  });
  EXPECT_EQ(created.load() + duplicates.load(), kSharedNames * kThreads / 2);
  EXPECT_LE(created.load(), kSharedNames);

  std::set<ValueEnum> numbers;
  for (int i = 0; i < kThreads; ++i) {
    for (int n = 0; n < kOwnNames; ++n) {
      const ValueEnum value = own[i][n];
      EXPECT_GE(value, kFirstCreatedValue);
      EXPECT_TRUE(numbers.insert(value).second) << "number handed out twice: " << value;
      const TString name = fromUtf8("own " + std::to_string(i) + "/" + std::to_string(n));
      for (const FeatureEnum feature : {97u, 98u, 104u}) {
        ASSERT_EQ(db.getFeatureValueInfo(feature, name).getValueEnum(), value);
      }
    }
  }
  for (int n = 0; n < kSharedNames; ++n) {
    const ValueEnum value = shared[0][n];
    for (int i = 1; i < kThreads; ++i) EXPECT_EQ(shared[i][n], value) << "shared " << n;
    EXPECT_TRUE(numbers.insert(value).second);
    EXPECT_EQ(db.getFeatureValueInfo(97, fromUtf8("shared " + std::to_string(n))).getValueEnum(), value);
  }
  // Every number went to exactly one record, with no gap: a lost race takes no number.
  const std::size_t registered = kOwnNames * kThreads + kSharedNames;
  EXPECT_EQ(numbers.size(), registered);
  EXPECT_EQ(db.getNumberOfFeatureValues(), before + registered);
  EXPECT_EQ(*numbers.rbegin() - *numbers.begin() + 1, registered);
}

} // namespace
} // namespace tarvo
