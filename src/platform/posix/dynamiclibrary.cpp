/*
 * Wraps a handle from dlopen in an object that closes it when destroyed, so the library stays
 * loaded exactly as long as the object lives. Copying is deleted so that no handle is closed
 * twice.
 */
#include "platform/dynamiclibrary.h"

#include "platform/utf.h"

#include <cerrno>
#include <dlfcn.h>

namespace platform {

namespace {

class PosixLibrary final : public DynamicLibrary {
public:
  explicit PosixLibrary(void* handle) : handle_(handle) {}
  ~PosixLibrary() override { ::dlclose(handle_); }
  PosixLibrary(const PosixLibrary&) = delete;
  PosixLibrary& operator=(const PosixLibrary&) = delete;

  void* findEntryPoint(const char* name) const override { return ::dlsym(handle_, name); }

private:
  void* handle_;
};

} // namespace

std::unique_ptr<DynamicLibrary> loadDynamicLibrary(const std::u16string& path, long& lastError) {
  lastError = 0;
  // A NUL would cut the path short in the system call and name a different file.
  if (path.empty() || path.find(u'\0') != std::u16string::npos) {
    lastError = EINVAL;
    return nullptr;
  }
  // RTLD_NOW resolves every symbol at load time, so a missing dependency fails here and not at the
  // first call. RTLD_LOCAL keeps the library's symbols from serving libraries loaded later.
  void* handle = ::dlopen(pathToBytes(path).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    lastError = ENOENT; // dlopen reports only a text
    return nullptr;
  }
  return std::make_unique<PosixLibrary>(handle);
}

std::u16string moduleFolder() {
  Dl_info info{};
  // dladdr names the file that holds this static, which is this module even when the program is a
  // different file.
  static const int anchor = 0;
  if (::dladdr(&anchor, &info) == 0 || info.dli_fname == nullptr) return u".";
  const std::string file = info.dli_fname;
  const auto slash = file.find_last_of('/');
  // A bare file name with no slash means the current folder.
  return slash == std::string::npos ? std::u16string(u".") : pathFromBytes(file.substr(0, slash));
}

std::unique_ptr<DynamicLibrary> loadLibraryBesideModule(const std::u16string& fileName, long& lastError) {
  return loadDynamicLibrary(moduleFolder() + u"/" + fileName, lastError);
}

} // namespace platform
