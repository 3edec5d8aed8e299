#pragma once
// Where a printer's capabilities come from. A source fills an attribute list with the
// capability attributes of a TCAP document.

#include "common/jobticket/attributes/attrnodelist.h"
#include "common/jobticket/utility/bytebuffer.h"

#include <cstdint>
#include <span>

namespace tarvo {

class CapabilitySource {
public:
  virtual ~CapabilitySource() = default;
  // Appends the printer's capability attributes to target. Throws what reading and
  // translating the document throws; target then keeps what was read before the failure.
  virtual void fillCapabilities(AttrNodeList& target) = 0;
};

// A capabilities document kept in the resource library as an item of type "TCAP": one
// cabinet file (MSZIP) holding the TCAP document.
class ResourceCapabilities : public CapabilitySource {
public:
  explicit ResourceCapabilities(std::uint32_t resourceId) : resourceId_(resourceId) {}
  // Loads the item from the default resource library (ResourceLibraryConstructionException,
  // ResourceAcquisitionException), decompresses it (CompressionException) and translates it
  // (TpifParseException).
  void fillCapabilities(AttrNodeList& target) override;
  std::uint32_t getResourceId() const { return resourceId_; }

  // The TCAP document held by a cabinet item's bytes; throws CompressionException when the
  // bytes are no cabinet of one file or the file's size does not match what it holds.
  static ByteBuffer uncompressCapabilities(std::span<const std::uint8_t> cabinet);

private:
  std::uint32_t resourceId_;
};

// The built-in capabilities of a printer family, named by the family's identifier.
class FactoryCapabilities : public ResourceCapabilities {
public:
  explicit FactoryCapabilities(std::uint32_t identifier) : ResourceCapabilities(identifier) {}
};

} // namespace tarvo
