// The loaded records of a device, keyed by pid text, yielded in the order of the item table.
#pragma once

#include "library/PidIndex.h"
#include "library/TrackRecord.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorrel {

// A record's pid must not change while the map holds it: the map finds records by the pid
// they carry rather than by a copy of it.
class TrackMap {
public:
    // Files the record under its pid; a record with a pid already filed replaces the earlier
    // one in the earlier one's place.
    void insert(TrackRecordPtr record)
    {
        const std::string_view pid = record->pid();
        const auto [position, added] = index.insert(pid, PidIndex::hashOf(pid),
                                                    static_cast<uint32_t>(ordered.size()), pidAt());
        if (added)
            ordered.push_back(std::move(record));
        else
            ordered[position] = std::move(record);
    }

    TrackRecordPtr find(std::string_view pid) const
    {
        const uint32_t* position = index.find(pid, PidIndex::hashOf(pid), pidAt());
        return position ? ordered[*position] : nullptr;
    }

    // find() without taking a share: valid while the map holds the record.
    TrackRecord* recordFor(std::string_view pid) const
    {
        const uint32_t* position = index.find(pid, PidIndex::hashOf(pid), pidAt());
        return position ? ordered[*position].get() : nullptr;
    }

    // A hint that pid will soon be filed or looked up: the processor may fetch its place now.
    void prefetch(std::string_view pid) const { index.prefetch(PidIndex::hashOf(pid)); }

    bool contains(std::string_view pid) const
    {
        return index.find(pid, PidIndex::hashOf(pid), pidAt()) != nullptr;
    }
    size_t size() const { return ordered.size(); }
    bool empty() const { return ordered.empty(); }
    void clear()
    {
        ordered.clear();
        index.clear();
    }
    void reserve(size_t count)
    {
        ordered.reserve(count);
        index.reserve(count);
    }

    // The records in load order.
    const std::vector<TrackRecordPtr>& records() const { return ordered; }
    auto begin() const { return ordered.begin(); }
    auto end() const { return ordered.end(); }

private:
    struct PidAt {
        const std::vector<TrackRecordPtr>& records;
        std::string_view operator()(uint32_t position) const { return records[position]->pid(); }
    };
    PidAt pidAt() const { return PidAt{ordered}; }

    std::vector<TrackRecordPtr> ordered;
    PidIndex index;
};

} // namespace sorrel
