// The groups of a search: every match key met, with the records that bear it.
#pragma once

#include "finder/MatchKey.h"
#include "library/TrackRecord.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

namespace sorrel {

// Records are kept in one list in the order they were added, each linked to the next record of
// its group, so that the many groups of one cost no allocation of their own.
class DuplicateGroups {
    static constexpr uint32_t none = UINT32_MAX;

public:
    // A group's records in the order in which the search met them; empty when no record bore
    // the key asked for. Valid while the groups are neither changed nor destroyed.
    class Group {
    public:
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = TrackRecordPtr;
            using difference_type = std::ptrdiff_t;
            using pointer = const TrackRecordPtr*;
            using reference = const TrackRecordPtr&;

            iterator() = default;
            reference operator*() const { return groups->members[member]; }
            pointer operator->() const { return &groups->members[member]; }
            iterator& operator++()
            {
                member = groups->nextMember[member];
                return *this;
            }
            iterator operator++(int)
            {
                iterator before = *this;
                ++*this;
                return before;
            }
            bool operator==(const iterator& other) const { return member == other.member; }

        private:
            friend class Group;
            iterator(const DuplicateGroups* owner, uint32_t first)
                : groups(owner)
                , member(first)
            {
            }
            const DuplicateGroups* groups = nullptr;
            uint32_t member = none;
        };

        Group() = default;
        size_t size() const { return count; }
        bool empty() const { return count == 0; }
        iterator begin() const { return iterator(groups, first); }
        iterator end() const { return iterator(groups, none); }
        const TrackRecordPtr& front() const { return groups->members[first]; }

    private:
        friend class DuplicateGroups;
        Group(const DuplicateGroups* owner, uint32_t firstMember, uint32_t size)
            : groups(owner)
            , first(firstMember)
            , count(size)
        {
        }
        const DuplicateGroups* groups = nullptr;
        uint32_t first = none;
        uint32_t count = 0;
    };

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
    void reserve(size_t recordCount);

    // The group under the key; empty when no record bore it.
    Group find(const std::string& key) const;

    // Groups by position, in order of first appearance.
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    const std::string& keyAt(size_t position) const { return *entries[position].key; }
    Group groupAt(size_t position) const
    {
        const Entry& entry = entries[position];
        return Group(this, entry.first, entry.count);
    }

    // The positions of the groups of two or more in the order the table lists them, as the
    // search's second pass left them; the marking follows it to reach each group directly.
    const std::vector<size_t>& listedOrder() const { return listed; }
    void setListedOrder(std::vector<size_t> positionsInOrder)
    {
        listed = std::move(positionsInOrder);
    }

private:
    struct Entry {
        const std::string* key;
        uint32_t first;
        uint32_t last;
        uint32_t count;
    };

    MatchCriteria keyCriteria;
    std::unordered_map<std::string, uint32_t> positions;
    std::vector<Entry> entries;
    std::vector<TrackRecordPtr> members;
    std::vector<uint32_t> nextMember;
    std::vector<size_t> listed;
};

} // namespace sorrel
