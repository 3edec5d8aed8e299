/*
 * Describes every built-in feature as one constant row. A row holds the number, the attribute name
 * and the containing attributes above the feature. It also holds the list its values sit in, the
 * accepted syntaxes, the abbreviation, display text, capability class and linked features,
 * together what a FeatureInfo holds. The array is constexpr, so it needs no construction at run
 * time. Its declared size of 136 must match the rows: too many fail to compile, and too few leave
 * value-initialized rows at the end.
 */
#pragma once
// The built-in job ticket features, one row per feature in number order. FeatureDataBase
// builds its records and indexes from this table once per process.

#include "common/jobticket/attributes/attrvaluetype.h"
#include "common/jobticket/featuresettings/catalogrows.h"
#include "common/jobticket/featuresettings/featureenum.h"
#include "common/jobticket/featuresettings/featureinfo.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tarvo::featuretable {

using catalogrows::ContainerRow;
using catalogrows::ListRow;
using catalogrows::SyntaxRow;
using enum FeatureInfo::CapabilityClass;

// Rows are written as aggregate initializers, so each row's braces follow this field order. Every
// row of kFeatures spells out all nine fields, writing {} for an empty array or row.
struct FeatureRow {
  // kFeatures lists the numbers in increasing order from 2 to 137, each once. featuresettings.cpp
  // names 99, 100, 115 and 116 directly, so those rows must keep their numbers.
  FeatureEnum feature;
  // The attribute name written in job tickets, as UTF-16. When the row has a values list, this
  // names that list ('page-ranges'). Otherwise it also names the leaf node that carries the value
  // ('copies', 'save-name').
  std::u16string_view uniqueId;
  // Each entry pairs an attribute name with its syntax, 'collection' or '1setOf'. 'save-name' has
  // three: 'job-save-disposition' (collection), 'save-info' (1setOf) and 'value' (collection), so
  // its node sits inside a 'value' member of 'save-info'. Top-level features such as 'copies' have
  // none, and three entries is the deepest path a row can hold.
  ContainerRow inside[3]; // outermost first; unused entries have an empty name
  // The feature's own list, given as a syntax and a member name. 'page-ranges' has {'1setOf',
  // 'value'}, so its values are the 'value' members of one 'page-ranges' list, and occurrence n is
  // the n-th of them. When such a list also sits below containers, as 'save-info' does under
  // 'job-save-disposition', the containers come first.
  ListRow values;         // empty member: the leaf is the unique ID
  // Each entry pairs a syntax keyword with its attribute value type. The first is the primary
  // syntax, which setString and setList use when they create a node. 'imposition-template' lists
  // keyword and name, so FeatureSettings::getValue can register an unknown name read from a
  // ticket; a feature with only 'keyword' cannot.
  SyntaxRow syntaxes[3];  // primary first; unused entries have an empty keyword
  // Case matters: 'A' for 'copies' and 'a' for 'sides' are two different abbreviations.
  std::u16string_view abbreviation;
  // The number under which FeatureItem::getDisplayName fetches the display string from the
  // resource library. When the library lacks that string, getDisplayNameOrUniqueID returns
  // uniqueId instead.
  std::uint32_t displayTextId;
  // One of the three FeatureInfo::CapabilityClass values, written bare through the using enum
  // above. For example 'copies' uses AskCapabilitySource, 'media' uses AlwaysReported and the
  // collection 'media-col' uses NeverReported.
  FeatureInfo::CapabilityClass capabilityClass;
  // Up to two features that share this one's value space, with 0 ending the list. In kFeatures
  // every link is returned. 'halftone-graphics' (34) lists 35 and 36, and each of those lists the
  // other two. 'save-disposition' (7) and 'form-save-disposition' (11) list each other.
  FeatureEnum linked[2]; // 0: none
};

