// Filing records under their match keys while keeping the order in which groups appeared.
#include "finder/DuplicateGroups.h"

namespace sorrel {

void DuplicateGroups::add(std::string key, TrackRecordPtr record)
{
    const auto [found, inserted] = positions.try_emplace(std::move(key), entries.size());
    if (inserted) {
        // Map nodes never move, so the entry can point at the key the map holds.
        entries.push_back(Entry{&found->first, Group{std::move(record)}});
    } else {
        entries[found->second].records.push_back(std::move(record));
    }
}

void DuplicateGroups::reserve(size_t groupCount)
{
    positions.reserve(groupCount);
    entries.reserve(groupCount);
}

const DuplicateGroups::Group* DuplicateGroups::find(const std::string& key) const
{
    const auto found = positions.find(key);
    return found == positions.end() ? nullptr : &entries[found->second].records;
}

} // namespace sorrel
