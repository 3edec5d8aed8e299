#pragma once
// How a driver feature's value travels in the job ticket.

#include <cstdint>

namespace tarvo::tpd {

enum class TpifValueType : std::uint32_t {
  Text = 1,           // one attribute with a string value (keyword, name or text)
  Integer = 2,        // one attribute with an integer value
  MediaSize = 3,      // the stock size of the settings object (hundredths of a millimetre)
  Resolution = 4,     // one attribute with a resolution value (x, y, units)
  AttributeGroup = 5, // several attributes, named in one text separated by ";"; a value sets some
  None = 6,           // driver-only: never exported or imported
};

} // namespace tarvo::tpd
