#pragma once
// What the library shows to a person: message boxes and the error dialog. The headless
// implementation records what would be shown, so that tests and the command-line tool can
// see it; the plug-in installs a real one. Exceptions may be shown from any thread, so an
// implementation is safe to call from several at once.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class UserInterface {
public:
  virtual ~UserInterface() = default;
  virtual void messageBox(const std::u16string& text, const std::u16string& caption) = 0;
  virtual void errorDialog(const std::u16string& errorCode, const std::u16string& text) = 0;
};

class HeadlessUserInterface final : public UserInterface {
public:
  struct Shown {
    enum class Kind { MessageBox, ErrorDialog } kind;
    std::u16string first;  // message box text, or the error code
    std::u16string second; // message box caption, or the error dialog's text
  };

  void messageBox(const std::u16string& text, const std::u16string& caption) override;
  void errorDialog(const std::u16string& errorCode, const std::u16string& text) override;

  // What was shown so far, in order (a copy: other threads may go on showing).
  std::vector<Shown> shown() const;
  void clear();

private:
  mutable std::mutex mutex_;
  std::vector<Shown> shown_;
};

} // namespace platform
