/*
 * Checks AttrID's two rules: an empty identifier is refused with InvalidAttributeIdException,
 * whether it arrives by construction or by assignment, and identifiers compare as raw UTF-16 code
 * units, so the comparison is case-sensitive and a prefix orders before its extensions.
 */
#include "common/jobticket/attributes/attrid.h"

#include "attributestest.h"
#include "common/jobticket/utility/exceptions.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using test::expectThrows;

constexpr std::string_view kEmptyId = "AttrID::validateTheID(): supplied value is empty.";

TEST(AttrID, EmptyIdentifierIsRefusedOnConstructionAndAssignment) {
  expectThrows<InvalidAttributeIdException>([] { AttrID id(TString{}); }, kEmptyId);
  expectThrows<InvalidAttributeIdException>([] { AttrID id(TStringView{}); }, kEmptyId);
  AttrID id(u"media");
  // The refused assignment must leave the object untouched, which the next check confirms by
  // reading back "media".
  expectThrows<InvalidAttributeIdException>([&] { id = TString(); }, kEmptyId);
  EXPECT_EQ(id.str(), u"media") << "a refused assignment keeps the old identifier";
}

TEST(AttrID, ComparesCodeUnitByCodeUnit) {
  EXPECT_EQ(AttrID(u"media"), AttrID(u"media"));
  EXPECT_NE(AttrID(u"Media"), AttrID(u"media"));
  EXPECT_LT(AttrID(u"media"), AttrID(u"media-col")) << "a prefix orders first";
  EXPECT_LT(AttrID(u"Z"), AttrID(u"a"));
  // Order is numeric per code unit, so 'z' (0x7A) comes before U+00E9 (0xE9), and U+00E9 comes
  // before a high surrogate unit, which is larger still.
  EXPECT_LT(AttrID(u"z"), AttrID(u"\u00e9")) << "code units order as unsigned numbers";
  EXPECT_LT(AttrID(u"\u00e9"), AttrID(u"\xd83d\xde00")) << "a surrogate orders by its code unit";
}

} // namespace
} // namespace tarvo
