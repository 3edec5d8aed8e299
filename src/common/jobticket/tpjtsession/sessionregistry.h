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

// The registered session at this address; InvalidTpjtSessionException otherwise.
TPJTSession& getSessionObject(const void* handle);
// The settings object at this address when session owns it (its own settings or one it made and
// has not released); InvalidTarvoJtSettingsException otherwise.
FeatureSettings& getSettingsObject(TPJTSession& session, const void* handle);
// Throws the InvalidTarvoJtSettingsException of getSettingsObject for this address.
[[noreturn]] void throwInvalidSettings(const void* handle);

} // namespace tarvo::sessionregistry
