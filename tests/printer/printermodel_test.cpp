/*
 * Checks PrinterModel against its three static tables. A model row gives the family and product
 * code; the family row gives traits, capability identifiers and feature answers; the driver row is
 * found by model and PDL. Each lookup returns the index of the first matching row. When no row
 * matches, it throws IndexOutOfBoundsException with error 29 and location "019:000". Feature
 * support combines the family's groups with the caller's flag and the job ticket protocol.
 */
#include "common/jobticket/printer/printermodel.h"

#include "common/jobticket/printer/driverinfotable.h"
#include "common/jobticket/printer/familyinfotable.h"
#include "common/jobticket/printer/modelinfotable.h"
#include "common/jobticket/utility/exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace tarvo {
namespace {

// Fails the test if call returns normally; otherwise the exception's number, location and UTF-8
// message must all match.
void expectOutOfBounds(const std::function<void()>& call, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "no exception";
  } catch (const IndexOutOfBoundsException& e) {
    EXPECT_EQ(e.errorNumber(), 29);
    EXPECT_EQ(e.locationCode(), "019:000");
    EXPECT_EQ(toUtf8(e.message()), message);
  }
}

TEST(PrinterModel, LookupsThatFindNoRowThrowIndexOutOfBounds) {
  // The lookup runs in the constructor, so building model 999 throws before any method is called.
  expectOutOfBounds([] { PrinterModel(999, 1); },
                    "PrinterModel::getModelInfoIndex(): Could not find the model enumeration value (999) in the table "
                    "of printer model information.");
  expectOutOfBounds([] { (void)PrinterModel::getFamilyInfoIndex(31); },
                    "PrinterModel::getFamilyInfoIndex(): Could not find the family enumeration value (31) in the "
                    "table of printer family information.");
  // Model 1 has drivers for PostScript and PCL only.
  expectOutOfBounds([] { (void)PrinterModel(1, 3).getDriverName(); },
                    "PrinterModel::getDriverInfoIndex(): Could not find the printer driver by model 1 and PDL 3 in "
                    "the table of printer driver information.");
}

TEST(PrinterModel, EveryModelResolvesToItsFamilyAndDrivers) {
  std::set<std::u16string_view> names;
  // Each model row must resolve to its own family and product code, and to a non-empty driver name
  // for PDL 1.
  for (const auto& row : printertables::kModelInfo) {
    SCOPED_TRACE(row.model);
    const PrinterModel model(row.model, 1);
    EXPECT_EQ(model.getFamily(), row.family);
    EXPECT_EQ(model.getProductCode(), row.productCode);
    EXPECT_FALSE(model.getDriverName().empty());
  }
  for (const auto& row : printertables::kDriverInfo) names.insert(row.name);
  // A set collapses duplicates, so equal sizes mean no two driver rows share a name.
  EXPECT_EQ(names.size(), printertables::kDriverInfo.size()) << "driver names are unique";
}

TEST(PrinterModel, TheFirstMatchingRowWins) {
  // Model 1 is row 0, and family row 4 and driver row 7 each find themselves, so no earlier row
  // repeats their keys.
  EXPECT_EQ(PrinterModel::getModelInfoIndex(1), 0u);
  EXPECT_EQ(PrinterModel::getFamilyInfoIndex(printertables::kFamilyInfo[4].family), 4u);
  const auto& driver = printertables::kDriverInfo[7];
  EXPECT_EQ(PrinterModel::getDriverInfoIndex(driver.model, driver.pdl), 7u);
}

TEST(PrinterModel, FamilyIdentifierOfKindTwoIsTheSecond) {
  const PrinterModel model(1, 1);
  const auto& family = printertables::kFamilyInfo[PrinterModel::getFamilyInfoIndex(model.getFamily())];
  // Kind 2 selects privateCapabilitiesId; the other kinds shown, 1 and 7, select capabilitiesId.
  EXPECT_EQ(model.getFamilyIdentifier(2), family.privateCapabilitiesId);
  EXPECT_EQ(model.getFamilyIdentifier(1), family.capabilitiesId);
  EXPECT_EQ(model.getFamilyIdentifier(7), family.capabilitiesId);
}

