/*
 * Tests the TarvoAjt translator, which writes job settings as one block of %TVO lines, from a
 * begin line with a version to an end line. Each test builds settings as tcap XML text, imports
 * them, and exports them through a stream that records every write. The export depends on
 * PrinterTraits, both flags and fixed feed-size limits, and on a callback that returns the strings
 * for the default title and sender. The tests pin single lines, lines that must be missing,
 * page-exception and cover lines, and a whole ticket byte for byte.
 */
#include "common/jobticket/anlxlate/tarvoajttranslator.h"

#include "common/jobticket/anlxlate/tcaptranslator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo {
namespace {

// Settings written as attributes directly under one root element.
AttrNodeList settings(const std::string& body) {
  // The tcap import accepts any attribute name directly under the root, so any setting can be
  // written as XML text here.
  const std::string document = "<tcap>" + body + "</tcap>";
  AttrNodeList target;
  TcapTranslator().importFromBuffer(ByteBuffer(document.data(), document.size()), target);
  return target;
}

std::string v(const std::string& name, const std::string& syntax, const std::string& text) {
  // One attribute element: the syntax goes into the syntax attribute and the text becomes the
  // value.
  return "<" + name + " syntax=\"" + syntax + "\">" + text + "</" + name + ">";
}

std::string range(const std::string& name, int lower, int upper) {
  // A rangeOfInteger is written as two integer members, lower-bound and upper-bound.
  return "<" + name + " syntax=\"rangeOfInteger\">" + v("lower-bound", "integer", std::to_string(lower)) +
         v("upper-bound", "integer", std::to_string(upper)) + "</" + name + ">";
}

std::string list(const std::string& name, const std::string& syntax, const std::string& members) {
  return "<" + name + " syntax=\"" + syntax + "\">" + members + "</" + name + ">";
}

// Keeps every write as its own string, so a test can count the calls as well as read the bytes.
class RecordingStream : public Stream {
public:
  void write(const std::uint8_t* bytes, std::size_t length) override {
    writes.emplace_back(reinterpret_cast<const char*>(bytes), length);
  }
  std::vector<std::string> writes;
};

// Sets the given flags and the same feed-size limits every time, so only the flags differ between
// cases.
PrinterTraits traitsWith(std::initializer_list<PrinterTraits::Flag> flags) {
  PrinterTraits traits;
  for (const auto flag : flags) traits.flags[flag] = 1;
  traits.minimumFeedWidth = 10000;
  traits.maximumFeedWidth = 33000;
  traits.minimumFeedHeight = 14000;
  traits.maximumFeedHeight = 48800;
  return traits;
}

std::string block(const std::string& body, const PrinterTraits& traits = traitsWith({})) {
  // The lookup gives "Untitled" for the untitled string id and "Nobody" for any other id; these
  // fill the title and sender lines when the settings give none.
  TarvoAjtTranslator translator(traits, [](std::uint32_t id) {
    return id == TarvoAjtTranslator::kUntitledStringId ? TString(u"Untitled") : TString(u"Nobody");
  });
  RecordingStream stream;
  translator.exportToStream(settings(body), stream);
  // More than one write fails the test, but the first write is still returned so the string checks
  // can report too.
  EXPECT_EQ(stream.writes.size(), 1u) << "the block is written in one call";
  return stream.writes.empty() ? std::string() : stream.writes[0];
}

// With no settings the block still has begin, title, sender, disposition, deleteSource and end
// lines, with PRINT and False as the defaults.
const std::string kEmptyBlock = "%TVObegin: 001.0300\n%TVOtitle: Untitled\n%TVOsenderName: Nobody\n"
                                "%TVOdisposition: PRINT\n%TVOdeleteSource: False\n%TVOend\n";

TEST(TarvoAjtTranslator, EmptySettingsWriteTheFrameAndDefaults) { EXPECT_EQ(block(""), kEmptyBlock); }

TEST(TarvoAjtTranslator, FinishingNoneLinesFollowThePlexLine) {
  // With the FinishingNoneLines flag, lines for binding, edge stitching and booklet maker are
  // written with None or False right after the requirements line; two-sided-short-edge gives
  // duplex(tumble).
  EXPECT_EQ(block(v("sides", "keyword", "two-sided-short-edge"), traitsWith({PrinterTraits::FinishingNoneLines})),
            "%TVObegin: 001.0300\n%TVOtitle: Untitled\n%TVOsenderName: Nobody\n"
            "%TVOrequirements: duplex(tumble)\n%TVObinding: None\n%TVOedgeStitching: None\n"
            "%TVObookletMaker: False\n%TVOdisposition: PRINT\n%TVOdeleteSource: False\n%TVOend\n");
}

TEST(TarvoAjtTranslator, SingleLines) {
  struct Case {
    std::string settings;
    std::string line;
    PrinterTraits traits = traitsWith({});
  };
  const Case cases[] = {
      {v("job-name", "name", "a&#13;&#10;b&#10;c&#13;d&#10;&#13;e"), "%TVOtitle: a b c d e\n"},
      {v("x-side1-image-shift", "integer", "-250"), "%TVOxImageShift: -2\n"},
      {v("y-side1-image-shift", "integer", "299"), "%TVOyImageShift: 2\n"},
      {v("job-phone-number", "text", "555") + v("job-sheet-message", "text", "hi"), "%TVOmessage: 555 hi\n"},
      {v("job-sheet-message", "text", "hi"), "%TVOmessage: hi\n"},
      {v("sheet-collate", "keyword", "uncollated"), "%TVOrequirements: uncollated\n"},
      {v("imposition-template", "keyword", "signature"), "%TVOsignature: True\n"},
      {"", "%TVOsignature: False\n", traitsWith({PrinterTraits::SignatureAlwaysWritten})},
      {list("page-ranges", "1setOf", range("value", 3, 9)), "%TVOpagesToPrint: 3 9\n"},
      {v("page-rotation", "keyword", "rotate-270"), "%TVOrotation: 270\n"},
      {list("job-save-disposition", "collection", v("save-disposition", "keyword", "save-only")),
       "%TVOdisposition: SAVE\n"},
      {v("highlight-map", "keyword", "color-tables"), "%TVOhighlightMappingAlgorithm: PictorialTable\n"},
      {v("highlight-colorant-mismatch", "keyword", "use-ready"),
       "%TVOmismatchedHighlightPrintingColor: selectCurrent\n"},
      {v("highlight-map-color", "keyword", "yellow"), "%TVOhighlightMappingColor: yellow\n"},
      {list("finishings-col", "collection", v("finishing-template", "name", "Fold A")),
       "%TVOoutputLocation: FinishingBypass Fold A\n"},
      {list("separator-sheets", "collection", v("separator-sheets-type", "keyword", "slip-sheets")),
       "%TVOrequirements: slipSheeting\n"},
      {list("force-front-side", "1setOf", v("value", "integer", "4") + v("value", "integer", "9")),
       "%TVOchapterStartHint: 4\n%TVOchapterStartHint: 9\n"},
  };
  // Each line is searched after a newline, so it must start a line. The block is built a second
  // time only for the failure message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    EXPECT_NE(block(c.settings, c.traits).find("\n" + c.line), std::string::npos) << block(c.settings, c.traits);
  }
}

