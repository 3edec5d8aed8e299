#pragma once
// The printer that a job ticket session is opened for: model, page description language and
// job ticket protocol, with the user preferences, the stream translators, the print
// instructions and the built-in capabilities that belong to it.

#include "common/jobticket/anlxlate/anltostreamtranslator.h"
#include "common/jobticket/anlxlate/persistentsettings.h"
#include "common/jobticket/anlxlate/printertraits.h"
#include "common/jobticket/attributes/attrnodelist.h"
#include "common/jobticket/featuresettings/featureitem.h"
#include "common/jobticket/printer/capabilitysource.h"
#include "common/jobticket/printer/printermodel.h"
#include "common/jobticket/utility/bytebuffer.h"
#include "common/jobticket/utility/tstring.h"
#include "common/jobticket/utility/userpreferences.h"

#include <cstdint>
#include <memory>

namespace tarvo {

// The preferences subkey of printers without a driver.
inline constexpr TStringView kNonDriverPreferencesSubkey = u"Tarvo Production Printer User Preferences (Non-Driver)";

// Kinds of print instructions and stream translator formats.
enum PrintInstructionKind : std::uint32_t {
  kInstructionsTpif = 1,       // the settings as a TPIF document
  kInstructionsPostScript = 2, // any other number: PostScript job ticket comments
};

class Printer {
public:
  Printer(std::uint32_t model, std::uint32_t pdl, std::uint32_t protocol, TString preferencesSubkey, bool nonDriver);
  Printer(const Printer& other);
  Printer& operator=(const Printer&) = delete;
  virtual ~Printer();

  // The user preferences of this printer (see NonDriverBasedPrinter).
  virtual UserPreferences getUserPreferences() const = 0;
  // The job ticket protocol: 1 or 2 as given; 3 is replaced on the first request by 1 when the
  // family has the protocol flag and by 2 otherwise, and the result kept. Other numbers are
  // returned as they are. Throws IndexOutOfBoundsException for an unknown model (protocol 3).
  virtual std::uint32_t getJobTicketProtocol() const;
  // The model description, made on first use and kept; throws IndexOutOfBoundsException when
  // the model or its family is unknown.
  virtual const PrinterModel& getPrinterModel() const;

  std::uint32_t getModel() const { return model_; }
  std::uint32_t getPdl() const { return pdl_; }
  const TString& getPreferencesSubkey() const { return preferencesSubkey_; }
  bool isNonDriver() const { return nonDriver_; }

  // PrinterModel::isFeatureSupported with this printer's protocol.
  bool isFeatureSupported(const FeatureItem& item, bool flag) const;
  PrinterTraits getPrinterTraits() const { return getPrinterModel().getPrinterTraits(); }

  // The translator that writes job ticket data into a print stream: a TpifTranslator for
  // format 1, a TarvoAjtTranslator with this printer's traits for any other format.
  std::unique_ptr<AnlToStreamTranslator> createStreamTranslator(std::uint32_t format) const;
  // Replaces target by the print instructions of a kind for settings, written by
  // createStreamTranslator(kind). target is unchanged when the translator fails.
  void getPrintInstructions(const AttrNodeList& settings, std::uint32_t kind, ByteBuffer& target) const;
  // The source of the printer's built-in capabilities: the factory capabilities of the
  // family's identifier for the protocol (getCapabilitiesIdentifier()).
  std::unique_ptr<CapabilitySource> createCapabilitySource() const;
  // The number of the built-in capabilities item that createCapabilitySource() reads.
  std::uint32_t getCapabilitiesIdentifier() const {
    return getPrinterModel().getFamilyIdentifier(getJobTicketProtocol());
  }
  // Appends the printer's capabilities to target.
  void fillCapabilities(AttrNodeList& target) const { createCapabilitySource()->fillCapabilities(target); }

  // Brings a persistent state up to date with this printer: its user context is the current
  // user's with this printer's preferences. Throws what PersistentSettings throws.
  virtual void updatePersistentState(PersistentSettings& state) const;
  // Fills a new session's persistent state: as updatePersistentState.
  virtual void fillPersistentState(PersistentSettings& state) const { updatePersistentState(state); }

private:
  std::uint32_t model_;
  std::uint32_t pdl_;
  mutable std::uint32_t protocol_;
  TString preferencesSubkey_;
  bool nonDriver_;
  mutable std::unique_ptr<PrinterModel> printerModel_;
};

class NonDriverBasedPrinter : public Printer {
public:
  NonDriverBasedPrinter(std::uint32_t model, std::uint32_t pdl, std::uint32_t protocol, TString preferencesSubkey,
                        bool nonDriver)
      : Printer(model, pdl, protocol, std::move(preferencesSubkey), nonDriver) {}
  NonDriverBasedPrinter(const NonDriverBasedPrinter&) = default;
  ~NonDriverBasedPrinter() override = default;

  // The preferences under the printer's own subkey when one was given; otherwise under
  // kNonDriverPreferencesSubkey for a non-driver printer; otherwise under the name of the
  // printer's driver (IndexOutOfBoundsException when the driver table lacks it).
  UserPreferences getUserPreferences() const override;
  // The subkey that getUserPreferences uses.
  TString getUserPreferencesSubkey() const;
};

} // namespace tarvo
