#pragma once
// The simple attribute values: integers and enums, the five string syntaxes, the boolean, and
// IppNull, the placeholder for a syntax keyword that maps to no type.

#include "common/jobticket/attributes/attrvalue.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace tarvo {

// A 32-bit signed number. Text is read leniently: leading white space, one optional sign, the
// decimal digits up to the first other character; no digits read as 0, and the number wraps
// in 32 bits (stored tickets rely on this reading).
class PrimitiveInteger : public AttrValue {
public:
  TString getValueString() const override;
  void setIppValue(TStringView text) override;
  bool isEqual(const AttrValue& other) const override;

  std::int32_t getValue() const { return value_; }
  void setValue(std::int32_t value) { value_ = value; }

  // The lenient reading described above.
  static std::int32_t parse(TStringView text);

protected:
  PrimitiveInteger(AttrValueTypeEnum type, std::int32_t value) : AttrValue(type), value_(value) {}

private:
  std::int32_t value_;
};

class IppInteger final : public PrimitiveInteger {
public:
  explicit IppInteger(std::int32_t value) : PrimitiveInteger(AVTE_INTEGER, value) {}
  explicit IppInteger(TStringView text) : IppInteger(parse(text)) {}

  TStringView getTypeKeyword() const override { return kSyntaxInteger; }
  std::unique_ptr<AttrValue> clone() const override { return std::make_unique<IppInteger>(*this); }
};

class IppEnum final : public PrimitiveInteger {
public:
  explicit IppEnum(std::int32_t value) : PrimitiveInteger(AVTE_ENUM, value) {}
  explicit IppEnum(TStringView text) : IppEnum(parse(text)) {}

  TStringView getTypeKeyword() const override { return kSyntaxEnum; }
  std::unique_ptr<AttrValue> clone() const override { return std::make_unique<IppEnum>(*this); }
};

// A wide string, kept and compared code unit by code unit.
class PrimitiveString : public AttrValue {
public:
  TString getValueString() const override { return value_; }
  void setIppValue(TStringView text) override { value_.assign(text); }
  bool isEqual(const AttrValue& other) const override;

  const TString& getValue() const { return value_; }
  void setValue(TString value) { value_ = std::move(value); }

protected:
  PrimitiveString(AttrValueTypeEnum type, TString value) : AttrValue(type), value_(std::move(value)) {}

private:
  TString value_;
};

// Names keep their white space when written.
class IppName final : public PrimitiveString {
public:
  explicit IppName(TString value) : PrimitiveString(AVTE_NAME, std::move(value)) {}

  bool preservesWhitespace() const override { return true; }
  TStringView getTypeKeyword() const override { return kSyntaxName; }
  std::unique_ptr<AttrValue> clone() const override { return std::make_unique<IppName>(*this); }
};

class IppKeyword final : public PrimitiveString {
public:
  explicit IppKeyword(TString value) : PrimitiveString(AVTE_KEYWORD, std::move(value)) {}

  TStringView getTypeKeyword() const override { return kSyntaxKeyword; }
  std::unique_ptr<AttrValue> clone() const override { return std::make_unique<IppKeyword>(*this); }
};

// Texts keep their white space when written.
class IppText final : public PrimitiveString {
public:
  explicit IppText(TString value) : PrimitiveString(AVTE_TEXT, std::move(value)) {}

  bool preservesWhitespace() const override { return true; }
  TStringView getTypeKeyword() const override { return kSyntaxText; }
  std::unique_ptr<AttrValue> clone() const override { return std::make_unique<IppText>(*this); }
};

class IppMimeMediaType final : public PrimitiveString {
public:
  explicit IppMimeMediaType(TString value) : PrimitiveString(AVTE_MIME_MEDIA_TYPE, std::move(value)) {}

  TStringView getTypeKeyword() const override { return kSyntaxMimeMediaType; }
  std::unique_ptr<AttrValue> clone() const override { return std::make_unique<IppMimeMediaType>(*this); }
};

class IppUri final : public PrimitiveString {
public:
  explicit IppUri(TString value) : PrimitiveString(AVTE_URI, std::move(value)) {}

  TStringView getTypeKeyword() const override { return kSyntaxUri; }
  std::unique_ptr<AttrValue> clone() const override { return std::make_unique<IppUri>(*this); }
};

class IppBoolean final : public AttrValue {
public:
  explicit IppBoolean(bool value) : AttrValue(AVTE_BOOLEAN), value_(value) {}
  // True for exactly "true", "1" or "yes"; false for any other text.
  explicit IppBoolean(TStringView text);
  // Keeps a literal from converting to bool.
  explicit IppBoolean(const char16_t* text) : IppBoolean(TStringView(text)) {}

  TStringView getTypeKeyword() const override { return kSyntaxBoolean; }
  TString getValueString() const override { return value_ ? u"true" : u"false"; }
  // Accepts exactly "true" or "false"; throws UnknownCaseException (value unchanged) otherwise.
  void setIppValue(TStringView text) override;
  std::unique_ptr<AttrValue> clone() const override { return std::make_unique<IppBoolean>(*this); }
  bool isEqual(const AttrValue& other) const override;

  bool getValue() const { return value_; }
  void setValue(bool value) { value_ = value; }

private:
  bool value_;
};

// The value of an attribute whose syntax keyword names no type: it keeps the keyword and
// holds no value.
class IppNull final : public AttrValue {
public:
  explicit IppNull(TString syntax) : AttrValue(AVTE_UNKNOWN), syntax_(std::move(syntax)) {}

  TStringView getTypeKeyword() const override { return syntax_; }
  TString getValueString() const override { return {}; }
  void setIppValue(TStringView /*text*/) override {}
  std::unique_ptr<AttrValue> clone() const override { return std::make_unique<IppNull>(*this); }
  bool isEqual(const AttrValue& other) const override;

private:
  TString syntax_;
};

} // namespace tarvo
