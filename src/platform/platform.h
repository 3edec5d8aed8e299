#pragma once
// The process-wide choice of platform services. Each starts as the platform's own
// implementation; tests and hosts may replace one (an in-memory registry, a scripted UI).
// Replacing is not synchronised: do it before other threads use the service.

#include "platform/registrystore.h"
#include "platform/userinterface.h"

#include <memory>

namespace platform {

RegistryStore& registryStore();
void setRegistryStore(std::shared_ptr<RegistryStore> store);

UserInterface& userInterface();
void setUserInterface(std::shared_ptr<UserInterface> ui);

// The registry store of this platform (the per-user store file on Linux, the hive on Windows).
std::shared_ptr<RegistryStore> makeSystemRegistryStore();

} // namespace platform
