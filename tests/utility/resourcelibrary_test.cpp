/*
 * Tests ResourceLibrary and ResourceData against three sources: the library the build produced, a
 * path that does not exist, and in-memory ResourcePack modules. The default library comes from
 * static setters that persist across instances, so the fixture clears both after each test. The
 * tests cover construction failures, string lookup and its errors, and counting of live users.
 * They also check reuse of a library loaded by path, precedence of a directly given module, and
 * binary items looked up by type name and id.
 */
#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/resourcelibrary.h"
#include "platform/resourcepack.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

// The resource library that the build produced from resources/ (a DLL on Windows, a resource
// pack elsewhere).
TString builtLibraryPath() { return fromUtf8(QM_RESOURCE_LIBRARY_FILE); }

// Resets both static defaults, so a module or path set by one test cannot leak into the next.
class ResourceLibraryTest : public ::testing::Test {
protected:
  void TearDown() override {
    ResourceLibrary::setDefaultResourceLibraryModule(nullptr);
    ResourceLibrary::setDefaultResourceLibraryPathAndFileName(u"");
  }
};

TEST_F(ResourceLibraryTest, NoDefaultLibraryThrows) {
  try {
    // With neither a path nor a module set, the default constructor has nothing to load and
    // throws.
    ResourceLibrary library;
    FAIL();
  } catch (const ResourceLibraryConstructionException& e) {
    EXPECT_EQ(e.message(), u"ResourceLibrary::ResourceLibrary(): Default constructor called when a default resource "
                           u"library has not been established via setDefaultResourceLibraryPathAndFileName() or "
                           u"setDefaultResourceLibraryModule().");
    EXPECT_EQ(e.errorNumber(), 11);
  }
}

TEST_F(ResourceLibraryTest, MissingOrDamagedFileThrowsWithTheLastError) {
  ResourceLibrary::setDefaultResourceLibraryPathAndFileName(u"/nonexistent/QMProdUiRes.qres");
  try {
    ResourceLibrary library;
    FAIL();
  } catch (const ResourceLibraryConstructionException& e) {
    const std::string text = e.what();
    // rfind from position 0 only tests for a prefix, because the last-error text that follows is
    // not fixed by this test.
    EXPECT_EQ(text.rfind("ResourceLibrary::ResourceLibrary(): Failed during LoadLibraryEx of "
                         "'/nonexistent/QMProdUiRes.qres'. Last Error: ",
                         0),
              0u);
  }
}

TEST_F(ResourceLibraryTest, BuiltLibraryHasTheStringsOfTheSources) {
  ResourceLibrary::setDefaultResourceLibraryPathAndFileName(builtLibraryPath());
  ResourceLibrary library;
  EXPECT_EQ(library.getString(12007), u"Tarvo Printer Driver");
  EXPECT_FALSE(library.getString(12006).empty());
  // Escapes in a string become the characters they name.
  EXPECT_NE(library.getString(3671).find(u"removed.\n\nDo you"), std::u16string::npos);
  try {
    (void)library.getString(4);
    FAIL();
  } catch (const ResourceAcquisitionException& e) {
    // A string id with no entry throws rather than returning empty text.
    EXPECT_EQ(e.message(), u"ResourceLibrary::getString(4) failed - LoadString returned ZERO.");
  }
}

TEST_F(ResourceLibraryTest, UsersAreCounted) {
  ResourceLibrary::setDefaultResourceLibraryPathAndFileName(builtLibraryPath());
  // Other instances may already be alive, so the count is compared against its starting value.
  const int before = ResourceLibrary::defaultLibraryUsers();
  {
    ResourceLibrary one;
    ResourceLibrary two;
    EXPECT_EQ(ResourceLibrary::defaultLibraryUsers(), before + 2);
  }
  // Destroying both instances lowers the count by two again.
  EXPECT_EQ(ResourceLibrary::defaultLibraryUsers(), before);
}