TEST(PrinterModel, TraitsComeFromTheFamily) {
  for (const auto& row : printertables::kModelInfo) {
    const PrinterModel model(row.model, 1);
    const auto& family = printertables::kFamilyInfo[PrinterModel::getFamilyInfoIndex(row.family)];
    const PrinterTraits traits = model.getPrinterTraits();
    // The family's five trait booleans come back as flags of 1 or 0, and the feed limits are
    // copied from the family.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(traits.flags[i], family.traits[i] ? 1 : 0);
    EXPECT_EQ(traits.minimumFeedWidth, family.feed.minimumWidth);
    EXPECT_EQ(traits.maximumFeedHeight, family.feed.maximumHeight);
  }
}

// A model whose family lacks every optional group, to see which answers come from the family.
const PrinterModel* modelWhere(bool (PrinterModel::*property)() const, bool value) {
  // Built on the first call and not changed afterwards, so the returned pointers stay valid for
  // the rest of the run.
  static std::vector<PrinterModel> models;
  if (models.empty())
    for (const auto& row : printertables::kModelInfo) models.emplace_back(row.model, 1);
  // Returns the first model in table order whose property matches, or nullptr when none does.
  for (const auto& model : models)
    if ((model.*property)() == value) return &model;
  return nullptr;
}

TEST(PrinterModel, FeatureSupportRules) {
  const PrinterModel* noColor = modelWhere(&PrinterModel::hasColor, false);
  const PrinterModel* noSpecialPages = modelWhere(&PrinterModel::hasSpecialPages, false);
  const PrinterModel* withSpecialPages = modelWhere(&PrinterModel::hasSpecialPages, true);
  ASSERT_NE(noColor, nullptr);
  ASSERT_NE(noSpecialPages, nullptr);
  ASSERT_NE(withSpecialPages, nullptr);
  struct Case {
    const PrinterModel* model;
    FeatureEnum feature;
    bool flag;
    std::uint32_t protocol;
    bool supported;
  };
  // Each case gives model, feature number, flag, protocol and the expected answer;
  // jobTicketProtocolName names protocol 1 DOVA and 2 PRIVATE. For example, media-size 113 is
  // refused only with the flag set and protocol 2; with the flag off, or with protocol 1, the
  // family decides.
  const Case cases[] = {
      {noColor, 4, true, 1, true},             // sides with the flag
      {noColor, 31, true, 2, true},            // page-rotation with the flag
      {noColor, 4, false, 1, true},            // sides: the family answers (no group)
      {withSpecialPages, 21, false, 2, false}, // job-name with PRIVATE
      {withSpecialPages, 21, true, 1, true},   // job-name with DOVA
      {withSpecialPages, 113, true, 2, false}, // media-size, flag and PRIVATE
      {withSpecialPages, 106, true, 2, false}, // media-weight-metric, flag and PRIVATE
      {withSpecialPages, 113, false, 2, true}, // without the flag the family answers
      {withSpecialPages, 113, true, 1, true},  // DOVA: the family answers
      {noColor, 64, false, 1, false},          // adjust-contrast: the family lacks colour
      {noSpecialPages, 120, false, 1, false},  // cover-front
      {withSpecialPages, 120, false, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "feature " << c.feature << " flag " << c.flag << " protocol " << c.protocol);
    EXPECT_EQ(c.model->isFeatureSupported(FeatureItem(c.feature), c.flag, c.protocol), c.supported);
  }
}

TEST(PrinterModel, ProtocolNames) {
  // Only 1 and 2 have names; the values 0 and 3 both give "[UNKNOWN!]".
  EXPECT_EQ(jobTicketProtocolName(1), u"DOVA");
  EXPECT_EQ(jobTicketProtocolName(2), u"PRIVATE");
  EXPECT_EQ(jobTicketProtocolName(3), u"[UNKNOWN!]");
  EXPECT_EQ(jobTicketProtocolName(0), u"[UNKNOWN!]");
}

} // namespace
} // namespace tarvo
