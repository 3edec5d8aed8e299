#pragma once
// What a printer's PostScript job ticket comments depend on: five switches and the range of
// paper sizes that its paper feed takes (hundredths of a millimetre).

#include <array>
#include <cstdint>

namespace tarvo {

struct PrinterTraits {
  enum Flag : std::size_t {
    // An unset imposition template still writes "False"; wide signature sheets are turned.
    SignatureAlwaysWritten = 0,
    // Save destinations are written as "UNIX:" paths instead of "DOS:" paths.
    UnixDestination = 1,
    // A special page without a paper weight takes the job's weight.
    SpecialPageWeightFromJob = 2,
    // Unset finishing writes explicit "None"/"False" lines.
    FinishingNoneLines = 3,
    // Page exceptions use the short key and fall back to the job's plex and rotation.
    FullPageExceptions = 4,
  };

  std::array<std::uint8_t, 5> flags{};
  std::int32_t minimumFeedWidth = 0;
  std::int32_t maximumFeedWidth = 0;
  std::int32_t minimumFeedHeight = 0;
  std::int32_t maximumFeedHeight = 0;

  bool isSet(Flag flag) const { return flags[flag] == 1; }
  friend bool operator==(const PrinterTraits&, const PrinterTraits&) = default;
};

} // namespace tarvo