// clang-format off
inline constexpr std::array<FeatureRow, 136> kFeatures{{
    {2, u"copies", {}, {}, {{u"integer", AVTE_INTEGER}}, u"A", 6554, AskCapabilitySource, {}},
    {3, u"sheet-collate", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"B", 6556, AskCapabilitySource, {}},
    {4, u"sides", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"a", 7001, AskCapabilitySource, {}},
    {5, u"imposition-template", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"D", 7002, AlwaysReported, {}},
    {6, u"page-ranges", {}, {u"1setOf", u"value"}, {{u"rangeOfInteger", AVTE_LIST}}, u"E", 6558, NeverReported, {}},
    {7, u"save-disposition", {{u"job-save-disposition", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}}, u"I", 7502, AlwaysReported, {11}},
    {8, u"save-document-format", {{u"job-save-disposition", u"collection"}, {u"save-info", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"mimeMediaType", AVTE_MIME_MEDIA_TYPE}}, u"J", 7504, AlwaysReported, {12}},
    {9, u"save-name", {{u"job-save-disposition", u"collection"}, {u"save-info", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"name", AVTE_NAME}}, u"aq", 7505, NeverReported, {}},
    {10, u"save-location", {{u"job-save-disposition", u"collection"}, {u"save-info", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"uri", AVTE_URI}}, u"M", 7506, NeverReported, {}},
    {11, u"form-save-disposition", {{u"form-save", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}}, u"du", 7512, AlwaysReported, {7}},
    {12, u"form-save-format", {{u"form-save", u"collection"}, {u"form-save-info", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"mimeMediaType", AVTE_MIME_MEDIA_TYPE}}, u"dv", 7513, NeverReported, {8}},
    {13, u"form-save-name", {{u"form-save", u"collection"}, {u"form-save-info", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"name", AVTE_NAME}}, u"dw", 7514, NeverReported, {}},
    {14, u"form-save-location", {{u"form-save", u"collection"}, {u"form-save-info", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"uri", AVTE_URI}}, u"dx", 7515, NeverReported, {}},
    {15, u"form-name", {{u"forms-col", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"name", AVTE_NAME}}, u"dz", 7519, AlwaysReported, {}},
    {16, u"form-location", {{u"forms-col", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"uri", AVTE_URI}}, u"ea", 7520, NeverReported, {}},
    {17, u"form-cycle-type", {{u"forms-col", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}}, u"eb", 7521, NeverReported, {}},
    {18, u"form-cycle-start", {{u"forms-col", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"ec", 7522, NeverReported, {}},
    {19, u"forms-x-image-shift", {{u"forms-col", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"ed", 7523, NeverReported, {}},
    {20, u"forms-y-image-shift", {{u"forms-col", u"1setOf"}, {u"value", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"ef", 7524, NeverReported, {}},
    {21, u"job-name", {}, {}, {{u"name", AVTE_NAME}}, u"f", 9504, AskCapabilitySource, {}},
    {22, u"job-account-id", {}, {}, {{u"name", AVTE_NAME}}, u"O", 9505, NeverReported, {}},
    {23, u"job-accounting-user-id", {}, {}, {{u"name", AVTE_NAME}}, u"al", 9511, NeverReported, {}},
    {24, u"job-accounting-data", {}, {}, {{u"text", AVTE_TEXT}}, u"ap", 9512, NeverReported, {}},
    {25, u"requesting-user-name", {}, {}, {{u"name", AVTE_NAME}}, u"g", 9506, NeverReported, {}},
    {26, u"job-recipient-name", {}, {}, {{u"name", AVTE_NAME}}, u"K", 9507, NeverReported, {}},
    {27, u"job-sheet-message", {}, {}, {{u"text", AVTE_TEXT}}, u"W", 9508, NeverReported, {}},
    {28, u"job-message-to-operator", {}, {}, {{u"text", AVTE_TEXT}}, u"X", 9509, NeverReported, {}},
    {29, u"job-phone-number", {}, {}, {{u"text", AVTE_TEXT}}, u"Y", 9510, NeverReported, {}},
    {30, u"anti-aliasing", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"at", 7051, NeverReported, {}},
    {31, u"page-rotation", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"au", 7019, AskCapabilitySource, {}},
    {32, u"opi-image-insertion", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"av", 7020, NeverReported, {}},
    {33, u"opi-image-pre-scan", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"aw", 7021, NeverReported, {}},
    {34, u"halftone-graphics", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"ax", 7104, NeverReported, {35, 36}},
    {35, u"halftone-images", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"cx", 7105, NeverReported, {34, 36}},
    {36, u"halftone-text", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"cz", 7106, NeverReported, {34, 35}},
    {37, u"printer-resolution", {}, {}, {{u"resolution", AVTE_LIST}}, u"ay", 7076, NeverReported, {}},
    {38, u"x-side1-image-shift", {}, {}, {{u"integer", AVTE_INTEGER}}, u"b", 7024, NeverReported, {}},
    {39, u"y-side1-image-shift", {}, {}, {{u"integer", AVTE_INTEGER}}, u"c", 7025, NeverReported, {}},
    {40, u"x-side2-image-shift", {}, {}, {{u"integer", AVTE_INTEGER}}, u"d", 7026, NeverReported, {}},
    {41, u"y-side2-image-shift", {}, {}, {{u"integer", AVTE_INTEGER}}, u"e", 7027, NeverReported, {}},
    {42, u"x-image-shift", {}, {}, {{u"integer", AVTE_INTEGER}}, u"ar", 7028, NeverReported, {}},
    {43, u"y-image-shift", {}, {}, {{u"integer", AVTE_INTEGER}}, u"as", 7029, NeverReported, {}},
    {44, u"highlight-colorant", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"az", 11502, NeverReported, {}},
    {45, u"highlight-map-color", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"ba", 11503, NeverReported, {}},
    {46, u"highlight-map", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bb", 11504, NeverReported, {}},
    {47, u"highlight-colorant-mismatch", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bc", 11505, NeverReported, {}},
    {48, u"color-srgb-red", {{u"highlight-map-color-custom-col", u"collection"}, {u"color-srgb-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"cw", 11561, NeverReported, {}},
    {49, u"color-srgb-green", {{u"highlight-map-color-custom-col", u"collection"}, {u"color-srgb-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"dj", 11562, NeverReported, {}},
    {50, u"color-srgb-blue", {{u"highlight-map-color-custom-col", u"collection"}, {u"color-srgb-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"dk", 11563, NeverReported, {}},
    {51, u"color-hsv-hue", {{u"highlight-map-color-custom-col", u"collection"}, {u"color-hsv-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"dl", 11564, NeverReported, {}},
    {52, u"color-hsv-saturation", {{u"highlight-map-color-custom-col", u"collection"}, {u"color-hsv-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"dm", 11565, NeverReported, {}},
    {53, u"color-hsv-value", {{u"highlight-map-color-custom-col", u"collection"}, {u"color-hsv-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"dn", 11566, NeverReported, {}},
    {54, u"color-device-cmyk-cyan", {{u"highlight-map-color-custom-col", u"collection"}, {u"color-device-cmyk-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"do", 11567, NeverReported, {}},
    {55, u"color-device-cmyk-magenta", {{u"highlight-map-color-custom-col", u"collection"}, {u"color-device-cmyk-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"dp", 11568, NeverReported, {}},
    {56, u"color-device-cmyk-yellow", {{u"highlight-map-color-custom-col", u"collection"}, {u"color-device-cmyk-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"dq", 11569, NeverReported, {}},
    {57, u"color-device-cmyk-black", {{u"highlight-map-color-custom-col", u"collection"}, {u"color-device-cmyk-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"dr", 11570, NeverReported, {}},
    {58, u"color-effects-type", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"bg", 8524, NeverReported, {}},
    {59, u"black-overprint", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"bh", 8525, NeverReported, {}},
    {60, u"trapping", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"bi", 8526, NeverReported, {}},
    {61, u"trap-width-fast", {}, {}, {{u"integer", AVTE_INTEGER}}, u"bj", 8527, NeverReported, {}},
    {62, u"trap-width-slow", {}, {}, {{u"integer", AVTE_INTEGER}}, u"bk", 8528, NeverReported, {}},
    {63, u"adjust-lightness", {}, {}, {{u"integer", AVTE_INTEGER}}, u"bl", 8501, NeverReported, {}},
    {64, u"adjust-contrast", {}, {}, {{u"integer", AVTE_INTEGER}}, u"bm", 8502, NeverReported, {}},
    {65, u"adjust-saturation", {}, {}, {{u"integer", AVTE_INTEGER}}, u"bn", 8503, NeverReported, {}},
    {66, u"undefined-source-rgb-images", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bo", 8507, NeverReported, {68, 67}},
    {67, u"undefined-source-rgb-graphics", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bp", 8508, NeverReported, {66, 68}},
    {68, u"undefined-source-rgb-text", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bq", 8508, NeverReported, {66, 67}},
    {69, u"undefined-source-gray-images", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"br", 8509, NeverReported, {71, 70}},
    {70, u"undefined-source-gray-graphics", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bs", 8510, NeverReported, {69, 71}},
    {71, u"undefined-source-gray-text", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bt", 8510, NeverReported, {69, 70}},
    {72, u"undefined-source-cmyk-images", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bu", 8511, NeverReported, {74, 73}},
    {73, u"undefined-source-cmyk-graphics", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bv", 8512, NeverReported, {72, 74}},
    {74, u"undefined-source-cmyk-text", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bw", 8512, NeverReported, {72, 73}},
    {75, u"color-emulation", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"by", 8529, NeverReported, {}},
    {76, u"color-destination-profile-front", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bx", 8530, NeverReported, {77}},
    {77, u"color-destination-profile-back", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"bz", 8531, NeverReported, {76}},
    {78, u"rendering-intent-images", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"ca", 8513, NeverReported, {79, 80}},
    {79, u"rendering-intent-text", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"cb", 8514, NeverReported, {78, 80}},
    {80, u"rendering-intent-graphics", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"cc", 8515, NeverReported, {78, 79}},
    {81, u"trc-name", {{u"trc", u"collection"}}, {}, {{u"name", AVTE_NAME}}, u"ce", 7074, NeverReported, {}},
    {82, u"output-bin", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"cp", 6538, NeverReported, {}},
    {83, u"adjust-cyan-red", {}, {}, {{u"integer", AVTE_INTEGER}}, u"cf", 8504, NeverReported, {}},
    {84, u"adjust-magenta-green", {}, {}, {{u"integer", AVTE_INTEGER}}, u"cg", 8505, NeverReported, {}},
    {85, u"adjust-yellow-blue", {}, {}, {{u"integer", AVTE_INTEGER}}, u"ch", 8506, NeverReported, {}},
    {86, u"finishings", {}, {u"1setOf", u"value"}, {{u"enum", AVTE_ENUM}}, u"ci", 6534, AskCapabilitySource, {}},
    {87, u"separator-sheets-type", {{u"separator-sheets", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}}, u"ck", 6519, AlwaysReported, {}},
    {88, u"finishing-template", {{u"finishings-col", u"collection"}}, {}, {{u"name", AVTE_NAME}}, u"cm", 6537, AlwaysReported, {}},
    {89, u"job-offset", {}, {u"1setOf", u"value"}, {{u"keyword", AVTE_KEYWORD}}, u"cn", 6540, NeverReported, {}},
    {90, u"pages-per-subset", {}, {u"1setOf", u"value"}, {{u"integer", AVTE_INTEGER}}, u"co", 6539, NeverReported, {}},
    {91, u"force-front-side", {}, {u"1setOf", u"value"}, {{u"integer", AVTE_INTEGER}}, u"cq", 9062, NeverReported, {}},
    {92, u"toner-saver", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"cr", 7083, NeverReported, {}},
    {93, u"adjust-bw-darkness-mode", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"cs", 7070, NeverReported, {}},
    {94, u"adjust-bw-darkness-value", {}, {}, {{u"integer", AVTE_INTEGER}}, u"ct", 7080, NeverReported, {}},
    {95, u"job-hold-until", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"cu", 6545, NeverReported, {}},
    {96, u"page-delivery", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"cv", 6548, NeverReported, {}},
    {97, u"media", {}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"n", 10128, AlwaysReported, {98, 104}},
    {98, u"media-key", {{u"media-col", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"p", 10130, AlwaysReported, {97, 104}},
    {99, u"x-dimension", {{u"media-col", u"collection"}, {u"media-size", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"Q", 10131, AskCapabilitySource, {}},
    {100, u"y-dimension", {{u"media-col", u"collection"}, {u"media-size", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"R", 10132, AskCapabilitySource, {}},
    {101, u"media-color", {{u"media-col", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"q", 10004, AskCapabilitySource, {}},
    {102, u"media-type", {{u"media-col", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"r", 10005, AskCapabilitySource, {}},
    {103, u"media-order-count", {{u"media-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"u", 10014, NeverReported, {}},
    {104, u"media-description", {{u"media-col", u"collection"}}, {}, {{u"name", AVTE_NAME}}, u"z", 10007, NeverReported, {97, 98}},
    {105, u"media-hole-count", {{u"media-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"v", 10006, AskCapabilitySource, {}},
    {106, u"media-weight-metric", {{u"media-col", u"collection"}}, {}, {{u"integer", AVTE_INTEGER}}, u"y", 10008, AskCapabilitySource, {}},
    {107, u"media-front-coating", {{u"media-col", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"w", 10009, NeverReported, {}},
    {108, u"media-back-coating", {{u"media-col", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"x", 10010, NeverReported, {}},
    {109, u"media-tooth", {{u"media-col", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"S", 10117, NeverReported, {}},
    {110, u"media-grain", {{u"media-col", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"Z", 10118, NeverReported, {}},
    {111, u"media-pre-printed", {{u"media-col", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"s", 10012, NeverReported, {}},
    {112, u"media-recycled", {{u"media-col", u"collection"}}, {}, {{u"keyword", AVTE_KEYWORD}, {u"name", AVTE_NAME}}, u"t", 10013, NeverReported, {}},
    {113, u"media-size", {{u"media-col", u"collection"}}, {}, {{u"collection", AVTE_LIST}}, u"P", 10003, AskCapabilitySource, {}},
    {114, u"cover-type", {}, {}, {{u"keyword", AVTE_KEYWORD}}, u"bd", 9050, AlwaysReported, {}},
    {115, u"input-documents", {}, {u"1setOf", u"value"}, {{u"rangeOfInteger", AVTE_LIST}}, u"h", 9005, AlwaysReported, {}},
    {116, u"pages", {}, {u"1setOf", u"value"}, {{u"rangeOfInteger", AVTE_LIST}}, u"i", 9006, AlwaysReported, {}},
    {117, u"insert-after-page-number", {}, {}, {{u"integer", AVTE_INTEGER}}, u"m", 9020, AlwaysReported, {}},
    {118, u"insert-count", {}, {}, {{u"integer", AVTE_INTEGER}}, u"l", 9022, AlwaysReported, {}},
    {119, u"paper-source-number", {}, {}, {{u"enum", AVTE_ENUM}}, u"da", 11028, AlwaysReported, {}},
    {120, u"cover-front", {}, {}, {{u"collection", AVTE_LIST}}, u"be", 9051, NeverReported, {}},
    {121, u"cover-back", {}, {}, {{u"collection", AVTE_LIST}}, u"bf", 9052, NeverReported, {}},
    {122, u"page-overrides", {}, {u"1setOf", u"value"}, {{u"collection", AVTE_LIST}}, u"j", 9007, NeverReported, {}},
    {123, u"insert-sheet", {}, {u"1setOf", u"value"}, {{u"collection", AVTE_LIST}}, u"k", 9024, NeverReported, {}},
    {124, u"pcl-paper-source-col", {}, {u"1setOf", u"value"}, {{u"collection", AVTE_LIST}}, u"db", 11029, NeverReported, {}},
    {125, u"job-save-disposition", {}, {}, {{u"collection", AVTE_LIST}}, u"G", 7501, NeverReported, {}},
    {126, u"save-info", {{u"job-save-disposition", u"collection"}}, {u"1setOf", u"value"}, {{u"collection", AVTE_LIST}}, u"H", 7503, NeverReported, {}},
    {127, u"form-save", {}, {}, {{u"collection", AVTE_LIST}}, u"ds", 7510, NeverReported, {}},
    {128, u"form-save-info", {{u"form-save", u"collection"}}, {u"1setOf", u"value"}, {{u"collection", AVTE_LIST}}, u"dt", 7511, NeverReported, {}},
    {129, u"forms-col", {}, {u"1setOf", u"value"}, {{u"collection", AVTE_LIST}}, u"dy", 7518, NeverReported, {}},
    {130, u"trc", {}, {}, {{u"collection", AVTE_LIST}}, u"cd", 7073, NeverReported, {}},
    {131, u"separator-sheets", {}, {}, {{u"collection", AVTE_LIST}}, u"cj", 6535, NeverReported, {}},
    {132, u"finishings-col", {}, {}, {{u"collection", AVTE_LIST}}, u"cl", 6536, NeverReported, {}},
    {133, u"media-col", {}, {}, {{u"collection", AVTE_LIST}}, u"o", 10129, NeverReported, {}},
    {134, u"highlight-map-color-custom-col", {}, {}, {{u"collection", AVTE_LIST}}, u"df", 11571, NeverReported, {}},
    {135, u"color-srgb-col", {}, {}, {{u"collection", AVTE_LIST}}, u"dg", 11572, NeverReported, {}},
    {136, u"color-hsv-col", {}, {}, {{u"collection", AVTE_LIST}}, u"dh", 11573, NeverReported, {}},
    {137, u"color-device-cmyk-col", {}, {}, {{u"collection", AVTE_LIST}}, u"di", 11574, NeverReported, {}},
}};
// clang-format on

} // namespace tarvo::featuretable
