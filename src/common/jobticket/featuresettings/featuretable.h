#pragma once
// The built-in job ticket features, one row per feature in number order. FeatureDataBase
// builds its records and indexes from this table once per process.

#include "common/jobticket/attributes/attrvaluetype.h"
#include "common/jobticket/featuresettings/catalogrows.h"
#include "common/jobticket/featuresettings/featureenum.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tarvo::featuretable {

using catalogrows::ContainerRow;
using catalogrows::ListRow;
using catalogrows::SyntaxRow;

struct FeatureRow {
  FeatureEnum feature;
  std::u16string_view uniqueId;
  ContainerRow inside[3]; // outermost first; unused entries have an empty name
  ListRow values;         // empty member: the leaf is the unique ID
  SyntaxRow syntaxes[3];  // primary first; unused entries have an empty keyword
  std::u16string_view abbreviation;
  std::uint32_t displayTextId;
  std::uint32_t capabilityClass;
  FeatureEnum linked[2]; // 0: none
};

// clang-format off
inline constexpr std::array<FeatureRow, 136> kFeatures{{
    {2, u"copies", {}, {}, {{u"integer", AVTE_INTEGER}}, u"A", 6554, 3, {}},
    {3, u"sheet-collate", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"B", 6556, 3, {}},
    {4, u"sides", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"a", 7001, 3, {}},
    {5, u"imposition-template", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"D", 7002, 2, {}},
    {6, u"page-ranges", {}, {u"1setOf", u"value"}, {{u"rangeOfInteger", AVTE_LIST}}, u"E", 6558, 1, {}},
    {7, u"save-disposition", {{u"job-save-disposition", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}}, u"I", 7502, 2, {11}},
    {8, u"save-document-format", {{u"job-save-disposition", u"collection"}, {u"save-info", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"mimeMediaType", AVTE_MIME_MEDIA_TYPE}}, u"J", 7504, 2, {12}},
    {9, u"save-name", {{u"job-save-disposition", u"collection"}, {u"save-info", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"name", AVTE_NAME}}, u"aq", 7505, 1, {}},
    {10, u"save-location", {{u"job-save-disposition", u"collection"}, {u"save-info", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"uri", AVTE_URI}}, u"M", 7506, 1, {}},
    {11, u"form-save-disposition", {{u"form-save", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}}, u"du", 7512, 2, {7}},
    {12, u"form-save-format", {{u"form-save", u"collection"}, {u"form-save-info", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"mimeMediaType", AVTE_MIME_MEDIA_TYPE}}, u"dv", 7513, 1, {8}},
    {13, u"form-save-name", {{u"form-save", u"collection"}, {u"form-save-info", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"name", AVTE_NAME}}, u"dw", 7514, 1, {}},
    {14, u"form-save-location", {{u"form-save", u"collection"}, {u"form-save-info", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"uri", AVTE_URI}}, u"dx", 7515, 1, {}},
    {15, u"form-name", {{u"forms-col", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"name", AVTE_NAME}}, u"dz", 7519, 2, {}},
    {16, u"form-location", {{u"forms-col", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"uri", AVTE_URI}}, u"ea", 7520, 1, {}},
    {17, u"form-cycle-type", {{u"forms-col", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}}, u"eb", 7521, 1, {}},
    {18, u"form-cycle-start", {{u"forms-col", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"ec", 7522, 1, {}},
    {19, u"forms-x-image-shift", {{u"forms-col", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"ed", 7523, 1, {}},
    {20, u"forms-y-image-shift", {{u"forms-col", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"ef", 7524, 1, {}},
    {21, u"job-name", {}, {}, {{u"name", AVTE_NAME}}, u"f", 9504, 3, {}},
    {22, u"job-account-id", {}, {}, {{u"name", AVTE_NAME}}, u"O", 9505, 1, {}},
    {23, u"job-accounting-user-id", {}, {}, {{u"name", AVTE_NAME}}, u"al", 9511, 1, {}},
    {24, u"job-accounting-data", {}, {}, {{u"text", AVTE_TEXT}}, u"ap", 9512, 1, {}},
    {25, u"requesting-user-name", {}, {}, {{u"name", AVTE_NAME}}, u"g", 9506, 1, {}},
    {26, u"job-recipient-name", {}, {}, {{u"name", AVTE_NAME}}, u"K", 9507, 1, {}},
    {27, u"job-sheet-message", {}, {}, {{u"text", AVTE_TEXT}}, u"W", 9508, 1, {}},
    {28, u"job-message-to-operator", {}, {}, {{u"text", AVTE_TEXT}}, u"X", 9509, 1, {}},
    {29, u"job-phone-number", {}, {}, {{u"text", AVTE_TEXT}}, u"Y", 9510, 1, {}},
    {30, u"anti-aliasing", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"at", 7051, 1, {}},
    {31, u"page-rotation", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"au", 7019, 3, {}},
    {32, u"opi-image-insertion", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"av", 7020, 1, {}},
    {33, u"opi-image-pre-scan", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"aw", 7021, 1, {}},
    {34, u"halftone-graphics", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"ax", 7104, 1, {35, 36}},
    {35, u"halftone-images", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"cx", 7105, 1, {34, 36}},
    {36, u"halftone-text", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"cz", 7106, 1, {34, 35}},
    {37, u"printer-resolution", {}, {}, {{u"resolution", AVTE_LIST}}, u"ay", 7076, 1, {}},
    {38, u"x-side1-image-shift", {}, {}, {{u"integer", AVTE_INTEGER}}, u"b", 7024, 1, {}},
    {39, u"y-side1-image-shift", {}, {}, {{u"integer", AVTE_INTEGER}}, u"c", 7025, 1, {}},
    {40, u"x-side2-image-shift", {}, {}, {{u"integer", AVTE_INTEGER}}, u"d", 7026, 1, {}},
    {41, u"y-side2-image-shift", {}, {}, {{u"integer", AVTE_INTEGER}}, u"e", 7027, 1, {}},
    {42, u"x-image-shift", {}, {}, {{u"integer", AVTE_INTEGER}}, u"ar", 7028, 1, {}},
    {43, u"y-image-shift", {}, {}, {{u"integer", AVTE_INTEGER}}, u"as", 7029, 1, {}},
    {44, u"highlight-colorant", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"az", 11502, 1, {}},
    {45, u"highlight-map-color", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"ba", 11503, 1, {}},
    {46, u"highlight-map", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bb", 11504, 1, {}},
    {47, u"highlight-colorant-mismatch", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bc", 11505, 1, {}},
    {48, u"color-srgb-red", {{u"highlight-map-color-custom-col", u"collection"}, {u"color-srgb-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"cw", 11561, 1, {}},
    {49, u"color-srgb-green", {{u"highlight-map-color-custom-col", u"collection"}, {u"color-srgb-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"dj", 11562, 1, {}},
    {50, u"color-srgb-blue", {{u"highlight-map-color-custom-col", u"collection"}, {u"color-srgb-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"dk", 11563, 1, {}},
    {51, u"color-hsv-hue", {{u"highlight-map-color-custom-col", u"collection"}, {u"color-hsv-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"dl", 11564, 1, {}},
    {52, u"color-hsv-saturation", {{u"highlight-map-color-custom-col", u"collection"}, {u"color-hsv-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"dm", 11565, 1, {}},
    {53, u"color-hsv-value", {{u"highlight-map-color-custom-col", u"collection"}, {u"color-hsv-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"dn", 11566, 1, {}},
    {54, u"color-device-cmyk-cyan", {{u"highlight-map-color-custom-col", u"collection"}, {u"color-device-cmyk-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"do", 11567, 1, {}},
    {55, u"color-device-cmyk-magenta", {{u"highlight-map-color-custom-col", u"collection"}, {u"color-device-cmyk-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"dp", 11568, 1, {}},
    {56, u"color-device-cmyk-yellow", {{u"highlight-map-color-custom-col", u"collection"}, {u"color-device-cmyk-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"dq", 11569, 1, {}},
    {57, u"color-device-cmyk-black", {{u"highlight-map-color-custom-col", u"collection"}, {u"color-device-cmyk-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"dr", 11570, 1, {}},
    {58, u"color-effects-type", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"bg", 8524, 1, {}},
    {59, u"black-overprint", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"bh", 8525, 1, {}},
    {60, u"trapping", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"bi", 8526, 1, {}},
    {61, u"trap-width-fast", {}, {}, {{u"integer", AVTE_INTEGER}}, u"bj", 8527, 1, {}},
    {62, u"trap-width-slow", {}, {}, {{u"integer", AVTE_INTEGER}}, u"bk", 8528, 1, {}},
    {63, u"adjust-lightness", {}, {}, {{u"integer", AVTE_INTEGER}}, u"bl", 8501, 1, {}},
    {64, u"adjust-contrast", {}, {}, {{u"integer", AVTE_INTEGER}}, u"bm", 8502, 1, {}},
    {65, u"adjust-saturation", {}, {}, {{u"integer", AVTE_INTEGER}}, u"bn", 8503, 1, {}},
    {66, u"undefined-source-rgb-images", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bo", 8507, 1, {68, 67}},
    {67, u"undefined-source-rgb-graphics", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bp", 8508, 1, {66, 68}},
    {68, u"undefined-source-rgb-text", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bq", 8508, 1, {66, 67}},
    {69, u"undefined-source-gray-images", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"br", 8509, 1, {71, 70}},
    {70, u"undefined-source-gray-graphics", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bs", 8510, 1, {69, 71}},
    {71, u"undefined-source-gray-text", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bt", 8510, 1, {69, 70}},
    {72, u"undefined-source-cmyk-images", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bu", 8511, 1, {74, 73}},
    {73, u"undefined-source-cmyk-graphics", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bv", 8512, 1, {72, 74}},
    {74, u"undefined-source-cmyk-text", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bw", 8512, 1, {72, 73}},
    {75, u"color-emulation", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"by", 8529, 1, {}},
    {76, u"color-destination-profile-front", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bx", 8530, 1, {77}},
    {77, u"color-destination-profile-back", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bz", 8531, 1, {76}},
    {78, u"rendering-intent-images", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"ca", 8513, 1, {79, 80}},
    {79, u"rendering-intent-text", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"cb", 8514, 1, {78, 80}},
    {80, u"rendering-intent-graphics", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"cc", 8515, 1, {78, 79}},
    {81, u"trc-name", {{u"trc", u"collection"}}, {}, {{u"name", AVTE_NAME}}, u"ce", 7074, 1, {}},
    {82, u"output-bin", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"cp", 6538, 1, {}},
    {83, u"adjust-cyan-red", {}, {}, {{u"integer", AVTE_INTEGER}}, u"cf", 8504, 1, {}},
    {84, u"adjust-magenta-green", {}, {}, {{u"integer", AVTE_INTEGER}}, u"cg", 8505, 1, {}},
    {85, u"adjust-yellow-blue", {}, {}, {{u"integer", AVTE_INTEGER}}, u"ch", 8506, 1, {}},
    {86, u"finishings", {}, {u"1setOf", u"value"}, {{u"enum", AVTE_ENUM}}, u"ci", 6534, 3, {}},
    {87, u"separator-sheets-type", {{u"separator-sheets", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}}, u"ck", 6519, 2, {}},
    {88, u"finishing-template", {{u"finishings-col", u"collection"}}, {}, {{u"name", AVTE_NAME}}, u"cm", 6537, 2, {}},
    {89, u"job-offset", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}, u"cn", 6540, 1, {}},
    {90, u"pages-per-subset", {}, {u"1setOf", u"value"}, {{u"integer", AVTE_INTEGER}}, u"co", 6539, 1, {}},
    {91, u"force-front-side", {}, {u"1setOf", u"value"}, {{u"integer", AVTE_INTEGER}}, u"cq", 9062, 1, {}},
    {92, u"toner-saver", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"cr", 7083, 1, {}},
    {93, u"adjust-bw-darkness-mode", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"cs", 7070, 1, {}},
    {94, u"adjust-bw-darkness-value", {}, {}, {{u"integer", AVTE_INTEGER}}, u"ct", 7080, 1, {}},
    {95, u"job-hold-until", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"cu", 6545, 1, {}},
    {96, u"page-delivery", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"cv", 6548, 1, {}},
    {97, u"media", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"n", 10128, 2, {98, 104}},
    {98, u"media-key", {{u"media-col", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"p", 10130, 2, {97, 104}},
    {99, u"x-dimension", {{u"media-col", u"collection"}, {u"media-size", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"Q", 10131, 3, {}},
    {100, u"y-dimension", {{u"media-col", u"collection"}, {u"media-size", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"R", 10132, 3, {}},
    {101, u"media-color", {{u"media-col", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"q", 10004, 3, {}},
    {102, u"media-type", {{u"media-col", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"r", 10005, 3, {}},
    {103, u"media-order-count", {{u"media-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"u", 10014, 1, {}},
    {104, u"media-description", {{u"media-col", u"collection"}}, {}, {{u"name", AVTE_NAME}}, u"z", 10007, 1, {97, 98}},
    {105, u"media-hole-count", {{u"media-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"v", 10006, 3, {}},
    {106, u"media-weight-metric", {{u"media-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"y", 10008, 3, {}},
    {107, u"media-front-coating", {{u"media-col", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"w", 10009, 1, {}},
    {108, u"media-back-coating", {{u"media-col", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"x", 10010, 1, {}},
    {109, u"media-tooth", {{u"media-col", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"S", 10117, 1, {}},
    {110, u"media-grain", {{u"media-col", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"Z", 10118, 1, {}},
    {111, u"media-pre-printed", {{u"media-col", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"s", 10012, 1, {}},
    {112, u"media-recycled", {{u"media-col", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"t", 10013, 1, {}},
    {113, u"media-size", {{u"media-col", u"collection"}}, {}, {{u"collection", AVTE_LIST}}, u"P", 10003, 3, {}},
    {114, u"cover-type", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"bd", 9050, 2, {}},
    {115, u"input-documents", {}, {u"1setOf", u"value"}, {{u"rangeOfInteger", AVTE_LIST}}, u"h", 9005, 2, {}},
    {116, u"pages", {}, {u"1setOf", u"value"}, {{u"rangeOfInteger", AVTE_LIST}}, u"i", 9006, 2, {}},
    {117, u"insert-after-page-number", {}, {}, {{u"integer", AVTE_INTEGER}}, u"m", 9020, 2, {}},
    {118, u"insert-count", {}, {}, {{u"integer", AVTE_INTEGER}}, u"l", 9022, 2, {}},
    {119, u"paper-source-number", {}, {}, {{u"enum", AVTE_ENUM}}, u"da", 11028, 2, {}},
    {120, u"cover-front", {}, {}, {{u"collection", AVTE_LIST}}, u"be", 9051, 1, {}},
    {121, u"cover-back", {}, {}, {{u"collection", AVTE_LIST}}, u"bf", 9052, 1, {}},
    {122, u"page-overrides", {}, {u"1setOf", u"value"}, {{u"collection", AVTE_LIST}}, u"j", 9007, 1, {}},
    {123, u"insert-sheet", {}, {u"1setOf", u"value"}, {{u"collection", AVTE_LIST}}, u"k", 9024, 1, {}},
    {124, u"pcl-paper-source-col", {}, {u"1setOf", u"value"}, {{u"collection", AVTE_LIST}}, u"db", 11029, 1, {}},
    {125, u"job-save-disposition", {}, {}, {{u"collection", AVTE_LIST}}, u"G", 7501, 1, {}},
    {126, u"save-info", {{u"job-save-disposition", u"collection"}}, {u"1setOf", u"value"}, {{u"collection", AVTE_LIST}}, u"H", 7503, 1, {}},
    {127, u"form-save", {}, {}, {{u"collection", AVTE_LIST}}, u"ds", 7510, 1, {}},
    {128, u"form-save-info", {{u"form-save", u"collection"}}, {u"1setOf", u"value"}, {{u"collection", AVTE_LIST}}, u"dt", 7511, 1, {}},
    {129, u"forms-col", {}, {u"1setOf", u"value"}, {{u"collection", AVTE_LIST}}, u"dy", 7518, 1, {}},
    {130, u"trc", {}, {}, {{u"collection", AVTE_LIST}}, u"cd", 7073, 1, {}},
    {131, u"separator-sheets", {}, {}, {{u"collection", AVTE_LIST}}, u"cj", 6535, 1, {}},
    {132, u"finishings-col", {}, {}, {{u"collection", AVTE_LIST}}, u"cl", 6536, 1, {}},
    {133, u"media-col", {}, {}, {{u"collection", AVTE_LIST}}, u"o", 10129, 1, {}},
    {134, u"highlight-map-color-custom-col", {}, {}, {{u"collection", AVTE_LIST}}, u"df", 11571, 1, {}},
    {135, u"color-srgb-col", {}, {}, {{u"collection", AVTE_LIST}}, u"dg", 11572, 1, {}},
    {136, u"color-hsv-col", {}, {}, {{u"collection", AVTE_LIST}}, u"dh", 11573, 1, {}},
    {137, u"color-device-cmyk-col", {}, {}, {{u"collection", AVTE_LIST}}, u"di", 11574, 1, {}},
}};
// clang-format on

} // namespace tarvo::featuretable
