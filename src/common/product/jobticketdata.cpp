/*
 * Moves the job ticket block between memory and the storage area through the subclass's virtuals,
 * refusing any block larger than the area's capacity. Also converts the stored size to and from
 * decimal text. Reading takes the size first and the bytes second; writing puts the bytes first
 * and the size last.
 */
#include "common/product/jobticketdata.h"

#include "common/jobticket/utility/exceptions.h"

#include <algorithm>
#include <limits>

namespace tarvo {

void JobTicketData::readFromStorage() {
  data_.clear();
  const std::uint32_t size = getStoredSize();
  if (size == 0) return;
  const std::span<std::uint8_t> area = getStorage();
  // A stored size of 300 over a 256-byte area gives an empty block, not the first 256 bytes.
  if (size > area.size()) return;
  data_.assign(area.data(), size);
}

void JobTicketData::importFromBuffer(const ByteBuffer& buffer) {
  const std::size_t capacity = getStorage().size();
  if (capacity < buffer.size()) {
    TARVO_THROW(JobTicketDataOverflowException,
                "JobTicketData::importFromBuffer(): Specified data size (%Id) is larger than can be stored (%ld)!",
                buffer.size(), capacity);
  }
  data_ = buffer;
}

void JobTicketData::exportToStorage() {
  const std::span<std::uint8_t> area = getStorage();
  if (area.size() < data_.size()) {
    TARVO_THROW(JobTicketDataOverflowException,
                "JobTicketData::exportToStorage(): Specified data size (%Id) is larger than can be stored (%ld)!",
                data_.size(), area.size());
  }
  // An empty block copies nothing; the size 0 set next then marks the area empty.
  if (!data_.empty()) std::copy(data_.bytes().begin(), data_.bytes().end(), area.begin());
  setStoredSize(static_cast<std::uint32_t>(data_.size()));
}

std::uint32_t JobTicketData::sizeFromDecimalText(TStringView text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  constexpr std::uint64_t kLargest = std::numeric_limits<std::uint32_t>::max();
  std::uint64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + static_cast<std::uint32_t>(text[i] - u'0');
    // Example: "99999999999" passes kLargest at its tenth digit and stays at kLargest + 1, giving
    // 4294967295. "-7" gives 0, and "12ab" gives 12.
    if (value > kLargest) value = kLargest + 1; // saturates; stays far from 64-bit overflow
  }
  if (negative) return 0;
  return static_cast<std::uint32_t>(value > kLargest ? kLargest : value);
}

TString JobTicketData::sizeToDecimalText(std::uint32_t size) { return tformat("%lu", size); }

} // namespace tarvo
