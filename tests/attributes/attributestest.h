#pragma once
// Small builders and checks shared by the attribute tests.

#include "common/jobticket/attributes/attrnodelist.h"
#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/attributes/simplevalues.h"
#include "common/jobticket/utility/tarvoexception.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace tarvo::test {

inline std::unique_ptr<AttrValue> integer(std::int32_t value) { return std::make_unique<IppInteger>(value); }
inline std::unique_ptr<AttrValue> enumeration(std::int32_t value) { return std::make_unique<IppEnum>(value); }
inline std::unique_ptr<AttrValue> keyword(TStringView text) { return std::make_unique<IppKeyword>(TString(text)); }
inline std::unique_ptr<AttrValue> boolean(bool value) { return std::make_unique<IppBoolean>(value); }

inline AttrNode node(TStringView id, std::unique_ptr<AttrValue> value, bool isPrivate = false) {
  return AttrNode(AttrID(id), std::move(value), isPrivate);
}

// A list value of this syntax holding the given nodes (moved in).
inline std::unique_ptr<AttrValue> list(TStringView syntax, std::vector<AttrNode> members = {}) {
  auto value = std::make_unique<IppList>(TString(syntax));
  for (AttrNode& member : members) value->getNodes().addNode(std::move(member));
  return value;
}

inline std::unique_ptr<AttrValue> range(std::int32_t lower, std::int32_t upper) {
  std::vector<AttrNode> members;
  members.push_back(node(u"lower-bound", integer(lower)));
  members.push_back(node(u"upper-bound", integer(upper)));
  return list(u"rangeOfInteger", std::move(members));
}

inline std::unique_ptr<AttrValue> resolution(std::int32_t crossFeed, std::int32_t feedDirection, std::int32_t units) {
  std::vector<AttrNode> members;
  members.push_back(node(u"cross-feed", integer(crossFeed)));
  members.push_back(node(u"feed-direction", integer(feedDirection)));
  members.push_back(node(u"units", enumeration(units)));
  return list(u"resolution", std::move(members));
}

// The identifiers of the list's nodes in order, as UTF-8 for readable failures.
inline std::vector<std::string> ids(const AttrNodeList& nodes) {
  std::vector<std::string> result;
  for (const AttrNode& member : nodes) result.push_back(toUtf8(member.id().str()));
  return result;
}

// The ids and value texts of the list's nodes, "id=value", as UTF-8.
inline std::vector<std::string> entries(const AttrNodeList& nodes) {
  std::vector<std::string> result;
  for (const AttrNode& member : nodes)
    result.push_back(toUtf8(member.id().str()) + "=" + toUtf8(member.value().getValueString()));
  return result;
}

// Runs action and checks that it throws exactly Exception (not a subclass) with this message.
template <class Exception, class Action>
void expectThrows(Action&& action, std::string_view message) {
  try {
    action();
    ADD_FAILURE() << "no exception; expected " << typeid(Exception).name();
  } catch (const TarvoException& e) {
    EXPECT_EQ(typeid(e), typeid(Exception)) << "threw " << e.className();
    EXPECT_EQ(e.what(), message);
  }
}

} // namespace tarvo::test
