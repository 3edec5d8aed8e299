/*
 * Turns short XML fragments into attribute trees: keywords, range and value each write one
 * element, and attributes parses a concatenation of them.
 */
#pragma once
// Builders shared by the capability validation tests: capabilities and settings written as
// TCAP-style XML (attributes directly under the root).

#include "common/jobticket/anlxlate/tcaptranslator.h"
#include "common/jobticket/featuresettings/featuresettings.h"

#include <string>
#include <string_view>

namespace tarvo::test {

inline AttrNodeList attributes(std::string_view body) {
  // The single tcap root lets several top-level attributes parse as one document, giving a flat
  // list of them.
  const std::string document = "<tcap>" + std::string(body) + "</tcap>";
  AttrNodeList target;
  TcapTranslator().importFromBuffer(ByteBuffer(document.data(), document.size()), target);
  return target;
}

inline std::string keywords(std::string_view name, std::initializer_list<std::string_view> values,
                            std::string_view syntax = "keyword") {
  std::string out = "<" + std::string(name) + " syntax=\"1setOf\">";
  // Each member is a value element of the given syntax; an empty list gives an empty 1setOf
  // element.
  for (const auto value : values)
    out += "<value syntax=\"" + std::string(syntax) + "\">" + std::string(value) + "</value>";
  return out + "</" + std::string(name) + ">";
}

inline std::string range(std::string_view name, int lower, int upper) {
  return "<" + std::string(name) + " syntax=\"rangeOfInteger\"><lower-bound syntax=\"integer\">" +
         std::to_string(lower) + "</lower-bound><upper-bound syntax=\"integer\">" + std::to_string(upper) +
         "</upper-bound></" + std::string(name) + ">";
}

// The text is inserted unchanged, so it must already be valid element content.
inline std::string value(std::string_view name, std::string_view syntax, std::string_view text) {
  return "<" + std::string(name) + " syntax=\"" + std::string(syntax) + "\">" + std::string(text) + "</" +
         std::string(name) + ">";
}

} // namespace tarvo::test
