// The search for duplicate tracks behind the progress sheet: the result containers, the two
// worker stages and their hand-overs to the main thread.
#pragma once

#include "finder/DuplicateGroups.h"
#include "finder/FinderResults.h"
#include "finder/FinderView.h"
#include "finder/KeeperChoice.h"
#include "finder/MatchKey.h"
#include "library/TrackMap.h"
#include "library/TrackRecord.h"

#include <memory>
#include <string>
#include <vector>

namespace sorrel {

class ProgressSink;
class SoundSource;
class iMobileDevice;

// Owned by the application controller, which shows its results. Everything here runs on the
// main thread except the two stages, which run on workers of their own and see only the state
// of their run; a run's results reach the containers below only in its hand-overs, and only
// while the run is still the current one.
class DuplicateFinder {
public:
    // The view is not owned and may be nullptr (nothing is shown then).
    explicit DuplicateFinder(FinderView* view = nullptr);
    // Abandons a search that is still running.
    ~DuplicateFinder();
    DuplicateFinder(const DuplicateFinder&) = delete;
    DuplicateFinder& operator=(const DuplicateFinder&) = delete;

    void setView(FinderView* view);

    // The rows of the track table: duplicates, then lost tracks.
    const std::vector<std::string>& tracks() const { return results.tracks; }
    // Empties the rows (another device chosen, the device gone, before deleting). The caller
    // reloads the table.
    void clearTracks() { results.tracks.clear(); }
    // Puts back rows taken away by clearTracks() when what they show has not changed (a
    // deletion cancelled before it wrote anything). The caller reloads the table.
    void restoreTracks(std::vector<std::string> rows) { results.tracks = std::move(rows); }
    const std::vector<std::string>& duplicates() const { return results.duplicates; }
    // Everything the last search left behind.
    const FinderResults& lastResults() const { return results; }
    // Takes the results of a search made elsewhere (in the caller's thread) as the last
    // search's; a search still running is abandoned. The caller reloads the table.
    void adopt(FinderResults found);
    const std::vector<std::string>& lostSongs() const { return results.lostSongs; }
    // What the last search found of the player's files: lost tracks and unlisted files.
    const PlayerFileCheck& playerFiles() const { return results.files; }
    // Every key of the last search with its group; never null.
    const DuplicateGroups& duplicateSongs() const { return *results.duplicateSongs; }
    const KeptSongs& keptSongs() const { return results.keptSongs; }
    // While true the table shows no rows. Set by the controller when loading has finished,
    // cleared when the marking has ended.
    bool isloading() const { return loading; }
    void setIsloading(bool isloading) { loading = isloading; }

    // Searches the records behind the task protocol's sheet under the criteria and marks the
    // copies to delete. Returns when the sheet has closed, that is when search and marking are
    // over. The map is shared with the workers, so it and its records live as long as the
    // search needs them. With the records' device, the search also finds lost tracks and
    // unlisted files.
    // With a sound source, the criteria's comparison of sound runs in the first stage; a cancel
    // during it keeps the groups of the names and goes on.
    void OnStartFindingDupes(std::shared_ptr<TrackMap> allTracks, const MatchCriteria& criteria,
                             std::shared_ptr<const iMobileDevice> device = nullptr,
                             std::shared_ptr<SoundSource> sound = nullptr);
    // Throws away the search that is running (its workers stop at their next cancel point and
    // their hand-overs only let the sheet close) and the results of the last search, which
    // belong to records that are going away. Call it when the loader is replaced or its device
    // leaves; the caller reloads the table. Start nothing else behind the sheet until
    // OnStartFindingDupes has returned.
    void abandon();
    // True from the start of a search until its last hand-over.
    bool isSearching() const { return run != nullptr; }

    // Whether the record is in a group of two or more of the last search.
    bool IsDuplicatedTrack(const TrackRecord& record) const;
    bool IsLostTrack(const TrackRecord& record) const;
    // Whether the record is the copy to keep of its group (true when its key has no group,
    // false for a group of one). Remembers the keeper in keptSongs.
    bool IsGoodTrack(const TrackRecord& record);

private:
    struct SearchRun;

    // The worker stages; each ends by handing over to the main thread.
    static void FindDuplicatesAndLosts(const std::shared_ptr<SearchRun>& search,
                                       ProgressSink& sink);
    static void AutoCheckDeletes(std::shared_ptr<SearchRun> search);
    static void handOver(const std::shared_ptr<SearchRun>& search, const std::string& stage);
    // The hand-overs, for the current run only: "finding" and "checking".
    void threadFinished(const std::string& stage, const std::shared_ptr<SearchRun>& search);
    void endRun();
    void setStatus(const std::string& text);
    void reloadTable();

    FinderView* view;
    FinderResults results;
    bool loading = false;
    std::shared_ptr<SearchRun> run;
};

} // namespace sorrel
