#pragma once
// The process-wide choice of platform services. Each starts as the platform's own
// implementation; tests and hosts may replace one (an in-memory registry, a scripted UI).
// Each accessor returns a shared handle: a service replaced while a caller still uses the old
// one stays alive until that caller lets go of it.

#include "platform/registrystore.h"
#include "platform/userinterface.h"

#include <memory>

namespace platform {

std::shared_ptr<RegistryStore> registryStore();
void setRegistryStore(std::shared_ptr<RegistryStore> store);

std::shared_ptr<UserInterface> userInterface();
void setUserInterface(std::shared_ptr<UserInterface> ui);

// The registry store of this platform (the per-user store file on Linux, the hive on Windows).
std::shared_ptr<RegistryStore> makeSystemRegistryStore();

} // namespace platform
