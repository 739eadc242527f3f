// Resident memory of this process as the kernel reports it, for memory-per-item figures.
#pragma once

#include <cstdint>

namespace sorrel::bench {

struct ResidentMemory {
    int64_t residentKiB = -1; // VmRSS
    int64_t peakKiB = -1;     // VmHWM

    // Reads /proc/self/status; -1 where a figure is missing.
    static ResidentMemory now();
    // Gives freed heap back to the system and sets the peak to the current size, so that the
    // peak afterwards is the peak of the work that follows. False when the peak could not be
    // reset (then the peak is that of the whole process).
    static bool startPeak();
};

} // namespace sorrel::bench
