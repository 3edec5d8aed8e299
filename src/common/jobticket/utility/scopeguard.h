#pragma once
// Runs a cleanup when the scope ends, however it ends, unless dismissed first.

#include <type_traits>
#include <utility>

namespace tarvo {

template <class Cleanup>
class ScopeGuard {
  // A cleanup runs during unwinding, where a second exception would end the program.
  static_assert(std::is_nothrow_invocable_v<Cleanup&>, "a scope guard's cleanup must not throw");

public:
  explicit ScopeGuard(Cleanup cleanup) : cleanup_(std::move(cleanup)) {}
  ~ScopeGuard() {
    if (active_) cleanup_();
  }
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

  // The cleanup will not run.
  void dismiss() noexcept { active_ = false; }

private:
  Cleanup cleanup_;
  bool active_ = true;
};

} // namespace tarvo
