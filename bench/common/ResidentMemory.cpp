// Reads VmRSS and VmHWM, and resets the peak through /proc/self/clear_refs.
#include "common/ResidentMemory.h"

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace sorrel::bench {

// Reads the process's memory figures from the kernel's status text, matching each line by its
// label, and resets the peak by a write to another proc file.
ResidentMemory ResidentMemory::now()
{
    ResidentMemory memory;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        const auto readKiB = [&line](const char* label, int64_t& into) {
            const std::string prefix = label;
            if (line.compare(0, prefix.size(), prefix) == 0)
                into = std::strtoll(line.c_str() + prefix.size(), nullptr, 10);
        };
        readKiB("VmRSS:", memory.residentKiB);
        readKiB("VmHWM:", memory.peakKiB);
    }
    return memory;
}

bool ResidentMemory::startPeak()
{
    // Trimming comes first, so that freed heap does not count in the new peak.
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // Without the flush the buffered write might not have happened yet, and its failure would go
    // unseen below.
    clear.flush();
    return static_cast<bool>(clear);
}

} // namespace sorrel::bench
