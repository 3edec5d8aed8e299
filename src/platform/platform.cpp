#include "platform/platform.h"

#include <mutex>

namespace platform {

namespace {

// Never destroyed: static objects are destroyed in no order we control, and another thread or
// another static's destructor may still use it while the process ends.
struct Services {
  std::mutex mutex;
  std::shared_ptr<RegistryStore> registry;
  std::shared_ptr<UserInterface> ui;
};

Services& services() {
  static auto* s = new Services;
  return *s;
}

} // namespace

std::shared_ptr<RegistryStore> registryStore() {
  Services& s = services();
  std::lock_guard lock(s.mutex);
  if (!s.registry) s.registry = makeSystemRegistryStore();
  return s.registry;
}

void setRegistryStore(std::shared_ptr<RegistryStore> store) {
  Services& s = services();
  std::lock_guard lock(s.mutex);
  s.registry = std::move(store);
}

std::shared_ptr<UserInterface> userInterface() {
  Services& s = services();
  std::lock_guard lock(s.mutex);
  if (!s.ui) s.ui = std::make_shared<HeadlessUserInterface>();
  return s.ui;
}

void setUserInterface(std::shared_ptr<UserInterface> ui) {
  Services& s = services();
  std::lock_guard lock(s.mutex);
  s.ui = std::move(ui);
}

} // namespace platform
