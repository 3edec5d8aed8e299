/*
 * Holds only constexpr data and the row types that describe it. Each CapabilityRow places one
 * attribute: the feature it belongs to, two numeric codes, the attribute's own name, up to two
 * enclosing collections, an optional list wrapper, and up to three syntax keywords, each paired
 * with a value type. Rows are not sorted by feature number (125 comes before 7), and one feature
 * can own several rows. One attribute name can recur under different features, as
 * job-account-chars-restricted does under 22, 23 and 24. The array's size is written out as 178,
 * so a row added past that count fails to compile until the size is raised.
 */
#pragma once
// The printer capability attributes that the system understands, one row per attribute in
// build order. CapabilityDataBase builds its records and index from this table once per
// process. Where a capabilities document does not say otherwise, the syntaxes follow the
// capability type: ranges "rangeOfInteger", flags and permissions "boolean", supported
// members and user-defined values "keyword", supported values the feature's own syntaxes,
// limits and precisions "integer", restricted characters "text".

#include "common/jobticket/attributes/attrvaluetype.h"
#include "common/jobticket/featuresettings/featureenum.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tarvo::capabilitytable {

// An enclosing attribute of a nested capability. In the table only the x-dimension and y-dimension
// rows fill these, with media-size-supported and then value. Every other row writes {} and so
// leaves both entries value-initialized.
struct ContainerRow {
  // The enclosing node's name. An empty view is what marks the slot as unused; in unused slots the
  // syntax is empty as well.
  std::u16string_view name;
  // The container's syntax keyword as text, not as an enum; every filled entry in the table uses
  // collection.
  std::u16string_view syntax;
};

// For a list-shaped capability: the list's syntax and the name of its member nodes.
struct ListRow {
  // How the list node that holds the values is written; every row in the table that fills this
  // uses 1setOf.
  std::u16string_view syntax;
  // Name of each member node under the list; it is value in every filled row. When this is empty
  // the row has no list layer and its syntaxes apply to the attribute itself, as in
  // copies-supported.
  std::u16string_view member;
};

// One accepted syntax for the attribute's values: the keyword as written in a capabilities
// document and the value type it is read into. The mapping is not one-to-one: both rangeOfInteger
// and resolution map to AVTE_LIST, so only the keyword tells those two apart.
struct SyntaxRow {
  // Empty in the unused trailing slots of CapabilityRow::syntaxes. The table fills slot 0 in every
  // row and fills slot 1 only where a row pairs keyword with name.
  std::u16string_view keyword;
  // Defaults to AVTE_UNKNOWN, so an omitted slot, such as syntaxes[1] and syntaxes[2] of most
  // rows, has an empty keyword and a type that no table row uses.
  AttrValueTypeEnum type = AVTE_UNKNOWN;
};

// One capability attribute, with what is needed to place it in a document and to type its values.
// Braced rows rely on member order. feature, capabilityType and kind share one integer type, so
// swapping any of them would reassign every row without a compile error.
struct CapabilityRow {
  // The owning feature's number. Several rows may share one; for example, 101 owns
  // media-color-supported, its char limit and its embedded-spaces flag. The value 1 is
  // kJobLevelFeature and appears only in the first five rows.
  FeatureEnum feature; // 1: the job as a whole
  // A code for what the attribute says about its feature. Within the table each code keeps one
  // syntax shape. Every row with 1 uses rangeOfInteger, every row with 2 or 8 uses boolean, every
  // row with 5 or 6 uses integer, every row with 9 uses text, and every row with 3 uses a 1setOf
  // of keyword.
  std::uint32_t capabilityType;
  // Either 1 or 2 in every row. Where a feature has both a supported attribute and a limit on it,
  // the supported row comes first with 1 and the limit comes later with 2, as
  // page-ranges-supported and page-ranges-allowable-range do. Some rows with 2, such as
  // job-name-allowable-char-limit, have no row with 1 under the same feature.
  std::uint32_t kind;
  // The leaf attribute's name as used in the document. The name is not unique across rows, so it
  // cannot key a lookup on its own: job-account-chars-restricted appears under three features.
  std::u16string_view attribute;
  // For x-dimension the chain reads media-size-supported, then value, then x-dimension itself, so
  // the attribute sits three nodes deep. y-dimension uses the same two containers.
  ContainerRow inside[2]; // outermost first; unused entries have an empty name
  // A braced {} leaves both views empty, which means no list layer. With {1setOf, value}, the
  // values sit in member nodes named value under a 1setOf node named by attribute;
  // sheet-collate-supported is such a row. media-hole-count-supported pairs a list layer with
  // rangeOfInteger, so it holds a list of ranges.
  ListRow values;         // empty member: the leaf is the attribute
  // Up to three accepted syntaxes, in order; slot 0 is filled in every row and slot 2 in none.
  // Where two slots are used they are keyword then name, so such an attribute accepts either
  // syntax. Unfilled slots keep the defaults of an empty keyword and AVTE_UNKNOWN.
  SyntaxRow syntaxes[3];
};

