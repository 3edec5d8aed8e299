// An option's job ticket text as the driver setting objects use it: split into attribute/value
// pairs, and read as a paper size in portrait order.
#include "settings/settingstest.h"

#include <gtest/gtest.h>

namespace tarvo::tpd {
namespace {

using Pairs = std::vector<ValueInfo::TpifPair>;

class ValueInfoTest : public ::testing::Test {
protected:
  // The pairs of a feature's option, split against the feature's own attribute names.
  Pairs pairsOf(FeatureEnum feature, TStringView tpdName) const {
    return db_.getValueInfoFromTpdName(feature, tpdName)
        .splitTpifPairs(db_.getFeatureInfo(feature).getTpifAttributeNames());
  }

  qmtest::FakeHostDriver host_;
  TpdTpifDataBase db_{host_};
};

TEST_F(ValueInfoTest, AGroupOptionSetsOnlyItsOwnAttributes) {
  EXPECT_EQ(pairsOf(FE_PAPER_TYPE, u"OpKeyPlain"), (Pairs{{u"media-type", u"stationery"}}));
  // The feature's attribute list begins with "media-type"; the pair names its own attribute.
  EXPECT_EQ(pairsOf(FE_PAPER_TYPE, u"OpKeyRecycled"), (Pairs{{u"media-recycled", u"standard"}}));
  EXPECT_EQ(pairsOf(FE_PAPER_TYPE, u"OpKeyLetterhead"), (Pairs{{u"media-pre-printed", u"letter-head"}}));
  EXPECT_EQ(pairsOf(FE_HALFTONE_SCREEN, u"OpKey85lpi_enh"), (Pairs{{u"halftone-graphics", u"85-lpi-enhanced"},
                                                                   {u"halftone-images", u"85-lpi-enhanced"},
                                                                   {u"halftone-text", u"85-lpi-enhanced"}}));
}

TEST_F(ValueInfoTest, ATextOptionIsTheValueOfTheFeaturesAttribute) {
  EXPECT_EQ(pairsOf(FE_PAPER_COLOR, u"OpKeyWhite"), (Pairs{{u"media-color", u"white"}}));
  EXPECT_EQ(pairsOf(FE_CMYK_IMAGES_SOURCE_PROFILE, u"OpKeyJapanArtCMYK"),
            (Pairs{{u"undefined-source-cmyk-images", u"Japan Color 2001 (Type1:Art) CMYK"}}));
  EXPECT_EQ(pairsOf(FE_SAVE_JOB_FORMAT_OPTION, u"OpKeyPDF"), (Pairs{{u"save-document-format", u"application/pdf"}}));
}

TEST_F(ValueInfoTest, AnOptionWithoutTextSetsNothing) {
  EXPECT_EQ(pairsOf(FE_PAPER_TYPE, u"OpKeySysDef"), Pairs{});
  EXPECT_EQ(pairsOf(FE_JOB_TYPE_OPTIONS, u"OpKeyHoldJob"), Pairs{});
}

TEST(ValueInfoSplit, PartsWithoutEqualsCountOnlyAlone) {
  const struct {
    std::u16string_view text;
    Pairs pairs;
  } cases[] = {
      {u"a=1;b=2", {{u"a", u"1"}, {u"b", u"2"}}},
      {u"a=1;loose;b=2", {{u"a", u"1"}, {u"b", u"2"}}},
      {u"loose;other", {}},
      {u"loose", {{u"own", u"loose"}}},
      {u"a=x=y", {{u"a", u"x=y"}}},
      {u"a=", {{u"a", u""}}},
      {u"a=1;", {{u"a", u"1"}}},
      {u";a=1", {{u"a", u"1"}}},
      {u";", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toUtf8(c.text));
    const ValueInfo info(ValueRow{0, FE_PAPER_TYPE, u"OpKeyTest", c.text, false, 0});
    EXPECT_EQ(info.splitTpifPairs(u"own"), c.pairs);
  }
}

TEST_F(ValueInfoTest, PaperSizesReadInPortraitOrder) {
  const ValueInfo& a4 = db_.getValueInfoFromTpdName(FE_PAPER_SIZE, u"A4 2100 2970");
  EXPECT_EQ(a4.getMediaDimensions(), (MediaDimensions{21000, 29700}));
  // The table keeps SRA4 in landscape; read as a size it is portrait.
  const ValueInfo& sra4 = db_.getValueInfoFromValueEnum(ValueEnum{51});
  EXPECT_EQ(sra4.getTpdName(), u"SRA4 3200 2250");
  EXPECT_EQ(sra4.getTpifName(), u"32000 22500");
  EXPECT_EQ(sra4.getMediaDimensions(), (MediaDimensions{22500, 32000}));
  // Options without a size have none.
  EXPECT_EQ(db_.getValueInfoFromValueEnum(ValueEnum{0}).getMediaDimensions(), std::nullopt);
  EXPECT_EQ(db_.getValueInfoFromValueEnum(ValueEnum{48}).getMediaDimensions(), std::nullopt);
}

TEST_F(ValueInfoTest, ASizeFromAJobTicketIsMatchedInPortraitOrder) {
  // Either orientation of A4 finds A4.
  for (const MediaDimensions size : {MediaDimensions{21000, 29700}, MediaDimensions{29700, 21000}}) {
    EXPECT_EQ(db_.getValueInfoFromTpifName(FE_PAPER_SIZE, size.toText()).getValueEnum(), ValueEnum{4});
  }
  // SRA4 is never matched: neither orientation gives its landscape text.
  for (const MediaDimensions size : {MediaDimensions{32000, 22500}, MediaDimensions{22500, 32000}}) {
    SCOPED_TRACE(toUtf8(size.toText()));
    EXPECT_EQ(size.toText(), u"22500 32000");
    EXPECT_FALSE(db_.hasValueInfoFromTpifName(FE_PAPER_SIZE, size.toText()));
  }
  // Every other size with a text is found from its own portrait text.
  for (std::uint32_t value = 1; value <= 71; ++value) {
    const ValueInfo& option = db_.getValueInfoFromValueEnum(ValueEnum{value});
    if (value == 48 || value == 51) continue;
    SCOPED_TRACE(value);
    ASSERT_TRUE(option.getMediaDimensions().has_value());
    EXPECT_EQ(&db_.getValueInfoFromTpifName(FE_PAPER_SIZE, option.getMediaDimensions()->toText()), &option);
  }
}

} // namespace
} // namespace tarvo::tpd
