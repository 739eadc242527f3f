// What one search and marking leave behind: the listed tracks and the groups behind them.
#pragma once

#include "finder/DuplicateGroups.h"
#include "finder/KeeperChoice.h"

#include <memory>
#include <string>
#include <vector>

namespace sorrel {

struct FinderResults {
    // The rows to show: duplicates, then lost tracks. Empty after a cancel.
    std::vector<std::string> tracks;
    // The pid of every record in a group of two or more, group after group.
    std::vector<std::string> duplicates;
    // Lost tracks; the search finds none, but every consumer treats entries correctly.
    std::vector<std::string> lostSongs;
    // Every key met, groups of one included. Shared so that a finished search can be shown
    // while the marking still reads it.
    std::shared_ptr<DuplicateGroups> duplicateSongs = std::make_shared<DuplicateGroups>();
    KeptSongs keptSongs;
    bool canceled = false;
};

} // namespace sorrel
