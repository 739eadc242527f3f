// The loaded records of a device, keyed by pid text, yielded in the order of the item table.
#pragma once

#include "library/TrackRecord.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sorrel {

class TrackMap {
public:
    // Files the record under its pid; a record with a pid already filed replaces the earlier
    // one in the earlier one's place.
    void insert(TrackRecordPtr record)
    {
        std::string pid(record->pid());
        const auto [found, inserted] = positions.try_emplace(std::move(pid), ordered.size());
        if (inserted)
            ordered.push_back(std::move(record));
        else
            ordered[found->second] = std::move(record);
    }

    TrackRecordPtr find(std::string_view pid) const
    {
        const auto found = positions.find(pid);
        return found == positions.end() ? nullptr : ordered[found->second];
    }

    bool contains(std::string_view pid) const { return positions.find(pid) != positions.end(); }
    size_t size() const { return ordered.size(); }
    bool empty() const { return ordered.empty(); }
    void clear()
    {
        ordered.clear();
        positions.clear();
    }
    void reserve(size_t count)
    {
        ordered.reserve(count);
        positions.reserve(count);
    }

    // The records in load order.
    const std::vector<TrackRecordPtr>& records() const { return ordered; }
    auto begin() const { return ordered.begin(); }
    auto end() const { return ordered.end(); }

private:
    // Lets a look-up by string_view go without building a string.
    struct PidHash {
        using is_transparent = void;
        size_t operator()(std::string_view pid) const noexcept
        {
            return std::hash<std::string_view>{}(pid);
        }
    };

    std::vector<TrackRecordPtr> ordered;
    std::unordered_map<std::string, size_t, PidHash, std::equal_to<>> positions;
};

} // namespace sorrel
