/*
 * Connects tarvo::PersistentSettings to the tpjt commands. isPersistentState tells a state apart
 * by its header, readPersistentState builds settings from it with conversion (raw false),
 * printPersistentHeader shows the stored header and user context, and writePersistentState exports
 * a node tree back into settings and writes its state atomically. The validate command reads a
 * state, edits its tree, and passes the same settings object back to writePersistentState. Bytes
 * should pass isPersistentState before they are read.
 */
#include "persistentform.h"

#include "terminaltext.h"

#include "platform/bytereader.h"
#include "platform/files.h"

#include <cstdio>
#include <string>

namespace tpjt {

bool isPersistentState(std::span<const std::uint8_t> bytes) { return tarvo::PersistentSettings::isStateHeader(bytes); }

tarvo::PersistentSettings readPersistentState(const std::vector<std::uint8_t>& bytes) {
  return tarvo::PersistentSettings(tarvo::ByteBuffer(bytes.data(), bytes.size()), false);
}

int writePersistentState(tarvo::PersistentSettings& settings, const tarvo::AttrNodeList& nodes, std::string_view path) {
  settings.exportSettings(nodes);
  const tarvo::ByteBuffer& state = settings.getState();
  // A non-zero error from the atomic write leaves any existing file untouched. The message escapes
  // both the path and the system text.
  if (const long error = platform::writeWholeFileAtomically(platform::pathFromBytes(path), state.data(), state.size());
      error != 0) {
    std::fprintf(stderr, "tpjt convert: cannot write '%s': %s\n", terminalText(path).c_str(),
                 terminalMessage(platform::fileErrorText(error)).c_str());
    return 1;
  }
  return 0;
}

void printPersistentHeader(std::span<const std::uint8_t> bytes, const tarvo::PersistentSettings& settings) {
  const tarvo::PersistentSettings::UserContext context = settings.getUserContext();
  // The size and version are read raw from the first two 32-bit words. This is reached only after
  // isPersistentState has accepted the bytes, so at least a header is present.
  std::printf("header size: %u\n", static_cast<unsigned>(platform::loadU32(bytes.data())));
  std::printf("version: 0x%08X\n", static_cast<unsigned>(platform::loadU32(bytes.data() + 4)));
  std::printf("user name: %s\n", terminalText(tarvo::toUtf8(context.userName)).c_str());
  // The preferences are printed as plain numbers.
  std::printf("JOB_NAME_PREFERENCE: %u\n", static_cast<unsigned>(context.jobNamePreference));
  std::printf("USE_LOGON_NAME_PREFERENCE: %u\n", static_cast<unsigned>(context.useLogonNamePreference));
  std::printf("USE_LOGON_NAME_PREFERENCE_RECIPIENT: %u\n",
              static_cast<unsigned>(context.useLogonNameRecipientPreference));
}

} // namespace tpjt
