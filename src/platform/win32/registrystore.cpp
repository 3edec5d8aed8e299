// The registry store of Windows: the current user's hive itself.

#include "platform/platform.h"
#include "platform/win32/widepath.h"

#include <windows.h>

namespace platform {

namespace {

using win32::wide;

// Owns one registry key handle, filled through out() by the open and create calls and closed when
// the Key goes out of scope; null means nothing was opened.
class Key {
public:
  Key() = default;
  ~Key() {
    if (key_ != nullptr) ::RegCloseKey(key_);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  HKEY* out() { return &key_; }
  HKEY get() const { return key_; }

private:
  HKEY key_ = nullptr;
};

// KEY_READ: keys are opened for reading only when reading.
constexpr REGSAM kRead = KEY_READ;
static_assert(kRead == 0x20019);

// Texts the API would cut at a terminator name something else; the registry finds no such key.
bool unusable(const std::u16string& text) { return win32::hasEmbeddedNul(text); }

class HiveRegistryStore final : public RegistryStore {
public:
  // Returns the open result itself, so ERROR_SUCCESS means the key exists; the key is closed again
  // at once.
  long keyExists(const std::u16string& keyPath) override {
    if (unusable(keyPath)) return kRegistryNotFound;
    Key key;
    return ::RegOpenKeyExW(HKEY_CURRENT_USER, wide(keyPath), 0, kRead, key.out());
  }

  // The first query only asks for the size, then up to eight reads follow, each using the size the
  // last call reported; if the value still has not fit after eight tries, ERROR_MORE_DATA is
  // returned.
  long queryValue(const std::u16string& keyPath, const std::u16string& valueName, RegistryValue& out) override {
    if (unusable(keyPath) || unusable(valueName)) return kRegistryNotFound;
    Key key;
    LSTATUS result = ::RegOpenKeyExW(HKEY_CURRENT_USER, wide(keyPath), 0, kRead, key.out());
    if (result != ERROR_SUCCESS) return result;
    DWORD type = REG_NONE;
    DWORD size = 0;
    result = ::RegQueryValueExW(key.get(), wide(valueName), nullptr, &type, nullptr, &size);
    std::vector<std::uint8_t> data;
    // Another writer may grow the value between the two calls; ask again with the new size.
    for (int attempt = 0; result == ERROR_SUCCESS && attempt < 8; ++attempt) {
      data.resize(size);
      result =
          ::RegQueryValueExW(key.get(), wide(valueName), nullptr, &type, data.empty() ? nullptr : data.data(), &size);
      if (result == ERROR_SUCCESS) {
        // The size after the read is the number of bytes actually written, which can be smaller
        // than the size asked for.
        data.resize(size);
        out.type = type;
        out.data = std::move(data);
        return kRegistrySuccess;
      }
      // Turns ERROR_MORE_DATA back into success so that the loop goes on with the size just
      // reported.
      if (result == ERROR_MORE_DATA) result = ERROR_SUCCESS;
    }
    return result == ERROR_SUCCESS ? ERROR_MORE_DATA : result;
  }

  // Creates each missing key on the path, or opens the key if it already exists, with write
  // access; the handle is needed only for the call and is closed on return.
  long createKey(const std::u16string& keyPath) override {
    if (unusable(keyPath)) return ERROR_INVALID_NAME;
    Key key;
    return ::RegCreateKeyExW(HKEY_CURRENT_USER, wide(keyPath), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                             key.out(), nullptr);
  }

  long setValue(const std::u16string& keyPath, const std::u16string& valueName, const RegistryValue& value) override {
    if (unusable(keyPath) || unusable(valueName)) return ERROR_INVALID_NAME;
    // RegSetValueExW takes a 32-bit size, so larger data is refused before the key is opened.
    if (value.data.size() > 0xFFFFFFFFu) return ERROR_INVALID_PARAMETER;
    Key key;
    const LSTATUS result = ::RegOpenKeyExW(HKEY_CURRENT_USER, wide(keyPath), 0, KEY_SET_VALUE, key.out());
    if (result != ERROR_SUCCESS) return result;
    return ::RegSetValueExW(key.get(), wide(valueName), 0, value.type, value.data.data(),
                            static_cast<DWORD>(value.data.size()));
  }
};

} // namespace

std::shared_ptr<RegistryStore> makeSystemRegistryStore() { return std::make_shared<HiveRegistryStore>(); }

} // namespace platform
