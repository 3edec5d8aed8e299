#pragma once
// The error record of the cabinet codec and the texts that messages give for it. The codes and
// their texts are those of the system's cabinet library (FCI for compression, FDI for
// decompression), so that stored messages and reports read the same whichever codec failed.

#include "common/jobticket/utility/tstring.h"

#include <cstdint>

namespace tarvo {

// Compression error codes (listed with their texts in caberrors.def).
enum class FciError : std::int32_t {
#define FCI_ERROR(name, number, text) name = (number),
#include "common/jobticket/compression/caberrors.def"
};

// Decompression error codes (listed with their texts in caberrors.def).
enum class FdiError : std::int32_t {
#define FDI_ERROR(name, number, text) name = (number),
#include "common/jobticket/compression/caberrors.def"
};

// The error record: the operation's error code, the system's error type, and whether an error
// is recorded at all.
struct CabErrorRecord {
  std::int32_t errorCode = 0;
  std::int32_t errorType = 0;
  bool errorPresent = false;
};

// The text of a code: "FCIERR_OPEN_SRC (Failure opening file to be stored in cabinet)";
// "Unknown FCIERR_XXX value" (or FDIERROR_XXX) for a code outside the table.
TStringView fciErrorText(std::int32_t code);
TStringView fdiErrorText(std::int32_t code);

// What a message prints after "Error ": "None" when no error is recorded, otherwise
// "<code>: <text> (err type=<type>)".
TString describeFciError(const CabErrorRecord& record);
TString describeFdiError(const CabErrorRecord& record);

} // namespace tarvo
