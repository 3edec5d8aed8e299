#pragma once
// The sessions that the flat job ticket API opened and has not closed, process-wide. A
// session handle is valid while its session is registered here; settings handles are checked
// by the session that made them. Handles are tokens, not addresses.

#include "common/jobticket/tpjtsession/tpjtsession.h"

#include <memory>

namespace tarvo::sessionregistry {

// Registers a new session and returns its handle, one never issued before in the process (see
// TPJTSession::issueHandle), so that a closed session's handle stays unknown.
const void* add(std::unique_ptr<TPJTSession> session);
// The registered session of this handle, or nullptr.
TPJTSession* find(const void* handle);
// Unregisters the session of this handle and hands it back; nullptr when none is there.
std::unique_ptr<TPJTSession> remove(const void* handle);
// The number of registered sessions.
std::size_t size();

// The registered session at this address; InvalidTpjtSessionException otherwise.
TPJTSession& getSessionObject(const void* handle);
// The settings object of this handle when session owns it (its own settings or one it made and
// has not released); InvalidTarvoJtSettingsException otherwise.
FeatureSettings& getSettingsObject(TPJTSession& session, const void* handle);
// Throws the InvalidTarvoJtSettingsException of getSettingsObject for this handle.
[[noreturn]] void throwInvalidSettings(const void* handle);

} // namespace tarvo::sessionregistry
