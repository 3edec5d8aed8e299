// The TPIF DTD (resources/tpif-v02030a.dtd): it declares both categories with exactly their
// attribute names, and accepts or rejects a document exactly when xmllint does.

#include "common/jobticket/xmlparser/tpifcategories.h"
#include "xmltest.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/valid.h>

#include <set>

namespace tarvo {
namespace {

using namespace test;

// Deleter so the DTD parsed by libxml2 is released with xmlFreeDtd when the unique_ptr goes out of
// scope.
struct DtdFree {
  void operator()(xmlDtd* dtd) const { xmlFreeDtd(dtd); }
};

std::unique_ptr<xmlDtd, DtdFree> loadDtd() {
  // Parses the DTD file named by QM_TPIF_DTD; a null result means it could not be loaded, which
  // the test asserts against.
  return std::unique_ptr<xmlDtd, DtdFree>(xmlParseDTD(nullptr, reinterpret_cast<const xmlChar*>(QM_TPIF_DTD)));
}

// The pointer lives only as long as text, so callers pass it straight into a libxml2 call, where a
// temporary string still lives to the end of the full expression.
const xmlChar* xml(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

// The element names that a content model of choices names.
void collectNames(const xmlElementContent* content, std::set<std::string>& names) {
  // Walks both branches of every node; only ELEMENT leaves carry a name, while sequence and choice
  // nodes just join c1 and c2.
  if (content == nullptr) return;
  if (content->type == XML_ELEMENT_CONTENT_ELEMENT) names.insert(reinterpret_cast<const char*>(content->name));
  collectNames(content->c1, names);
  collectNames(content->c2, names);
}

// Converts the UTF-16 name table into UTF-8 strings so it compares directly with the names libxml2
// reports.
template <std::size_t N>
std::set<std::string> utf8Set(const std::array<std::u16string_view, N>& names) {
  std::set<std::string> result;
  for (std::u16string_view n : names) result.insert(toUtf8(n));
  return result;
}

TEST(TpifDtd, DeclaresEachCategoryWithExactlyItsAttributes) {
  const auto dtd = loadDtd();
  ASSERT_NE(dtd, nullptr);
  const struct {
    std::u16string_view category;
    std::set<std::string> names;
  } categories[] = {{kTpifOperationAttributes, utf8Set(kTpifOperationAttributeNames)},
                    {kJobTemplateAttributes, utf8Set(kJobTemplateAttributeNames)}};
  for (const auto& c : categories) {
    SCOPED_TRACE(toUtf8(c.category));
    // Each category must be declared as an element, and its content model must name exactly the
    // attributes of its table, no more and no fewer.
    const xmlElement* element = xmlGetDtdElementDesc(dtd.get(), xml(toUtf8(c.category)));
    ASSERT_NE(element, nullptr);
    std::set<std::string> declared;
    collectNames(element->content, declared);
    EXPECT_EQ(declared, c.names);
    for (const std::string& name : c.names) {
      SCOPED_TRACE(name);
      // Every attribute is an element of its own, with a required syntax attribute and a declared
      // xml:space looked up under the xml prefix.
      EXPECT_NE(xmlGetDtdElementDesc(dtd.get(), xml(name)), nullptr);
      const xmlAttribute* syntax = xmlGetDtdAttrDesc(dtd.get(), xml(name), xml("syntax"));
      ASSERT_NE(syntax, nullptr);
      EXPECT_EQ(syntax->def, XML_ATTRIBUTE_REQUIRED);
      EXPECT_NE(xmlGetDtdQAttrDesc(dtd.get(), xml(name), xml("space"), xml("xml")), nullptr);
    }
  }
}

// One root body with its expected verdict; what labels the case in failure traces.
struct ValidityCase {
  const char* what;
  std::string content; // inside the root
  bool valid;
};

TEST(TpifDtd, OurParserAndXmllintAgreeOnValidity) {
  // Minimal valid members: copies belongs to the job template category and job-name to the
  // operation category, the latter also carrying xml:space.
  const std::string copies = "<copies syntax=\"integer\">2</copies>";
  const std::string jobName = "<job-name syntax=\"name\" xml:space=\"preserve\">j</job-name>";
  const ValidityCase cases[] = {
      {"an empty ticket", "", true},
      {"both categories, operation first",
       "<tpif-operation-attributes>" + jobName + "</tpif-operation-attributes><job-template-attributes>" + copies +
           "</job-template-attributes>",
       true},
      {"both categories, job template first",
       "<job-template-attributes>" + copies + "</job-template-attributes><tpif-operation-attributes>" + jobName +
           "</tpif-operation-attributes>",
       true},
      {"nested members",
       "<job-template-attributes><media-col syntax=\"collection\"><media-size syntax=\"collection\">"
       "<x-dimension syntax=\"integer\">1</x-dimension></media-size></media-col>"
       "</job-template-attributes>",
       true},
      {"a category twice",
       "<job-template-attributes>" + copies + "</job-template-attributes><job-template-attributes/>", false},
      {"an attribute in the wrong category", "<tpif-operation-attributes>" + copies + "</tpif-operation-attributes>",
       false},
      {"an attribute directly under the root", copies, false},
      {"an unknown attribute",
       "<job-template-attributes><colour syntax=\"keyword\">red</colour>"
       "</job-template-attributes>",
       false},
      {"an attribute without syntax", "<job-template-attributes><copies>2</copies></job-template-attributes>", false},
      {"an unknown syntax", "<job-template-attributes><copies syntax=\"number\">2</copies></job-template-attributes>",
       false},
      {"an unknown attribute of an element",
       "<job-template-attributes><copies syntax=\"integer\" unit=\"x\">2</copies>"
       "</job-template-attributes>",
       false},
      {"a member inside a value that is never a list",
       "<job-template-attributes><copies syntax=\"integer\"><value syntax=\"integer\">2</value></copies>"
       "</job-template-attributes>",
       false},
      {"text directly in a category", "<job-template-attributes>2</job-template-attributes>", false},
  };
  // Each case goes through our reader and, where present, through xmllint, and both must give the
  // expected verdict.
  for (const ValidityCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string document = tpif(c.content);
    bool ours = true;
    try {
      readDocument(XML_DATA_TPIF, document);
    } catch (const TpifParseException& e) {
      ours = false;
      // Whatever makes the document invalid, our reader must reject it with the single code for an
      // XML exception during parsing.
      EXPECT_EQ(e.parseCode(), XMLEXCEPTION_RAISED_DURING_PARSE);
    }
    EXPECT_EQ(ours, c.valid);
    // Without xmllint, only our reader's verdict is checked.
    if (haveXmllint()) {
      EXPECT_EQ(xmllintValid(document), c.valid);
    }
  }
}

} // namespace
} // namespace tarvo
