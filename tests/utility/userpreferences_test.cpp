/*
 * Tests UserPreferences against an in-memory registry store that the fixture installs for the
 * platform layer. The tests cover the key path built from a product subkey, the defaults for
 * well-known names when nothing is stored, round trips of each value type, the exception for a
 * call with the wrong type, the result code carried by a failing registry write, and registry
 * names matched regardless of case. gtest builds a new fixture for each test, so each test starts
 * from an empty store.
 */
#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/registry.h"
#include "common/jobticket/utility/userpreferences.h"
#include "platform/memoryregistrystore.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

class UserPreferencesTest : public ::testing::Test {
protected:
  // SetUp installs the store before any test body reaches the registry, and TearDown removes it so
  // that no later test writes into this store.
  void SetUp() override { platform::setRegistryStore(store_); }
  void TearDown() override { platform::setRegistryStore(nullptr); }

  std::shared_ptr<platform::MemoryRegistryStore> store_ = std::make_shared<platform::MemoryRegistryStore>();
  // The subkey given here is the last part of every key these preferences read and write.
  UserPreferences prefs_{u"TP8000"};
};

TEST_F(UserPreferencesTest, KeyIsUnderTheProductKeyOfTheCurrentUser) {
  // The subkey is appended to a fixed vendor and product path.
  EXPECT_EQ(prefs_.registryKey(), u"SOFTWARE\\Tarvo\\Tarvo Production Printing Services\\TP8000");
}

TEST_F(UserPreferencesTest, AbsentValuesGiveTheDefaults) {
  EXPECT_TRUE(prefs_.getBooleanPreference(u"JOB_NAME_PREFERENCE"));
  EXPECT_FALSE(prefs_.getBooleanPreference(u"ACCOUNT_REQUIRED_PREFERENCE"));
  EXPECT_FALSE(prefs_.getBooleanPreference(u"ACCT_NUMBER_IN_JT_PREFERENCE"));
  EXPECT_TRUE(prefs_.getUseLogonNamePreference());
  EXPECT_TRUE(prefs_.getUseLogonNameRecipientPreference());
  EXPECT_TRUE(prefs_.getBooleanPreference(u"GENERIC_JT_PREFERENCE"));
  EXPECT_EQ(prefs_.getStringPreference(u"PREFERRED_JOB_TICKET"), u"");
  // These three long preferences default to 1, while a name that is not well known reads as 0.
  EXPECT_EQ(prefs_.getLongPreference(u"CUSTOM_PAPER_SIZE_PREFERENCE"), 1);
  EXPECT_EQ(prefs_.getLongPreference(u"IMAGE_SHIFT_UNIT_PREFERENCE"), 1);
  EXPECT_EQ(prefs_.getLongPreference(u"TOOL_BAR_PREFERENCE"), 1);
  // Names that are not well known have no default of their own.
  EXPECT_FALSE(prefs_.getBooleanPreference(u"SOMETHING_ELSE"));
  EXPECT_EQ(prefs_.getLongPreference(u"SOMETHING_ELSE"), 0);
  EXPECT_TRUE(prefs_.getDataPreference(u"SOMETHING_ELSE").empty());
}

TEST_F(UserPreferencesTest, WrittenValuesReadBack) {
  // Writes one value of each type, then reads them back through both the generic getters and the
  // named getter getJobNamePreference.
  prefs_.setBooleanPreference(u"JOB_NAME_PREFERENCE", false);
  prefs_.setLongPreference(u"TOOL_BAR_PREFERENCE", -7);
  prefs_.setLongPreference(u"CUSTOM_PAPER_SIZE_PREFERENCE", 2);
  prefs_.setStringPreference(u"PREFERRED_JOB_TICKET", u"C:\\Tickets\\Caf\u00e9.tpf");
  prefs_.setDataPreference(u"BLOB", ByteBuffer("\x00\x01\x02", 3));
  EXPECT_FALSE(prefs_.getJobNamePreference());
  EXPECT_EQ(prefs_.getLongPreference(u"TOOL_BAR_PREFERENCE"), -7);
  EXPECT_EQ(prefs_.getLongPreference(u"CUSTOM_PAPER_SIZE_PREFERENCE"), 2);
  EXPECT_EQ(prefs_.getStringPreference(u"PREFERRED_JOB_TICKET"), u"C:\\Tickets\\Caf\u00e9.tpf");
  EXPECT_EQ(prefs_.getDataPreference(u"BLOB"), ByteBuffer("\x00\x01\x02", 3));
  // A string is kept as the registry keeps strings: UTF-16LE with its terminator.
  const ByteBuffer raw = Registry::getValue(prefs_.registryKey(), u"PREFERRED_JOB_TICKET");
  // An even size and a final zero byte fit UTF-16LE text that ends with its zero terminator.
  EXPECT_EQ(raw.size() % 2, 0u);
  EXPECT_EQ(raw.vector().back(), 0);
  // Another subkey is another key.
  EXPECT_TRUE(UserPreferences(u"Other").getJobNamePreference());
}

