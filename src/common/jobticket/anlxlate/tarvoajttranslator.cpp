/*
 * Turns a job's settings into a block of "%TVO" comment lines and writes it to a stream as ANSI
 * bytes. exportToText reads the settings through Reader. Reader turns a missing setting, or a
 * reported one of another type, into an empty optional. BlockWriter collects the lines and builds
 * paper descriptions, taking a special page's own paper, then the job's, then fixed defaults. The
 * PrinterTraits switches decide which optional lines appear and how paper sizes are turned to fit
 * the feed range. The order of the lines follows the order of the steps in exportToText.
 */
#include "common/jobticket/anlxlate/tarvoajttranslator.h"

#include "common/jobticket/featuresettings/featuresettings.h"
#include "common/jobticket/utility/bytebuffer.h"
#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/resourcelibrary.h"
#include "common/jobticket/utility/trace.h"
#include "platform/ansi.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace tarvo {

namespace {

// The features that the comments read, by number.
enum : FeatureEnum {
  kCopies = 2,
  kSheetCollate = 3,
  kSides = 4,
  kImpositionTemplate = 5,
  kPageRanges = 6,
  kSaveDisposition = 7,
  kSaveName = 9,
  kJobName = 21,
  kJobAccountId = 22,
  kRequestingUserName = 25,
  kJobRecipientName = 26,
  kJobSheetMessage = 27,
  kJobMessageToOperator = 28,
  kJobPhoneNumber = 29,
  kPageRotation = 31,
  kXSide1ImageShift = 38,
  kYSide1ImageShift = 39,
  kXSide2ImageShift = 40,
  kYSide2ImageShift = 41,
  kHighlightColorant = 44,
  kHighlightMapColor = 45,
  kHighlightMap = 46,
  kHighlightColorantMismatch = 47,
  kFinishings = 86,
  kSeparatorSheetsType = 87,
  kFinishingTemplate = 88,
  kForceFrontSide = 91,
  kXDimension = 99,
  kYDimension = 100,
  kMediaColor = 101,
  kMediaType = 102,
  kMediaOrderCount = 103,
  kMediaHoleCount = 105,
  kMediaWeightMetric = 106,
  kCoverType = 114,
  kPages = 116,
  kInsertAfterPageNumber = 117,
  kInsertCount = 118,
  kCoverFront = 120,
  kCoverBack = 121,
  kPageOverrides = 122,
  kInsertSheet = 123,
};

// Maps an IPP keyword to the word written in a line. Keywords missing from a table give no word,
// and the caller then writes no line.
struct WordRow {
  std::u16string_view keyword;
  std::u16string_view word;
};

// The job's plex word found here also serves as the fallback for page exceptions when
// FullPageExceptions is set.
constexpr WordRow kPlexWords[] = {
    {u"one-sided", u"simplex"},
    {u"two-sided-long-edge", u"duplex"},
    {u"two-sided-short-edge", u"duplex(tumble)"},
};

constexpr WordRow kRotationWords[] = {
    {u"rotate-0", u"0"},
    {u"rotate-90", u"90"},
    {u"rotate-180", u"180"},
    {u"rotate-270", u"270"},
};

constexpr WordRow kHighlightMapWords[] = {
    {u"object-based", u"Automatic"},
    {u"pictorial", u"Pictorial"},
    {u"presentation", u"Presentation"},
    {u"color-tables", u"PictorialTable"},
    {u"color-to-highlight", u"ColorToHighlight"},
    {u"monochrome-grayscale", u"Monochrome"},
};

constexpr WordRow kMismatchWords[] = {
    {u"use-ready", u"selectCurrent"},
    {u"hold", u"hold"},
    {u"abort", u"abort"},
};

// A colour missing from this table is written as set, with its blanks turned into code 8.
constexpr WordRow kMediaColorWords[] = {
    {u"no-color", u"noColor"}, {u"white", u"white"}, {u"pink", u"pink"},   {u"yellow", u"yellow"},
    {u"blue", u"blue"},        {u"green", u"green"}, {u"buff", u"buff"},   {u"goldenrod", u"goldenrod"},
    {u"red", u"red"},          {u"gray", u"gray"},   {u"ivory", u"ivory"}, {u"orange", u"orange"},
};

// Colours accepted as they are written. "yellow" is accepted only for the mapping colour.
constexpr std::u16string_view kHighlightColors[] = {u"red",      u"green", u"blue", u"cyan",   u"magenta", u"black",
                                                    u"cardinal", u"royal", u"ruby", u"violet", u"brown",   u"other"};

// Finishing values (IPP enum numbers) and what they set.
enum class Finish { Booklet, Stitching, Binding };
struct FinishingRow {
  std::int32_t value;
  Finish kind;
  std::u16string_view word;
};
// The job's finishings are read as a single number, and each number appears in one row only. So a
// job sets at most one of booklet, stitching and binding.
constexpr FinishingRow kFinishingRows[] = {
    {13, Finish::Booklet, u"True"},
    {20, Finish::Stitching, u"SinglePortrait"},
    {21, Finish::Stitching, u"SingleLandscape"},
    {22, Finish::Stitching, u"RightSinglePortrait"},
    {23, Finish::Stitching, u"RightSingleLandscape"},
    {28, Finish::Stitching, u"DualLandscape"},
    {29, Finish::Stitching, u"DualPortrait"},
    {30, Finish::Stitching, u"RightDualLandscape"},
    {31, Finish::Stitching, u"RightDualPortrait"},
    {50, Finish::Binding, u"left"},
    {52, Finish::Binding, u"right"},
};

// Linear search that returns the first matching row's word.
template <std::size_t N>
std::optional<std::u16string_view> lookUp(const WordRow (&rows)[N], TStringView keyword) {
  for (const auto& row : rows)
    if (row.keyword == keyword) return row.word;
  return std::nullopt;
}

// The paper defaults of special pages.
constexpr TStringView kDefaultSize = u"216 279";
constexpr TStringView kDefaultColor = u"white";
constexpr TStringView kDefaultOpacity = u"opaque";
// Type name, hole count and order count, in the same three-part form as Paper::type.
constexpr TStringView kDefaultType = u"Plain 0 0";
constexpr TStringView kDefaultWeight = u"75";
// Signature sheets at least this wide (hundredths of a millimetre) are turned.
constexpr std::int32_t kSignatureTurnWidth = 22901;

// Signs are kept: -250 gives "-250", and millimetres(-250) gives "-2".
TString decimal(std::int64_t value) { return fromUtf8(std::to_string(value)); }

// Hundredths of a millimetre as whole millimetres, truncated toward zero.
TString millimetres(std::int32_t value) { return decimal(value / 100); }

// Line breaks (CR LF, LF CR, CR, LF) become one blank each.
TString oneLine(TStringView text) {
  TString out;
  out.reserve(text.size());
  // Example: "a\r\nb" and "a\n\rb" give "a b", but "a\n\nb" gives "a  b", because only a pair of
  // different break characters counts as one break.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      if (i + 1 < text.size() && (text[i + 1] == u'\r' || text[i + 1] == u'\n') && text[i + 1] != c) ++i;
      out.push_back(u' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Blanks become the character with code 8, which the printer reads back as a blank inside
// one word.
TString blanksAsBackspace(TStringView text) {
  // Keeps a multiword colour or type as one blank-separated field: "heavy card" becomes "heavy",
  // code 8, "card".
  TString out(text);
  for (auto& c : out)
    if (c == u' ') c = u'\x08';
  return out;
}

// Read access to one settings tree. A node of another type than its feature's counts as
// absent: the comments are written at print time and must not fail on foreign data.
class Reader {
public:
  // Only reads, though making a view of a member needs a settings object that could write.
  explicit Reader(FeatureSettings& settings) : settings_(settings) {}

  // n picks the n-th value of a multi-valued feature. An unset setting gives nullopt, as does a
  // setting of another type.
  std::optional<TString> text(FeatureEnum feature, std::size_t n = 0) const {
    TString out;
    if (guarded([&] { return settings_.getString(FeatureItem(feature), out, n); })) return out;
    return std::nullopt;
  }
  std::optional<std::int32_t> number(FeatureEnum feature, std::size_t n = 0) const {
    std::int32_t out = 0;
    if (guarded([&] { return settings_.getNumber(FeatureItem(feature), out, n); })) return out;
    return std::nullopt;
  }
  std::optional<std::pair<std::int32_t, std::int32_t>> range(FeatureEnum feature, std::size_t n = 0) const {
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    if (guarded([&] { return settings_.getRange(FeatureItem(feature), lower, upper, n); })) return {{lower, upper}};
    return std::nullopt;
  }
  // A feature that fails to read counts as having no values, so loops over it run zero times.
  std::size_t count(FeatureEnum feature) const {
    std::size_t out = 0;
    guarded([&] {
      out = settings_.getNumberOfValues(FeatureItem(feature));
      return true;
    });
    return out;
  }
  // A view of the n-th member collection of a list feature, or of a collection feature's
  // collection; an empty tree when there is none.
  std::unique_ptr<FeatureSettings> member(FeatureEnum feature, std::size_t n = 0) const {
    std::unique_ptr<FeatureSettings> out;
    guarded([&] {
      out = settings_.createSubSettings(FeatureItem(feature), n);
      return true;
    });
    // Never returns null. A failed or missing view becomes an empty tree, which callers can read
    // safely or test with getTree().empty().
    return out ? std::move(out) : std::make_unique<FeatureSettings>();
  }

private:
  // Catches only these two exception types, reports them, and reads as absent; any other exception
  // reaches the caller of exportToText.
  template <class Read>
  bool guarded(Read read) const {
    try {
      return read();
    } catch (const AttributeTypeMismatchException& e) {
      reportError(&e, "TarvoAjtTranslator::exportToStream()", u"A setting of another type is left out.");
      return false;
    } catch (const UnknownFeatureRequestException& e) {
      reportError(&e, "TarvoAjtTranslator::exportToStream()", u"A setting of another type is left out.");
      return false;
    }
  }

  FeatureSettings& settings_;
};

// The five paper texts of one settings tree; empty where a part is not set.
struct Paper {
  TString size;
  TString color;
  TString opacity;
  TString type;
  TString weight;
};

// Gathers the block in text_. job_ is the whole job's settings; it supplies the imposition
// template and the fallback paper for special pages.
class BlockWriter {
public:
  BlockWriter(const PrinterTraits& traits, FeatureSettings& job) : traits_(traits), job_(job) {}

  // Each line ends in a single LF; the value is appended directly after the key, which carries its
  // own ": ".
  void line(TStringView key, TStringView value = {}) {
    text_.append(key);
    text_.append(value);
    text_.push_back(u'\n');
  }

  Paper paperOf(const Reader& settings) const {
    Paper paper;
    if (const auto color = settings.text(kMediaColor)) {
      const auto word = lookUp(kMediaColorWords, *color);
      paper.color = word ? TString(*word) : blanksAsBackspace(*color);
    }
    const auto holes = settings.number(kMediaHoleCount);
    // Only exactly 3 holes count as drilled; any other hole count writes 0 holes.
    const bool drilled = holes && *holes == 3;
    // An unset order count is written as 0.
    const TString orderCount = decimal(settings.number(kMediaOrderCount).value_or(0));
    if (const auto type = settings.text(kMediaType)) {
      // Opacity and type are left empty when the media type is unset.
      paper.opacity = *type == u"transparency" ? u"transparency" : u"opaque";
      if (*type == u"stationery" || *type == u"transparency") {
        paper.type = drilled ? u"PlainDrilled 3 0" : u"Plain 0 0";
      } else if (*type == u"tab-stock" || *type == u"pre-cut-tabs" || *type == u"full-cut-tabs") {
        // Example: tab stock with 3 holes and an order count of 5 gives "DrilledPreCutTab 3 5".
        paper.type = (drilled ? TString(u"DrilledPreCutTab 3 ") : TString(u"PlainPreCutTab 0 ")) + orderCount;
      } else if (*type == u"pre-printed") {
        paper.type = drilled ? u"PreprintedDrilled 3 0" : u"Preprinted 0 0";
      } else {
        // Example: "heavy card" with no holes and no order count gives "heavy", code 8, "card 0
        // 0".
        paper.type = blanksAsBackspace(*type) + (drilled ? u" 3 " : u" 0 ") + orderCount;
      }
    }
    const auto x = settings.number(kXDimension);
    const auto y = settings.number(kYDimension);
    // The size is set only when both dimensions are set.
    if (x && y) {
      std::int32_t width = *x;
      std::int32_t height = *y;
      // Example with feed widths 0..25000 and heights 0..50000: 27900 by 21600 does not fit but
      // 21600 by 27900 does, so the swap gives "216 279". If neither orientation fits, the size is
      // kept as given.
      if (!fits(width, height) && fits(height, width)) std::swap(width, height);
      // Always checks the job's template, even for a special page. It runs after the feed swap and
      // can undo it: a width of 22901 or more is turned under a signature template.
      if (Reader(job_).text(kImpositionTemplate) == TString(u"signature") &&
          traits_.isSet(PrinterTraits::SignatureAlwaysWritten) && width >= kSignatureTurnWidth)
        std::swap(width, height);
      paper.size = millimetres(width) + u" " + millimetres(height);
    }
    if (const auto weight = settings.number(kMediaWeightMetric)) paper.weight = decimal(*weight);
    return paper;
  }

  // size colour opacity type weight of a special page: its own, else the job's, else the default.
  TString paperDescription(const Reader& member) const {
    const Paper own = paperOf(member);
    const Paper job = paperOf(Reader(job_));
    auto pick = [](const TString& first, const TString& second, TStringView fallback) {
      return !first.empty() ? first : (!second.empty() ? second : TString(fallback));
    };
    TString weight = own.weight;
    // The weight skips the job's weight unless SpecialPageWeightFromJob is set, and then falls
    // back to "75".
    if (weight.empty() && traits_.isSet(PrinterTraits::SpecialPageWeightFromJob)) weight = job.weight;
    if (weight.empty()) weight = kDefaultWeight;
    return pick(own.size, job.size, kDefaultSize) + u" " + pick(own.color, job.color, kDefaultColor) + u" " +
           pick(own.opacity, job.opacity, kDefaultOpacity) + u" " + pick(own.type, job.type, kDefaultType) + u" " +
           weight;
  }

  // Moves the text out, so call it once, after the last line.
  TString take() { return std::move(text_); }

private:
  // All four bounds are inclusive.
  bool fits(std::int32_t width, std::int32_t height) const {
    return width >= traits_.minimumFeedWidth && width <= traits_.maximumFeedWidth &&
           height >= traits_.minimumFeedHeight && height <= traits_.maximumFeedHeight;
  }

  const PrinterTraits& traits_;
  FeatureSettings& job_;
  TString text_;
};

// When the library fails, the text is empty, and the title or sender line then has nothing after
// its key.
TString resourceString(std::uint32_t id) {
  try {
    return ResourceLibrary().getString(id);
  } catch (const TarvoException& e) {
    reportError(&e, "TarvoAjtTranslator::exportToStream()", u"The default text is left empty.");
    return {};
  }
}

} // namespace

// Delegates with resourceString as the source of the default title and sender texts.
TarvoAjtTranslator::TarvoAjtTranslator(const PrinterTraits& traits) : TarvoAjtTranslator(traits, resourceString) {}

TarvoAjtTranslator::TarvoAjtTranslator(const PrinterTraits& traits, StringSource strings)
    : traits_(traits), strings_(std::move(strings)) {}

TString TarvoAjtTranslator::exportToText(const AttrNodeList& source) const {
  // The view is only read from.
  FeatureSettings settings(const_cast<AttrNodeList&>(source));
  const Reader job(settings);
  BlockWriter out(traits_, settings);

  // The first line, always written.
  out.line(u"%TVObegin: 001.0300");

  // Texts.
  if (const auto account = job.text(kJobAccountId)) out.line(u"%TVOaccount: ", oneLine(*account));
  const auto title = job.text(kJobName);
  // An unset title or sender still writes its line, using the text that strings_ returns for that
  // id.
  out.line(u"%TVOtitle: ", oneLine(title ? *title : strings_(kUntitledStringId)));
  const auto sender = job.text(kRequestingUserName);
  out.line(u"%TVOsenderName: ", oneLine(sender ? *sender : strings_(kUnknownSenderStringId)));
  if (const auto recipient = job.text(kJobRecipientName)) out.line(u"%TVOrecipientName: ", oneLine(*recipient));
  const auto phone = job.text(kJobPhoneNumber);
  const auto sheetMessage = job.text(kJobSheetMessage);
  // Phone and sheet message are joined by one blank only when both are set; either alone is
  // written unchanged.
  if (phone || sheetMessage) {
    TString message = phone.value_or(TString());
    if (phone && sheetMessage) message.push_back(u' ');
    message.append(sheetMessage.value_or(TString()));
    out.line(u"%TVOmessage: ", oneLine(message));
  }
  if (const auto start = job.text(kJobMessageToOperator)) out.line(u"%TVOjobStartMessage: ", oneLine(*start));

  // Signature.
  const auto imposition = job.text(kImpositionTemplate);
  // An optional compares unequal to any text when unset. So: "none" writes False; unset writes
  // False only under SignatureAlwaysWritten; "signature" writes True; any other value writes
  // nothing.
  if (imposition == TString(u"none") || (!imposition && traits_.isSet(PrinterTraits::SignatureAlwaysWritten)))
    out.line(u"%TVOsignature: False");
  else if (imposition == TString(u"signature"))
    out.line(u"%TVOsignature: True");

  if (const auto copies = job.number(kCopies)) out.line(u"%TVOcopyCount: ", decimal(*copies));
  // Only the first page range is written.
  if (const auto pages = job.range(kPageRanges))
    out.line(u"%TVOpagesToPrint: ", decimal(pages->first) + u" " + decimal(pages->second));

  const auto sides = job.text(kSides);
  // Kept for the page exceptions below; an unknown sides keyword writes no line.
  const auto plex = sides ? lookUp(kPlexWords, *sides) : std::nullopt;
  if (plex) out.line(u"%TVOrequirements: ", *plex);

  // Finishing.
  std::optional<std::u16string_view> binding;
  std::optional<std::u16string_view> stitching;
  bool booklet = false;
  // Only the first setting found applies: a finishing template, then separator sheets (set at
  // all), then the finishings number. The first two leave binding, stitching and booklet unset.
  if (const auto finishingTemplate = job.text(kFinishingTemplate)) {
    out.line(u"%TVOoutputLocation: FinishingBypass ", oneLine(*finishingTemplate));
  } else if (job.text(kSeparatorSheetsType)) {
    out.line(u"%TVOrequirements: slipSheeting");
  } else if (const auto finishing = job.number(kFinishings)) {
    for (const auto& row : kFinishingRows) {
      if (row.value != *finishing) continue;
      if (row.kind == Finish::Booklet) booklet = true;
      if (row.kind == Finish::Stitching) stitching = row.word;
      if (row.kind == Finish::Binding) binding = row.word;
    }
  }
  // With FinishingNoneLines, each of the three finishing lines is always written, using "None" or
  // "False" when unset.
  const bool noneLines = traits_.isSet(PrinterTraits::FinishingNoneLines);
  if (binding)
    out.line(u"%TVObinding: ", *binding);
  else if (noneLines)
    out.line(u"%TVObinding: None");
  if (stitching)
    out.line(u"%TVOedgeStitching: ", *stitching);
  else if (noneLines)
    out.line(u"%TVOedgeStitching: None");
  if (booklet)
    out.line(u"%TVObookletMaker: True");
  else if (noneLines)
    out.line(u"%TVObookletMaker: False");

  // Other collate values write nothing. Several "%TVOrequirements:" lines can appear: plex, slip
  // sheeting and collation.
  const auto collate = job.text(kSheetCollate);
  if (collate == TString(u"collated")) out.line(u"%TVOrequirements: collated");
  if (collate == TString(u"uncollated")) out.line(u"%TVOrequirements: uncollated");

  const auto rotationKeyword = job.text(kPageRotation);
  // Kept as the job's rotation word for the page exceptions.
  const auto rotation = rotationKeyword ? lookUp(kRotationWords, *rotationKeyword) : std::nullopt;
  if (rotation) out.line(u"%TVOrotation: ", *rotation);

  // Image shift.
  if (const auto shift = job.number(kXSide1ImageShift)) out.line(u"%TVOxImageShift: ", millimetres(*shift));
  if (const auto shift = job.number(kYSide1ImageShift)) out.line(u"%TVOyImageShift: ", millimetres(*shift));
  // An unset sides setting is not "one-sided", so side 2 shifts are then written too.
  if (sides != TString(u"one-sided")) {
    if (const auto shift = job.number(kXSide2ImageShift)) out.line(u"%TVOx2ImageShift: ", millimetres(*shift));
    if (const auto shift = job.number(kYSide2ImageShift)) out.line(u"%TVOy2ImageShift: ", millimetres(*shift));
  }

  // Disposition.
  const auto disposition = job.text(kSaveDisposition);
  bool saving = false;
  // Unset or "none" means PRINT. Any other unknown keyword writes no disposition line and no
  // destination.
  if (!disposition || *disposition == u"none") {
    out.line(u"%TVOdisposition: PRINT");
  } else if (*disposition == u"save-only") {
    out.line(u"%TVOdisposition: SAVE");
    saving = true;
  } else if (*disposition == u"print-save") {
    out.line(u"%TVOdisposition: PRINT&SAVE");
    saving = true;
  }
  // A destination is written only when saving and when a save name is set.
  if (saving) {
    if (const auto name = job.text(kSaveName)) {
      const bool unix = traits_.isSet(PrinterTraits::UnixDestination);
      out.line(unix ? u"%TVOdestination: UNIX:" : u"%TVOdestination: DOS:", oneLine(*name));
    }
  }

  // Highlight colour.
  auto isHighlightColor = [](TStringView keyword, bool withYellow) {
    return std::ranges::find(kHighlightColors, keyword) != std::end(kHighlightColors) ||
           (withYellow && keyword == u"yellow");
  };
  if (const auto colorant = job.text(kHighlightColorant); colorant && isHighlightColor(*colorant, false))
    out.line(u"%TVOhighlightPrintingColor: ", *colorant);
  if (const auto mapColor = job.text(kHighlightMapColor); mapColor && isHighlightColor(*mapColor, true))
    out.line(u"%TVOhighlightMappingColor: ", *mapColor);
  if (const auto map = job.text(kHighlightMap)) {
    if (const auto word = lookUp(kHighlightMapWords, *map)) out.line(u"%TVOhighlightMappingAlgorithm: ", *word);
  }
  if (const auto mismatch = job.text(kHighlightColorantMismatch)) {
    if (const auto word = lookUp(kMismatchWords, *mismatch)) out.line(u"%TVOmismatchedHighlightPrintingColor: ", *word);
  }

  // The job's paper.
  const Paper paper = out.paperOf(job);
  const std::pair<TStringView, const TString*> paperLines[] = {
      {u"%TVOdocumentPaperColors: ", &paper.color}, {u"%TVOpaperType-opacity: ", &paper.opacity},
      {u"%TVOpaperType-preFinish: ", &paper.type},  {u"%TVOpaperType-size: ", &paper.size},
      {u"%TVOpaperType-weight: ", &paper.weight},
  };
  for (const auto& [key, value] : paperLines)
    if (!value->empty()) out.line(key, *value);

  // Every value of the feature is visited; a value that does not read as a number is skipped.
  for (std::size_t i = 0, n = job.count(kForceFrontSide); i < n; ++i) {
    if (const auto page = job.number(kForceFrontSide, i)) out.line(u"%TVOchapterStartHint: ", decimal(*page));
  }

  // Covers.
  for (const FeatureEnum coverFeature : {kCoverFront, kCoverBack}) {
    // A cover without settings writes no line.
    const auto cover = job.member(coverFeature);
    if (cover->getTree().empty()) continue;
    const Reader coverReader(*cover);
    const bool front = coverFeature == kCoverFront;
    const auto coverType = coverReader.text(kCoverType);
    TStringView mode = u"noImage";
    if (coverType == TString(u"print-both")) mode = u"both";
    // The keyword is named from the sheet's point of view: print-front on the back cover prints
    // the inside, print-back on the front cover prints the inside.
    if (coverType == TString(u"print-front")) mode = front ? u"outsideOnly" : u"insideOnly";
    if (coverType == TString(u"print-back")) mode = front ? u"insideOnly" : u"outsideOnly";
    out.line(front ? u"%TVOcover-front: " : u"%TVOcover-back: ",
             TString(mode) + u" " + out.paperDescription(coverReader));
  }

  // Blank inserts.
  for (std::size_t i = 0, n = job.count(kInsertSheet); i < n; ++i) {
    const auto insert = job.member(kInsertSheet, i);
    const Reader insertReader(*insert);
    const auto after = insertReader.number(kInsertAfterPageNumber);
    // An insert without a page number to follow is skipped. The count defaults to 1, so after page
    // 10 the line is "10 1 " plus the paper.
    if (!after) continue;
    const std::int32_t count = insertReader.number(kInsertCount).value_or(1);
    out.line(u"%TVOblankPageInserts: ",
             decimal(*after) + u" " + decimal(count) + u" " + out.paperDescription(insertReader));
  }

  // Page exceptions.
  const bool full = traits_.isSet(PrinterTraits::FullPageExceptions);
  for (std::size_t i = 0, n = job.count(kPageOverrides); i < n; ++i) {
    const auto exception = job.member(kPageOverrides, i);
    const Reader exceptionReader(*exception);
    // Only the first range counts, and an exception without a range writes nothing.
    const auto pages = exceptionReader.range(kPages);
    if (!pages) continue;
    const TString range = decimal(pages->first) + u" " + decimal(pages->second);
    out.line(full ? u"%TVOpageExceptions: " : u"%TVOpageExceptions-medium: ",
             range + u" " + out.paperDescription(exceptionReader));

    // Returns the exception's own word when its keyword is in rows. Otherwise, without
    // FullPageExceptions, returns empty and the line is left out; with it, returns the job's word,
    // else last. Example: unset rotation and unset job rotation give "0".
    auto wordOf = [&](FeatureEnum feature, const auto& rows, std::optional<std::u16string_view> jobWord,
                      std::u16string_view last) -> TString {
      if (const auto own = exceptionReader.text(feature)) {
        if (const auto word = lookUp(rows, *own)) return TString(*word);
      }
      if (!full) return {};
      return TString(jobWord ? *jobWord : last);
    };
    const TString exceptionPlex = wordOf(kSides, kPlexWords, plex, u"simplex");
    // The range, a blank and the word.
    auto rangeAnd = [&range](const TString& word) {
      TString text = range;
      text += u' ';
      text += word;
      return text;
    };
    if (!exceptionPlex.empty()) out.line(u"%TVOpageExceptions-plex: ", rangeAnd(exceptionPlex));
    const TString exceptionRotation = wordOf(kPageRotation, kRotationWords, rotation, u"0");
    if (!exceptionRotation.empty()) out.line(u"%TVOpageExceptions-rotation: ", rangeAnd(exceptionRotation));

    // Example for range "1 3": side 1 500 and side 2 500 give "1 3 5 ALL". Side 1 500 and side 2
    // -300 give "1 3 5 ODD" then "1 3 -3 EVEN". An unset side 2 gives only the ODD line. Without
    // side 1, nothing is written.
    auto shiftLines = [&](TStringView key, FeatureEnum side1, FeatureEnum side2) {
      const auto first = exceptionReader.number(side1);
      if (!first) return;
      const auto second = exceptionReader.number(side2);
      out.line(key, range + u" " + millimetres(*first) + (second && *second == *first ? u" ALL" : u" ODD"));
      if (second && *second != *first) out.line(key, range + u" " + millimetres(*second) + u" EVEN");
    };
    shiftLines(u"%TVOpageExceptions-xShift: ", kXSide1ImageShift, kXSide2ImageShift);
    shiftLines(u"%TVOpageExceptions-yShift: ", kYSide1ImageShift, kYSide2ImageShift);
  }

  // The closing lines, always written.
  out.line(u"%TVOdeleteSource: False");
  out.line(u"%TVOend");
  return out.take();
}

void TarvoAjtTranslator::exportToStream(const AttrNodeList& source, Stream& target) {
  // The whole block is converted in one call, then copied into a buffer and written with a single
  // write.
  const std::string narrow = platform::utf16ToAnsi(exportToText(source));
  ByteBuffer block;
  block.append(narrow.data(), narrow.size());
  target.write(block.data(), block.size());
}

} // namespace tarvo
