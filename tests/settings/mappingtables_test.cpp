// What the compiler does not check about the feature and option tables: which features own
// which runs of option numbers, the options that repeat another feature's list, the numbers
// that the driver setting objects name, the defaults, and that every option is found under each
// of its keys.
#include "common/jobticket/utility/resourcelibrary.h"
#include "common/settings/featuretable.h"
#include "common/settings/valuetable.h"
#include "settings/settingstest.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace tarvo::tpd {
namespace {

// One feature's option numbers, from first to last inclusive.
struct OptionRun {
  FeatureEnum feature;
  std::uint32_t first;
  std::uint32_t last;
};

// The features with options and their runs of numbers, in number order.
constexpr OptionRun kRuns[] = {
    {FE_PAPER_SIZE, 0, 71},
    {FE_PAPER_SIZE_UNSPECIFIED, 72, 73},
    {FE_PAPER_SIZE_CUSTOM_UNITS, 74, 75},
    {FE_PAPER_COLOR, 76, 97},
    {FE_PAPER_TYPE, 98, 136},
    {FE_PAPER_PUNCH, 137, 139},
    {FE_PAPER_WEIGHT, 140, 143},
    {FE_PAPER_WEIGHT_UJS, 144, 145},
    {FE_PAPER_SIDES_COATED, 146, 149},
    {FE_PAPER_COATING_TYPE, 150, 154},
    {FE_PAPER_DESCRIPTION, 155, 156},
    {FE_PAPER_NAME_SELECTION, 157, 160},
    {FE_PAPER_FINISH, 161, 164},
    {FE_PAPER_GRAIN, 165, 167},
    {FE_INSERT_AFTER_PAGE, 168, 169},
    {FE_PLEX, 170, 173},
    {FE_COVER_PRINTING_OPTION, 174, 177},
    {FE_PRINT_DARKNESS, 178, 184},
    {FE_PRINT_DARKNESS_UJS, 185, 186},
    {FE_PRINTER_EMULATION, 187, 189},
    {FE_IMAGE_SHIFT_OPTIONS, 190, 199},
    {FE_TAB_SHIFT_OPTIONS, 200, 203},
    {FE_USE_DOC_NAME_AS_JOB_NAME_PREF, 204, 205},
    {FE_USE_LOGIN_NAME_AS_SENDER_PREF, 206, 207},
    {FE_USE_LOGIN_NAME_AS_RECIPIENT_PREF, 208, 209},
    {FE_OUTPUT_DESTINATION, 210, 227},
    {FE_OUTPUT_DELIVERY, 228, 232},
    {FE_ROTATE_180, 233, 235},
    {FE_TONER_SAVER, 236, 237},
    {FE_HALFTONE_SCREEN, 238, 265},
    {FE_PAGES_TO_PRINT_OPTIONS, 266, 267},
    {FE_COPIES_OPTIONS, 268, 270},
    {FE_COLLATION_OPTIONS, 271, 274},
    {FE_COLLATION_MS, 275, 276},
    {FE_FINISHING_OPTIONS, 277, 289},
    {FE_FINISHING_1STAPLE, 290, 293},
    {FE_FINISHING_2STAPLES, 294, 297},
    {FE_FINISHING_CENTERSTAPLE, 298, 301},
    {FE_FINISHING_HOLEPUNCH, 302, 308},
    {FE_FINISHING_FOLD, 309, 316},
    {FE_FINISHING_ZFOLD_HALFSHEET, 317, 318},
    {FE_FINISHING_BINDING, 319, 320},
    {FE_JOB_TYPE_OPTIONS, 321, 325},
    {FE_SAVE_JOB_NAME_OPTION, 326, 327},
    {FE_SAVE_JOB_FORMAT_OPTION, 328, 332},
    {FE_OFFSET_SUBSET_OPTIONS, 333, 337},
    {FE_ENABLE_SUBSETS, 338, 339},
    {FE_RESOLUTION, 340, 344},
    {FE_HC_COLOR, 345, 349},
    {FE_HC_MAPPING_COLOR, 350, 363},
    {FE_HC_MAPPING_ALGORITHM, 364, 369},
    {FE_HC_MISMATCH_ACTION, 370, 373},
    {FE_HC_CUSTOM_MAPPING_COLOR_TYPE, 374, 375},
    {FE_LIGHTNESS_UNSPECIFIED, 376, 377},
    {FE_CONTRAST_UNSPECIFIED, 378, 379},
    {FE_SATURATION_UNSPECIFIED, 380, 381},
    {FE_COLOR_CAST_CYAN_RED_UNSPECIFIED, 382, 383},
    {FE_COLOR_CAST_MAGENTA_GREEN_UNSPECIFIED, 384, 385},
    {FE_COLOR_CAST_YELLOW_BLUE_UNSPECIFIED, 386, 387},
    {FE_BLACK_OVERPRINT, 388, 390},
    {FE_TRC, 391, 392},
    {FE_RGB_IMAGES_SOURCE_PROFILE, 393, 398},
    {FE_RGB_TEXT_SOURCE_PROFILE, 399, 404},
    {FE_RGB_GRAPHICS_SOURCE_PROFILE, 405, 410},
    {FE_CMYK_IMAGES_SOURCE_PROFILE, 411, 426},
    {FE_CMYK_TEXT_SOURCE_PROFILE, 427, 442},
    {FE_CMYK_GRAPHICS_SOURCE_PROFILE, 443, 458},
    {FE_GRAY_IMAGES_SOURCE_PROFILE, 459, 460},
    {FE_GRAY_TEXT_SOURCE_PROFILE, 461, 462},
    {FE_GRAY_GRAPHICS_SOURCE_PROFILE, 463, 464},
    {FE_TRAPPING, 465, 467},
    {FE_TRAPPING_HEIGHT_UNSPECIFIED, 468, 469},
    {FE_TRAPPING_WIDTH_UNSPECIFIED, 470, 471},
    {FE_DESTINATION_PROFILE_FRONT, 472, 474},
    {FE_DESTINATION_PROFILE_BACK, 475, 477},
    {FE_SAME_RENDERING_FOR_ALL, 478, 479},
    {FE_IMAGES_RENDERING_INTENT, 480, 486},
    {FE_TEXT_RENDERING_INTENT, 487, 493},
    {FE_GRAPHICS_RENDERING_INTENT, 494, 500},
    {FE_ANTI_ALIASING, 501, 503},
    {FE_OUTPUT_COLOR, 504, 506},
    {FE_OPI_SUBSTITUTION, 507, 509},
    {FE_OPI_PRESCAN, 510, 513},
};

// For each kind of host.
class MappingTables : public ::testing::TestWithParam<bool> {
protected:
  // A true parameter gives a host from test::hostWithGsmWeight, false a plain fake host. db_ is
  // built over host_, so host_ must be declared before it.
  MappingTables() : host_(GetParam() ? test::hostWithGsmWeight() : qmtest::FakeHostDriver()), db_(host_) {}

