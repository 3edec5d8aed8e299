#include "common/jobticket/utility/observer.h"

#include <atomic>

namespace tarvo {

namespace {
std::atomic<std::uint32_t> lastSubjectId{0};
}

ObserverSubject::ObserverSubject() : id_(lastSubjectId.fetch_add(1, std::memory_order_relaxed) + 1) {}

void ObserverSubject::notify() {
  // A copy, so that an observer may attach another while being notified.
  const std::vector<Observer*> observers = observers_;
  for (Observer* observer : observers) observer->update(id_);
}

} // namespace tarvo
