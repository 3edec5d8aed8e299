/*
 * Binds the job ticket data block to host features. The stored size and the storage area come from
 * the host's default (driver) values. Reload instead reads the current value text and the current
 * byte block.
 */
#include "common/product/tpdjobticketdata.h"

namespace tarvo {

TpdJobTicketData::TpdJobTicketData(platform::HostDriver& host) : host_(&host) { readFromStorage(); }

std::unique_ptr<JobTicketData> TpdJobTicketData::clone() const {
  return std::unique_ptr<JobTicketData>(new TpdJobTicketData(*this));
}

std::uint32_t TpdJobTicketData::getStoredSize() {
  const auto text = host_->defaultValue(std::u16string(kSizeKey), platform::HostDriver::kDriverValue);
  return text ? sizeFromDecimalText(*text) : 0;
}

void TpdJobTicketData::setStoredSize(std::uint32_t size) {
  host_->setFeature(std::u16string(kSizeKey), sizeToDecimalText(size), 0);
}

std::span<std::uint8_t> TpdJobTicketData::getStorage() {
  const platform::HostDriver::ByteBlock block = host_->byteBlockStorage(std::u16string(kDataKey));
  // A missing byte block gives an empty span rather than a null pointer paired with a capacity.
  if (block.data == nullptr) return {};
  return {block.data, block.capacity};
}

void TpdJobTicketData::reload() {
  const auto text = host_->getFeature(std::u16string(kSizeKey), platform::HostDriver::kValueText);
  // A missing size text counts as 0, which imports an empty block.
  const std::uint32_t size = text ? sizeFromDecimalText(*text) : 0;
  ByteBuffer bytes;
  if (size != 0) {
    const platform::HostDriver::ByteBlock current = host_->byteBlockCurrent(std::u16string(kDataKey));
    // A size beyond the area that holds it is damage: nothing can be read, the block reads empty.
    if (current.data != nullptr && size <= current.capacity) bytes.assign(current.data, size);
  }
  importFromBuffer(bytes);
}

} // namespace tarvo
