// The kept copy of each group, taken from the search's keepers and the checks as they stand.
#include "finder/KeptCopies.h"

namespace sorrel {

// Maps checked copies to the copy that stays, from the checks as they stand at the call; results
// without groups give an empty map.
std::unordered_map<std::string, std::string> keptCopiesOf(const FinderResults& results)
{
    if (!results.duplicateSongs)
        return {};
    return keptCopiesOf(*results.duplicateSongs, results.keptSongs);
}

std::unordered_map<std::string, std::string> keptCopiesOf(const DuplicateGroups& groups,
                                                          const KeptSongs& keptSongs)
{
    std::unordered_map<std::string, std::string> kept;
    for (const size_t position : groups.listedOrder()) {
        const DuplicateGroups::Group group = groups.groupAt(position);
        TrackRecordPtr keeper;
        const auto chosen = keptSongs.find(groups.keyAt(position));
        if (chosen != keptSongs.end() && chosen->second && !chosen->second->isChecked())
            keeper = chosen->second;
        // Runs only while no keeper is set, so an unchecked remembered keeper wins over members
        // earlier in the group.
        for (auto it = group.begin(); !keeper && it != group.end(); ++it) {
            if (!(*it)->isChecked())
                keeper = *it;
        }
        if (!keeper)
            continue;
        for (const TrackRecordPtr& member : group) {
            // The keeper is unchecked, so it never maps to itself: keeper A with B and C checked
            // gives B to A and C to A.
            if (member->isChecked())
                kept.emplace(std::string(member->pid()), std::string(keeper->pid()));
        }
    }
    return kept;
}

} // namespace sorrel
