#pragma once
// The sessions that the flat job ticket API opened and has not closed, process-wide. A
// session handle is valid while its session is registered here; settings handles are checked
// by the session that made them.

#include "common/jobticket/tpjtsession/tpjtsession.h"

#include <memory>

namespace tarvo::sessionregistry {

// Registers a new session and returns it.
TPJTSession& add(std::unique_ptr<TPJTSession> session);
// The registered session at this address, or nullptr.
TPJTSession* find(const void* handle);
// Unregisters the session at this address and hands it back; nullptr when none is there.
std::unique_ptr<TPJTSession> remove(const void* handle);
// The number of registered sessions.
std::size_t size();

} // namespace tarvo::sessionregistry
