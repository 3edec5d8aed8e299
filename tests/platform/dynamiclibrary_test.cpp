/*
 * Checks loading a library by name, looking up entry points in it, and finding the folder of the
 * running program. Each platform uses a system library and one of its exports.
 */
#include "platform/dynamiclibrary.h"
#include "platform/files.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

#ifdef _WIN32
const std::u16string kSystemLibrary = u"kernel32.dll";
const char* const kEntryPoint = "GetTickCount";
#else
const std::u16string kSystemLibrary = u"libz.so.1"; // zlib, which the build itself depends on
const char* const kEntryPoint = "zlibVersion";
#endif

TEST(DynamicLibrary, LoadsByNameAndFindsEntryPoints) {
  long error = -1;
  const auto library = loadDynamicLibrary(kSystemLibrary, error);
  ASSERT_TRUE(library) << "error " << error;
  EXPECT_EQ(error, 0);
  EXPECT_NE(library->findEntryPoint(kEntryPoint), nullptr);
  // An unknown name gives null; the library itself stays loaded.
  EXPECT_EQ(library->findEntryPoint("NoSuchEntryPointAnywhere"), nullptr);
}

TEST(DynamicLibrary, MissingLibraryReportsAnError) {
  for (const std::u16string& name :
       {std::u16string(u"qm-no-such-library-here.dll"), std::u16string(), std::u16string(u"kernel32.dll\0x", 14)}) {
    long error = 0;
    EXPECT_FALSE(loadDynamicLibrary(name, error));
    EXPECT_NE(error, 0);
  }
  long error = 0;
  EXPECT_FALSE(loadLibraryBesideModule(u"qm-no-such-library-here.dll", error));
  EXPECT_NE(error, 0);
}

TEST(DynamicLibrary, ModuleFolderIsTheFolderOfThisProgram) {
  const std::u16string folder = moduleFolder();
  // The folder must be a real, existing path, not the current-directory shorthand.
  EXPECT_NE(folder, u".");
  EXPECT_TRUE(pathExists(folder));
}

} // namespace
} // namespace platform
