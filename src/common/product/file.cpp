#include "common/product/file.h"

#include "common/jobticket/utility/exceptions.h"
#include "platform/files.h"

#include <vector>

namespace tarvo {

ByteBuffer File::read() const {
  std::vector<std::uint8_t> bytes;
  const long error = platform::readWholeFile(name_, bytes);
  if (error == 0) return ByteBuffer(std::move(bytes));
  if (platform::isFileOpenError(error)) {
    TARVO_THROW(CreateFileForReadingException,
                "File::read(): CreateFile() failed to open file %S with GetLastError()=0x%lx.", name_, error);
  }
  // The file was opened and closed inside the platform call; there is no handle left to name.
  TARVO_THROW(ReadFileException,
              "File::read(): ReadFile() failed or didn't read the expected number of bytes for file %S with handle "
              "0x%p and GetLastError()=0x%lx.",
              name_, static_cast<const void*>(nullptr), error);
}

void File::write(const ByteBuffer& buffer) const {
  const long error = platform::writeWholeFileAtomically(name_, buffer.data(), buffer.size());
  if (error == 0) return;
  if (platform::isFileOpenError(error)) {
    TARVO_THROW(CreateFileForWritingException,
                "File::write(): CreateFile() failed to open/create file %S with GetLastError()=0x%lx.", name_, error);
  }
  // Nothing of the new contents is in place: the temporary file was removed.
  TARVO_THROW(WriteFileException,
              "File::write(): WriteFile() failed or didn't write the expected number of bytes (%ld written, expected "
              "%ld) for file %S with handle 0x%p and GetLastError()=0x%lx.",
              0L, static_cast<long>(buffer.size()), name_, static_cast<const void*>(nullptr), error);
}

} // namespace tarvo
