// The keeper rule: most played, then oldest, then first met.
#include "finder/KeeperChoice.h"

namespace sorrel {

int32_t keeperPlayCount(const TrackRecord& record)
{
    return record.int32(TrackKey::playCount).value_or(0);
}

TrackDate keeperAddedDate(const TrackRecord& record)
{
    return record.date(TrackKey::added).value_or(TrackDate{});
}

size_t keeperPosition(const DuplicateGroups::Group& group)
{
    // The best count starts from the first copy rather than from 0, so that a group whose
    // counts are all negative (a damaged statistics table) still keeps one copy.
    size_t best = 0;
    int32_t bestCount = keeperPlayCount(*group[0]);
    TrackDate bestDate = keeperAddedDate(*group[0]);
    for (size_t position = 1; position < group.size(); ++position) {
        const TrackRecord& copy = *group[position];
        const int32_t count = keeperPlayCount(copy);
        const TrackDate date = keeperAddedDate(copy);
        // Strictly better only: an equal copy later in the group never displaces the first.
        if (count > bestCount || (count == bestCount && date < bestDate)) {
            best = position;
            bestCount = count;
            bestDate = date;
        }
    }
    return best;
}

bool isKeeper(const TrackRecord& record, const std::string& key, const DuplicateGroups& groups,
              KeptSongs& keptSongs)
{
    if (const auto kept = keptSongs.find(key); kept != keptSongs.end())
        return kept->second.get() == &record;
    const DuplicateGroups::Group* group = groups.find(key);
    if (!group)
        return true;
    if (group->size() < 2)
        return false;
    const TrackRecordPtr& keeper = (*group)[keeperPosition(*group)];
    keptSongs.emplace(key, keeper);
    return keeper.get() == &record;
}

} // namespace sorrel
