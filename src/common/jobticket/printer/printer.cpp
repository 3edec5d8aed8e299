/*
 * Printer turns a model and PDL number into a PrinterModel and answers the session's questions
 * through it: the job ticket protocol, feature support, traits, capabilities and print instruction
 * bytes. The model, and a protocol of kProtocolFromModel, are resolved on first request and kept
 * in mutable members, so const getters can throw for an unknown model. Print instructions come
 * from a translator chosen by kind, writing into a BufferStream over a local buffer.
 * NonDriverBasedPrinter picks the preferences subkey from the given subkey, then the non-driver
 * flag, then the driver name.
 */
#include "common/jobticket/printer/printer.h"

#include "common/jobticket/anlxlate/tarvoajttranslator.h"
#include "common/jobticket/anlxlate/tpiftranslator.h"

#include <utility>

namespace tarvo {

namespace {

// Collects what a translator writes.
class BufferStream final : public Stream {
public:
  // Holds only a reference, so the buffer must outlive the stream; in getPrintInstructions both
  // are locals of the same scope.
  explicit BufferStream(ByteBuffer& target) : target_(target) {}
  void write(const std::uint8_t* bytes, std::size_t length) override { target_.append(bytes, length); }

private:
  ByteBuffer& target_;
};

} // namespace

Printer::Printer(std::uint32_t model, std::uint32_t pdl, std::uint32_t protocol, TString preferencesSubkey,
                 bool nonDriver)
    : model_(model), pdl_(pdl), protocol_(protocol), preferencesSubkey_(std::move(preferencesSubkey)),
      nonDriver_(nonDriver) {}

Printer::Printer(const Printer& other)
    : model_(other.model_), pdl_(other.pdl_), protocol_(other.protocol_), preferencesSubkey_(other.preferencesSubkey_),
      nonDriver_(other.nonDriver_), printerModel_(other.printerModel_ ? other.printerModel_->clone() : nullptr) {}

Printer::~Printer() = default;

std::uint32_t Printer::getJobTicketProtocol() const {
  // Example: protocol 3 for a family whose dovaProtocol flag is set becomes 1 here and stays 1, so
  // later calls skip the model.
  if (protocol_ == kProtocolFromModel)
    protocol_ = getPrinterModel().hasDovaProtocol() ? kProtocolDova : kProtocolPrivate;
  return protocol_;
}

const PrinterModel& Printer::getPrinterModel() const {
  if (!printerModel_) printerModel_ = std::make_unique<PrinterModel>(model_, pdl_);
  return *printerModel_;
}

bool Printer::isFeatureSupported(const FeatureItem& item, bool flag) const {
  return getPrinterModel().isFeatureSupported(item, flag, getJobTicketProtocol());
}

std::unique_ptr<AnlToStreamTranslator> Printer::createStreamTranslator(std::uint32_t format) const {
  if (format == kInstructionsTpif) return std::make_unique<TpifTranslator>();
  return std::make_unique<TarvoAjtTranslator>(getPrinterTraits());
}

void Printer::getPrintInstructions(const AttrNodeList& settings, std::uint32_t kind, ByteBuffer& target) const {
  // Translation writes into a local buffer that is moved into target only at the end, so a
  // throwing translator leaves target as it was.
  ByteBuffer instructions;
  BufferStream stream(instructions);
  createStreamTranslator(kind)->exportToStream(settings, stream);
  target = std::move(instructions);
}

std::unique_ptr<CapabilitySource> Printer::createCapabilitySource() const {
  return std::make_unique<FactoryCapabilities>(getCapabilitiesIdentifier());
}

void Printer::updatePersistentState(PersistentSettings& state) const {
  state.updateUserContext(PersistentSettings::currentUserContext(getUserPreferences()));
}

TString NonDriverBasedPrinter::getUserPreferencesSubkey() const {
  if (!getPreferencesSubkey().empty()) return getPreferencesSubkey();
  if (isNonDriver()) return TString(kNonDriverPreferencesSubkey);
  return getPrinterModel().getDriverName();
}

UserPreferences NonDriverBasedPrinter::getUserPreferences() const {
  return UserPreferences(getUserPreferencesSubkey());
}

} // namespace tarvo
