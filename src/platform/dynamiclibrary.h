#pragma once
// Dynamic libraries loaded at run time, such as the device status library that the plug-in
// loads by name from its own folder, and their entry points looked up by name.

#include <memory>
#include <string>

namespace platform {

class DynamicLibrary {
public:
  virtual ~DynamicLibrary() = default;
  // The address of the exported entry point, or null when the library has none of that name.
  virtual void* findEntryPoint(const char* name) const = 0;
};

// Loads the library at this path (or, for a bare file name, wherever the system looks for
// libraries). On failure returns null and stores the system's error number in lastError. The
// library stays loaded while the returned object lives.
std::unique_ptr<DynamicLibrary> loadDynamicLibrary(const std::u16string& path, long& lastError);

// The folder of the module (the plug-in, or the program it is linked into) that holds this
// code, with no trailing separator; libraries that ship with the plug-in are loaded from here.
std::u16string moduleFolder();

// Loads a library that ships beside this module, by file name.
std::unique_ptr<DynamicLibrary> loadLibraryBesideModule(const std::u16string& fileName, long& lastError);

} // namespace platform
