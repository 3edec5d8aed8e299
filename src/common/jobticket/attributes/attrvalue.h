#pragma once
// The typed value of a job ticket attribute: the abstract root of the value classes
// (simplevalues.h holds the integers, strings, the boolean and IppNull; ipplist.h the lists).

#include "common/jobticket/attributes/attrvaluetype.h"
#include "common/jobticket/utility/tstring.h"

#include <cstdint>
#include <memory>

namespace tarvo {

class IppList;

class AttrValue {
public:
  // The virtual operations: the written formats and the validators call them through this
  // interface only.

  // Deleting through an AttrValue pointer frees the whole value (a list frees its nodes).
  virtual ~AttrValue();
  // True when the value's text must keep its white space when written ("text" and "name").
  virtual bool preservesWhitespace() const;
  // The syntax keyword ("integer", "keyword", ...; IppNull and IppList their stored syntax).
  // The view stays valid as long as the value lives and its syntax is unchanged.
  virtual TStringView getTypeKeyword() const = 0;
  // The value as text: integers "%d", strings unchanged, booleans "true"/"false"; IppNull and
  // IppList the empty string.
  virtual TString getValueString() const = 0;
  // Sets the value from text (integers are parsed leniently, strings taken unchanged). IppNull
  // and IppList ignore it. IppBoolean throws UnknownCaseException for anything but "true" and
  // "false", leaving its value unchanged.
  virtual void setIppValue(TStringView text) = 0;
  // A new value of the same class with the same contents; lists are copied deeply.
  virtual std::unique_ptr<AttrValue> clone() const = 0;
  // True when other has the same type and equal contents (strings code unit by code unit,
  // lists node by node in order).
  virtual bool isEqual(const AttrValue& other) const = 0;
  // A diagnostic hook without effect; a list forwards it to its members.
  virtual void dump() const;

  AttrValueTypeEnum getType() const { return type_; }

  bool isList() const { return type_ == AVTE_LIST; }
  bool is1setOf() const;
  bool isCollection() const;
  bool isRangeOfInteger() const;
  bool isResolution() const;
  // IppInteger or IppEnum.
  bool isPrimitiveInteger() const { return type_ == AVTE_INTEGER || type_ == AVTE_ENUM; }
  // IppName, IppKeyword, IppText, IppMimeMediaType or IppUri.
  bool isPrimitiveString() const;

  // This value as a list, or nullptr when it is not one.
  IppList* asList();
  const IppList* asList() const;

  // For a "rangeOfInteger" list: reads the members "lower-bound" and "upper-bound" (first
  // occurrence each). True when both were found; otherwise false and both outputs are left
  // unchanged. Throws AttributeTypeMismatchException when this is no "rangeOfInteger" list or a
  // member found is no integer.
  bool getRangeOfIntegerValues(std::int32_t& lower, std::int32_t& upper) const;
  // For a "resolution" list: reads "cross-feed", "feed-direction" and "units". True when all
  // three were found; otherwise false and the outputs are left unchanged. Throws
  // AttributeTypeMismatchException when this is no "resolution" list or a member found is no
  // integer or enum.
  bool getResolutionValues(std::int32_t& crossFeed, std::int32_t& feedDirection, std::int32_t& units) const;
  // True when both values are "resolution" lists and either neither has all three members or
  // both have them with equal numbers; false when either is no "resolution" list. Throws as
  // getResolutionValues does for a member that is no integer.
  bool isEqualResolution(const AttrValue& other) const;

protected:
  explicit AttrValue(AttrValueTypeEnum type) : type_(type) {}
  AttrValue(const AttrValue&) = default;
  AttrValue& operator=(const AttrValue&) = default;

private:
  AttrValueTypeEnum type_;
};

} // namespace tarvo
