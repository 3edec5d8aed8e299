#pragma once
// The observer pair of the special pages and job notes models: a subject numbered from a
// process-wide counter notifies the observers attached to it, in the order of attachment.

#include <cstdint>
#include <vector>

namespace tarvo {

class Observer {
public:
  virtual ~Observer() = default;
  virtual void update(std::uint32_t subjectId) = 0;
};

class ObserverSubject {
public:
  ObserverSubject();
  virtual ~ObserverSubject() = default;
  ObserverSubject(const ObserverSubject&) = delete;
  ObserverSubject& operator=(const ObserverSubject&) = delete;

  std::uint32_t id() const { return id_; }
  // Not owned; the observer must stay alive while attached.
  void attach(Observer* observer) { observers_.push_back(observer); }
  void notify();

private:
  std::uint32_t id_;
  std::vector<Observer*> observers_;
};

} // namespace tarvo
