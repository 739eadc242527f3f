// What one search and marking leave behind: the listed tracks and the groups behind them.
#pragma once

#include "finder/DuplicateGroups.h"
#include "finder/KeeperChoice.h"
#include "finder/PlayerFileCheck.h"
#include "finder/SoundSource.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace sorrel {

struct FinderResults {
    // The rows to show: duplicates, then lost tracks. Empty after a cancel.
    std::vector<std::string> tracks;
    // The pid of every record in a group of two or more, group after group.
    std::vector<std::string> duplicates;
    // The tracks whose file is gone, in load order.
    std::vector<std::string> lostSongs;
    // What the listing of the player's music folders found: lost tracks, unlisted files.
    PlayerFileCheck files;
    // Every key met, groups of one included. Shared so that a finished search can be shown
    // while the marking still reads it.
    std::shared_ptr<DuplicateGroups> duplicateSongs = std::make_shared<DuplicateGroups>();
    KeptSongs keptSongs;
    bool canceled = false;
    // With the sound compared: every copy's reading, by pid (null when the sound was not
    // compared or the comparison was cancelled).
    std::shared_ptr<const SoundReadings> sound;
    // The comparison of sound was cancelled: the groups are those of the names alone.
    bool soundCanceled = false;
    // Each listed copy's similarity (0 to 1) to its group's kept copy, by pid; the kept copy
    // itself has none.
    std::unordered_map<std::string, double> similarity;
};

} // namespace sorrel