TEST(TarvoAjtTranslator, OnlyTheFirstFinishingCounts) {
  // Two finishing values are given; the first yields the edge-stitching line, and the missing
  // binding line shows that the second is not used.
  const std::string out = block(list("finishings", "1setOf", v("value", "enum", "20") + v("value", "enum", "50")));
  EXPECT_NE(out.find("\n%TVOedgeStitching: SinglePortrait\n"), std::string::npos);
  EXPECT_EQ(out.find("%TVObinding"), std::string::npos);
}

TEST(TarvoAjtTranslator, LinesThatAreLeftOut) {
  // Each body holds settings that produce no line. All three searches run on every body, so a body
  // that produced a line named in another search would also fail.
  const std::string cases[] = {
      v("highlight-colorant", "keyword", "use-ready"), v("highlight-colorant-mismatch", "keyword", "stop"),
      v("sides", "keyword", "one-sided") + v("x-side2-image-shift", "integer", "500"),
      v("copies", "keyword", "many"), // a node of another type counts as unset
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c);
    const std::string out = block(c);
    EXPECT_EQ(out.find("Highlight"), std::string::npos);
    EXPECT_EQ(out.find("x2ImageShift"), std::string::npos);
    EXPECT_EQ(out.find("copyCount"), std::string::npos);
  }
}

