/*
 * Maps cabinet error codes to their texts and formats error records. The text arrays and the order
 * checks are all generated from caberrors.def. Each array lists the texts in the file's order, and
 * each check compares every enum value with its position. Together with the size asserts, this
 * lets a code index its text directly. Codes outside the array get a fixed unknown text.
 */
#include "common/jobticket/compression/caberrors.h"

#include "common/jobticket/utility/tformat.h"

#include <cstddef>
#include <iterator>

namespace tarvo {

namespace {

// Indexed by code.
constexpr TStringView kFciTexts[] = {
#define FCI_ERROR(name, number, text) text,
#include "common/jobticket/compression/caberrors.def"
};
// The array must end at the last code, so every listed code has a text and none is left over.
static_assert(std::size(kFciTexts) == static_cast<std::size_t>(FciError::CompressionFailure) + 1);

constexpr TStringView kFdiTexts[] = {
#define FDI_ERROR(name, number, text) text,
#include "common/jobticket/compression/caberrors.def"
};
static_assert(std::size(kFdiTexts) == static_cast<std::size_t>(FdiError::UserAbort) + 1);

// Each list is in number order without gaps, so a code indexes its text.
constexpr bool fciCodesAreIndices() {
  std::int32_t index = 0;
  bool dense = true;
// Each listed entry must equal its position 0, 1, 2 and so on; a gap or a reordering fails the
// static_assert at compile time.
#define FCI_ERROR(name, number, text) dense = dense && static_cast<std::int32_t>(FciError::name) == index++;
#include "common/jobticket/compression/caberrors.def"
  return dense;
}
static_assert(fciCodesAreIndices(), "compression codes are listed in number order without gaps");

constexpr bool fdiCodesAreIndices() {
  std::int32_t index = 0;
  bool dense = true;
#define FDI_ERROR(name, number, text) dense = dense && static_cast<std::int32_t>(FdiError::name) == index++;
#include "common/jobticket/compression/caberrors.def"
  return dense;
}
static_assert(fdiCodesAreIndices(), "decompression codes are listed in number order without gaps");

template <std::size_t N>
TStringView textOf(const TStringView (&texts)[N], std::int32_t code, TStringView unknown) {
  // Negative codes and codes at or past N take the unknown text instead of indexing past the
  // array.
  return code >= 0 && static_cast<std::size_t>(code) < N ? texts[static_cast<std::size_t>(code)] : unknown;
}

TString describe(const CabErrorRecord& record, TStringView text) {
  // A record with no error is described as None, whatever its code holds.
  if (!record.errorPresent) return u"None";
  return tformat("%ld: %s (err type=%ld)", record.errorCode, text, record.errorType);
}

} // namespace

TStringView fciErrorText(std::int32_t code) { return textOf(kFciTexts, code, u"Unknown FCIERR_XXX value"); }

TStringView fdiErrorText(std::int32_t code) { return textOf(kFdiTexts, code, u"Unknown FDIERROR_XXX value"); }

TString describeFciError(const CabErrorRecord& record) { return describe(record, fciErrorText(record.errorCode)); }

TString describeFdiError(const CabErrorRecord& record) { return describe(record, fdiErrorText(record.errorCode)); }

} // namespace tarvo
