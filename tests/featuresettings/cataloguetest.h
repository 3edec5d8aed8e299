#pragma once
// Checks shared by the catalogue tests.

#include "common/jobticket/utility/tarvoexception.h"
#include "common/jobticket/utility/tstring.h"

#include <gtest/gtest.h>
#include <string>
#include <typeinfo>

namespace tarvo::test {

// Runs the call and checks that it throws exactly this exception class with this message.
template <class Exception, class Call>
void expectThrows(Call&& call, std::string_view message) {
  try {
    call();
    ADD_FAILURE() << "no exception; expected " << typeid(Exception).name() << ": " << message;
  } catch (const Exception& e) {
    EXPECT_EQ(typeid(e), typeid(Exception));
    EXPECT_EQ(std::string(e.what()), message);
  }
}

// The resource library that the build produced from resources/.
inline TString builtResourceLibrary() {
#ifdef QM_RESOURCE_LIBRARY_FILE
  return fromUtf8(QM_RESOURCE_LIBRARY_FILE);
#else
  return fromUtf8(QM_BINARY_DIR "/resources/QMProdUiRes.qres");
#endif
}

inline std::string utf8(TStringView text) { return toUtf8(text); }

} // namespace tarvo::test