TEST(TarvoAjtTranslator, PageExceptionShiftsForBothSides) {
  // Builds one page exception for pages 3 to 5 with a side-1 x shift of 1000 and the given side-2
  // shift.
  auto exception = [](int side2) {
    return list("page-overrides", "1setOf",
                list("value", "collection",
                     list("pages", "1setOf", range("value", 3, 5)) + v("x-side1-image-shift", "integer", "1000") +
                         v("x-side2-image-shift", "integer", std::to_string(side2))));
  };
  const std::string same = block(exception(1000));
  // Equal shifts give one xShift line for ALL sides, 1000 written as 10. The medium line carries
  // the default size 216 279, white, opaque, Plain 0 0 and weight 75, since the exception names no
  // medium.
  EXPECT_NE(same.find("\n%TVOpageExceptions-medium: 3 5 216 279 white opaque Plain 0 0 75\n"
                      "%TVOpageExceptions-xShift: 3 5 10 ALL\n%TVOdeleteSource"),
            std::string::npos)
      << same;
  const std::string differ = block(exception(2000));
  // Different shifts give two lines, the side-1 shift for ODD pages and the side-2 shift for EVEN
  // pages.
  EXPECT_NE(differ.find("\n%TVOpageExceptions-xShift: 3 5 10 ODD\n%TVOpageExceptions-xShift: 3 5 20 EVEN\n"),
            std::string::npos)
      << differ;
}

TEST(TarvoAjtTranslator, AFullTicket) {
  // The media size 43200 by 27900 is written as 279 432, and the space in "sky blue" is written as
  // a backspace character in the expected lines.
  const std::string media = list("media-col", "collection",
                                 v("media-color", "name", "sky blue") + v("media-type", "keyword", "tab-stock") +
                                     v("media-hole-count", "integer", "3") + v("media-order-count", "integer", "5") +
                                     v("media-weight-metric", "integer", "90") +
                                     list("media-size", "collection",
                                          v("x-dimension", "integer", "43200") + v("y-dimension", "integer", "27900")));
  const std::string body =
      v("job-account-id", "name", "acct") + v("job-name", "name", "Report") +
      v("requesting-user-name", "name", "jdoe") + v("job-recipient-name", "name", "Ann") +
      v("job-message-to-operator", "text", "Go") + v("imposition-template", "keyword", "none") +
      v("copies", "integer", "2") + v("sides", "keyword", "two-sided-long-edge") +
      v("sheet-collate", "keyword", "collated") + v("page-rotation", "keyword", "rotate-90") +
      list("job-save-disposition", "collection", v("save-disposition", "keyword", "print-save")) +
      v("highlight-colorant", "keyword", "red") + media +
      list("cover-front", "collection",
           v("cover-type", "keyword", "print-front") +
               list("media-col", "collection", v("media-color", "keyword", "no-color"))) +
      list("cover-back", "collection", v("cover-type", "keyword", "print-front")) +
      list("insert-sheet", "1setOf",
           list("value", "collection",
                v("insert-after-page-number", "integer", "4") +
                    list("media-col", "collection", v("media-type", "keyword", "transparency")))) +
      list("page-overrides", "1setOf",
           list("value", "collection",
                list("pages", "1setOf", range("value", 7, 8)) + v("sides", "keyword", "one-sided")));
  // Without a save name there is no destination line.
  EXPECT_EQ(block(body, traitsWith({PrinterTraits::UnixDestination, PrinterTraits::FullPageExceptions})),
            "%TVObegin: 001.0300\n"
            "%TVOaccount: acct\n"
            "%TVOtitle: Report\n"
            "%TVOsenderName: jdoe\n"
            "%TVOrecipientName: Ann\n"
            "%TVOjobStartMessage: Go\n"
            "%TVOsignature: False\n"
            "%TVOcopyCount: 2\n"
            "%TVOrequirements: duplex\n"
            "%TVOrequirements: collated\n"
            "%TVOrotation: 90\n"
            "%TVOdisposition: PRINT&SAVE\n"
            "%TVOhighlightPrintingColor: red\n"
            "%TVOdocumentPaperColors: sky\bblue\n"
            "%TVOpaperType-opacity: opaque\n"
            "%TVOpaperType-preFinish: DrilledPreCutTab 3 5\n"
            "%TVOpaperType-size: 279 432\n"
            "%TVOpaperType-weight: 90\n"
            "%TVOcover-front: outsideOnly 279 432 noColor opaque DrilledPreCutTab 3 5 75\n"
            "%TVOcover-back: insideOnly 279 432 sky\bblue opaque DrilledPreCutTab 3 5 75\n"
            "%TVOblankPageInserts: 4 1 279 432 sky\bblue transparency Plain 0 0 75\n"
            "%TVOpageExceptions: 7 8 279 432 sky\bblue opaque DrilledPreCutTab 3 5 75\n"
            "%TVOpageExceptions-plex: 7 8 simplex\n"
            "%TVOpageExceptions-rotation: 7 8 90\n"
            "%TVOdeleteSource: False\n"
            "%TVOend\n");
}

