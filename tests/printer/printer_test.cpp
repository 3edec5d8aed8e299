/*
 * Checks NonDriverBasedPrinter on four points. First, how protocol 3 is resolved to 1 or 2 from
 * the model's family, while other given protocols are kept. Second, that an unknown model fails
 * only when the model is first needed. Third, which registry subkey holds user preferences.
 * Fourth, which stream translator and print instructions each format gets. firstPrivateModel
 * supplies a model without the DOVA protocol as the counterpart to kDovaModel.
 */
#include "common/jobticket/printer/printer.h"

#include "common/jobticket/anlxlate/tarvoajttranslator.h"
#include "common/jobticket/anlxlate/tpiftranslator.h"
#include "common/jobticket/attributes/simplevalues.h"
#include "common/jobticket/printer/driverinfotable.h"
#include "common/jobticket/printer/modelinfotable.h"
#include "common/jobticket/utility/exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo {
namespace {

const std::uint32_t kDovaModel = 1; // the generic model's family sends DOVA job tickets

// Returns the model of the first table row without the DOVA protocol, or 0 when every model has
// it.
std::uint32_t firstPrivateModel() {
  for (const auto& row : printertables::kModelInfo)
    if (!PrinterModel(row.model, 1).hasDovaProtocol()) return row.model;
  return 0;
}

TEST(Printer, ProtocolThreeIsDecidedOnceFromTheFamily) {
  const NonDriverBasedPrinter dova(kDovaModel, 1, 3, u"", false);
  // Asking a second time returns the same value, so the protocol resolved from the family is
  // stable.
  EXPECT_EQ(dova.getJobTicketProtocol(), 1u);
  EXPECT_EQ(dova.getJobTicketProtocol(), 1u);
  const std::uint32_t privateModel = firstPrivateModel();
  ASSERT_NE(privateModel, 0u);
  const NonDriverBasedPrinter other(privateModel, 1, 3, u"", false);
  EXPECT_EQ(other.getJobTicketProtocol(), 2u);
  EXPECT_EQ(other.getJobTicketProtocol(), 2u);
  // Given protocols are kept, even against the family.
  EXPECT_EQ(NonDriverBasedPrinter(privateModel, 1, 1, u"", false).getJobTicketProtocol(), 1u);
  EXPECT_EQ(NonDriverBasedPrinter(kDovaModel, 1, 7, u"", false).getJobTicketProtocol(), 7u);
}

TEST(Printer, AnUnknownModelFailsWhenTheModelIsFirstNeeded) {
  // Construction with the unknown model 4711 succeeds; the lookup fails with error 29 only when
  // the protocol needs the model.
  const NonDriverBasedPrinter printer(4711, 1, 3, u"", false);
  try {
    (void)printer.getJobTicketProtocol();
    ADD_FAILURE() << "no exception";
  } catch (const IndexOutOfBoundsException& e) {
    EXPECT_EQ(e.errorNumber(), 29);
  }
}

TEST(Printer, PreferencesSubkey) {
  const std::u16string prefix = u"SOFTWARE\\Tarvo\\Tarvo Production Printing Services\\";
  // A given name is appended to the prefix; an empty name gives the non-driver default name.
  EXPECT_EQ(NonDriverBasedPrinter(kDovaModel, 1, 1, u"Own", true).getUserPreferences().registryKey(), prefix + u"Own");
  EXPECT_EQ(NonDriverBasedPrinter(kDovaModel, 1, 1, u"", true).getUserPreferences().registryKey(),
            prefix + u"Tarvo Production Printer User Preferences (Non-Driver)");
  // The printer built from driver row 3's model and PDL uses that row's driver name as its subkey.
  const auto& driver = printertables::kDriverInfo[3];
  EXPECT_EQ(NonDriverBasedPrinter(driver.model, driver.pdl, 1, u"", false).getUserPreferences().registryKey(),
            prefix + std::u16string(driver.name));
}

TEST(Printer, FeatureSupportUsesTheResolvedProtocol) {
  const std::uint32_t privateModel = firstPrivateModel();
  // "job-name" is not supported with the PRIVATE protocol, here decided from the family.
  EXPECT_FALSE(NonDriverBasedPrinter(privateModel, 1, 3, u"", false).isFeatureSupported(FeatureItem(21), false));
  EXPECT_TRUE(NonDriverBasedPrinter(kDovaModel, 1, 3, u"", false).isFeatureSupported(FeatureItem(21), false));
}

TEST(Printer, StreamTranslatorAndPrintInstructionsByFormat) {
  const NonDriverBasedPrinter printer(kDovaModel, 1, 1, u"", false);
  // Format 1 gets a TpifTranslator; formats 0, 2 and 9 each get the other translator type,
  // carrying the printer's traits.
  EXPECT_NE(dynamic_cast<TpifTranslator*>(printer.createStreamTranslator(1).get()), nullptr);
  for (const std::uint32_t format : {0u, 2u, 9u}) {
    const auto translator = printer.createStreamTranslator(format);
    const auto* comments = dynamic_cast<TarvoAjtTranslator*>(translator.get());
    ASSERT_NE(comments, nullptr);
    EXPECT_EQ(comments->getTraits(), printer.getPrinterTraits());
  }
  AttrNodeList settings;
  settings.addNode(AttrNode(AttrID(u"copies"), std::make_unique<IppInteger>(3)));
  ByteBuffer instructions;
  printer.getPrintInstructions(settings, 2, instructions);
  const std::string text(reinterpret_cast<const char*>(instructions.data()), instructions.size());
  // rfind at position 0 tests that the text starts with the begin line; the last 8 characters must
  // be "%TVOend\n".
  EXPECT_EQ(text.rfind("%TVObegin: 001.0300\n", 0), 0u);
  EXPECT_NE(text.find("\n%TVOcopyCount: 3\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 8), "%TVOend\n");
}

} // namespace
} // namespace tarvo
