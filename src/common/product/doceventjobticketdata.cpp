/*
 * Implements the storage virtuals of JobTicketData over the host's rendering callbacks. The size
 * is a signed number and the area a data block, both looked up by key on each call. Every size and
 * capacity is held to 2^31 - 1, so the stored number can always hold it.
 */
#include "common/product/doceventjobticketdata.h"

#include <algorithm>
#include <limits>

namespace tarvo {

namespace {

constexpr std::uint32_t kLargestStoredSize = std::numeric_limits<std::int32_t>::max();

} // namespace

DocEventJobTicketData::DocEventJobTicketData(platform::RenderingCallbacks& callbacks) : callbacks_(&callbacks) {
  // This class's virtuals are in place by now, as readFromStorage needs.
  readFromStorage();
}

std::unique_ptr<JobTicketData> DocEventJobTicketData::clone() const {
  return std::unique_ptr<JobTicketData>(new DocEventJobTicketData(*this));
}

bool DocEventJobTicketData::isJobTicketDataPresent(platform::RenderingCallbacks& callbacks) {
  return callbacks.getNumber(std::u16string(kSizeKey)).has_value();
}

std::uint32_t DocEventJobTicketData::getStoredSize() {
  const std::optional<std::int32_t> size = callbacks_->getNumber(std::u16string(kSizeKey));
  // A missing or negative number reads as 0 and so as an empty block. For example, a stored -5
  // gives 0.
  return size && *size > 0 ? static_cast<std::uint32_t>(*size) : 0;
}

void DocEventJobTicketData::setStoredSize(std::uint32_t size) {
  // Every block passed getStorage's limit, so the size fits the signed number.
  callbacks_->setNumber(std::u16string(kSizeKey), static_cast<std::int32_t>(std::min(size, kLargestStoredSize)));
}

std::span<std::uint8_t> DocEventJobTicketData::getStorage() {
  const platform::RenderingCallbacks::DataBlock block = callbacks_->dataBlock(std::u16string(kDataKey));
  if (block.data == nullptr) return {};
  // A block the host reports as 3 GB counts as 2147483647 bytes.
  return {block.data, std::min(block.size, kLargestStoredSize)};
}

} // namespace tarvo
