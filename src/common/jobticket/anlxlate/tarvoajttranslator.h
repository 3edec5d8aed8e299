#pragma once
// The PostScript job ticket comments: a block of "%TVO<keyword>: <value>" lines, one per
// setting that the printer reads from a PostScript print stream, written from a job ticket's
// settings with the printer's traits. There is no reader.

#include "common/jobticket/anlxlate/anltostreamtranslator.h"
#include "common/jobticket/anlxlate/printertraits.h"
#include "common/jobticket/utility/tstring.h"

#include <cstdint>
#include <functional>

namespace tarvo {

class TarvoAjtTranslator : public AnlToStreamTranslator {
public:
  // The texts written for an unset job name and sender, by resource string number.
  static constexpr std::uint32_t kUntitledStringId = 11548;
  static constexpr std::uint32_t kUnknownSenderStringId = 9501;
  // Resolves a resource string number to its text.
  using StringSource = std::function<TString(std::uint32_t)>;

  // Reads the two default texts from the default resource library; a missing library or
  // string gives an empty text (traced), so the comments are still written.
  explicit TarvoAjtTranslator(const PrinterTraits& traits);
  TarvoAjtTranslator(const PrinterTraits& traits, StringSource strings);

  // Writes the whole block to target in one call: the lines end with LF and are converted
  // to the system's narrow code page. Settings that are missing, or whose nodes are not of the
  // feature's type, only suppress their line or take the default; the translator raises
  // nothing of its own. What target throws passes on.
  void exportToStream(const AttrNodeList& source, Stream& target) override;

  // The block as text (what exportToStream converts and writes).
  TString exportToText(const AttrNodeList& source) const;

  const PrinterTraits& getTraits() const { return traits_; }

private:
  PrinterTraits traits_;
  StringSource strings_;
};

} // namespace tarvo
