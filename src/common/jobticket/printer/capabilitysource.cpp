#include "common/jobticket/printer/capabilitysource.h"

#include "common/jobticket/anlxlate/tcaptranslator.h"
#include "common/jobticket/compression/cabcodec.h"
#include "common/jobticket/utility/exceptions.h"
#include "common/jobticket/utility/resourcelibrary.h"
#include "platform/bytereader.h"

namespace tarvo {

namespace {

std::uint32_t readLittleEndian32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return platform::loadU32(bytes.data() + offset);
}

} // namespace

ByteBuffer ResourceCapabilities::uncompressCapabilities(std::span<const std::uint8_t> cabinet) {
  // The cabinet header names the offset of the first file entry (bytes 16 to 19); the entry
  // begins with the file's size. The decompression checks that size against the data.
  constexpr std::size_t kFilesOffsetField = 16;
  std::uint32_t originalSize = 0;
  if (cabinet.size() >= kFilesOffsetField + 4) {
    const std::uint32_t filesOffset = readLittleEndian32(cabinet, kFilesOffsetField);
    if (filesOffset <= cabinet.size() - 4) originalSize = readLittleEndian32(cabinet, filesOffset);
  }
  ByteBuffer document;
  decompressFromCabinet(cabinet, originalSize, document);
  return document;
}

void ResourceCapabilities::fillCapabilities(AttrNodeList& target) {
  const ResourceLibrary library;
  const ByteBuffer item = library.loadResData(u"TCAP", resourceId_);
  const ByteBuffer document = uncompressCapabilities(std::span<const std::uint8_t>(item.data(), item.size()));
  TcapTranslator().importFromBuffer(document, target);
}

} // namespace tarvo
