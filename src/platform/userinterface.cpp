#include "platform/userinterface.h"

namespace platform {

void HeadlessUserInterface::messageBox(const std::u16string& text, const std::u16string& caption) {
  shown_.push_back({Shown::Kind::MessageBox, text, caption});
}

void HeadlessUserInterface::errorDialog(const std::u16string& errorCode, const std::u16string& text) {
  shown_.push_back({Shown::Kind::ErrorDialog, errorCode, text});
}

} // namespace platform