TEST_F(ResourceLibraryTest, ALibraryNamedByPathIsLoadedOnceWhileThePathStays) {
  ResourceLibrary::setDefaultResourceLibraryPathAndFileName(builtLibraryPath());
  // The temporary is destroyed at the end of this statement, so no user remains while first still
  // holds the module.
  const std::shared_ptr<const platform::ResourceModule> first = ResourceLibrary().module();
  ASSERT_NE(first, nullptr);
  // No user is left between the two, and the same path is named again.
  ResourceLibrary::setDefaultResourceLibraryPathAndFileName(builtLibraryPath());
  // Naming the same path again with no user alive reuses the loaded module rather than loading
  // anew.
  EXPECT_EQ(ResourceLibrary().module(), first);

  // Another path: the next user loads that one, and the first path is then loaded anew.
  ResourceLibrary::setDefaultResourceLibraryPathAndFileName(u"/nonexistent/QMProdUiRes.qres");
  // Switching to another path drops the earlier module, so the next load of the built path yields
  // a different module object with the same strings.
  EXPECT_THROW(ResourceLibrary(), ResourceLibraryConstructionException);
  ResourceLibrary::setDefaultResourceLibraryPathAndFileName(builtLibraryPath());
  const ResourceLibrary again;
  EXPECT_NE(again.module(), first);
  EXPECT_EQ(again.getString(12007), u"Tarvo Printer Driver");

  // A given module takes precedence, and the library loaded by path stays for afterwards.
  const auto given = std::make_shared<platform::ResourcePack>(platform::ResourcePack::Strings{{1, u"given"}},
                                                              platform::ResourcePack::Items{});
  ResourceLibrary::setDefaultResourceLibraryModule(given);
  EXPECT_EQ(ResourceLibrary().module(), given);
  ResourceLibrary::setDefaultResourceLibraryModule(nullptr);
  // Clearing the given module falls back to the library still loaded by path, the one that again
  // holds.
  EXPECT_EQ(ResourceLibrary().module(), again.module());
}

TEST_F(ResourceLibraryTest, ItemsByTypeAndId) {
  platform::ResourcePack::Items items;
  items[{u"TCAP", 7}] = {1, 2, 3};
  items[{u"#10", 8}] = {};
  ResourceLibrary::setDefaultResourceLibraryModule(
      std::make_shared<platform::ResourcePack>(platform::ResourcePack::Strings{{1, TString(2000, u'x')}}, items));
  ResourceLibrary library;
  EXPECT_EQ(library.loadResData(u"TCAP", 7), ByteBuffer("\x01\x02\x03", 3));
  EXPECT_EQ(library.getString(1).size(), 1023u); // a buffer of 1024 units
  // Each entry pairs a call with the exact message its ResourceAcquisitionException must carry.
  // The cases are a zero id, an id with no item, an unknown type name, and RawData for id 8, whose
  // item is empty.
  const struct {
    std::function<void()> call;
    const char16_t* message;
  } failures[] = {
      {[&] { (void)library.loadResData(u"TCAP", 0); }, u"ResourceLibrary::loadResData() failed - ResourceID == 0"},
      {[&] { (void)library.loadResData(u"TCAP", 9); }, u"ResourceLibrary::loadResData() failed in ::FindResource()"},
      {[&] { (void)library.loadResData(u"GIF", 7); }, u"ResourceLibrary::loadResData() failed in ::FindResource()"},
      {[] { ResourceData(ResourceData::RawData, 8).getResourceData(); },
       u"ResourceData::getResourceData() failed - ResourceData ByteBuffer EMPTY!"},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(toUtf8(f.message));
    try {
      f.call();
      // ADD_FAILURE is used instead of FAIL so the loop goes on to check the remaining entries.
      ADD_FAILURE();
    } catch (const ResourceAcquisitionException& e) {
      EXPECT_EQ(e.message(), f.message);
    }
  }
  // The Capabilities type reaches the TCAP item with id 7 set up above.
  ResourceData data(ResourceData::Capabilities, 7);
  EXPECT_EQ(data.getResourceData(), ByteBuffer("\x01\x02\x03", 3));
}

TEST_F(ResourceLibraryTest, UnknownResourceTypeThrows) {
  try {
    // A type number outside the known set makes the constructor throw.
    ResourceData data(77, 1);
    FAIL();
  } catch (const UnknownCaseException& e) {
    EXPECT_EQ(e.message(), u"ResourceData::setResourceType() EXCEPTION - unknown switch (RT_) value");
  }
}

} // namespace
} // namespace tarvo
