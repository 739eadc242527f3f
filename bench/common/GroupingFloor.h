// The floor for the search: the same match keys built and grouped in one hash map, no more.
#pragma once

#include "finder/MatchKey.h"
#include "library/TrackMap.h"

#include <cstddef>

namespace sorrel::bench {

class GroupingFloor {
public:
    // Returns the number of records in groups of two or more, to compare with the search.
    static size_t run(const TrackMap& tracks, const MatchCriteria& criteria);
};

} // namespace sorrel::bench
