// The floor for the search: the same match keys built and grouped in one hash map, no more.
#pragma once

#include "finder/MatchKey.h"
#include "library/TrackMap.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace sorrel::bench {

class GroupingFloor {
public:
    using Groups = std::unordered_map<std::string, std::vector<const TrackRecord*>>;

    // Groups the records by their match keys into groups, which must be empty: the timed part.
    static void group(const TrackMap& tracks, const MatchCriteria& criteria, Groups& groups);
    // The number of records in groups of two or more, to compare with the search.
    static size_t listed(const Groups& groups);
    // Both, with groups of its own.
    static size_t run(const TrackMap& tracks, const MatchCriteria& criteria);
};

} // namespace sorrel::bench
