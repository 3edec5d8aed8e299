#pragma once
// The small row types that the feature and capability tables share.

#include "common/jobticket/attributes/attrvaluetype.h"

#include <string_view>

namespace tarvo::catalogrows {

// A containing attribute: name and syntax ("collection" or "1setOf").
struct ContainerRow {
  std::u16string_view name;
  std::u16string_view syntax;
};

// For an attribute that is itself a list: the list's syntax and the name of its member nodes.
struct ListRow {
  std::u16string_view syntax;
  std::u16string_view member;
};

struct SyntaxRow {
  std::u16string_view keyword;
  AttrValueTypeEnum type = AVTE_UNKNOWN;
};

} // namespace tarvo::catalogrows
