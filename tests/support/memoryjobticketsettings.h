/*
 * Holds the whole ticket in one Nested root behind data_, which is never null; nested page-level
 * objects use the same shape. Every typed read goes through values, get and fetch, which look up
 * the attribute, bound-check the index and check the stored alternative, so a wrong type or index
 * reads as absent. Every typed write goes through store, which either replaces an existing slot or
 * appends one. Page-level objects move by copy: the returned child object has its own data, and
 * its edits reach this object only once it is passed back through
 * setPageLevelFeatureFromJobTicketSettingsRef.
 */
#pragma once
// An in-memory job ticket settings object for tests of the driver setting objects: attributes by
// name, each a list of typed values, plus a stock size. Reading a value of another type than
// the one stored answers "absent", as a session does for a value that does not fit the request.
// Page-level values are whole nested objects.

#include "common/settings/jobticketsettings.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace qmtest {

class MemoryJobTicketSettings : public tarvo::tpd::JobTicketSettings {
public:
  struct Range {
    std::int32_t lower;
    std::int32_t upper;
    friend bool operator==(const Range&, const Range&) = default;
  };
  struct Resolution {
    std::int32_t crossFeed;
    std::int32_t feed;
    std::int32_t units;
    friend bool operator==(const Resolution&, const Resolution&) = default;
  };
  // Declared ahead because Value holds a pointer to Nested while Nested holds lists of Value.
  struct Nested;
  using Value = std::variant<std::u16string, std::int32_t, Range, Resolution, std::shared_ptr<Nested>>;
  struct Nested {
    // The transparent comparator lets find take a u16string_view directly, so the lookups below
    // build no string.
    std::map<std::u16string, std::vector<Value>, std::less<>> attributes;
    std::optional<std::pair<std::int32_t, std::int32_t>> stockSize;
  };

  MemoryJobTicketSettings() : data_(std::make_shared<Nested>()) {}

  // ---- Inspection ----
  const std::map<std::u16string, std::vector<Value>, std::less<>>& attributes() const { return data_->attributes; }
  std::optional<std::pair<std::int32_t, std::int32_t>> stockSize() const { return data_->stockSize; }
  // The values of an attribute, or none when it is absent.
  const std::vector<Value>* values(std::u16string_view name) const {
    const auto found = data_->attributes.find(name);
    return found == data_->attributes.end() ? nullptr : &found->second;
  }
  std::optional<std::u16string> string(std::u16string_view name, std::uint32_t index = 0) const {
    return get<std::u16string>(name, index);
  }
  std::optional<std::int32_t> number(std::u16string_view name, std::uint32_t index = 0) const {
    return get<std::int32_t>(name, index);
  }
  // The whole contents as readable text, attributes in name order: "copies=5; media-color=blue;
  // sides=one-sided; stock=21000x29700". Values of one attribute are joined by ","; a range
  // reads "1-5", a resolution "600,600,3", a string is quoted, a nested object is in braces.
  std::string describe() const { return describe(*data_); }

  // ---- tarvo::tpd::JobTicketSettings ----
  bool isSpecified(std::u16string_view name) override { return values(name) != nullptr; }
  std::uint32_t getNumberOfValues(std::u16string_view name) override {
    const auto* list = values(name);
    return list == nullptr ? 0 : static_cast<std::uint32_t>(list->size());
  }
  bool getStringValue(std::u16string_view name, std::u16string& value, std::uint32_t index = 0) override {
    return fetch(name, index, value);
  }
  bool getNumberValue(std::u16string_view name, std::int32_t& value, std::uint32_t index = 0) override {
    return fetch(name, index, value);
  }
  bool getRangeValues(std::u16string_view name, std::int32_t& lower, std::int32_t& upper,
                      std::uint32_t index = 0) override {
    // The outputs are written only on success, so a failed read leaves the caller's lower and
    // upper as they were.
    Range range{};
    if (!fetch(name, index, range)) return false;
    lower = range.lower;
    upper = range.upper;
    return true;
  }
  bool getResolutionValue(std::u16string_view name, std::int32_t& crossFeed, std::int32_t& feed, std::int32_t& units,
                          std::uint32_t index = 0) override {
    Resolution resolution{};
    if (!fetch(name, index, resolution)) return false;
    crossFeed = resolution.crossFeed;
    feed = resolution.feed;
    units = resolution.units;
    return true;
  }
  bool getStockSizeValues(std::int32_t& width, std::int32_t& height) override {
    // The stock size is kept apart from the attributes, so isSpecified and unspecifyFeature never
    // touch it.
    if (!data_->stockSize) return false;
    width = data_->stockSize->first;
    height = data_->stockSize->second;
    return true;
  }
  void unspecifyFeature(std::u16string_view name) override {
    const auto found = data_->attributes.find(name);
    if (found != data_->attributes.end()) data_->attributes.erase(found);
  }
  // Resets the stock size as well as every attribute.
  void unspecifyAllFeatures() override { *data_ = Nested{}; }
  void setStringValue(std::u16string_view name, std::u16string_view value, std::uint32_t index = 0) override {
    store(name, index, std::u16string(value));
  }
  void setNumberValue(std::u16string_view name, std::int32_t value, std::uint32_t index = 0) override {
    store(name, index, value);
  }
  void setRangeValues(std::u16string_view name, std::int32_t lower, std::int32_t upper,
                      std::uint32_t index = 0) override {
    store(name, index, Range{lower, upper});
  }
  void setResolutionValue(std::u16string_view name, std::int32_t crossFeed, std::int32_t feed, std::int32_t units,
                          std::uint32_t index = 0) override {
    store(name, index, Resolution{crossFeed, feed, units});
  }
  void setStockSizeValues(std::int32_t width, std::int32_t height) override { data_->stockSize = {width, height}; }