// clang-format off
inline constexpr std::array<CapabilityRow, 178> kCapabilities{{
    {1, 3, 1, u"job-creation-attributes-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {1, 7, 1, u"user-defined-values-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {1, 10, 2, u"separate-covers-allowed", {}, {}, {{u"boolean", AVTE_BOOLEAN}}},
    {1, 11, 2, u"insert-multiple-media-allowed", {}, {}, {{u"boolean", AVTE_BOOLEAN}}},
    {1, 12, 2, u"tiff-format-with-print-n-save-allowed", {}, {}, {{u"boolean", AVTE_BOOLEAN}}},
    {2, 1, 1, u"copies-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {3, 4, 1, u"sheet-collate-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {4, 4, 1, u"sides-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {6, 2, 1, u"page-ranges-supported", {}, {}, {{u"boolean", AVTE_BOOLEAN}}},
    {6, 1, 2, u"page-ranges-allowable-range", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {125, 3, 1, u"job-save-disposition-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {126, 3, 1, u"save-info-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {7, 4, 1, u"save-disposition-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {8, 4, 1, u"save-document-format-supported", {}, {u"1setOf", u"value"}, {{u"mimeMediaType", AVTE_MIME_MEDIA_TYPE}}},
    {9, 2, 1, u"save-name-supported", {}, {}, {{u"boolean", AVTE_BOOLEAN}}},
    {9, 5, 2, u"save-name-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {10, 4, 1, u"save-location-supported", {}, {u"1setOf", u"value"}, {{u"uri", AVTE_URI}}},
    {127, 3, 1, u"form-save-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {128, 3, 1, u"form-save-info-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {11, 4, 1, u"form-save-disposition-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {12, 4, 1, u"form-save-format-supported", {}, {u"1setOf", u"value"}, {{u"mimeMediaType", AVTE_MIME_MEDIA_TYPE}}},
    {13, 2, 1, u"form-save-name-supported", {}, {}, {{u"boolean", AVTE_BOOLEAN}}},
    {13, 5, 2, u"form-save-name-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {14, 4, 1, u"form-save-location-supported", {}, {u"1setOf", u"value"}, {{u"uri", AVTE_URI}}},
    {129, 3, 1, u"forms-col-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {15, 5, 2, u"form-name-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {16, 4, 1, u"form-location-supported", {}, {u"1setOf", u"value"}, {{u"uri", AVTE_URI}}},
    {17, 3, 1, u"form-cycle-type-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {18, 1, 1, u"form-cycle-start-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {19, 1, 1, u"forms-x-image-shift-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {20, 1, 1, u"forms-y-image-shift-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {21, 5, 2, u"job-name-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {21, 9, 2, u"job-name-chars-restricted", {}, {}, {{u"text", AVTE_TEXT}}},
    {22, 2, 1, u"job-account-id-supported", {}, {}, {{u"boolean", AVTE_BOOLEAN}}},
    {22, 1, 2, u"job-account-id-allowable-char-limit", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {22, 9, 2, u"job-account-chars-restricted", {}, {}, {{u"text", AVTE_TEXT}}},
    {23, 2, 1, u"job-accounting-user-id-supported", {}, {}, {{u"boolean", AVTE_BOOLEAN}}},
    {23, 1, 2, u"job-accounting-user-id-allowable-char-limit", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {23, 9, 2, u"job-account-chars-restricted", {}, {}, {{u"text", AVTE_TEXT}}},
    {24, 2, 1, u"job-accounting-data-supported", {}, {}, {{u"boolean", AVTE_BOOLEAN}}},
    {24, 1, 2, u"job-accounting-data-allowable-char-limit", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {24, 9, 2, u"job-account-chars-restricted", {}, {}, {{u"text", AVTE_TEXT}}},
    {25, 5, 2, u"requesting-user-name-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {26, 2, 1, u"job-recipient-name-supported", {}, {}, {{u"boolean", AVTE_BOOLEAN}}},
    {26, 5, 2, u"job-recipient-name-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {27, 2, 1, u"job-sheet-message-supported", {}, {}, {{u"boolean", AVTE_BOOLEAN}}},
    {27, 5, 2, u"job-sheet-message-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {28, 2, 1, u"job-message-to-operator-supported", {}, {}, {{u"boolean", AVTE_BOOLEAN}}},
    {28, 5, 2, u"job-message-to-operator-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {29, 2, 1, u"job-phone-number-supported", {}, {}, {{u"boolean", AVTE_BOOLEAN}}},
    {29, 5, 2, u"job-phone-number-character-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {30, 4, 1, u"anti-aliasing-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {31, 4, 1, u"page-rotation-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {5, 4, 1, u"imposition-template-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {32, 4, 1, u"opi-image-insertion-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {33, 4, 1, u"opi-image-pre-scan-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {34, 4, 1, u"halftone-graphics-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {35, 4, 1, u"halftone-images-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {36, 4, 1, u"halftone-text-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {37, 4, 1, u"printer-resolution-supported", {}, {u"1setOf", u"value"}, {{u"resolution", AVTE_LIST}}},
    {38, 1, 1, u"x-side1-image-shift-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {39, 1, 1, u"y-side1-image-shift-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {40, 1, 1, u"x-side2-image-shift-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {41, 1, 1, u"y-side2-image-shift-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {38, 6, 2, u"x-side1-image-shift-precision", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {39, 6, 2, u"y-side1-image-shift-precision", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {40, 6, 2, u"x-side2-image-shift-precision", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {41, 6, 2, u"y-side2-image-shift-precision", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {44, 4, 1, u"highlight-colorant-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {45, 4, 1, u"highlight-map-color-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {46, 4, 1, u"highlight-map-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {47, 4, 1, u"highlight-colorant-mismatch-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {134, 3, 1, u"highlight-map-color-custom-col-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {135, 3, 1, u"color-srgb-col-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {136, 3, 1, u"color-hsv-col-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {137, 3, 1, u"color-device-cmyk-col-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {48, 1, 1, u"color-srgb-red-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {49, 1, 1, u"color-srgb-green-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {50, 1, 1, u"color-srgb-blue-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {51, 1, 1, u"color-hsv-hue-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {52, 1, 1, u"color-hsv-saturation-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {53, 1, 1, u"color-hsv-value-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {54, 1, 1, u"color-device-cmyk-cyan-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {55, 1, 1, u"color-device-cmyk-magenta-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {56, 1, 1, u"color-device-cmyk-yellow-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {57, 1, 1, u"color-device-cmyk-black-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {58, 4, 1, u"color-effects-type-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {60, 4, 1, u"trapping-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {61, 1, 1, u"trap-width-fast-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {62, 1, 1, u"trap-width-slow-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {59, 4, 1, u"black-overprint-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {63, 1, 1, u"adjust-lightness-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {64, 1, 1, u"adjust-contrast-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {65, 1, 1, u"adjust-saturation-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {114, 4, 1, u"cover-type-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {120, 3, 1, u"cover-front-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {121, 3, 1, u"cover-back-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {66, 4, 1, u"undefined-source-rgb-images-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {66, 5, 2, u"undefined-source-rgb-images-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {67, 4, 1, u"undefined-source-rgb-graphics-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {67, 5, 2, u"undefined-source-rgb-graphics-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {68, 4, 1, u"undefined-source-rgb-text-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {68, 5, 2, u"undefined-source-rgb-text-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {69, 4, 1, u"undefined-source-gray-images-supported", {}, {u"1setOf", u"value"}, {{u"name", AVTE_NAME}}},
    {69, 5, 2, u"undefined-source-gray-images-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {70, 4, 1, u"undefined-source-gray-graphics-supported", {}, {u"1setOf", u"value"}, {{u"name", AVTE_NAME}}},
    {70, 5, 2, u"undefined-source-gray-graphics-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {71, 4, 1, u"undefined-source-gray-text-supported", {}, {u"1setOf", u"value"}, {{u"name", AVTE_NAME}}},
    {71, 5, 2, u"undefined-source-gray-text-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {72, 4, 1, u"undefined-source-cmyk-images-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {72, 5, 2, u"undefined-source-cmyk-images-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {73, 4, 1, u"undefined-source-cmyk-graphics-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {73, 5, 2, u"undefined-source-cmyk-graphics-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {74, 4, 1, u"undefined-source-cmyk-text-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {74, 5, 2, u"undefined-source-cmyk-text-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {75, 4, 1, u"color-emulation-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {75, 5, 2, u"color-emulation-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {76, 4, 1, u"color-destination-profile-front-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {76, 5, 2, u"color-destination-profile-front-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {77, 4, 1, u"color-destination-profile-back-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {77, 5, 2, u"color-destination-profile-back-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {78, 4, 1, u"rendering-intent-images-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {79, 4, 1, u"rendering-intent-text-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {80, 4, 1, u"rendering-intent-graphics-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {130, 3, 1, u"trc-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {81, 4, 1, u"trc-name-supported", {}, {u"1setOf", u"value"}, {{u"name", AVTE_NAME}}},
    {81, 5, 2, u"trc-name-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {83, 1, 1, u"adjust-cyan-red-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {84, 1, 1, u"adjust-magenta-green-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {85, 1, 1, u"adjust-yellow-blue-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {115, 2, 2, u"input-documents-allowed", {}, {}, {{u"boolean", AVTE_BOOLEAN}}},
    {116, 1, 2, u"pages-range", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {122, 3, 1, u"page-overrides-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {117, 1, 1, u"insert-after-page-number-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {118, 1, 1, u"insert-count-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {123, 3, 1, u"insert-sheet-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {119, 4, 1, u"paper-source-number-supported", {}, {u"1setOf", u"value"}, {{u"enum", AVTE_ENUM}}},
    {124, 3, 1, u"pcl-paper-source-col-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {86, 4, 1, u"finishings-supported", {}, {u"1setOf", u"value"}, {{u"enum", AVTE_ENUM}}},
    {131, 3, 1, u"separator-sheets-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {87, 4, 1, u"separator-sheets-type-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {132, 3, 1, u"finishings-col-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {88, 4, 1, u"finishing-template-supported", {}, {u"1setOf", u"value"}, {{u"name", AVTE_NAME}}},
    {88, 5, 2, u"finishing-template-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {89, 4, 1, u"job-offset-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {90, 2, 1, u"pages-per-subset-supported", {}, {}, {{u"boolean", AVTE_BOOLEAN}}},
    {90, 1, 2, u"pages-per-subset-allowable-range", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {82, 4, 1, u"output-bin-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {91, 1, 1, u"force-front-side-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {97, 4, 1, u"media-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {97, 5, 2, u"media-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {133, 3, 1, u"media-col-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {98, 4, 1, u"media-key-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {98, 5, 2, u"media-key-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {101, 4, 1, u"media-color-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {101, 5, 2, u"media-color-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {101, 8, 2, u"media-color-allows-embedded-spaces", {}, {}, {{u"boolean", AVTE_BOOLEAN}}},
    {102, 4, 1, u"media-type-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {102, 5, 2, u"media-type-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {102, 8, 2, u"media-type-allows-embedded-spaces", {}, {}, {{u"boolean", AVTE_BOOLEAN}}},
    {107, 4, 1, u"media-front-coating-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {108, 4, 1, u"media-back-coating-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {105, 1, 1, u"media-hole-count-supported", {}, {u"1setOf", u"value"}, {{u"rangeOfInteger", AVTE_LIST}}},
    {106, 1, 1, u"media-weight-metric-supported", {}, {u"1setOf", u"value"}, {{u"rangeOfInteger", AVTE_LIST}}},
    {104, 4, 1, u"media-description-supported", {}, {u"1setOf", u"value"}, {{u"name", AVTE_NAME}}},
    {104, 5, 2, u"media-description-allowable-char-limit", {}, {}, {{u"integer", AVTE_INTEGER}}},
    {109, 4, 1, u"media-tooth-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {110, 4, 1, u"media-grain-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {99, 1, 1, u"x-dimension", {{u"media-size-supported", u"collection"}, {u"value", u"collection"}}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {100, 1, 1, u"y-dimension", {{u"media-size-supported", u"collection"}, {u"value", u"collection"}}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {103, 1, 1, u"media-order-count-supported", {}, {u"1setOf", u"value"}, {{u"rangeOfInteger", AVTE_LIST}}},
    {111, 4, 1, u"media-pre-printed-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {112, 4, 1, u"media-recycled-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {92, 4, 1, u"toner-saver-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
    {93, 4, 1, u"adjust-bw-darkness-mode-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {94, 1, 1, u"adjust-bw-darkness-value-supported", {}, {}, {{u"rangeOfInteger", AVTE_LIST}}},
    {95, 4, 1, u"job-hold-until-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}},
    {96, 4, 1, u"page-delivery-supported", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}},
}};
// clang-format on

} // namespace tarvo::capabilitytable
