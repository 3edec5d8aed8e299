/*
 * Checks the name tables for FCI and FDI error codes and the descriptions built from them. Each
 * known code maps to its own text with the family's prefix, codes out of range fall back to a
 * fixed unknown text, and a description reads "None" unless its third field is set.
 */
#include "common/jobticket/compression/caberrors.h"

#include "common/jobticket/utility/tstring.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tarvo {
namespace {

TEST(CabErrors, CodesReadAsTheSystemLibraryNamesThem) {
  EXPECT_EQ(toUtf8(fciErrorText(static_cast<std::int32_t>(FciError::None))), "FCIERR_NONE (No error)");
  EXPECT_EQ(toUtf8(fciErrorText(static_cast<std::int32_t>(FciError::CompressionFailure))),
            "FCIERR_MCI_FAIL (Failure compressing data)");
  EXPECT_EQ(toUtf8(fdiErrorText(static_cast<std::int32_t>(FdiError::NotACabinet))),
            "FDIERROR_NOT_A_CABINET (Cabinet file does not have the correct format)");
  EXPECT_EQ(toUtf8(fdiErrorText(static_cast<std::int32_t>(FdiError::UserAbort))), "FDIERROR_USER_ABORT (FDI aborted)");
}

TEST(CabErrors, EveryCodeHasItsOwnText) {
  // Each family pairs a lookup with its last known code, the prefix every known text carries, and
  // the text for anything else.
  struct Family {
    TStringView (*text)(std::int32_t);
    std::int32_t last;
    std::string prefix;
    std::string unknown;
  };
  const Family families[] = {
      {fciErrorText, static_cast<std::int32_t>(FciError::CompressionFailure), "FCIERR_", "Unknown FCIERR_XXX value"},
      {fdiErrorText, static_cast<std::int32_t>(FdiError::UserAbort), "FDIERROR_", "Unknown FDIERROR_XXX value"},
  };
  for (const Family& family : families) {
    SCOPED_TRACE(family.prefix);
    std::set<std::string> texts;
    for (std::int32_t code = 0; code <= family.last; ++code) {
      const std::string text = toUtf8(family.text(code));
      // rfind at position 0 returns 0 only when the text starts with the prefix.
      EXPECT_EQ(text.rfind(family.prefix, 0), 0U) << code << ": " << text;
      EXPECT_NE(text, family.unknown) << code;
      EXPECT_TRUE(texts.insert(text).second) << code << " repeats " << text;
    }
    // These codes lie below the range, just past the last code, and far past it.
    for (const std::int32_t code : {-1, family.last + 1, 1000}) {
      EXPECT_EQ(toUtf8(family.text(code)), family.unknown) << code;
    }
  }
}

TEST(CabErrors, DescriptionsNameCodeTextAndType) {
  // With the third field false the result is "None", even for code 4; a default-initialized value
  // reads the same.
  EXPECT_EQ(toUtf8(describeFdiError({4, 0, false})), "None");
  EXPECT_EQ(toUtf8(describeFciError({})), "None");
  EXPECT_EQ(toUtf8(describeFdiError({4, 2, true})),
            "4: FDIERROR_CORRUPT_CABINET (Cabinet file is corrupt) (err type=2)");
  EXPECT_EQ(toUtf8(describeFciError({3, 0, true})), "3: FCIERR_ALLOC_FAIL (Out of memory in FCI) (err type=0)");
  // An unknown code keeps its number and type around the fallback text.
  EXPECT_EQ(toUtf8(describeFciError({42, 1, true})), "42: Unknown FCIERR_XXX value (err type=1)");
}

} // namespace
} // namespace tarvo
