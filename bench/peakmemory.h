#pragma once
// The peak heap use of a piece of work, for the benchmarks' memory counters.
//
// The benchmark programs that link peakmemory.cpp replace malloc, calloc, realloc, free and the
// aligned allocations of the C library (glibc), so every heap allocation of the process is seen:
// operator new, libxml2's and zlib's own. While a measurement runs, each allocation adds the
// usable size of its block to a running count and each release subtracts it; the result is the
// highest that count reached above where it began. A block allocated before the measurement
// and released during it lowers the count, so the figure is the peak growth of the heap in use,
// not the heap's total. Outside a measurement the replacements only forward to the C library.
// Elsewhere (another C library, sanitizers) nothing is replaced and available() is false.

#include <cstdint>

namespace bench {

class PeakMemory {
public:
  // Whether the allocations of this program are counted.
  static bool available();
  // Starts a measurement at a count of zero.
  static void start();
  // Ends the measurement; returns the peak count in bytes.
  static std::int64_t stop();
};

// The peak heap growth of one call of work, measured as above; 0 when not available.
template <class Work>
std::int64_t peakBytesOf(Work&& work) {
  PeakMemory::start();
  work();
  return PeakMemory::stop();
}

} // namespace bench
