#pragma once
// A printer model and page description language, resolved through the model, family and
// driver tables into the family's properties and the driver's name.

#include "common/jobticket/anlxlate/printertraits.h"
#include "common/jobticket/featuresettings/featureitem.h"
#include "common/jobticket/printer/printertablerows.h"
#include "common/jobticket/utility/tstring.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tarvo {

// Job ticket protocols of a printer.
enum JobTicketProtocol : std::uint32_t {
  kProtocolDova = 1,
  kProtocolPrivate = 2,
  kProtocolFromModel = 3, // decided from the model's family on first request
};

// "DOVA", "PRIVATE", or "[UNKNOWN!]" for anything else (3 included).
TStringView jobTicketProtocolName(std::uint32_t protocol);

class PrinterModel {
public:
  // Finds the model's row and its family's row; throws IndexOutOfBoundsException when the
  // model or its family is not in the tables. The PDL is kept for the driver lookup.
  PrinterModel(std::uint32_t model, std::uint32_t pdl);
  PrinterModel(const PrinterModel&) = default;
  PrinterModel& operator=(const PrinterModel&) = default;
  virtual ~PrinterModel() = default;

  // The family's identifier of a kind: the kind-2 identifier for kind 2, the other otherwise.
  virtual std::uint32_t getFamilyIdentifier(std::uint32_t kind) const;
  virtual std::unique_ptr<PrinterModel> clone() const { return std::make_unique<PrinterModel>(*this); }
  // Whether the printer supports a feature. flag and protocol come from the session:
  // "sides" and "page-rotation" are supported when flag is set; "job-name" is not with
  // protocol 2; the media size, colour, type, hole count and weight are not when flag is set
  // and protocol is 2; everything else is answered by supportsFeature.
  virtual bool isFeatureSupported(const FeatureItem& item, bool flag, std::uint32_t protocol) const;
  // The family's general answer: a feature of a group that the family lacks (colour,
  // finishing, job save ...) is unsupported; any other feature is supported.
  virtual bool supportsFeature(FeatureEnum feature) const;

  std::uint32_t getModel() const { return model_; }
  std::uint32_t getPdl() const { return pdl_; }
  std::uint32_t getFamily() const { return family().family; }
  std::uint32_t getProductCode() const;

  // The family's properties.
  bool hasDovaProtocol() const { return family().flags.dovaProtocol; }
  bool hasColor() const { return family().flags.color; }
  bool hasHighlightColor() const { return family().flags.highlightColor; }
  bool hasFinishing() const { return family().flags.finishing; }
  bool hasJobSave() const { return family().flags.jobSave; }
  bool hasForms() const { return family().flags.forms; }
  bool hasSpecialPages() const { return family().flags.specialPages; }
  bool hasImageShift() const { return family().flags.imageShift; }
  bool hasAccounting() const { return family().flags.accounting; }
  bool hasFax() const { return family().flags.fax; }
  std::int32_t getMinimumFeedWidth() const { return family().feed.minimumWidth; }
  std::int32_t getMaximumFeedWidth() const { return family().feed.maximumWidth; }
  std::int32_t getMinimumFeedHeight() const { return family().feed.minimumHeight; }
  std::int32_t getMaximumFeedHeight() const { return family().feed.maximumHeight; }
  std::int32_t getMaximumCopies() const { return family().maximumCopies; }
  std::int32_t getMaximumResolution() const { return family().maximumResolution; }
  std::int32_t getTrayCount() const { return family().trayCount; }
  std::int32_t getOutputBinCount() const { return family().outputBinCount; }
  std::int32_t getMaximumPageExceptions() const { return family().maximumPageExceptions; }
  std::int32_t getMaximumInserts() const { return family().maximumInserts; }

  // The traits record of the PostScript job ticket comments: the family's five switches and
  // its paper-feed range.
  PrinterTraits getPrinterTraits() const;
  // The name of the driver of this model and PDL; throws IndexOutOfBoundsException when the
  // driver table has no such row.
  TString getDriverName() const;

  // Table lookups: linear scans from the first row, the first match wins. Each throws
  // IndexOutOfBoundsException when nothing matches.
  static std::size_t getModelInfoIndex(std::uint32_t model);
  static std::size_t getFamilyInfoIndex(std::uint32_t family);
  static std::size_t getDriverInfoIndex(std::uint32_t model, std::uint32_t pdl);

private:
  const printertables::FamilyRow& family() const;

  std::uint32_t model_;
  std::uint32_t pdl_;
  std::size_t modelIndex_;
  std::size_t familyIndex_;
};

} // namespace tarvo
