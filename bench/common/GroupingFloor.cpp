// Keys plus one hash map: what any grouping of the records costs at the least.
#include "common/GroupingFloor.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace sorrel::bench {

size_t GroupingFloor::run(const TrackMap& tracks, const MatchCriteria& criteria)
{
    std::unordered_map<std::string, std::vector<const TrackRecord*>> groups;
    groups.reserve(tracks.size());
    for (const TrackRecordPtr& record : tracks)
        groups[keyForTrack(*record, criteria)].push_back(record.get());
    size_t listed = 0;
    for (const auto& [key, group] : groups)
        listed += group.size() > 1 ? group.size() : 0;
    return listed;
}

} // namespace sorrel::bench
