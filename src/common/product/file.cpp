#include "common/product/file.h"

#include "common/jobticket/utility/exceptions.h"
#include "platform/files.h"

#include <cstdint>
#include <vector>

namespace tarvo {
namespace {

// An error as the 32-bit last-error number of the messages, the same on every platform (the
// platform's own codes for a folder or a file that is too large are negative).
unsigned long lastErrorOf(long error) { return static_cast<std::uint32_t>(error); }

// Whether a read failed because the name is no regular file: it is never opened.
bool isNoFile(long error) {
  return error == platform::kErrorIsFolder || error == platform::kErrorIsDevice || error == platform::kErrorIsPipe;
}

} // namespace

ByteBuffer File::read() const {
  std::vector<std::uint8_t> bytes;
  const long error = platform::readWholeFile(name_, bytes);
  if (error == 0) return ByteBuffer(std::move(bytes));
  if (platform::isFileOpenError(error) || isNoFile(error)) {
    TARVO_THROW(CreateFileForReadingException,
                "File::read(): CreateFile() failed to open file %S with GetLastError()=0x%lx.", name_,
                lastErrorOf(error));
  }
  // The file was opened and closed inside the platform call; there is no handle left to name.
  TARVO_THROW(ReadFileException,
              "File::read(): ReadFile() failed or didn't read the expected number of bytes for file %S with handle "
              "0x%p and GetLastError()=0x%lx.",
              name_, static_cast<const void*>(nullptr), lastErrorOf(error));
}

void File::write(const ByteBuffer& buffer) const {
  const long error = platform::writeWholeFileAtomically(name_, buffer.data(), buffer.size());
  if (error == 0) return;
  if (platform::isFileOpenError(error)) {
    TARVO_THROW(CreateFileForWritingException,
                "File::write(): CreateFile() failed to open/create file %S with GetLastError()=0x%lx.", name_,
                lastErrorOf(error));
  }
  // Nothing of the new contents is in place: the temporary file was removed.
  TARVO_THROW(WriteFileException,
              "File::write(): WriteFile() failed or didn't write the expected number of bytes (%ld written, expected "
              "%ld) for file %S with handle 0x%p and GetLastError()=0x%lx.",
              0L, static_cast<long>(buffer.size()), name_, static_cast<const void*>(nullptr), lastErrorOf(error));
}

} // namespace tarvo
