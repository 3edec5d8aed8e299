#pragma once
// A composite attribute value: an owned, ordered list of further attributes, read by its
// syntax. "1setOf": any number of members, usually with one identifier; "collection": named
// members; "rangeOfInteger": "lower-bound" and "upper-bound"; "resolution": "cross-feed",
// "feed-direction" and "units".

#include "common/jobticket/attributes/attrnodelist.h"
#include "common/jobticket/attributes/attrvalue.h"

#include <memory>
#include <utility>

namespace tarvo {

// Member identifiers of the "rangeOfInteger" and "resolution" lists.
inline constexpr TStringView kMemberLowerBound = u"lower-bound";
inline constexpr TStringView kMemberUpperBound = u"upper-bound";
inline constexpr TStringView kMemberCrossFeed = u"cross-feed";
inline constexpr TStringView kMemberFeedDirection = u"feed-direction";
inline constexpr TStringView kMemberUnits = u"units";

class IppList final : public AttrValue {
public:
  // An empty list of this syntax (normally one of the four list keywords).
  explicit IppList(TString syntax) : AttrValue(AVTE_LIST), syntax_(std::move(syntax)) {}
  // A deep copy of nodes (or nodes themselves when moved in).
  IppList(const AttrNodeList& nodes, TString syntax)
      : AttrValue(AVTE_LIST), syntax_(std::move(syntax)), nodes_(nodes) {}
  IppList(AttrNodeList&& nodes, TString syntax)
      : AttrValue(AVTE_LIST), syntax_(std::move(syntax)), nodes_(std::move(nodes)) {}

  TStringView getTypeKeyword() const override { return syntax_; }
  TString getValueString() const override { return {}; }
  void setIppValue(TStringView /*text*/) override {}
  std::unique_ptr<AttrValue> clone() const override { return std::make_unique<IppList>(*this); }
  // Equal syntax and equal node lists.
  bool isEqual(const AttrValue& other) const override;
  void dump() const override;

  AttrNodeList& getNodes() { return nodes_; }
  const AttrNodeList& getNodes() const { return nodes_; }

private:
  TString syntax_;
  AttrNodeList nodes_;
};

} // namespace tarvo