  // A row counts for this host if it is always registered, or if its registration matches whether
  // the host has gram weight.
  static bool registered(const ValueRow& row, bool gsm) {
    return row.registration == Registration::Always ||
           row.registration == (gsm ? Registration::HostHasGsmWeight : Registration::HostLacksGsmWeight);
  }

  // Declared before db_, so it is constructed first; db_'s constructor reads it.
  qmtest::FakeHostDriver host_;
  TpdTpifDataBase db_;
};

// Names each instance after the kind of host, instead of the bare parameter.
INSTANTIATE_TEST_SUITE_P(Hosts, MappingTables, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& param) {
  return param.param ? "WeightInGrams" : "SelectableWeight";
});

// Every feature number from kFirstFeature to kLastFeature must have a record carrying that same
// number and a name other than "<unknown>".
TEST_P(MappingTables, EveryFeatureHasARecord) {
  for (int feature = kFirstFeature; feature <= kLastFeature; ++feature) {
    SCOPED_TRACE(feature);
    const FeatureInfo* info = db_.findFeatureInfo(static_cast<FeatureEnum>(feature));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getFeature(), feature);
    EXPECT_NE(TpdTpifDataBase::getFeatureEnumName(info->getFeature()), "<unknown>");
  }
}

TEST_P(MappingTables, FeaturesOwnTheirRunsOfOptions) {
  std::map<int, std::pair<std::uint32_t, std::uint32_t>> runs;
  // Keyed by feature, so a feature listed twice in kRuns collapses to one entry; the count of 83,
  // one per kRuns entry, catches that.
  for (const OptionRun& run : kRuns) runs[run.feature] = {run.first, run.last};
  ASSERT_EQ(runs.size(), 83u);

  // Every option number below kValueCount must have a record carrying that number, inside the run
  // of its own feature.
  for (std::uint32_t value = 0; value < kValueCount; ++value) {
    SCOPED_TRACE(value);
    const ValueInfo* info = db_.findValueInfoFromValueEnum(ValueEnum{value});
    // 140 to 143 is FE_PAPER_WEIGHT's run in kRuns. On a host with gram weight these options have
    // no record.
    const bool weight = value >= 140 && value <= 143;
    if (weight && db_.hostHasGsmWeight()) {
      EXPECT_EQ(info, nullptr);
      continue;
    }
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getValueEnum(), value);
    const auto run = runs.find(info->getFeature());
    ASSERT_NE(run, runs.end());
    EXPECT_GE(value, run->second.first);
    EXPECT_LE(value, run->second.second);
  }
  // Selection features without a run accept any text: no option and no unspecified one.
  for (int feature = kFirstFeature; feature <= kLastFeature; ++feature) {
    const FeatureEnum f = static_cast<FeatureEnum>(feature);
    // Skips features that have a run. FE_PAPER_WEIGHT on a host with gram weight has no options
    // there, so it is checked here as a feature without one.
    if (runs.contains(feature) && !(f == FE_PAPER_WEIGHT && db_.hostHasGsmWeight())) continue;
    SCOPED_TRACE(feature);
    EXPECT_EQ(db_.findUnspecifiedValueInfo(f), nullptr);
    EXPECT_FALSE(db_.hasValueInfoFromTpdName(f, u"OpKeyPrinterDefault"));
  }
}

