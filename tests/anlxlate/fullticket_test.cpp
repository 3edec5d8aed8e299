// A ticket that holds every feature of the feature database, each where its path puts it:
// the TPIF DTD must declare every name that such a ticket can hold, both translators must
// carry it through unchanged, and xmllint must find the TPIF form valid.

#include "anlxlatetest.h"
#include "common/jobticket/anlxlate/smalltpiftranslator.h"
#include "common/jobticket/attributes/simplevalues.h"
#include "common/jobticket/featuresettings/featuredatabase.h"
#include "common/jobticket/featuresettings/featurevaluedatabase.h"
#include "common/jobticket/xmlparser/tpifdomdoc.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/valid.h>

namespace tarvo {
namespace {

using namespace test;

std::unique_ptr<AttrValue> sampleValue(const FeatureInfo& feature) {
  const FeatureValueDataBase values;
  const std::vector<const FeatureValueInfo*> known = values.getFeatureValueInfos(feature.getFeatureEnum());
  const TString firstKnown = known.empty() ? TString() : known.front()->getKeyword();
  const TString& syntax = feature.getSyntaxes().getSyntaxKeyword(0);
  switch (feature.getSyntaxes().getSyntaxType(0)) {
  case AVTE_INTEGER:
    return integer(7);
  case AVTE_ENUM:
    return std::make_unique<IppEnum>(firstKnown.empty() ? TString(u"3") : firstKnown);
  case AVTE_KEYWORD:
    return keyword(firstKnown.empty() ? TString(u"none") : firstKnown);
  case AVTE_NAME:
    return name(u" A name ");
  case AVTE_TEXT:
    return text(u"Text & <markup>\n");
  case AVTE_URI:
    return std::make_unique<IppUri>(u"file:///tmp/a%20b");
  case AVTE_MIME_MEDIA_TYPE:
    return std::make_unique<IppMimeMediaType>(firstKnown.empty() ? TString(u"application/pdf") : firstKnown);
  case AVTE_BOOLEAN:
    return boolean(true);
  default:
    break;
  }
  if (syntax == u"rangeOfInteger") return range(1, 5);
  if (syntax == u"resolution") return resolution(600, 1200, 3);
  std::vector<AttrNode> members;
  members.push_back(syntax == u"1setOf" ? node(u"value", integer(1)) : node(u"media", keyword(u"plain")));
  return list(syntax, std::move(members));
}

// Every feature with a sample value. Features that sit in neither TPIF category (those that
// only occur inside collections) go into one member of "page-overrides".
AttrNodeList fullTicket() {
  const FeatureDataBase features;
  AttrNodeList tree;
  AttrNodeList overrides;
  for (const FeatureInfo* feature : features.getFeatureInfos()) {
    const FeaturePath& path = feature->getPath();
    const std::span<const PathStep> steps = path.getSteps();
    const TString& outermost = steps.empty() ? feature->getUniqueID() : steps.front().name.str();
    AttrNodeList* container = tpifCategoryOf(outermost) ? &tree : &overrides;
    for (const PathStep& step : steps) {
      AttrNodeList* existing = nullptr;
      if (container->TpifAttrToList(existing, step.name.str()) && existing != nullptr) {
        container = existing;
      } else {
        container = &container->addListNode(step.name.str(), step.syntax);
      }
    }
    container->addNode(AttrNode(path.getLeaf(), sampleValue(*feature)));
  }
  AttrNodeList* pageOverrides = nullptr;
  EXPECT_TRUE(tree.TpifAttrToList(pageOverrides, u"page-overrides"));
  pageOverrides->addNode(AttrNode(AttrID(u"value"), std::make_unique<IppList>(std::move(overrides), u"collection")));
  return tree;
}

// The nodes in the order a TPIF document holds them: grouped by category, the category of the
// first node first.
AttrNodeList groupedByCategory(const AttrNodeList& nodes) {
  AttrNodeList grouped;
  if (nodes.empty()) return grouped;
  const std::optional<TpifCategory> first = tpifCategoryOf(nodes[0].id().str());
  for (const bool firstCategory : {true, false}) {
    for (const AttrNode& node : nodes) {
      if ((tpifCategoryOf(node.id().str()) == first) == firstCategory) grouped.addNode(node);
    }
  }
  return grouped;
}

TEST(FullTicket, TpifCarriesEveryFeatureAndXmllintFindsItValid) {
  useBuildDtd();
  const AttrNodeList ticket = fullTicket();
  TpifTranslator translator;
  const std::string written = exported(translator, ticket);
  const AttrNodeList read = imported(translator, written);
  EXPECT_EQ(entries(read), entries(groupedByCategory(ticket)));
  EXPECT_TRUE(read == groupedByCategory(ticket));
  EXPECT_EQ(exported(translator, read), written);
  EXPECT_TRUE(imported(translator, exported(translator, read)) == read);
  if (haveXmllint()) {
    EXPECT_TRUE(xmllintValid(written));
  }
}

TEST(FullTicket, SmallTpifCarriesEveryFeature) {
  useBuildDtd();
  const AttrNodeList ticket = fullTicket();
  SmallTpifTranslator translator;
  const std::string written = exported(translator, ticket);
  const AttrNodeList read = imported(translator, written);
  EXPECT_TRUE(read == ticket);
  EXPECT_EQ(exported(translator, read), written);
  EXPECT_LT(written.size(), exported(*std::make_unique<TpifTranslator>(), ticket).size() / 2);
}

struct DtdFree {
  void operator()(xmlDtd* dtd) const { xmlFreeDtd(dtd); }
};

// The DTD declares every name of the feature database: unique IDs, leaves, containers and the
// members of ranges and resolutions; a name that can hold a list may hold members.
TEST(FullTicket, TheDtdDeclaresEveryNameOfTheFeatureDatabase) {
  const std::unique_ptr<xmlDtd, DtdFree> dtd(xmlParseDTD(nullptr, reinterpret_cast<const xmlChar*>(QM_TPIF_DTD)));
  ASSERT_NE(dtd, nullptr);
  const auto declaration = [&](TStringView name) {
    return xmlGetDtdElementDesc(dtd.get(), reinterpret_cast<const xmlChar*>(toUtf8(name).c_str()));
  };
  const auto expectDeclared = [&](TStringView name, bool holdsMembers) {
    SCOPED_TRACE(toUtf8(name));
    const xmlElement* element = declaration(name);
    ASSERT_NE(element, nullptr);
    if (holdsMembers) {
      EXPECT_EQ(element->etype, XML_ELEMENT_TYPE_ANY);
    }
  };
  const FeatureDataBase features;
  for (const FeatureInfo* feature : features.getFeatureInfos()) {
    const SyntaxList& syntaxes = feature->getSyntaxes();
    const bool listValued = syntaxes.hasSyntaxType(AVTE_LIST);
    expectDeclared(feature->getUniqueID(), listValued || feature->getIdentifier() != feature->getUniqueID());
    expectDeclared(feature->getIdentifier().str(), listValued);
    for (const PathStep& step : feature->getPath().getSteps()) expectDeclared(step.name.str(), true);
  }
  for (const TStringView member : {u"lower-bound", u"upper-bound", u"cross-feed", u"feed-direction", u"units"}) {
    expectDeclared(member, false);
  }
}

} // namespace
} // namespace tarvo
