#pragma once
// _SI: the base of the small value objects that name one feature (_FI) or one capability
// attribute (_CI) and answer questions about it through the databases. An item holds only an
// enumeration value and its kind; it is cheap to copy and compare.
//
// The names _SI, _FI and _CI are the ones that the job ticket library's interface uses.

#include "common/jobticket/attributes/attrid.h"
#include "common/jobticket/attributes/attrvaluetype.h"
#include "common/jobticket/featuresettings/featurepath.h"
#include "common/jobticket/featuresettings/syntaxlist.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tarvo {

class _SI {
public:
  enum ItemKind : std::uint32_t {
    FeatureItem = 1,
    CapabilityItem = 2,
  };

  // The virtual operations, in slot order. Each of the lookups throws
  // UnknownFeatureRequestException when the item names nothing in its database.
  virtual ~_SI() = default;
  // The path's leaf: the identifier of the node that carries one value.
  virtual const AttrID& getIdentifier() const = 0;
  virtual const FeaturePath& getPath() const = 0;
  // A copy of the path's unique ID.
  virtual TString getUniqueID() const = 0;
  virtual std::unique_ptr<_SI> clone() const = 0;
  // True for the same item kind and the same enumeration value.
  virtual bool isEqual(const _SI& other) const;
  virtual const SyntaxList& getSyntaxes() const = 0;

  std::uint32_t getEnumValue() const { return enumValue_; }
  ItemKind getItemKind() const { return itemKind_; }

  // Questions about the syntaxes; the indexed ones throw IndexOutOfBoundsException past the end.
  const TString& getSyntaxKeyword(std::size_t index) const { return getSyntaxes().getSyntaxKeyword(index); }
  AttrValueTypeEnum getSyntaxType(std::size_t index) const { return getSyntaxes().getSyntaxType(index); }
  std::size_t getNumberOfSyntaxes() const { return getSyntaxes().getNumberOfSyntaxes(); }
  bool hasSyntaxType(AttrValueTypeEnum type) const { return getSyntaxes().hasSyntaxType(type); }
  bool hasSyntaxKeyword(TStringView keyword) const { return getSyntaxes().hasSyntaxKeyword(keyword); }
  // True when any syntax is a name or a URI: the item takes values that no catalogue lists.
  bool acceptsFreeValue() const;
  // The keyword of the last syntax that is a name or a URI, else the primary keyword.
  const TString& freeValueSyntax() const;

  friend bool operator==(const _SI& a, const _SI& b) { return a.isEqual(b); }

protected:
  _SI(std::uint32_t enumValue, ItemKind itemKind) : enumValue_(enumValue), itemKind_(itemKind) {}
  _SI(const _SI&) = default;
  _SI& operator=(const _SI&) = default;

private:
  std::uint32_t enumValue_;
  ItemKind itemKind_;
};

} // namespace tarvo
