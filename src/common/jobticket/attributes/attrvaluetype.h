#pragma once
// The value types of job ticket attributes (AVTE in messages) and their syntax keywords.

#include <cstdint>

namespace tarvo {

enum AttrValueTypeEnum : std::uint32_t {
  AVTE_UNKNOWN = 1, // IppNull: a syntax keyword that maps to no type
  AVTE_INTEGER = 2,
  AVTE_ENUM = 3,
  AVTE_NAME = 4,
  AVTE_KEYWORD = 5,
  AVTE_BOOLEAN = 6,
  AVTE_TEXT = 7,
  AVTE_MIME_MEDIA_TYPE = 8,
  AVTE_URI = 9,
  AVTE_LIST = 10, // "1setOf", "collection", "rangeOfInteger", "resolution"
};

} // namespace tarvo
