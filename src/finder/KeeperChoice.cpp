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

const TrackRecordPtr& keeperOf(const DuplicateGroups::Group& group)
{
    // The best count starts from the first copy rather than from 0, so that a group whose
    // counts are all negative (a damaged statistics table) still keeps one copy.
    auto copy = group.begin();
    const TrackRecordPtr* best = &*copy;
    int32_t bestCount = keeperPlayCount(**best);
    TrackDate bestDate = keeperAddedDate(**best);
    for (++copy; copy != group.end(); ++copy) {
        const int32_t count = keeperPlayCount(**copy);
        const TrackDate date = keeperAddedDate(**copy);
        // Strictly better only: an equal copy later in the group never displaces the first.
        if (count > bestCount || (count == bestCount && date < bestDate)) {
            best = &*copy;
            bestCount = count;
            bestDate = date;
        }
    }
    return *best;
}

const TrackRecordPtr& keeperFor(const std::string& key, const DuplicateGroups::Group& group,
                                KeptSongs& keptSongs)
{
    const auto [kept, inserted] = keptSongs.try_emplace(key);
    if (inserted)
        kept->second = keeperOf(group);
    return kept->second;
}

bool isKeeper(const TrackRecord& record, const std::string& key, const DuplicateGroups& groups,
              KeptSongs& keptSongs)
{
    if (const auto kept = keptSongs.find(key); kept != keptSongs.end())
        return kept->second.get() == &record;
    const DuplicateGroups::Group group = groups.find(key);
    if (group.empty())
        return true;
    if (group.size() < 2)
        return false;
    return keeperFor(key, group, keptSongs).get() == &record;
}

} // namespace sorrel
