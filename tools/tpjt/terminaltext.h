#pragma once
// Text from documents, stored states and the command line as tpjt prints it: control
// characters (C0, DEL, C1) are shown as escapes ("\x1B", "\u009B") and bytes that are not
// UTF-8 as "\xFF", so that what a file holds can never drive the terminal.

#include <string>
#include <string_view>

namespace tpjt {

// One field of a line: every control character is escaped, tab and line break included.
std::string terminalText(std::string_view utf8);

// A message of one or more lines: line breaks (LF, CR LF) and tabs are kept, every other
// control character is escaped.
std::string terminalMessage(std::string_view utf8);

} // namespace tpjt