// Each case uses a well-known name with a method of another type. The message names the method,
// the preference and its declared type in angle brackets, and the error number is always 10.
TEST_F(UserPreferencesTest, WrongTypeThrowsNamingTheRightOne) {
  const struct {
    std::function<void()> call;
    const char16_t* message;
  } cases[] = {
      {[&] { (void)prefs_.getLongPreference(u"JOB_NAME_PREFERENCE"); },
       u"UserPreferences::getLongPreference(JOB_NAME_PREFERENCE): Called for a well-known preference that is of a "
       u"different type (<bool>). Call the appropriate method."},
      {[&] { (void)prefs_.getBooleanPreference(u"PREFERRED_JOB_TICKET"); },
       u"UserPreferences::getBooleanPreference(PREFERRED_JOB_TICKET): Called for a well-known preference that is of a "
       u"different type (<string>). Call the appropriate method."},
      {[&] { (void)prefs_.getDataPreference(u"CUSTOM_PAPER_SIZE_PREFERENCE"); },
       u"UserPreferences::getDataPreference(CUSTOM_PAPER_SIZE_PREFERENCE): Called for a well-known preference that is "
       u"of a different type (<unit of measure>). Call the appropriate method."},
      {[&] { prefs_.setStringPreference(u"TOOL_BAR_PREFERENCE", u"x"); },
       u"UserPreferences::setStringPreference(TOOL_BAR_PREFERENCE): Called for a well-known preference that is of a "
       u"different type (<long>). Call the appropriate method."},
      {[&] { prefs_.setBooleanPreference(u"TOOL_BAR_PREFERENCE", true); },
       u"UserPreferences::setBooleanPreference(TOOL_BAR_PREFERENCE): Called for a well-known preference that is of a "
       u"different type (<long>). Call the appropriate method."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toUtf8(c.message));
    try {
      c.call();
      // This is reached only if the call returned normally. An exception of another type escapes
      // the try and fails the test.
      ADD_FAILURE() << "nothing thrown";
    } catch (const PreferenceDataTypeMismatchException& e) {
      EXPECT_EQ(e.message(), c.message);
      EXPECT_EQ(e.errorNumber(), 10);
    }
  }
  // A refused write leaves the stored value alone.
  EXPECT_EQ(prefs_.getLongPreference(u"TOOL_BAR_PREFERENCE"), 1);
}

TEST_F(UserPreferencesTest, TypeNames) {
  EXPECT_EQ(preferenceTypeName(PreferenceType::RawData), "<raw data>");
  // A value outside the enumeration gets a placeholder name rather than an exception.
  EXPECT_EQ(preferenceTypeName(static_cast<PreferenceType>(9)), "<UNKNOWN!>");
}

TEST_F(UserPreferencesTest, RegistryFailuresThrowWithTheResultCode) {
  // The store fails every write with result 5. The message names RegCreateKeyEx and the key, and
  // shows the code in both decimal and hex.
  store_->failWritesWith(5);
  try {
    prefs_.setLongPreference(u"TOOL_BAR_PREFERENCE", 3);
    FAIL();
  } catch (const RegistryRequestException& e) {
    EXPECT_EQ(e.message(), u"Registry::setValue(): Call to RegCreateKeyEx(SOFTWARE\\Tarvo\\Tarvo Production Printing "
                           u"Services\\TP8000) failed with result of 5 (0x5).");
  }
}

TEST_F(UserPreferencesTest, RegistryNamesIgnoreCase) {
  // The value is written under mixed case and read back under other case with a trailing
  // backslash, and both name the same key and value.
  Registry::setValue(u"Software\\Tarvo\\TPD", u"Passcode", ByteBuffer("1234", 4), platform::kRegBinary);
  EXPECT_EQ(Registry::getValue(u"SOFTWARE\\TARVO\\tpd\\", u"PASSCODE"), ByteBuffer("1234", 4));
  // A key that does not exist reads as an empty buffer rather than throwing.
  EXPECT_TRUE(Registry::getValue(u"SOFTWARE\\Tarvo\\None", u"Passcode").empty());
}

} // namespace
} // namespace tarvo
