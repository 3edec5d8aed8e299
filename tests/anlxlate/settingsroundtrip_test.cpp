// The bundled example ticket through feature settings: read with the TPIF translator into a
// FeatureSettings tree, addressed and changed feature by feature, and carried through TPIF and
// small TPIF unchanged.

#include "anlxlatetest.h"
#include "common/jobticket/anlxlate/smalltpiftranslator.h"
#include "common/jobticket/featuresettings/featureitem.h"
#include "common/jobticket/featuresettings/featuresettings.h"
#include "common/jobticket/featuresettings/featurevaluedatabase.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using namespace test;

// Looks up the keyword under the enum of the named feature, so each expectation compares value
// enums rather than keyword text.
ValueEnum valueOf(TStringView feature, TStringView keyword) {
  const FeatureItem item(feature);
  return FeatureValueDataBase().getFeatureValueInfo(item.getFeatureEnum(), keyword).getValueEnum();
}

TEST(SettingsRoundTrip, TheExampleTicketThroughFeatureSettings) {
  useBuildDtd();
  FeatureSettings settings;
  // The bundled example ticket is read as TPIF straight into the settings tree; the checks below
  // pin the values that the later round trips must carry.
  TpifTranslator().importFromFile(fromUtf8(QM_EXAMPLE_TICKET), settings.getTree());

  std::int32_t copies = 0;
  ASSERT_TRUE(settings.getNumber(FeatureItem(u"copies"), copies));
  EXPECT_EQ(copies, 25);
  EXPECT_EQ(settings.getValue(FeatureItem(u"sides")).getValueEnum(), valueOf(u"sides", u"two-sided-long-edge"));
  EXPECT_EQ(settings.getNumberOfValues(FeatureItem(u"insert-sheet")), 2u);
  EXPECT_EQ(settings.getNumberOfValues(FeatureItem(u"page-overrides")), 2u);
  // The returned sub-settings are owned here and addressed with the member names of the cover
  // collection.
  const std::unique_ptr<FeatureSettings> cover = settings.createSubSettings(FeatureItem(u"cover-front"));
  EXPECT_EQ(cover->getValue(FeatureItem(u"media-color")).getValueEnum(), valueOf(u"media-color", u"blue"));
  EXPECT_EQ(cover->getValue(FeatureItem(u"cover-type")).getValueEnum(), valueOf(u"cover-type", u"print-front"));
  // page-overrides holds two values; the sub-settings taken here must have the page range 5 to 8.
  const std::unique_ptr<FeatureSettings> firstException = settings.createSubSettings(FeatureItem(u"page-overrides"));
  std::int32_t lower = 0;
  std::int32_t upper = 0;
  ASSERT_TRUE(firstException->getRange(FeatureItem(u"pages"), lower, upper));
  EXPECT_EQ(lower, 5);
  EXPECT_EQ(upper, 8);

  // Three changes are made before the round trips, so equality shows that changed values survive
  // and not only what was read. The job name starts with "*", so small TPIF has to escape it.
  settings.setNumber(FeatureItem(u"copies"), 3);
  settings.setString(FeatureItem(u"job-name"), u"*draft*");
  settings.setValue(FeatureItem(u"sheet-collate"), FeatureValue(valueOf(u"sheet-collate", u"uncollated")));

  TpifTranslator tpif;
  FeatureSettings fromTpif;
  // The changed tree is exported as TPIF and read back into empty settings, which must then equal
  // the changed settings.
  tpif.importFromBuffer(
      ByteBuffer(exported(tpif, settings.getTree()).data(), exported(tpif, settings.getTree()).size()),
      fromTpif.getTree());
  EXPECT_TRUE(fromTpif == settings);
  // Exporting the tree that was read back must give the same bytes, so order and formatting also
  // survive.
  EXPECT_EQ(exported(tpif, fromTpif.getTree()), exported(tpif, settings.getTree()));

  SmallTpifTranslator small;
  const std::string compact = exported(small, settings.getTree());
  FeatureSettings fromSmall;
  small.importFromBuffer(ByteBuffer(compact.data(), compact.size()), fromSmall.getTree());
  EXPECT_TRUE(fromSmall == settings);
  EXPECT_EQ(exported(small, fromSmall.getTree()), compact);
  // Only the leading star is doubled: "*draft*" is written as "**draft*", under the abbreviation f
  // with syntax n.
  EXPECT_NE(compact.find("<f s=\"n\" xml:space=\"preserve\">**draft*</f>"), std::string::npos);
}

} // namespace
} // namespace tarvo
