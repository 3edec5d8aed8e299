/*
 * Each call appends one Shown record under the mutex instead of showing anything, so calls from
 * several threads land in one order; shown() returns a copy of the list and clear() empties it.
 */
#include "platform/userinterface.h"

namespace platform {

void HeadlessUserInterface::messageBox(const std::u16string& text, const std::u16string& caption) {
  std::lock_guard lock(mutex_);
  shown_.push_back({Shown::Kind::MessageBox, text, caption});
}

void HeadlessUserInterface::errorDialog(const std::u16string& errorCode, const std::u16string& text) {
  std::lock_guard lock(mutex_);
  shown_.push_back({Shown::Kind::ErrorDialog, errorCode, text});
}

std::vector<HeadlessUserInterface::Shown> HeadlessUserInterface::shown() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

void HeadlessUserInterface::clear() {
  std::lock_guard lock(mutex_);
  shown_.clear();
}

} // namespace platform
