#pragma once
// The exceptions by which stored bytes show that they are no valid persistent state: the kinds
// that importPersistentSettingsState passes on under rethrow. Written out here rather than
// taken from the library, so that the tests and the fuzz target check the library against an
// independent list.

#include "common/jobticket/utility/tarvoexception.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace tarvo::test {

inline bool isInvalidDataKind(const TarvoException& e) {
  constexpr std::string_view kKinds[] = {"TpifParseException",
                                         "MissingOrBadPersistentSettingsFormatException",
                                         "MissingOrBadCompressedBufferFooterException",
                                         "CompressionException",
                                         "IncompatibleCompressionFormatException",
                                         "FileOperationCompressionException",
                                         "CabinetLibraryConstructionFailureException"};
  return std::find(std::begin(kKinds), std::end(kKinds), e.className()) != std::end(kKinds);
}

} // namespace tarvo::test
