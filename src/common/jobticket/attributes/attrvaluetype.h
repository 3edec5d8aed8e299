#pragma once
// The value types of job ticket attributes (AVTE in messages), their syntax keywords and the
// mapping from a syntax keyword to its type.

#include "common/jobticket/utility/tstring.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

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

// The syntax keywords, as the job ticket formats write them ("syntax" attributes).
inline constexpr TStringView kSyntaxInteger = u"integer";
inline constexpr TStringView kSyntaxKeyword = u"keyword";
inline constexpr TStringView kSyntaxName = u"name";
inline constexpr TStringView kSyntaxEnum = u"enum";
inline constexpr TStringView kSyntaxBoolean = u"boolean";
inline constexpr TStringView kSyntaxText = u"text";
inline constexpr TStringView kSyntaxMimeMediaType = u"mimeMediaType";
inline constexpr TStringView kSyntaxUri = u"uri";
inline constexpr TStringView kSyntax1setOf = u"1setOf";
inline constexpr TStringView kSyntaxCollection = u"collection";
inline constexpr TStringView kSyntaxRangeOfInteger = u"rangeOfInteger";
inline constexpr TStringView kSyntaxResolution = u"resolution";

struct SyntaxKeywordType {
  TStringView keyword;
  AttrValueTypeEnum type;
};

// Every syntax keyword that has a type, in the order in which a keyword is looked up.
inline constexpr SyntaxKeywordType kSyntaxKeywordTypes[] = {
    {kSyntaxInteger, AVTE_INTEGER},
    {kSyntaxKeyword, AVTE_KEYWORD},
    {kSyntaxName, AVTE_NAME},
    {kSyntaxEnum, AVTE_ENUM},
    {kSyntaxBoolean, AVTE_BOOLEAN},
    {kSyntaxText, AVTE_TEXT},
    {kSyntaxMimeMediaType, AVTE_MIME_MEDIA_TYPE},
    {kSyntaxUri, AVTE_URI},
    {kSyntax1setOf, AVTE_LIST},
    {kSyntaxCollection, AVTE_LIST},
    {kSyntaxRangeOfInteger, AVTE_LIST},
    {kSyntaxResolution, AVTE_LIST},
};

// The type of a syntax keyword, compared exactly (case matters); AVTE_UNKNOWN for any other text.
constexpr AttrValueTypeEnum attrValueTypeOfSyntax(TStringView keyword) {
  const auto* found = std::find_if(std::begin(kSyntaxKeywordTypes), std::end(kSyntaxKeywordTypes),
                                   [keyword](const SyntaxKeywordType& row) { return row.keyword == keyword; });
  return found != std::end(kSyntaxKeywordTypes) ? found->type : AVTE_UNKNOWN;
}

} // namespace tarvo
