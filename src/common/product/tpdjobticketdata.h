#pragma once
// The job ticket data block in the document settings that the host driver keeps for the user
// interface: the byte-block feature "PKeyTpjtManagedData" holds the block, the driver value of
// "PKeyTpjtManagedDataSize" its length as decimal text.

#include "common/product/jobticketdata.h"
#include "platform/hostdriver.h"

namespace tarvo {

class TpdJobTicketData : public JobTicketData {
public:
  static constexpr std::u16string_view kDataKey = u"PKeyTpjtManagedData";
  static constexpr std::u16string_view kSizeKey = u"PKeyTpjtManagedDataSize";

  // Reads the block from the host's document settings. The host must outlive the object.
  explicit TpdJobTicketData(platform::HostDriver& host);

  std::unique_ptr<JobTicketData> clone() const override;

  // Reads the block again from the host's current feature values and imports it with the
  // capacity check of importFromBuffer (JobTicketDataOverflowException; the block then stays).
  void reload();

protected:
  std::uint32_t getStoredSize() override;
  void setStoredSize(std::uint32_t size) override;
  std::span<std::uint8_t> getStorage() override;

private:
  TpdJobTicketData(const TpdJobTicketData&) = default;

  platform::HostDriver* host_;
};

} // namespace tarvo
