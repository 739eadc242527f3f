// The removals of a deletion, checked on the volume before any write.
#include "library/DeletionPlanner.h"

#include <string_view>
#include <unordered_set>

namespace sorrel {

// Works out which files a deletion would remove and which it must keep, without removing anything.
// Preparing first gathers the locations of staying and leaving tracks, then inspects each leaving
// file and puts it among the planned removals or the kept files. Files are compared by identity,
// not by path, so two spellings of one file count as one. The byte total is the sum of the sizes
// noted during inspection.
uint64_t PreparedDeletion::bytes() const
{
    uint64_t sum = 0;
    for (const PlannedRemoval& removal : plan.removals)
        sum += removal.size;
    return sum;
}

PreparedDeletion DeletionPlanner::prepare(const TrackMap& records,
                                          const std::vector<std::string>& ids,
                                          const MusicFileRemover& remover)
{
    PreparedDeletion prepared;
    prepared.plan.ids = ids;
    // Holds views into the strings of ids, which must stay unchanged while the set is in use.
    const std::unordered_set<std::string_view> leaving(ids.begin(), ids.end());

    std::vector<std::string> stayingLocations;
    for (const TrackRecordPtr& record : records) {
        if (leaving.count(record->pid()))
            continue;
        if (const auto location = record->text(TrackKey::location))
            stayingLocations.emplace_back(*location);
    }
    std::vector<std::string> leavingLocations;
    for (const std::string& id : ids) {
        const TrackRecordPtr record = records.find(id);
        if (const auto location = record ? record->text(TrackKey::location) : std::nullopt)
            leavingLocations.emplace_back(*location);
    }
    prepared.stayingFiles = remover.identitiesAmong(stayingLocations, leavingLocations);

    FileIdentitySet planned;
    for (const std::string& id : ids) {
        const TrackRecordPtr record = records.find(id);
        const auto location = record ? record->text(TrackKey::location) : std::nullopt;
        if (!location)
            continue;
        const std::string text(*location);
        const MusicFileOutcome outcome = remover.inspect(text);
        if (!outcome.removed) {
            prepared.kept.push_back({id, text, outcome.reason, outcome.detail});
            continue;
        }
        // If tracks A and B name one file and only A is deleted, the file is kept and reported
        // under A. This comes before the test for duplicates, so each deleted track that shares a
        // kept file gets its own entry.
        if (outcome.identity && prepared.stayingFiles.count(*outcome.identity)) {
            prepared.kept.push_back({id, text, FileKeptReason::SharedWithKeptTrack, {}});
            continue;
        }
        // Two deleted tracks that name one file remove it once.
        if (outcome.identity && !planned.insert(*outcome.identity).second)
            continue;
        prepared.plan.removals.push_back({id, text, remover.fullPathOf(text), outcome.size});
    }
    return prepared;
}

} // namespace sorrel