// Each option registered for this host must be found by its number, by its tpd name, by its TPIF
// name when it has one, and as its feature's unspecified option when marked so. Comparing
// addresses proves every lookup returns the one same record.
TEST_P(MappingTables, EveryOptionIsFoundUnderEachOfItsKeys) {
  std::size_t options = 0;
  std::size_t withText = 0;
  for (const ValueRow& row : valuetable::kValues) {
    if (!registered(row, GetParam())) continue;
    SCOPED_TRACE(row.valueEnum);
    ++options;
    const ValueInfo& byNumber = db_.getValueInfoFromValueEnum(ValueEnum{row.valueEnum});
    EXPECT_EQ(byNumber.getTpdName(), row.tpdName);
    EXPECT_EQ(byNumber.getTpifName(), row.tpifName);
    EXPECT_EQ(byNumber.getFeature(), row.feature);
    EXPECT_EQ(byNumber.isUnspecified(), row.isUnspecified);
    EXPECT_EQ(byNumber.getDisplayNameId(), row.displayNameId);
    EXPECT_EQ(&db_.getValueInfoFromTpdName(row.feature, row.tpdName), &byNumber);
    // Rows with an empty TPIF name cannot be looked up by text, so only the others are tried and
    // counted.
    if (!row.tpifName.empty()) {
      ++withText;
      EXPECT_EQ(&db_.getValueInfoFromTpifName(row.feature, row.tpifName), &byNumber);
    }
    if (row.isUnspecified) {
      EXPECT_EQ(&db_.getUnspecifiedValueInfo(row.feature), &byNumber);
    }
  }
  // The counts differ by 4 options and by 3 TPIF names between the two kinds of host. Any row
  // added to or removed from the table changes them, so they must be updated with it.
  EXPECT_EQ(options, GetParam() ? 510u : 514u);
  EXPECT_EQ(withText, GetParam() ? 387u : 390u);
}

