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

namespace {

const TrackRecordPtr noKeeper;

bool isLost(const TrackRecordPtr& record, const LostPids* lost)
{
    return lost && lost->count(record->pid()) > 0;
}

} // namespace

const TrackRecordPtr& keeperOf(const DuplicateGroups::Group& group, const LostPids* lost)
{
    // The best count starts from the first copy with its file rather than from 0, so that a
    // group whose counts are all negative (a damaged statistics table) still keeps one copy.
    auto copy = group.begin();
    while (copy != group.end() && isLost(*copy, lost))
        ++copy;
    if (copy == group.end())
        return noKeeper;
    const TrackRecordPtr* best = &*copy;
    int32_t bestCount = keeperPlayCount(**best);
    TrackDate bestDate = keeperAddedDate(**best);
    for (++copy; copy != group.end(); ++copy) {
        if (isLost(*copy, lost))
            continue;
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
                                KeptSongs& keptSongs, const LostPids* lost)
{
    if (const auto kept = keptSongs.find(key); kept != keptSongs.end())
        return kept->second;
    const TrackRecordPtr& keeper = keeperOf(group, lost);
    if (!keeper)
        return noKeeper;
    return keptSongs.emplace(key, keeper).first->second;
}

bool isKeeper(const TrackRecord& record, const std::string& key, const DuplicateGroups& groups,
              KeptSongs& keptSongs, const LostPids* lost)
{
    if (const auto kept = keptSongs.find(key); kept != keptSongs.end())
        return kept->second.get() == &record;
    const DuplicateGroups::Group group = groups.find(key);
    if (group.empty())
        return true;
    if (group.size() < 2)
        return false;
    const TrackRecordPtr& keeper = keeperFor(key, group, keptSongs, lost);
    return keeper && keeper.get() == &record;
}

} // namespace sorrel
