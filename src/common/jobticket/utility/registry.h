#pragma once
// Values of the current user's registry hive.

#include "common/jobticket/utility/bytebuffer.h"
#include "platform/registrystore.h"

namespace tarvo {

class Registry {
public:
  // The value's bytes; empty when the key or the value does not exist. Throws
  // RegistryRequestException when an existing key cannot be read.
  static ByteBuffer getValue(const TString& keyPath, const TString& valueName);
  // Writes the value, creating the key when missing. Throws RegistryRequestException.
  static void setValue(const TString& keyPath, const TString& valueName, const ByteBuffer& value,
                       std::uint32_t registryType);
};

} // namespace tarvo
