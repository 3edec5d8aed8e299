#pragma once
// The XML job ticket forms that tpjt reads and writes, told apart by their root element.

#include "common/jobticket/anlxlate/anltranslatorforxml.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tpjt {

enum class TicketForm { Tpif, SmallTpif, Tcap };

// The form named on the command line: "tpif", "stpif" or "tcap"; UsageError otherwise.
TicketForm formNamed(std::string_view name);

// The form of a document by its root element ("tpif", "stpif", "tcap"). Throws the XML layer's
// TpifParseException for a document that is not well-formed, and for another root code 11.
TicketForm detectForm(const std::vector<std::uint8_t>& document);

// A translator of the form.
std::unique_ptr<tarvo::AnlTranslatorForXml> translatorFor(TicketForm form);

// Reads the whole file; throws the XML layer's TpifParseException code 15 when it cannot.
std::vector<std::uint8_t> readTicketFile(std::string_view path);

// Takes the option "--dtd DIR" out of args (the folder of tpif-v02030a.dtd, else the job ticket
// folder of the common application data folder) and points the TPIF translator at it.
std::vector<std::string_view> takeDtdOption(std::span<const std::string_view> args);

// The resource library that holds the printers' built-in capabilities, found with no setting:
// $QM_RESOURCE_LIBRARY when set, else the one installed beside tpjt, else the one of the build
// tree tpjt was built in. Empty when none of them exists.
std::string defaultResourceLibrary();

} // namespace tpjt
