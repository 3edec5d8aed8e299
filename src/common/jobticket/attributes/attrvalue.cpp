/*
 * Answers the shared questions about attribute values. List kinds are told apart by the list's
 * type keyword and string kinds by the value type. The range and resolution readers pull named
 * integer members out of a list's nodes.
 */
#include "common/jobticket/attributes/attrvalue.h"

#include "common/jobticket/attributes/ipplist.h"
#include "common/jobticket/utility/exceptions.h"

namespace tarvo {

AttrValue::~AttrValue() = default;

bool AttrValue::preservesWhitespace() const { return false; }

void AttrValue::dump() const {}

// Each list kind checks for a list first and then compares the keyword, so a non-list never
// matches.
bool AttrValue::is1setOf() const { return isList() && getTypeKeyword() == kSyntax1setOf; }
bool AttrValue::isCollection() const { return isList() && getTypeKeyword() == kSyntaxCollection; }
bool AttrValue::isRangeOfInteger() const { return isList() && getTypeKeyword() == kSyntaxRangeOfInteger; }
bool AttrValue::isResolution() const { return isList() && getTypeKeyword() == kSyntaxResolution; }

// Exactly these five types count as strings; every other type gives false.
bool AttrValue::isPrimitiveString() const {
  switch (type_) {
  case AVTE_NAME:
  case AVTE_KEYWORD:
  case AVTE_TEXT:
  case AVTE_MIME_MEDIA_TYPE:
  case AVTE_URI:
    return true;
  default:
    return false;
  }
}

// The type is fixed by the concrete class, and only IppList carries AVTE_LIST.
IppList* AttrValue::asList() { return isList() ? static_cast<IppList*>(this) : nullptr; }
const IppList* AttrValue::asList() const { return isList() ? static_cast<const IppList*>(this) : nullptr; }

bool AttrValue::getRangeOfIntegerValues(std::int32_t& lower, std::int32_t& upper) const {
  // A value of the wrong kind throws, while a list with a missing member only returns false.
  if (!isRangeOfInteger()) {
    TARVO_THROW(AttributeTypeMismatchException,
                "AttrValue::getRangeOfIntegerValues: This AttrValue is not a rangeOfInteger list!!");
  }
  const AttrNodeList& members = asList()->getNodes();
  std::int32_t foundLower = 0;
  std::int32_t foundUpper = 0;
  // Both bounds are read into locals, so the outputs change only when both are found.
  if (!members.TpifAttrToLong(foundLower, kMemberLowerBound) || !members.TpifAttrToLong(foundUpper, kMemberUpperBound))
    return false;
  lower = foundLower;
  upper = foundUpper;
  return true;
}

bool AttrValue::getResolutionValues(std::int32_t& crossFeed, std::int32_t& feedDirection, std::int32_t& units) const {
  if (!isResolution()) {
    TARVO_THROW(AttributeTypeMismatchException,
                "AttrValue::getResolutionValues: This AttrValue is not a resolution list!!");
  }
  const AttrNodeList& members = asList()->getNodes();
  std::int32_t foundCrossFeed = 0;
  std::int32_t foundFeedDirection = 0;
  std::int32_t foundUnits = 0;
  // The same all-or-nothing read over three members, each taking its first occurrence.
  if (!members.TpifAttrToLong(foundCrossFeed, kMemberCrossFeed) ||
      !members.TpifAttrToLong(foundFeedDirection, kMemberFeedDirection) ||
      !members.TpifAttrToLong(foundUnits, kMemberUnits)) {
    return false;
  }
  crossFeed = foundCrossFeed;
  feedDirection = foundFeedDirection;
  units = foundUnits;
  return true;
}

bool AttrValue::isEqualResolution(const AttrValue& other) const {
  // A non-resolution on either side gives false without throwing, because the getters are reached
  // only after this check.
  if (!isResolution() || !other.isResolution()) return false;
  std::int32_t mine[3] = {};
  std::int32_t theirs[3] = {};
  const bool haveMine = getResolutionValues(mine[0], mine[1], mine[2]);
  const bool haveTheirs = other.getResolutionValues(theirs[0], theirs[1], theirs[2]);
  // Two resolutions that both lack a member count as equal; one complete and one incomplete count
  // as unequal.
  if (haveMine != haveTheirs) return false;
  return !haveMine || (mine[0] == theirs[0] && mine[1] == theirs[1] && mine[2] == theirs[2]);
}

} // namespace tarvo
