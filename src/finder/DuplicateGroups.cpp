// Filing records under their match keys while keeping the order in which groups appeared.
#include "finder/DuplicateGroups.h"

namespace sorrel {

void DuplicateGroups::add(std::string key, TrackRecordPtr record)
{
    const auto member = static_cast<uint32_t>(members.size());
    members.push_back(std::move(record));
    nextMember.push_back(none);
    const auto [found, inserted] =
        positions.try_emplace(std::move(key), static_cast<uint32_t>(entries.size()));
    if (inserted) {
        // Map nodes never move, so the entry can point at the key the map holds.
        entries.push_back(Entry{&found->first, member, member, 1});
    } else {
        Entry& entry = entries[found->second];
        nextMember[entry.last] = member;
        entry.last = member;
        ++entry.count;
    }
}

void DuplicateGroups::reserve(size_t recordCount)
{
    positions.reserve(recordCount);
    entries.reserve(recordCount);
    members.reserve(recordCount);
    nextMember.reserve(recordCount);
}

DuplicateGroups::Group DuplicateGroups::find(const std::string& key) const
{
    const auto found = positions.find(key);
    if (found == positions.end())
        return Group();
    return groupAt(found->second);
}

} // namespace sorrel
