// The avformat_info rows of a load, indexed by item pid for a merge with the item table.
#pragma once

#include "library/LocationTable.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sorrel {

// One row per item pid: of a track's streams, the one with the lowest sub_id.
//
// Like LocationTable: the rows are sorted by pid once and the item loop, which meets the pids
// in ascending order, walks them with a cursor; a pid text that is not the canonical decimal
// of an integer is found by a hash index.
class FormatTable {
public:
    struct Row {
        int64_t value = 0; // of a canonical pid
        int64_t subId = 0;
        int32_t format = 0;
        int32_t bitRate = 0;
        int32_t sampleRate = 0;
    };

    void put(std::string_view pid, int64_t subId, int32_t format, int32_t bitRate,
             int32_t sampleRate);
    // Sorts the rows by pid, keeping the lowest sub_id of each.
    void finish();

    size_t size() const { return rows.size() + others.size(); }

    // The row of the pid. cursor is where the previous look-up ended; pids that come in
    // ascending order are found by stepping it forward.
    const Row* find(std::string_view pid, size_t& cursor) const;

private:
    std::vector<Row> rows; // canonical pids; sorted by finish()
    TextMap<Row> others;   // any other pid text, rare
};

} // namespace sorrel
