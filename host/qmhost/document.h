#pragma once
// Document scenarios: the job ticket of one document's settings kept by the reference host,
// driven through the job ticket manager over the host's callback table. The steps and the
// table of special pages are described in docs/HOST.md.

#include "refhost/referencehost.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qmhost {

struct DocumentOptions {
  std::u16string resourceLibrary; // the job ticket library's resource library
};

// Runs the steps of the text (UTF-8) against the host's document. A step that the job ticket
// code refuses prints "STEP: MESSAGE" and the scenario goes on; the result is false when one
// did. Throws ScenarioError for a step that does not parse.
bool runDocumentScenario(std::string_view text, ReferenceHost& host, const DocumentOptions& options, std::ostream& out);

// Prints the special pages of the host's document as a table.
void printSpecialPages(ReferenceHost& host, const DocumentOptions& options, std::ostream& out);

// The stored job ticket data block of the host's document (its stored size's bytes of the area).
std::vector<std::uint8_t> storedJobTicketData(const ReferenceHost& host);
// Puts a stored block into the host's document; throws std::runtime_error when it does not fit.
void restoreJobTicketData(ReferenceHost& host, const std::vector<std::uint8_t>& block);

} // namespace qmhost
