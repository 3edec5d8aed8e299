#include "common/jobticket/compression/caberrors.h"

#include "common/jobticket/utility/tformat.h"

#include <array>

namespace tarvo {

namespace {

// Indexed by code.
constexpr std::array<TStringView, 9> kFciTexts = {
    u"FCIERR_NONE (No error)",
    u"FCIERR_OPEN_SRC (Failure opening file to be stored in cabinet)",
    u"FCIERR_READ_SRC (Failure reading file to be stored in cabinet)",
    u"FCIERR_ALLOC_FAIL (Out of memory in FCI)",
    u"FCIERR_TEMP_FILE (Could not create a temporary file)",
    u"FCIERR_BAD_COMPR_TYPE (Unknown compression type)",
    u"FCIERR_CAB_FILE (Could not create cabinet file)",
    u"FCIERR_USER_ABORT (Client requested abort)",
    u"FCIERR_MCI_FAIL (Failure compressing data)",
};
static_assert(kFciTexts.size() == static_cast<std::size_t>(FciError::CompressionFailure) + 1);

constexpr std::array<TStringView, 12> kFdiTexts = {
    u"FDIERROR_NONE (No error)",
    u"FDIERROR_CABINET_NOT_FOUND (Cabinet not found)",
    u"FDIERROR_NOT_A_CABINET (Cabinet file does not have the correct format)",
    u"FDIERROR_UNKNOWN_CABINET_VERSION (Cabinet file has an unknown version number)",
    u"FDIERROR_CORRUPT_CABINET (Cabinet file is corrupt)",
    u"FDIERROR_ALLOC_FAIL (Could not allocate enough memory)",
    u"FDIERROR_BAD_COMPR_TYPE (Unknown compression type in a cabinet folder)",
    u"FDIERROR_MDI_FAIL (Failure decompressing data from a cabinet file)",
    u"FDIERROR_TARGET_FILE (Failure writing to target file)",
    u"FDIERROR_RESERVE_MISMATCH (Cabinets in a set do not have the same RESERVE sizes)",
    u"FDIERROR_WRONG_CABINET (Cabinet returned on fdintNEXT_CABINET is incorrect)",
    u"FDIERROR_USER_ABORT (FDI aborted)",
};
static_assert(kFdiTexts.size() == static_cast<std::size_t>(FdiError::UserAbort) + 1);

template <std::size_t N>
TStringView textOf(const std::array<TStringView, N>& texts, std::int32_t code, TStringView unknown) {
  return code >= 0 && static_cast<std::size_t>(code) < N ? texts[static_cast<std::size_t>(code)] : unknown;
}

TString describe(const CabErrorRecord& record, TStringView text) {
  if (!record.errorPresent) return u"None";
  return tformat("%ld: %s (err type=%ld)", record.errorCode, text, record.errorType);
}

} // namespace

TStringView fciErrorText(std::int32_t code) { return textOf(kFciTexts, code, u"Unknown FCIERR_XXX value"); }

TStringView fdiErrorText(std::int32_t code) { return textOf(kFdiTexts, code, u"Unknown FDIERROR_XXX value"); }

TString describeFciError(const CabErrorRecord& record) { return describe(record, fciErrorText(record.errorCode)); }

TString describeFdiError(const CabErrorRecord& record) { return describe(record, fdiErrorText(record.errorCode)); }

} // namespace tarvo
