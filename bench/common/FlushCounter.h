// Counts the flushes (fsync, fdatasync) that the process asks of the file system, as SQLite
// makes them while it commits.
#pragma once

#include <cstdint>

namespace sorrel::bench {

class FlushCounter {
public:
    // The flushes made since the program started.
    static uint64_t count();
};

} // namespace sorrel::bench
