#include "common/jobticket/compression/caberrors.h"

#include "common/jobticket/utility/tstring.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(CabErrors, EveryCodeHasItsText) {
  const char* const fci[] = {
      "FCIERR_NONE (No error)",
      "FCIERR_OPEN_SRC (Failure opening file to be stored in cabinet)",
      "FCIERR_READ_SRC (Failure reading file to be stored in cabinet)",
      "FCIERR_ALLOC_FAIL (Out of memory in FCI)",
      "FCIERR_TEMP_FILE (Could not create a temporary file)",
      "FCIERR_BAD_COMPR_TYPE (Unknown compression type)",
      "FCIERR_CAB_FILE (Could not create cabinet file)",
      "FCIERR_USER_ABORT (Client requested abort)",
      "FCIERR_MCI_FAIL (Failure compressing data)",
  };
  const char* const fdi[] = {
      "FDIERROR_NONE (No error)",
      "FDIERROR_CABINET_NOT_FOUND (Cabinet not found)",
      "FDIERROR_NOT_A_CABINET (Cabinet file does not have the correct format)",
      "FDIERROR_UNKNOWN_CABINET_VERSION (Cabinet file has an unknown version number)",
      "FDIERROR_CORRUPT_CABINET (Cabinet file is corrupt)",
      "FDIERROR_ALLOC_FAIL (Could not allocate enough memory)",
      "FDIERROR_BAD_COMPR_TYPE (Unknown compression type in a cabinet folder)",
      "FDIERROR_MDI_FAIL (Failure decompressing data from a cabinet file)",
      "FDIERROR_TARGET_FILE (Failure writing to target file)",
      "FDIERROR_RESERVE_MISMATCH (Cabinets in a set do not have the same RESERVE sizes)",
      "FDIERROR_WRONG_CABINET (Cabinet returned on fdintNEXT_CABINET is incorrect)",
      "FDIERROR_USER_ABORT (FDI aborted)",
  };
  for (std::int32_t code = 0; code < static_cast<std::int32_t>(std::size(fci)); ++code) {
    EXPECT_EQ(toUtf8(fciErrorText(code)), fci[code]) << code;
  }
  for (std::int32_t code = 0; code < static_cast<std::int32_t>(std::size(fdi)); ++code) {
    EXPECT_EQ(toUtf8(fdiErrorText(code)), fdi[code]) << code;
  }
  for (const std::int32_t code : {-1, 9, 12, 1000}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(toUtf8(fciErrorText(code)), "Unknown FCIERR_XXX value");
    if (code != 9) {
      EXPECT_EQ(toUtf8(fdiErrorText(code)), "Unknown FDIERROR_XXX value");
    }
  }
}

TEST(CabErrors, DescriptionsNameCodeTextAndType) {
  EXPECT_EQ(toUtf8(describeFdiError({4, 0, false})), "None");
  EXPECT_EQ(toUtf8(describeFciError({})), "None");
  EXPECT_EQ(toUtf8(describeFdiError({4, 2, true})),
            "4: FDIERROR_CORRUPT_CABINET (Cabinet file is corrupt) (err type=2)");
  EXPECT_EQ(toUtf8(describeFciError({3, 0, true})), "3: FCIERR_ALLOC_FAIL (Out of memory in FCI) (err type=0)");
  EXPECT_EQ(toUtf8(describeFciError({42, 1, true})), "42: Unknown FCIERR_XXX value (err type=1)");
}

} // namespace
} // namespace tarvo
