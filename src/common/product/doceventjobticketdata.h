#pragma once
// The job ticket data block in the document settings of a job being printed, reached through
// the host's rendering callbacks (the document event table): the data block of
// "PKeyTpjtManagedData" holds the block, the number "PKeyTpjtManagedDataSize" its length. The
// callbacks object carries the rendering handle that the host's table is called with.

#include "common/product/jobticketdata.h"
#include "platform/renderingcallbacks.h"

#include <string_view>

namespace tarvo {

class DocEventJobTicketData : public JobTicketData {
public:
  static constexpr std::u16string_view kDataKey = u"PKeyTpjtManagedData";
  static constexpr std::u16string_view kSizeKey = u"PKeyTpjtManagedDataSize";

  // Reads the block from the job's document settings. The callbacks must outlive the object.
  explicit DocEventJobTicketData(platform::RenderingCallbacks& callbacks);

  std::unique_ptr<JobTicketData> clone() const override;

  // True when the host can read the stored size as a number: the document settings have a
  // place for job ticket data (the block may still be empty).
  static bool isJobTicketDataPresent(platform::RenderingCallbacks& callbacks);

protected:
  // The stored number; 0 when it cannot be read or is negative.
  std::uint32_t getStoredSize() override;
  void setStoredSize(std::uint32_t size) override;
  // The data block of "PKeyTpjtManagedData". The stored size is a signed 32-bit number here,
  // so an area counts as at most 2^31 - 1 bytes: no block is taken whose size the host could
  // not store.
  std::span<std::uint8_t> getStorage() override;

private:
  DocEventJobTicketData(const DocEventJobTicketData&) = default;

  platform::RenderingCallbacks* callbacks_;
};

} // namespace tarvo
