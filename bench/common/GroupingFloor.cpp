// Keys plus one hash map: what any grouping of the records costs at the least.
#include "common/GroupingFloor.h"

namespace sorrel::bench {

void GroupingFloor::group(const TrackMap& tracks, const MatchCriteria& criteria, Groups& groups)
{
    groups.reserve(tracks.size());
    for (const TrackRecordPtr& record : tracks)
        groups[keyForTrack(*record, criteria)].push_back(record.get());
}

size_t GroupingFloor::listed(const Groups& groups)
{
    size_t count = 0;
    for (const auto& [key, group] : groups)
        count += group.size() > 1 ? group.size() : 0;
    return count;
}

size_t GroupingFloor::run(const TrackMap& tracks, const MatchCriteria& criteria)
{
    Groups groups;
    group(tracks, criteria, groups);
    return listed(groups);
}

} // namespace sorrel::bench
