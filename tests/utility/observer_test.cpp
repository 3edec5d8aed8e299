/*
 * Checks that ObserverSubject gives each new instance the next consecutive identifier, starting at
 * 1 or above. notify must call attached observers in attach order, passing the subject's id.
 * Identifiers must stay distinct while subjects are created on several threads at once.
 */
#include "common/jobticket/utility/observer.h"

#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

namespace tarvo {
namespace {

// Appends an (observer name, subject id) pair to a shared log on each update, so both the order
// and the source of calls can be checked.
struct Recorder : Observer {
  std::vector<std::pair<int, std::uint32_t>>* log;
  int name;
  Recorder(std::vector<std::pair<int, std::uint32_t>>* l, int n) : log(l), name(n) {}
  void update(std::uint32_t subjectId) override { log->emplace_back(name, subjectId); }
};

TEST(Observer, SubjectsAreNumberedConsecutively) {
  ObserverSubject first;
  ObserverSubject second;
  EXPECT_EQ(second.id(), first.id() + 1);
  EXPECT_GE(first.id(), 1u);
}

TEST(Observer, NotifyCallsObserversInAttachOrder) {
  std::vector<std::pair<int, std::uint32_t>> log;
  Recorder a(&log, 1);
  Recorder b(&log, 2);
  ObserverSubject subject;
  subject.notify();
  EXPECT_TRUE(log.empty());
  subject.attach(&b);
  // b is attached before a, so b's entry must come first even though a was created first.
  subject.attach(&a);
  subject.notify();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], std::make_pair(2, subject.id()));
  EXPECT_EQ(log[1], std::make_pair(1, subject.id()));
}

TEST(Observer, IdentifiersStayUniqueAcrossThreads) {
  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  std::vector<std::vector<std::uint32_t>> ids(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) ids[t].push_back(ObserverSubject().id());
    });
  }
  for (auto& thread : threads) thread.join();
  std::set<std::uint32_t> all;
  for (const auto& list : ids) all.insert(list.begin(), list.end());
  // 4 threads creating 500 subjects each must yield 2000 distinct ids, so no identifier is handed
  // out twice under concurrent construction.
  EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
}

} // namespace
} // namespace tarvo
