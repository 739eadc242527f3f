// The scan and the clean as text for a terminal: a heading, tables of tracks and counts.
#pragma once

#include "library/TrackRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sorrel {

class DeviceScan;

class TextReport {
public:
    // The player, the criteria and the number of tracks loaded.
    static std::string heading(const DeviceScan& scan);
    // Every group of two or more, each copy marked keep or delete, groups set apart by a
    // blank line; "" when there is no group.
    static std::string groups(const DeviceScan& scan);
    // The counts of the status line: "12 duplicates, 0 losts found."
    static std::string counts(const DeviceScan& scan);
    // The given tracks, one a line.
    static std::string tracks(const std::vector<TrackRecordPtr>& records);
    // "8.02 MB (8400000 bytes)".
    static std::string bytes(uint64_t count);
};

} // namespace sorrel
