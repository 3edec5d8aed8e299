#pragma once
// SyntaxItem: the base of the small value objects that name one feature (FeatureItem) or one capability
// attribute (CapabilityItem) and answer questions about it through the databases. An item holds only an
// enumeration value and its kind; it is cheap to copy and compare.

#include "common/jobticket/attributes/attrid.h"
#include "common/jobticket/attributes/attrvaluetype.h"
#include "common/jobticket/featuresettings/featurepath.h"
#include "common/jobticket/featuresettings/syntaxlist.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tarvo {

class SyntaxItem {
public:
  enum ItemKind : std::uint32_t {
    FeatureKind = 1,
    CapabilityKind = 2,
  };

  // The virtual operations. Each of the lookups throws
  // UnknownFeatureRequestException when the item names nothing in its database.
  virtual ~SyntaxItem() = default;
  // The path's leaf: the identifier of the node that carries one value.
  virtual const AttrID& getIdentifier() const = 0;
  virtual const FeaturePath& getPath() const = 0;
  // A copy of the path's unique ID.
  virtual TString getUniqueID() const = 0;
  virtual std::unique_ptr<SyntaxItem> clone() const = 0;
  // True for the same item kind and the same enumeration value.
  virtual bool isEqual(const SyntaxItem& other) const;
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

  friend bool operator==(const SyntaxItem& a, const SyntaxItem& b) { return a.isEqual(b); }

protected:
  SyntaxItem(std::uint32_t enumValue, ItemKind itemKind) : enumValue_(enumValue), itemKind_(itemKind) {}
  SyntaxItem(const SyntaxItem&) = default;
  SyntaxItem& operator=(const SyntaxItem&) = default;

private:
  std::uint32_t enumValue_;
  ItemKind itemKind_;
};

} // namespace tarvo