TEST(TarvoAjtTranslator, SaveDestinationAndJobWeightForSpecialPages) {
  // save-only with a save name "a b" gives a SAVE disposition and a destination line; the cover
  // has print-both and no medium of its own.
  const std::string body =
      list("job-save-disposition", "collection",
           v("save-disposition", "keyword", "save-only") +
               list("save-info", "1setOf", list("value", "collection", v("save-name", "name", "a b")))) +
      list("media-col", "collection", v("media-weight-metric", "integer", "120")) +
      list("cover-front", "collection", v("cover-type", "keyword", "print-both"));
  const std::string dos = block(body);
  // Without the UnixDestination flag the save name is prefixed with DOS:, and the front cover
  // keeps weight 75.
  EXPECT_NE(dos.find("\n%TVOdestination: DOS:a b\n"), std::string::npos) << dos;
  EXPECT_NE(dos.find("\n%TVOcover-front: both 216 279 white opaque Plain 0 0 75\n"), std::string::npos) << dos;
  const std::string unix =
      block(body, traitsWith({PrinterTraits::UnixDestination, PrinterTraits::SpecialPageWeightFromJob}));
  // With both flags the prefix is UNIX: and the cover takes the job weight of 120.
  EXPECT_NE(unix.find("\n%TVOdestination: UNIX:a b\n"), std::string::npos) << unix;
  EXPECT_NE(unix.find("\n%TVOcover-front: both 216 279 white opaque Plain 0 0 120\n"), std::string::npos) << unix;
}

TEST(TarvoAjtTranslator, WideSignatureSheetsAreTurned) {
  const std::string body = v("imposition-template", "keyword", "signature") +
                           list("media-col", "collection",
                                list("media-size", "collection",
                                     v("x-dimension", "integer", "22901") + v("y-dimension", "integer", "30000")));
  // Sizes are truncated to whole hundreds: 22901 gives 229. With default traits the width is
  // written first; with SignatureAlwaysWritten the same sheet is written turned, as 300 229.
  EXPECT_NE(block(body).find("\n%TVOpaperType-size: 229 300\n"), std::string::npos);
  EXPECT_NE(block(body, traitsWith({PrinterTraits::SignatureAlwaysWritten})).find("\n%TVOpaperType-size: 300 229\n"),
            std::string::npos);
}

} // namespace
} // namespace tarvo
