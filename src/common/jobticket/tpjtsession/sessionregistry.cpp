/*
 * A single heap-allocated registry, guarded by one mutex, maps session handles to the sessions it
 * owns. add stores a session under a fresh handle; find and remove look one up, and
 * getSessionObject and getSettingsObject turn a missing entry into the library's exceptions. find
 * returns a raw pointer after the lock is released, so that pointer stays usable only while no one
 * removes its handle.
 */
#include "common/jobticket/tpjtsession/sessionregistry.h"

#include "common/jobticket/utility/exceptions.h"

#include <mutex>
#include <unordered_map>

namespace tarvo::sessionregistry {

namespace {

struct Registry {
  std::mutex mutex;
  std::unordered_map<const void*, std::unique_ptr<TPJTSession>> sessions;
};

// Never destroyed: the library may be unloaded, or a caller may close a session from a
// static destructor, after this file's statics would be gone.
Registry& registry() {
  // Initialisation of a function-local static is thread-safe, so concurrent first callers all get
  // the same instance.
  static auto* instance = new Registry;
  return *instance;
}

} // namespace

const void* add(std::unique_ptr<TPJTSession> session) {
  // The handle is issued before the lock is taken; only the map insertion is guarded.
  const void* handle = TPJTSession::issueHandle();
  Registry& r = registry();
  const std::lock_guard lock(r.mutex);
  r.sessions.emplace(handle, std::move(session));
  return handle;
}

TPJTSession* find(const void* handle) {
  Registry& r = registry();
  const std::lock_guard lock(r.mutex);
  auto found = r.sessions.find(handle);
  return found == r.sessions.end() ? nullptr : found->second.get();
}

std::unique_ptr<TPJTSession> remove(const void* handle) {
  Registry& r = registry();
  const std::lock_guard lock(r.mutex);
  auto found = r.sessions.find(handle);
  if (found == r.sessions.end()) return nullptr;
  // The session is moved out before the entry is erased, so the caller, not the registry, destroys
  // it, and it is destroyed outside the lock.
  std::unique_ptr<TPJTSession> session = std::move(found->second);
  r.sessions.erase(found);
  return session;
}

std::size_t size() {
  Registry& r = registry();
  const std::lock_guard lock(r.mutex);
  return r.sessions.size();
}

TPJTSession& getSessionObject(const void* handle) {
  TPJTSession* session = find(handle);
  if (session == nullptr) {
    TARVO_THROW(InvalidTpjtSessionException,
                "TPJTSession::getSessionObject: Opaque session pointer 0x%p is not a valid session ojbect.", handle);
  }
  return *session;
}

FeatureSettings& getSettingsObject(TPJTSession& session, const void* handle) {
  FeatureSettings* settings = session.findSettings(handle);
  if (settings == nullptr) throwInvalidSettings(handle);
  return *settings;
}

void throwInvalidSettings(const void* handle) {
  TARVO_THROW(InvalidTarvoJtSettingsException,
              "TPJTSession::getSettingsObject: Opaque TarvoJtSettingsType pointer 0x%p is not a valid "
              "FeatureSettings ojbect.",
              handle);
}

} // namespace tarvo::sessionregistry
