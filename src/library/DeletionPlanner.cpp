// The removals of a deletion, checked on the volume before any write.
#include "library/DeletionPlanner.h"

#include "platform/ParallelWork.h"

#include <string_view>
#include <unordered_set>

namespace sorrel {

// Counts a file shared by several deleted tracks once when its identity is known, since prepare()
// plans it once; kept files add nothing.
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
    // These views point into the caller's ids, which must stay unchanged until prepare() returns.
    const std::unordered_set<std::string_view> leaving(ids.begin(), ids.end());

    // Views into the records, which outlive the planning.
    std::vector<std::string_view> stayingLocations;
    for (const TrackRecordPtr& record : records) {
        if (leaving.count(record->pid()))
            continue;
        if (const auto location = record->text(TrackKey::location))
            stayingLocations.emplace_back(*location);
    }
    // The files are looked at on a few threads, and planned in the order of the ids.
    std::vector<std::optional<std::string>> locations(ids.size());
    std::vector<MusicFileOutcome> outcomes(ids.size());
    // Each call writes only slot i of vectors sized beforehand, so the threads need no lock and
    // their finishing order does not matter.
    ParallelWork::run(ids.size(), ParallelWork::threadsFor(ids.size()), [&](size_t i) {
        const TrackRecordPtr record = records.find(ids[i]);
        // An unknown id or a record without a location leaves its slot empty, and both loops below
        // skip it.
        if (const auto location = record ? record->text(TrackKey::location) : std::nullopt) {
            locations[i].emplace(*location);
            outcomes[i] = remover.inspect(*locations[i]);
        }
        return true;
    });
    std::vector<std::string> leavingLocations;
    bool leavingLinked = false;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (!locations[i])
            continue;
        leavingLocations.push_back(*locations[i]);
        leavingLinked = leavingLinked || (outcomes[i].removed && outcomes[i].links > 1);
    }
    // Needs the complete list of leaving locations and the final flag, so it cannot be merged into
    // the loop above.
    prepared.stayingFiles =
        remover.identitiesAmong(stayingLocations, leavingLocations, leavingLinked);

    FileIdentitySet planned;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (!locations[i])
            continue;
        const std::string& id = ids[i];
        const std::string& text = *locations[i];
        const MusicFileOutcome& outcome = outcomes[i];
        // At this stage removed is only the inspection's verdict; no file has been touched yet.
        if (!outcome.removed) {
            prepared.kept.push_back({id, text, outcome.reason, outcome.detail});
            continue;
        }
        // Tested before the duplicate check, so that two deleted tracks naming one staying file
        // are both reported as kept. An outcome without an identity passes both tests.
        if (outcome.identity && prepared.stayingFiles.count(*outcome.identity)) {
            prepared.kept.push_back({id, text, FileKeptReason::SharedWithKeptTrack, {}});
            continue;
        }
        // Two deleted tracks that name one file remove it once.
        if (outcome.identity && !planned.insert(*outcome.identity).second)
            continue;
        // With ids A and B on one identified file, A carries the removal and B appears in neither
        // list.
        prepared.plan.removals.push_back({id, text, remover.fullPathOf(text), outcome.size});
    }
    return prepared;
}

} // namespace sorrel
