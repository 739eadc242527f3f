// The loaded records of a device, keyed by pid text, yielded in the order of the item table.
#pragma once

#include "library/PidIndex.h"
#include "library/TrackRecord.h"

#include <QtGlobal>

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
        if (added) {
            ordered.push_back(std::move(record));
        } else {
            Q_ASSERT(ordered[position]->pid() == record->pid());
            ordered[position] = std::move(record);
        }
        Q_ASSERT(index.size() == ordered.size());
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

    // Whether every record is found under its pid at its own place: what changing a pid
    // behind the map's back breaks. Walks the whole map.
    bool isConsistent() const
    {
        if (index.size() != ordered.size())
            return false;
        for (size_t i = 0; i < ordered.size(); ++i) {
            const std::string_view pid = ordered[i]->pid();
            const uint32_t* position = index.find(pid, PidIndex::hashOf(pid), pidAt());
            if (!position || *position != i)
                return false;
        }
        return true;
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
    // bench/load, 100,000 tracks: 1.42x the floor with this index and its prefetch, 1.60x with
    // a std::unordered_set of places looked up by pid.
    PidIndex index;
};

} // namespace sorrel
