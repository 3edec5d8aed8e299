#pragma once
// The dimensions of a media size in hundredths of a millimetre, as the job ticket texts of the
// paper size options write them: x, one blank, y ("21000 29700"). Sizes are compared in
// portrait order, the smaller dimension first, whichever way a job ticket or a table row gives
// them.

#include "common/jobticket/utility/tstring.h"

#include <cstdint>
#include <optional>

namespace tarvo::tpd {

struct MediaDimensions {
  std::int32_t x = 0;
  std::int32_t y = 0;

  // The number before the first blank and the number after it, each an optional "-" and decimal
  // digits within 32 bits, in the order given; none for any other text.
  static std::optional<MediaDimensions> fromText(TStringView text);

  // The same size with the smaller dimension first.
  MediaDimensions portrait() const { return x <= y ? *this : MediaDimensions{y, x}; }
  // "x y" of the portrait order, the form in which a size from a job ticket is matched.
  TString toText() const;

  friend bool operator==(const MediaDimensions&, const MediaDimensions&) = default;
};

} // namespace tarvo::tpd
