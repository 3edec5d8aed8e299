// The resource library that qmhost's job ticket sessions use when none is named: the one of
// $QM_RESOURCE_LIBRARY, else the one of the build tree qmhost was built in, so that qmhost works
// with no setting.
#pragma once

#include "platform/files.h"
#include "platform/utf.h"

#include <cstdlib>
#include <string>

namespace qmhost {

inline std::u16string defaultResourceLibrary() {
  if (const char* named = std::getenv("QM_RESOURCE_LIBRARY"); named != nullptr && *named != '\0') {
    return platform::utf8ToUtf16(named);
  }
  const std::u16string built = platform::utf8ToUtf16(QM_BUILT_RESOURCE_FILE);
  return platform::pathExists(built) ? built : std::u16string();
}

} // namespace qmhost
