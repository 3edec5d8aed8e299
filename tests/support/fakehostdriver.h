#pragma once
// An in-memory host driver for tests: features with a current value, option lists, display
// names, states and defaults, host strings, request answers and byte blocks, all set up by the
// test. Every call the code under test makes is recorded, so a test can check what was asked.
//
// A feature with options is a pick-one feature: its value text (kValueText) is the 0-based
// ordinal of the current option, its option keyword (kOptionKeyword) the option itself. A
// feature without options is an edit feature: both forms give its text.

#include "platform/hostdriver.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qmtest {

class FakeHostDriver : public platform::HostDriver {
public:
  struct Feature {
    std::u16string value;
    std::vector<std::u16string> options;
    std::optional<std::u16string> name;
    std::map<std::u16string, std::u16string> optionNames;
    std::optional<std::u16string> defaultValue;
    std::uint32_t state = 0;
    std::map<std::u16string, std::uint32_t> optionStates;
  };

  // One call made to the host: the operation's name and its key (or request, or string number).
  struct Call {
    std::string operation;
    std::u16string key;
    friend bool operator==(const Call&, const Call&) = default;
  };

  // ---- Set-up (not recorded) ----

  // Adds (or replaces) a feature and returns it for further set-up.
  Feature& addFeature(const std::u16string& key, std::u16string value = {}, std::vector<std::u16string> options = {}) {
    Feature& feature = features_[key];
    feature = Feature{};
    feature.value = std::move(value);
    feature.options = std::move(options);
    return feature;
  }
  void removeFeature(const std::u16string& key) { features_.erase(key); }
  Feature* feature(const std::u16string& key) {
    const auto found = features_.find(key);
    return found == features_.end() ? nullptr : &found->second;
  }
  // The current value as the host keeps it (an option keyword or an edit text); none when the
  // feature is absent.
  std::optional<std::u16string> valueOf(const std::u16string& key) const {
    const auto found = features_.find(key);
    if (found == features_.end()) return std::nullopt;
    return found->second.value;
  }
  void setString(std::uint32_t id, std::u16string text) { strings_[id] = std::move(text); }
  void setRequestAnswer(const std::u16string& request, std::u16string answer) {
    requests_[request] = std::move(answer);
  }
  // Gives a byte-block feature a storage area of this capacity (zero-filled).
  void addByteBlock(const std::u16string& key, std::uint32_t capacity) { blocks_[key].assign(capacity, 0); }
  std::vector<std::uint8_t>& byteBlock(const std::u16string& key) { return blocks_[key]; }

  // ---- What was asked ----

  const std::vector<Call>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  // The values handed over by setFeature, in order.
  const std::vector<std::pair<std::u16string, std::u16string>>& sets() const { return sets_; }
  // Batch brackets seen: +1 for each begin, -1 for each end, in order.
  const std::vector<int>& batches() const { return batches_; }

  // ---- platform::HostDriver ----

  void setFeature(const std::u16string& key, const std::u16string& value, std::uint32_t flags = 0) override {
    record("setFeature", key);
    (void)flags;
    sets_.emplace_back(key, value);
    const auto found = features_.find(key);
    if (found != features_.end()) found->second.value = value;
  }

  std::optional<std::u16string> getFeature(const std::u16string& key, FeatureForm form) override {
    record("getFeature", key);
    const Feature* found = constFeature(key);
    if (found == nullptr) return std::nullopt;
    if (form == kValueText && !found->options.empty()) {
      const auto option = std::find(found->options.begin(), found->options.end(), found->value);
      if (option == found->options.end()) return std::u16string();
      return toText(static_cast<std::uint32_t>(option - found->options.begin()));
    }
    return found->value;
  }

  std::uint32_t featureState(const std::u16string& key) override {
    record("featureState", key);
    const Feature* found = constFeature(key);
    return found == nullptr ? 0 : found->state;
  }

  std::uint32_t optionState(const std::u16string& key, const std::u16string& option) override {
    record("optionState", key);
    const Feature* found = constFeature(key);
    if (found == nullptr) return 0;
    const auto state = found->optionStates.find(option);
    return state == found->optionStates.end() ? 0 : state->second;
  }

  std::optional<std::u16string> defaultValue(const std::u16string& key, FeatureForm /*form*/) override {
    record("defaultValue", key);
    const Feature* found = constFeature(key);
    return found == nullptr ? std::nullopt : found->defaultValue;
  }

  std::optional<std::u16string> displayText(const std::u16string& key) override {
    record("displayText", key);
    const Feature* found = constFeature(key);
    if (found == nullptr) return std::nullopt;
    const auto name = found->optionNames.find(found->value);
    if (name == found->optionNames.end()) return std::nullopt;
    return name->second;
  }

  std::optional<std::u16string> featureName(const std::u16string& key) override {
    record("featureName", key);
    const Feature* found = constFeature(key);
    return found == nullptr ? std::nullopt : found->name;
  }

  std::optional<std::u16string> optionName(const std::u16string& key, const std::u16string& option) override {
    record("optionName", key);
    const Feature* found = constFeature(key);
    if (found == nullptr) return std::nullopt;
    const auto name = found->optionNames.find(option);
    if (name == found->optionNames.end()) return std::nullopt;
    return name->second;
  }

  std::optional<std::u16string> optionNameByOrdinal(const std::u16string& key, std::uint32_t ordinal) override {
    record("optionNameByOrdinal", key);
    const Feature* found = constFeature(key);
    if (found == nullptr || ordinal >= found->options.size()) return std::nullopt;
    const auto name = found->optionNames.find(found->options[ordinal]);
    if (name == found->optionNames.end()) return std::nullopt;
    return name->second;
  }

  std::optional<std::u16string> requestInformation(const std::u16string& request) override {
    record("requestInformation", request);
    const auto found = requests_.find(request);
    if (found == requests_.end()) return std::nullopt;
    return found->second;
  }

  std::optional<std::u16string> loadString(std::uint32_t id) override {
    record("loadString", toText(id));
    const auto found = strings_.find(id);
    if (found == strings_.end()) return std::nullopt;
    return found->second;
  }

  void batch(bool begin) override {
    record("batch", {});
    batches_.push_back(begin ? 1 : -1);
  }

  ByteBlock byteBlockStorage(const std::u16string& key) override {
    record("byteBlockStorage", key);
    return blockOf(key);
  }

  ByteBlock byteBlockCurrent(const std::u16string& key) override {
    record("byteBlockCurrent", key);
    return blockOf(key);
  }

private:
  static std::u16string toText(std::uint32_t number) {
    const std::string digits = std::to_string(number);
    return {digits.begin(), digits.end()};
  }

  void record(const char* operation, const std::u16string& key) { calls_.push_back({operation, key}); }

  const Feature* constFeature(const std::u16string& key) const {
    const auto found = features_.find(key);
    return found == features_.end() ? nullptr : &found->second;
  }

  ByteBlock blockOf(const std::u16string& key) {
    const auto found = blocks_.find(key);
    if (found == blocks_.end() || found->second.empty()) return {};
    return {found->second.data(), static_cast<std::uint32_t>(found->second.size())};
  }

  std::map<std::u16string, Feature> features_;
  std::map<std::uint32_t, std::u16string> strings_;
  std::map<std::u16string, std::u16string> requests_;
  std::map<std::u16string, std::vector<std::uint8_t>> blocks_;
  std::vector<Call> calls_;
  std::vector<std::pair<std::u16string, std::u16string>> sets_;
  std::vector<int> batches_;
};

} // namespace qmtest
