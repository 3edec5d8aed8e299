#pragma once
// Helpers shared by the settings tests.

#include "common/jobticket/utility/tarvoexception.h"
#include "common/jobticket/utility/tstring.h"
#include "common/settings/tpdtpifdatabase.h"
#include "support/fakehostdriver.h"

#include <gtest/gtest.h>
#include <string>
#include <typeinfo>

namespace tarvo::tpd::test {

// Runs the call and checks that it throws exactly this exception class with this code and
// message, from this source file.
template <class Exception, class Call>
void expectThrows(Call&& call, std::string_view locationCode, std::string_view message,
                  std::u16string_view file = u"tpdtpifdatabase.cpp") {
  try {
    call();
    ADD_FAILURE() << "no exception; expected " << typeid(Exception).name() << ": " << message;
  } catch (const Exception& e) {
    EXPECT_EQ(typeid(e), typeid(Exception));
    EXPECT_EQ(e.locationCode(), locationCode);
    EXPECT_EQ(e.errorNumber(), 30);
    EXPECT_EQ(std::string(e.what()), message);
    EXPECT_EQ(e.file(), file);
  }
}

// A host that types the paper weight in grams, or one that does not.
inline qmtest::FakeHostDriver hostWithGsmWeight() {
  qmtest::FakeHostDriver host;
  host.addFeature(u"PKeyFrontCoverPaperWeightGSM", u"90");
  return host;
}

inline std::string utf8(TStringView text) { return toUtf8(text); }

} // namespace tarvo::tpd::test
