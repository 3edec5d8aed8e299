#pragma once
// Round trips of driver setting objects through an in-memory job ticket: an object built from
// host values is exported, and a second object, built from a host whose keys hold other values,
// imports the job ticket.

#include "common/settings/tpdsettingscol.h"
#include "support/fakehostdriver.h"
#include "support/memoryjobticketsettings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tarvo::tpd::test {

using KeyValues = std::vector<std::pair<std::u16string, std::u16string>>;

inline KeyValues valuesOf(const TpdSettingsCol& object) {
  KeyValues values;
  for (const TpdSetting& setting : object.settings()) values.emplace_back(setting.getKey(), setting.getCurrentValue());
  return values;
}

inline void setHost(qmtest::FakeHostDriver& host, const KeyValues& values) {
  for (const auto& [key, value] : values) host.addFeature(key, value);
}

struct RoundTrip {
  std::string ticket; // the job ticket, described
  bool equal = false; // the imported object equals the original
  KeyValues original; // the list of the original object
  KeyValues imported; // the list of the imported object
};

// Object must be constructible from (host, db, args...).
template <class Object, class... Args>
RoundTrip roundTrip(const TpdTpifDataBase& db, const KeyValues& hostValues, Args&&... args) {
  qmtest::FakeHostDriver host;
  setHost(host, hostValues);
  const Object original(host, db, args...);
  qmtest::MemoryJobTicketSettings ticket;
  original.exportToTpif(ticket);
  qmtest::FakeHostDriver otherHost;
  for (const auto& [key, value] : hostValues) otherHost.addFeature(key, u"stale");
  Object copy(otherHost, db, args...);
  copy.importFromTpif(ticket);
  return {ticket.describe(), copy.isEqual(original), valuesOf(original), valuesOf(copy)};
}

} // namespace tarvo::tpd::test
