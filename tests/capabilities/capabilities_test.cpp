/*
 * Checks validation of job settings against one small, fixed printer description. The fixture
 * builds Capabilities once from kCapabilities. problems() runs the read-only check and turns each
 * SettingsProblem into a kind-plus-path string. fixed() runs the repairing check and returns the
 * edited tree. The tests cover what each check reports and where, how each problem is repaired,
 * how report modes decide usability and display, and the direct limit lookups with their
 * exceptions.
 */
#include "common/jobticket/capabilities/capabilities.h"

#include "capabilitiestest.h"
#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/capabilities/settingsproblemreporter.h"
#include "common/jobticket/utility/exceptions.h"
#include "platform/memoryregistrystore.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace tarvo {
namespace {

using namespace test;

// A small printer: a few job attributes, limits, defaults and special pages.
const std::string kCapabilities =
    keywords("job-creation-attributes-supported", {"copies", "sides", "job-name", "finishings", "media-col",
                                                   "page-overrides", "imposition-template", "printer-resolution"}) +
    keywords("user-defined-values-supported", {"media-color"}) + range("copies-supported", 1, 99) +
    value("copies-default", "integer", "1") + keywords("sides-supported", {"one-sided", "two-sided-long-edge"}) +
    value("sides-default", "keyword", "one-sided") + value("job-name-allowable-char-limit", "integer", "8") +
    keywords("finishings-supported", {"3", "20", "28"}, "enum") +
    keywords("media-col-supported", {"media-color", "media-size", "media-type"}) +
    keywords("media-color-supported", {"white", "blue"}) +
    value("media-color-allows-embedded-spaces", "boolean", "false") +
    "<media-size-supported syntax=\"1setOf\"><value syntax=\"collection\">"
    "<x-dimension syntax=\"integer\">21000</x-dimension><y-dimension syntax=\"integer\">29700</y-dimension></value>"
    "<value syntax=\"collection\">" +
    range("x-dimension", 10000, 30000) + range("y-dimension", 15000, 45000) + "</value></media-size-supported>" +
    keywords("page-overrides-supported", {"pages", "sides"}) +
    "<printer-resolution-supported syntax=\"1setOf\"><value syntax=\"resolution\"><cross-feed "
    "syntax=\"integer\">600</cross-feed><feed-direction syntax=\"integer\">600</feed-direction><units "
    "syntax=\"integer\">3</units></value></printer-resolution-supported>";

// Wraps already-built member elements in a media-col collection; the members must be valid XML.
std::string mediaCol(std::string_view members) {
  return "<media-col syntax=\"collection\">" + std::string(members) + "</media-col>";
}

// The dimensions are checked against the supported sizes: an exact 21000 by 29700, or 10000-30000
// by 15000-45000.
std::string mediaSize(int x, int y) {
  return "<media-size syntax=\"collection\">" + value("x-dimension", "integer", std::to_string(x)) +
         value("y-dimension", "integer", std::to_string(y)) + "</media-size>";
}

// One page-overrides entry: a collection holding whatever members are passed.
std::string pageOverride(std::string_view members) {
  return "<value syntax=\"collection\">" + std::string(members) + "</value>";
}

// A pages member holding one range; an override without one is reported as MissingFeatureProblem.
std::string pages(int lower, int upper) {
  return "<pages syntax=\"1setOf\">" + range("value", lower, upper) + "</pages>";
}

class CapabilitiesTest : public testing::Test {
protected:
  // Each test starts with a fresh in-memory registry store, and TearDown clears it, so no stored
  // state carries over between tests.
  void SetUp() override { platform::setRegistryStore(std::make_shared<platform::MemoryRegistryStore>()); }
  void TearDown() override { platform::setRegistryStore(nullptr); }

  // Validates settings and fixes them silently; returns the fixed settings.
  AttrNodeList fixed(std::string_view settingsXml, bool& changed) {
    FeatureSettings settings;
    settings.getTree() = attributes(settingsXml);
    PersistentSettings state;
    // Mode 1 applies fixes without showing anything (see ReportModesDecide), so the ticket must
    // come back usable.
    EXPECT_TRUE(capabilities_.applyCapabilitiesToJobTicket(settings, state, changed, 1));
    return settings.getTree();
  }

  std::vector<std::string> problems(std::string_view settingsXml) {
    FeatureSettings settings;
    settings.getTree() = attributes(settingsXml);
    SettingsProblemList list;
    const bool clean = capabilities_.applyCapabilitiesToSettings(settings, list);
    // The return value must agree with the list: true exactly when no problem was recorded.
    EXPECT_EQ(clean, list.empty());
    std::vector<std::string> out;
    // The list is read through its cursor, and hasMoreSettingsProblems must be asked before each
    // getNextSettingsProblem.
    while (list.hasMoreSettingsProblems()) {
      const SettingsProblem& problem = list.getNextSettingsProblem();
      std::string where;
      for (const auto& step : problem.getPath())
        where += "/" + toUtf8(step.id) + "[" + std::to_string(step.occurrence) + "]";
      std::string kind = typeid(problem).name();
      // Type names are implementation-defined. Keeping what follows the last digit and dropping
      // one trailing E leaves the bare class name, e.g. text ending 16UnsupportedValueE becomes
      // UnsupportedValue.
      kind = kind.substr(kind.find_last_of("0123456789") + 1);
      if (!kind.empty() && kind.back() == 'E') kind.pop_back();
      out.push_back(kind + " " + where);
    }
    return out;
  }