// Lists that the documentation gives as "the same pairs, in the same order" as another's.
TEST(MappingTablesLists, RepeatedListsEqualTheirModel) {
  // Each pair is a feature and the feature whose list it must repeat.
  const std::pair<FeatureEnum, FeatureEnum> repeats[] = {
      {FE_USE_LOGIN_NAME_AS_SENDER_PREF, FE_USE_DOC_NAME_AS_JOB_NAME_PREF},
      {FE_USE_LOGIN_NAME_AS_RECIPIENT_PREF, FE_USE_DOC_NAME_AS_JOB_NAME_PREF},
      {FE_CONTRAST_UNSPECIFIED, FE_LIGHTNESS_UNSPECIFIED},
      {FE_SATURATION_UNSPECIFIED, FE_LIGHTNESS_UNSPECIFIED},
      {FE_COLOR_CAST_CYAN_RED_UNSPECIFIED, FE_LIGHTNESS_UNSPECIFIED},
      {FE_COLOR_CAST_MAGENTA_GREEN_UNSPECIFIED, FE_LIGHTNESS_UNSPECIFIED},
      {FE_COLOR_CAST_YELLOW_BLUE_UNSPECIFIED, FE_LIGHTNESS_UNSPECIFIED},
      {FE_TRAPPING_HEIGHT_UNSPECIFIED, FE_LIGHTNESS_UNSPECIFIED},
      {FE_TRAPPING_WIDTH_UNSPECIFIED, FE_LIGHTNESS_UNSPECIFIED},
      {FE_RGB_TEXT_SOURCE_PROFILE, FE_RGB_IMAGES_SOURCE_PROFILE},
      {FE_RGB_GRAPHICS_SOURCE_PROFILE, FE_RGB_IMAGES_SOURCE_PROFILE},
      {FE_CMYK_TEXT_SOURCE_PROFILE, FE_CMYK_IMAGES_SOURCE_PROFILE},
      {FE_CMYK_GRAPHICS_SOURCE_PROFILE, FE_CMYK_IMAGES_SOURCE_PROFILE},
      {FE_GRAY_IMAGES_SOURCE_PROFILE, FE_TRC},
      {FE_GRAY_TEXT_SOURCE_PROFILE, FE_TRC},
      {FE_GRAY_GRAPHICS_SOURCE_PROFILE, FE_TRC},
      {FE_DESTINATION_PROFILE_BACK, FE_DESTINATION_PROFILE_FRONT},
      {FE_TEXT_RENDERING_INTENT, FE_IMAGES_RENDERING_INTENT},
      {FE_GRAPHICS_RENDERING_INTENT, FE_IMAGES_RENDERING_INTENT},
  };
  // Gives a feature's rows in table order, without the feature itself, so that lists of two
  // different features can compare equal.
  const auto listOf = [](FeatureEnum feature) {
    std::vector<std::tuple<TStringView, TStringView, bool, std::uint32_t>> list;
    for (const ValueRow& row : valuetable::kValues) {
      if (row.feature == feature) list.emplace_back(row.tpdName, row.tpifName, row.isUnspecified, row.displayNameId);
    }
    return list;
  };
  for (const auto& [copy, model] : repeats) {
    SCOPED_TRACE(TpdTpifDataBase::getFeatureEnumName(copy));
    // The non-empty check keeps two empty lists from passing as equal.
    EXPECT_FALSE(listOf(copy).empty());
    EXPECT_EQ(listOf(copy), listOf(model));
  }
}

