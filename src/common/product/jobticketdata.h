#pragma once
// The job ticket data block: the product's private data area in the printing preferences that
// the host keeps for a document. The area ("PKeyTpjtManagedData") has a fixed capacity; the
// length of the block in it is kept as the decimal text of "PKeyTpjtManagedDataSize".
//
// JobTicketData is the in-memory copy of the block. It reaches its storage only through the
// protected virtuals below; each host interface (the user interface's callback table, the
// print-time document event table) has a subclass that implements them.

#include "common/jobticket/utility/bytebuffer.h"
#include "common/jobticket/utility/tstring.h"

#include <cstdint>
#include <memory>
#include <span>

namespace tarvo {

class JobTicketData {
public:
  virtual ~JobTicketData() = default;
  JobTicketData& operator=(const JobTicketData&) = delete;

  // A new object of the same class over the same storage, with a copy of the block.
  virtual std::unique_ptr<JobTicketData> clone() const = 0;

  // Replaces the block by buffer. Throws JobTicketDataOverflowException, and keeps the block as
  // it was, when buffer is larger than the storage's capacity.
  void importFromBuffer(const ByteBuffer& buffer);

  // Writes the block into the storage area, then sets the stored size to its length (0 for an
  // empty block). Throws JobTicketDataOverflowException, writing nothing, should the storage
  // have become too small for the block since it was read or imported.
  void exportToStorage();

  const ByteBuffer& data() const { return data_; }

  // The value of a stored size text: leading white space is skipped, then an optional sign and
  // the digits that follow are taken; a text without digits gives 0. A negative value gives 0
  // and a value beyond 32 bits the largest 32-bit number (a size no area holds).
  static std::uint32_t sizeFromDecimalText(TStringView text);
  // The stored size text of a size: "0", "1234".
  static TString sizeToDecimalText(std::uint32_t size);

protected:
  JobTicketData() = default;
  JobTicketData(const JobTicketData&) = default;

  // Reads the block from the storage: empty when the stored size is 0 (the area is then not
  // asked for), otherwise that many bytes from the start of the area. A stored size beyond the
  // area's capacity is damage (the size is kept apart from the area and outside our control):
  // the block reads as empty. Each concrete class calls this at the end of its constructor over
  // a storage, when its virtuals are in place; its copy constructor (for clone) does not.
  void readFromStorage();

  // The length of the stored block; 0 when the host has none.
  virtual std::uint32_t getStoredSize() = 0;
  virtual void setStoredSize(std::uint32_t size) = 0;
  // The storage area: its address and its capacity in bytes. The area belongs to the host and
  // stays valid while this object lives.
  virtual std::span<std::uint8_t> getStorage() = 0;

private:
  ByteBuffer data_;
};

} // namespace tarvo