  // Built once per test from the shared description; tests that need other capabilities build
  // their own.
  Capabilities capabilities_{attributes(kCapabilities)};
};

TEST_F(CapabilitiesTest, SupportedSettingsAreLeftAlone) {
  const std::string xml = value("copies", "integer", "5") + value("sides", "keyword", "two-sided-long-edge") +
                          value("job-name", "name", "report") + keywords("finishings", {"20"}, "enum") +
                          mediaCol(value("media-color", "keyword", "blue") + mediaSize(21000, 29700)) +
                          "<page-overrides syntax=\"1setOf\">" + pageOverride(pages(3, 5)) + "</page-overrides>" +
                          "<printer-resolution syntax=\"resolution\"><cross-feed syntax=\"integer\">600</cross-feed>"
                          "<feed-direction syntax=\"integer\">600</feed-direction><units syntax=\"integer\">3</units>"
                          "</printer-resolution>";
  EXPECT_EQ(problems(xml), std::vector<std::string>{});
  // changed starts true so the test proves fixed() clears it when nothing needed fixing.
  bool changed = true;
  EXPECT_EQ(fixed(xml, changed), attributes(xml));
  EXPECT_FALSE(changed);
}

TEST_F(CapabilitiesTest, WhatEachCheckFindsAndWhere) {
  struct Case {
    std::string settings;
    std::vector<std::string> found;
  };
  // finishings 50 and 13 are not among 3, 20 and 28, so members 1 and 3 are reported. The
  // 15-character job name exceeds the limit of 8. light blue has a space the printer disallows.
  // 12000 by 16000 fits the ranged size, but 40000 or 50000 breaks a bound. The second override
  // lacks pages, and the third has an unlisted member.
  const Case cases[] = {
      {value("copies", "integer", "500"), {"UnsupportedValue /copies[0]"}},
      {value("sides", "keyword", "two-sided-short-edge"), {"UnsupportedValue /sides[0]"}},
      {value("page-rotation", "keyword", "rotate-90"), {"UnsupportedAttribute /page-rotation[0]"}},
      {value("output-bin", "keyword", "top"), {}}, // class 1: never reported
      {keywords("finishings", {"20", "50", "28", "13"}, "enum"),
       {"UnsupportedValue /finishings[0]/value[1]", "UnsupportedValue /finishings[0]/value[3]"}},
      {value("job-name", "name", "a long job name"), {"FailedRangeCapability /job-name[0]"}},
      {mediaCol(value("media-color", "name", "light blue")),
       {"FailedEmbeddedSpacesCapability /media-col[0]/media-color[0]"}},
      {mediaCol(value("media-color", "keyword", "red")), {"UnsupportedValue /media-col[0]/media-color[0]"}},
      {mediaCol(value("media-weight-metric", "integer", "90")),
       {"UnsupportedAttribute /media-col[0]/media-weight-metric[0]"}},
      {mediaCol(mediaSize(12000, 16000)), {}},
      {mediaCol(mediaSize(40000, 16000)), {"UnsupportedValue /media-col[0]/media-size[0]"}},
      {mediaCol(mediaSize(12000, 50000)), {"UnsupportedValue /media-col[0]/media-size[0]"}},
      {"<page-overrides syntax=\"1setOf\">" + pageOverride(pages(1, 2)) +
           pageOverride(value("sides", "keyword", "one-sided")) +
           pageOverride(pages(4, 4) + value("page-rotation", "keyword", "rotate-90")) + "</page-overrides>",
       {"MissingFeatureProblem /page-overrides[0]/value[1]",
        "UnsupportedAttribute /page-overrides[0]/value[2]/page-rotation[0]"}},
      // Class 1 ("page-ranges") is never reported; the class 2 "imposition-template" is, as it
      // is listed; "media" (class 2) is not listed.
      {keywords("page-ranges", {}) + value("imposition-template", "keyword", "none") + value("media", "keyword", "a4"),
       {"UnsupportedAttribute /media[0]"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    EXPECT_EQ(problems(c.settings), c.found);
  }
}

TEST_F(CapabilitiesTest, FixesClampCutReplaceAndRemove) {
  bool changed = false;
  // Besides copies: sides falls back to its default and the job name is cut to its first 8
  // characters. page-rotation and finishings value 50 are removed. The space in the media color
  // becomes an underscore. The override without pages goes, taking the emptied page-overrides with
  // it.
  const AttrNodeList result =
      fixed(value("copies", "integer", "500") + value("sides", "keyword", "two-sided-short-edge") +
                value("job-name", "name", "a long job name") + value("page-rotation", "keyword", "rotate-90") +
                keywords("finishings", {"20", "50"}, "enum") + mediaCol(value("media-color", "name", "light blue")) +
                "<page-overrides syntax=\"1setOf\">" + pageOverride(value("sides", "keyword", "one-sided")) +
                "</page-overrides>",
            changed);
  EXPECT_TRUE(changed);
  // copies has a default: it replaces the unsupported value.
  EXPECT_EQ(result, attributes(value("copies", "integer", "1") + value("sides", "keyword", "one-sided") +
                               value("job-name", "name", "a long j") + keywords("finishings", {"20"}, "enum") +
                               mediaCol(value("media-color", "name", "light_blue"))));
}

TEST_F(CapabilitiesTest, AFailingPrivateCheckNeverRejects) {
  // The limit is no integer: the check throws inside and the name counts as valid.
  Capabilities odd(attributes(keywords("job-creation-attributes-supported", {"job-name"}) +
                              value("job-name-allowable-char-limit", "keyword", "many")));
  FeatureSettings settings;
  settings.getTree() = attributes(value("job-name", "name", "a very long job name indeed"));
  SettingsProblemList list;
  // The bad limit makes the length check fail internally, yet the result is still true.
  EXPECT_TRUE(odd.applyCapabilitiesToSettings(settings, list));
}

TEST_F(CapabilitiesTest, ClassTwoNeedsTheCapabilitiesToNameIt) {
  // With empty capabilities nothing is listed, so the class 2 imposition-template is reported,
  // while copies produces no problem at all.
  Capabilities none(AttrNodeList{});
  FeatureSettings settings;
  settings.getTree() = attributes(value("imposition-template", "keyword", "none") + value("copies", "integer", "3"));
  SettingsProblemList list;
  EXPECT_FALSE(none.applyCapabilitiesToSettings(settings, list));
  ASSERT_EQ(list.size(), 1u);
  // The one problem points at the first top-level imposition-template.
  EXPECT_EQ(list[0].getPath(), (AttrPath{{u"imposition-template", 0}}));
}

TEST_F(CapabilitiesTest, ReportModesDecide) {
  const std::string xml = value("copies", "integer", "500");
  struct Case {
    std::uint32_t mode;
    bool usable;
    bool shown;
    std::string copies;
  };
  // Modes 1 to 3 give a usable ticket with copies fixed to the default 1. Modes 3 and 4 show one
  // message. Modes 4, 5 and the unlisted 9 leave the ticket unusable, with copies still 500.
  const Case cases[] = {
      {1, true, false, "1"},   {2, true, false, "1"},    {3, true, true, "1"},
      {4, false, true, "500"}, {5, false, false, "500"}, {9, false, false, "500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    FeatureSettings settings;
    settings.getTree() = attributes(xml);
    PersistentSettings state;
    // State bytes from before the call, to prove an unusable ticket leaves them untouched.
    const ByteBuffer before = state.getState();
    platform::HeadlessUserInterface ui;
    bool changed = false;
    EXPECT_EQ(capabilities_.applyCapabilitiesToJobTicket(settings, state, changed, c.mode, ui, u"Title", 0), c.usable);
    // changed is set in every mode, even in those where the settings keep 500.
    EXPECT_TRUE(changed);
    ASSERT_EQ(ui.shown().size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(ui.shown()[0].second, u"Title");
      // The message pairs the display name with the offending value, under the title passed in.
      EXPECT_EQ(toUtf8(ui.shown()[0].first), "copies: 500");
    }
    std::int32_t copies = 0;
    settings.getTree().TpifAttrToLong(copies, u"copies");
    EXPECT_EQ(std::to_string(copies), c.copies);
    // A fix keeps the persistent state in step with the settings.
    EXPECT_EQ(state.getSettings() == settings.getTree(), c.usable);
    if (!c.usable) {
      EXPECT_EQ(state.getState(), before);
    }
  }
}

TEST_F(CapabilitiesTest, DirectLimitQueries) {
  // getUpperLimit reads a limit capability's integer, 8 here; getRange returns a rangeOfInteger's
  // bounds, 1 and 99.
  EXPECT_EQ(capabilities_.getUpperLimit(u"job-name-allowable-char-limit"), 8);
  EXPECT_EQ(capabilities_.getRange(u"copies-supported"), std::make_pair(1, 99));
  try {
    (void)capabilities_.getUpperLimit(u"save-name-allowable-char-limit");
    ADD_FAILURE();
  } catch (const MissingCapabilityDataException& e) {
    EXPECT_EQ(toUtf8(e.message()),
              "Capabilities::getUpperLimit(): Could not find the save-name-allowable-char-limit capability.");
    EXPECT_EQ(e.locationCode(), "014:000");
  }
  try {
    (void)capabilities_.getRange(u"sides-supported");
    ADD_FAILURE();
  } catch (const MissingCapabilityDataException& e) {
    EXPECT_EQ(toUtf8(e.message()),
              "Capabilities::getFeatureCapabilities(range of integer): Could not find the sides-supported capability.");
  }
}

} // namespace
} // namespace tarvo