  std::unique_ptr<tarvo::tpd::JobTicketSettings>
  createJobTicketSettingsRefFromPageLevelFeature(std::u16string_view name, std::uint32_t index) override {
    auto copy = std::make_unique<MemoryJobTicketSettings>();
    // Copies the nested contents into the new object, so edits to the child do not reach this
    // ticket until they are stored back. If the slot is absent or holds another type, the child
    // starts empty.
    if (const auto nested = get<std::shared_ptr<Nested>>(name, index)) *copy->data_ = **nested;
    return copy;
  }
  void setPageLevelFeatureFromJobTicketSettingsRef(std::u16string_view name, std::uint32_t index,
                                                   tarvo::tpd::JobTicketSettings& source) override {
    // The source must be a MemoryJobTicketSettings; a reference dynamic_cast throws std::bad_cast
    // otherwise.
    auto& memory = dynamic_cast<MemoryJobTicketSettings&>(source);
    // Stores a fresh copy, so later edits to the source do not change what was stored here.
    store(name, index, std::make_shared<Nested>(*memory.data_));
  }
  void removePageLevelFeature(std::u16string_view name, std::uint32_t index) override {
    const auto found = data_->attributes.find(name);
    // An absent attribute or an index past the end is ignored.
    if (found == data_->attributes.end() || index >= found->second.size()) return;
    // Later values shift down one place. For example, removing index 0 of three values leaves two,
    // at indexes 0 and 1.
    found->second.erase(found->second.begin() + index);
    // An attribute left with no values is dropped, so isSpecified answers false for it afterwards.
    if (found->second.empty()) data_->attributes.erase(found);
  }

private:
  static std::string describe(const Nested& nested) {
    std::string text;
    // Puts "; " only between entries, so the stock entry is separated from the attributes but
    // nothing leads the text.
    const auto separate = [&text] {
      if (!text.empty()) text += "; ";
    };
    for (const auto& [name, list] : nested.attributes) {
      separate();
      text += std::string(name.begin(), name.end()) + "=";
      for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += ",";
        text += describe(list[i]);
      }
    }
    if (nested.stockSize) {
      separate();
      text += "stock=" + std::to_string(nested.stockSize->first) + "x" + std::to_string(nested.stockSize->second);
    }
    return text;
  }
  static std::string describe(const Value& value) {
    if (const auto* text = std::get_if<std::u16string>(&value)) {
      std::string narrow;
      // Characters outside ASCII become '?', so the narrow text stays readable.
      for (const char16_t c : *text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
      return "\"" + narrow + "\"";
    }
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    if (const auto* range = std::get_if<Range>(&value)) {
      return std::to_string(range->lower) + "-" + std::to_string(range->upper);
    }
    if (const auto* resolution = std::get_if<Resolution>(&value)) {
      return std::to_string(resolution->crossFeed) + "," + std::to_string(resolution->feed) + "," +
             std::to_string(resolution->units);
    }
    // Only the nested-object alternative remains at this point; its contents are described
    // recursively inside braces.
    return "{" + describe(*std::get<std::shared_ptr<Nested>>(value)) + "}";
  }

  template <class T>
  std::optional<T> get(std::u16string_view name, std::uint32_t index) const {
    const auto* list = values(name);
    if (list == nullptr || index >= list->size()) return std::nullopt;
    // A value of another alternative gives nullopt. For example, a number stored as 5 makes
    // getStringValue return false.
    const T* value = std::get_if<T>(&(*list)[index]);
    if (value == nullptr) return std::nullopt;
    return *value;
  }
  template <class T>
  bool fetch(std::u16string_view name, std::uint32_t index, T& out) const {
    auto value = get<T>(name, index);
    if (!value) return false;
    out = std::move(*value);
    return true;
  }
  // Replaces the value at the index, or appends it at the end; an index beyond the end is a
  // fault of the code under test.
  void store(std::u16string_view name, std::uint32_t index, Value value) {
    // operator[] creates an empty list for a new attribute, so a first write at index 0 appends.
    auto& list = data_->attributes[std::u16string(name)];
    // For a list of two values, index 1 replaces the second value, index 2 appends a third, and
    // index 3 throws.
    if (index < list.size()) {
      list[index] = std::move(value);
    } else if (index == list.size()) {
      list.push_back(std::move(value));
    } else {
      throw std::out_of_range("value index beyond the end of the attribute");
    }
  }

  std::shared_ptr<Nested> data_;
};

} // namespace qmtest
