#pragma once
// What the library shows to a person: message boxes and the error dialog. The headless
// implementation records what would be shown, so that tests and the command-line tool can
// see it; the plug-in installs a real one.

#include <memory>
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

  const std::vector<Shown>& shown() const { return shown_; }
  void clear() { shown_.clear(); }

private:
  std::vector<Shown> shown_;
};

} // namespace platform
