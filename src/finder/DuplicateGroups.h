// The groups of a search: every match key met, with the records that bear it.
#pragma once

#include "finder/MatchKey.h"
#include "library/TrackRecord.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace sorrel {

class DuplicateGroups {
public:
    // A group's records, in the order in which the search met them.
    using Group = std::vector<TrackRecordPtr>;

    DuplicateGroups() = default;
    explicit DuplicateGroups(const MatchCriteria& criteria)
        : keyCriteria(criteria)
    {
    }
    // The entries point at keys inside the map's nodes: a copy would point into the original,
    // while a move carries the nodes along.
    DuplicateGroups(const DuplicateGroups&) = delete;
    DuplicateGroups& operator=(const DuplicateGroups&) = delete;
    DuplicateGroups(DuplicateGroups&&) = default;
    DuplicateGroups& operator=(DuplicateGroups&&) = default;

    // The criteria the keys were built with; look-ups must build keys the same way.
    const MatchCriteria& criteria() const { return keyCriteria; }

    // Appends the record to the group under the key, starting the group when the key is new.
    void add(std::string key, TrackRecordPtr record);
    void reserve(size_t groupCount);

    // The group under the key; nullptr when no record bore it.
    const Group* find(const std::string& key) const;

    // Groups by position, in order of first appearance.
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    const std::string& keyAt(size_t position) const { return *entries[position].key; }
    const Group& groupAt(size_t position) const { return entries[position].records; }

private:
    struct Entry {
        const std::string* key;
        Group records;
    };

    MatchCriteria keyCriteria;
    std::unordered_map<std::string, size_t> positions;
    std::vector<Entry> entries;
};

} // namespace sorrel