// The driver setting objects name these options by number.
TEST(MappingTablesLists, OptionNumbersThatSettingObjectsName) {
  const struct {
    std::uint32_t value;
    FeatureEnum feature;
    std::u16string_view tpdName;
  } named[] = {
      {48, FE_PAPER_SIZE, u"CustomPaperSizePsDocSticky"},
      {73, FE_PAPER_SIZE_UNSPECIFIED, u"OpKeyOn"},
      {89, FE_PAPER_COLOR, u"OpKeyCustom"},
      {99, FE_PAPER_TYPE, u"OpKeyPlain"},
      {102, FE_PAPER_TYPE, u"OpKeyLabel"},
      {103, FE_PAPER_TYPE, u"OpKeyHWLabel"},
      {104, FE_PAPER_TYPE, u"OpKeyExtraHWLabel"},
      {106, FE_PAPER_TYPE, u"OpKeyPreCutTab"},
      {107, FE_PAPER_TYPE, u"OpKeyHWPreCutTab"},
      {110, FE_PAPER_TYPE, u"OpKeyOrderedStock"},
      {111, FE_PAPER_TYPE, u"OpKeyCustom"},
      {112, FE_PAPER_TYPE, u"OpKeyTabs"},
      {114, FE_PAPER_TYPE, u"OpKeyHW"},
      {115, FE_PAPER_TYPE, u"OpKeyHW2"},
      {116, FE_PAPER_TYPE, u"OpKeyHWReloaded"},
      {121, FE_PAPER_TYPE, u"OpKeyLWGlossy"},
      {126, FE_PAPER_TYPE, u"OpKeyExtraHWGlossy2"},
      {128, FE_PAPER_TYPE, u"OpKeyPunched"},
      {147, FE_PAPER_SIDES_COATED, u"OpSCKeyUncoated"},
      {148, FE_PAPER_SIDES_COATED, u"OpSCKeyOneSided"},
      {149, FE_PAPER_SIDES_COATED, u"OpSCKeyTwoSided"},
      {156, FE_PAPER_DESCRIPTION, u"OpKeyDECustom"},
      {171, FE_PLEX, u"OpKeyDup1Sided"},
      {267, FE_PAGES_TO_PRINT_OPTIONS, u"OpKeyTrue"},
      {268, FE_COPIES_OPTIONS, u"OpKeyUseApp"},
      {269, FE_COPIES_OPTIONS, u"OpKeyOverrideApp"},
      {270, FE_COPIES_OPTIONS, u"OpKeyPrinterDefault"},
      {271, FE_COLLATION_OPTIONS, u"OpKeyCollateUseApp"},
      {273, FE_COLLATION_OPTIONS, u"OpKeyCollateOff"},
      {274, FE_COLLATION_OPTIONS, u"OpKeyCollateOn"},
      {279, FE_FINISHING_OPTIONS, u"OpKeyFinishingSlipSheets"},
      {280, FE_FINISHING_OPTIONS, u"OpKeyFinishing1Staple"},
      {281, FE_FINISHING_OPTIONS, u"OpKeyFinishing2Staples"},
      {282, FE_FINISHING_OPTIONS, u"OpKeyFinishingCenterStaple"},
      {286, FE_FINISHING_OPTIONS, u"OpKeyFinishingCustom"},
      {288, FE_FINISHING_OPTIONS, u"OpKeyFinishingBinding"},
      {322, FE_JOB_TYPE_OPTIONS, u"OpKeyHoldJob"},
      {323, FE_JOB_TYPE_OPTIONS, u"OpKeySaveJob"},
      {324, FE_JOB_TYPE_OPTIONS, u"OpKeyPrintAndSaveJob"},
      {325, FE_JOB_TYPE_OPTIONS, u"OpKeyCreateBackgroundForm"},
      {326, FE_SAVE_JOB_NAME_OPTION, u"OpKeyUseJobName"},
      {327, FE_SAVE_JOB_NAME_OPTION, u"OpKeyUseThisName"},
      {334, FE_OFFSET_SUBSET_OPTIONS, u"OpKeyJobOffsetFalse"},
      {335, FE_OFFSET_SUBSET_OPTIONS, u"OpKeyJobOffsetEachSet"},
      {336, FE_OFFSET_SUBSET_OPTIONS, u"OpKeyJobOffsetEachSubset"},
      {337, FE_OFFSET_SUBSET_OPTIONS, u"OpKeyJobOffsetEachSetEachSubset"},
      {363, FE_HC_MAPPING_COLOR, u"OpKeyCustom"},
      {374, FE_HC_CUSTOM_MAPPING_COLOR_TYPE, u"OpKeysRGB"},
      {376, FE_LIGHTNESS_UNSPECIFIED, u"OpKeyPrinterDefaultTrue"},
      {387, FE_COLOR_CAST_YELLOW_BLUE_UNSPECIFIED, u"OpKeyPrinterDefaultFalse"},
      {392, FE_TRC, u"OpKeyCustom"},
      {398, FE_RGB_IMAGES_SOURCE_PROFILE, u"OpKeyCustom"},
      {404, FE_RGB_TEXT_SOURCE_PROFILE, u"OpKeyCustom"},
      {410, FE_RGB_GRAPHICS_SOURCE_PROFILE, u"OpKeyCustom"},
      {426, FE_CMYK_IMAGES_SOURCE_PROFILE, u"OpKeyCustom"},
      {442, FE_CMYK_TEXT_SOURCE_PROFILE, u"OpKeyCustom"},
      {458, FE_CMYK_GRAPHICS_SOURCE_PROFILE, u"OpKeyCustom"},
      {460, FE_GRAY_IMAGES_SOURCE_PROFILE, u"OpKeyCustom"},
      {462, FE_GRAY_TEXT_SOURCE_PROFILE, u"OpKeyCustom"},
      {464, FE_GRAY_GRAPHICS_SOURCE_PROFILE, u"OpKeyCustom"},
      {474, FE_DESTINATION_PROFILE_FRONT, u"OpKeyCustom"},
      {477, FE_DESTINATION_PROFILE_BACK, u"OpKeyCustom"},
  };
  for (const auto& option : named) {
    SCOPED_TRACE(option.value);
    // Reads kValues by position, so this holds only while each row stands at the index equal to
    // its option number.
    const ValueRow& row = valuetable::kValues[option.value];
    EXPECT_EQ(row.feature, option.feature);
    EXPECT_EQ(row.tpdName, option.tpdName);
  }
}

