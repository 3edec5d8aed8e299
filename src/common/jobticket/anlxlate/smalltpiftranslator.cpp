/*
 * Abbreviates job-ticket attributes before they are written and expands them after they are read,
 * using the feature catalogue, the value catalogue and the member-name table. Both directions run
 * the same walk in the same order. The feature context a value is read under on import is
 * therefore rebuilt from the same sequence of names that set it on export. Within each node, the
 * name is translated first, and the node's value is then translated under the context that name
 * just set.
 */
#include "common/jobticket/anlxlate/smalltpiftranslator.h"

#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/featuresettings/featuredatabase.h"
#include "common/jobticket/featuresettings/featurevaluedatabase.h"

#include <algorithm>
#include <iterator>

namespace tarvo {

namespace {

// Marks a value abbreviation. A text that already starts with it gets the mark doubled so import
// can tell the two apart: "*x" is written as "**x" and read back as "*x".
constexpr char16_t kEscape = u'*';

// Linear search in which the first row with an equal name wins; nullptr means the name is no
// member name.
const MemberNameAbbreviation* memberByName(TStringView name) {
  const auto* found = std::find_if(std::begin(kSmallTpifMemberNames), std::end(kSmallTpifMemberNames),
                                   [name](const MemberNameAbbreviation& row) { return row.name == name; });
  return found != std::end(kSmallTpifMemberNames) ? found : nullptr;
}

const MemberNameAbbreviation* memberByShortName(TStringView shortName) {
  const auto* found =
      std::find_if(std::begin(kSmallTpifMemberNames), std::end(kSmallTpifMemberNames),
                   [shortName](const MemberNameAbbreviation& row) { return row.shortName == shortName; });
  return found != std::end(kSmallTpifMemberNames) ? found : nullptr;
}

// Gives the node at index a new identifier, keeping its value and its private flag.
void rename(AttrNodeList& list, std::size_t index, TStringView newName) {
  AttrNode& node = list[index];
  if (node.id() != newName) node.setId(AttrID(newName));
}

// Visits the nodes of list in order, the members of a list before the list's own node.
template <class Visit>
void walk(AttrNodeList& list, FeatureEnum& context, const Visit& visit) {
  // The context is shared by reference down the recursion, so a feature met inside a list stays
  // the context for every node visited after it. The members of a list are handled before the
  // list's own node can set the context.
  for (std::size_t index = 0; index < list.size(); ++index) {
    if (IppList* members = list[index].value().asList()) walk(members->getNodes(), context, visit);
    visit(list, index, context);
  }
}

// A value abbreviation: one or two letters. The empty text, which the value catalogue maps to
// its placeholder value, is none.
bool isValueAbbreviation(const FeatureValueDataBase& values, TStringView text) {
  return !text.empty() && values.isAbbreviation(text);
}

} // namespace

std::unique_ptr<TarvoXmlDataStream> SmallTpifTranslator::createDataStream() {
  return std::make_unique<TarvoXmlDataStream>(XML_DATA_SMALL_TPIF);
}

std::unique_ptr<TarvoXmlFile> SmallTpifTranslator::createFileStream(const TString& fileName) {
  return std::make_unique<TarvoXmlFile>(XML_DATA_SMALL_TPIF, fileName);
}

bool SmallTpifTranslator::prepareExport(const AttrNodeList& source, AttrNodeList& scratch) {
  // Works on a copy so the caller's source keeps its full names and keywords.
  scratch = source;
  const FeatureDataBase features;
  const FeatureValueDataBase values;
  FeatureEnum context = 0;
  walk(scratch, context, [&](AttrNodeList& list, std::size_t index, FeatureEnum& current) {
    const TString& id = list[index].id().str();
    TStringView newName = id;
    if (const FeatureInfo* feature = features.findFeatureInfo(TStringView(id))) {
      newName = feature->getAbbreviation();
      current = feature->getFeatureEnum();
    } else if (const MemberNameAbbreviation* member = memberByName(id)) {
      newName = member->shortName;
    }
    // A name that maps to an empty text (a feature without an abbreviation, or an empty
    // identifier) is left unchanged and clears the context, so later values are not turned into
    // abbreviations.
    if (newName.empty()) {
      current = 0;
    } else {
      rename(list, index, newName);
    }
    AttrValue& value = list[index].value();
    if (value.isList()) return;
    TString text = value.getValueString();
    // The mark is doubled before the abbreviation test, so that test sees the doubled text.
    if (!text.empty() && text.front() == kEscape) {
      text.insert(text.begin(), kEscape);
      value.setIppValue(text);
    }
    if (isValueAbbreviation(values, text)) {
      value.setIppValue(kEscape + text);
    } else if (current != 0) {
      const FeatureValueInfo* keyword = values.findFeatureValueInfo(current, text);
      if (keyword != nullptr && !keyword->getAbbreviation().empty()) value.setIppValue(keyword->getAbbreviation());
    }
  });
  return true;
}

void SmallTpifTranslator::finishImport(AttrNodeList& target) {
  const FeatureDataBase features;
  const FeatureValueDataBase values;
  FeatureEnum context = 0;
  walk(target, context, [&](AttrNodeList& list, std::size_t index, FeatureEnum& current) {
    const TString& id = list[index].id().str();
    TStringView newName = id;
    if (const FeatureInfo* feature = features.findFeatureInfoByAbbreviation(id)) {
      newName = feature->getUniqueID();
      current = feature->getFeatureEnum();
    } else if (const MemberNameAbbreviation* member = memberByShortName(id)) {
      newName = member->name;
    }
    if (newName.empty()) {
      current = 0;
    } else {
      rename(list, index, newName);
    }
    AttrValue& value = list[index].value();
    if (value.isList()) return;
    const TString text = value.getValueString();
    // A lone "*" is too short to be a marked text and is taken as it stands.
    if (text.size() >= 2 && text.front() == kEscape) {
      const TStringView rest = TStringView(text).substr(1);
      // Example: "*ab", where "ab" is a value abbreviation, becomes "ab" and skips the keyword
      // lookup below.
      if (isValueAbbreviation(values, rest)) {
        value.setIppValue(rest);
        return;
      }
      // A doubled mark loses one "*"; the lookup below still uses the text as it was read.
      if (rest.front() == kEscape) value.setIppValue(rest);
    }
    // Only a nonempty text under a feature context is expanded, and only when the value catalogue
    // knows it as an abbreviation.
    if (current != 0) {
      if (const FeatureValueInfo* abbreviated = values.findFeatureValueInfoByAbbreviation(text);
          abbreviated != nullptr && !text.empty()) {
        value.setIppValue(abbreviated->getKeyword());
      }
    }
  });
}

} // namespace tarvo