// A Selection feature's default is one of its options, but for the features whose "off" option
// has no job ticket form and so no row, and for the paper size, whose default is "0".
TEST(MappingTablesLists, SelectionDefaultsAreOptionsOfTheirFeature) {
  // For these seven features the default is expected to match no option name.
  const std::set<FeatureEnum> defaultsWithoutRow{
      FE_PAPER_SIZE,          FE_FINISHING_1STAPLE, FE_FINISHING_2STAPLES,       FE_FINISHING_CENTERSTAPLE,
      FE_FINISHING_HOLEPUNCH, FE_FINISHING_FOLD,    FE_FINISHING_ZFOLD_HALFSHEET};
  qmtest::FakeHostDriver host;
  const TpdTpifDataBase db(host);
  // The check is exact both ways: a listed feature whose default gains a row fails, just as an
  // unlisted one whose default has none.
  for (const OptionRun& run : kRuns) {
    SCOPED_TRACE(TpdTpifDataBase::getFeatureEnumName(run.feature));
    const FeatureInfo& feature = db.getFeatureInfo(run.feature);
    EXPECT_EQ(db.hasValueInfoFromTpdName(run.feature, feature.getDefaultValue()),
              !defaultsWithoutRow.contains(run.feature));
  }
}

TEST(MappingTablesLists, DisplayNameNumbersHaveStringsInTheBuiltLibrary) {
  // Points the resource library at the file the build names, so that the ResourceLibrary below
  // loads that file.
  ResourceLibrary::setDefaultResourceLibraryPathAndFileName(fromUtf8(QM_RESOURCE_LIBRARY_FILE));
  std::set<std::uint32_t> ids;
  for (const FeatureRow& row : featuretable::kFeatures) {
    // An id of zero is skipped as having no display name. The set drops repeats, so 24 is the
    // count of distinct ids.
    if (row.displayNameId != 0) ids.insert(row.displayNameId);
  }
  for (const ValueRow& row : valuetable::kValues) {
    if (row.displayNameId != 0) ids.insert(row.displayNameId);
  }
  EXPECT_EQ(ids.size(), 24u);
  {
    const ResourceLibrary library;
    for (const std::uint32_t id : ids) {
      SCOPED_TRACE(id);
      // Every id must map to a non-empty string in the built library.
      EXPECT_FALSE(library.getString(id).empty());
    }
  }
  // Sets the default path back to the empty string, so the path set above does not carry into
  // tests that run later in the process.
  ResourceLibrary::setDefaultResourceLibraryPathAndFileName(u"");
}

} // namespace
} // namespace tarvo::tpd
