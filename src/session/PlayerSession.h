// One player as both front ends work on it: its loader, the criteria of the last search and
// that search's results, and the use cases over them (load, search, delete, remove unlisted
// files, undo). The window runs the long steps behind the progress sheet, the companion on its
// own thread with a console sink; the steps themselves are written here once.
#pragma once

#include "backup/DeletionUndo.h"
#include "device/MusicFolders.h"
#include "finder/DuplicateFinder.h"
#include "finder/DuplicateGroups.h"
#include "finder/FinderResults.h"
#include "finder/MatchKey.h"
#include "library/DeletionReport.h"
#include "library/DeletionRequest.h"
#include "library/LoadReport.h"
#include "library/TrackRecord.h"
#include "session/DesktopCopyLine.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace sorrel {

class DeletionBackupFolder;
class FinderView;
class ProgressSink;
class TaskProtocol;
class iMobileDevice;
class iPodLoader;

class PlayerSession {
public:
    // A group of two or more copies as the table lists it.
    struct ListedGroup {
        std::string key;
        DuplicateGroups::Group tracks;
        // Why its keeper stays, as the table's tooltip says it.
        std::string keepReason;
    };

    // The view, not owned, is told about the searches behind the sheet; it may be nullptr.
    explicit PlayerSession(std::shared_ptr<iPodLoader> loader = nullptr,
                           FinderView* view = nullptr);
    PlayerSession(const PlayerSession&) = delete;
    PlayerSession& operator=(const PlayerSession&) = delete;

    // Another player, or none: the results of the last one are thrown away first (a search
    // still running is abandoned).
    void setLoader(std::shared_ptr<iPodLoader> loader);
    const std::shared_ptr<iPodLoader>& loader() const { return library; }
    std::shared_ptr<iMobileDevice> device() const;

    // Reads the player's library in this thread, with the loading message; the load's report.
    LoadReport load(ProgressSink& progress);
    // The same behind the progress sheet; its end is announced (msgFinishLoadingTracks) before
    // this returns, and whoever hears it starts the search.
    LoadReport loadBehindSheet();
    const LoadReport& loadReport() const;
    // The desktop application's copy of the library, counted against the given pids and the
    // loaded library.
    DesktopCopyCount desktopCopyCount(const std::vector<std::string_view>& pids) const;

    // Searches and marks the loaded records under the criteria, in this thread; false when
    // cancelled.
    bool search(const MatchCriteria& criteria, ProgressSink& progress);
    // The same behind the progress sheet, in the finder's two stages; returns once the sheet
    // has closed.
    void searchBehindSheet(const MatchCriteria& criteria);
    // Where the fingerprints of the comparison of sound are kept between searches; "" keeps
    // none. The user's cache folder unless set.
    void setSoundCache(std::string path);
    // The criteria of the last search.
    const MatchCriteria& criteria() const { return matchCriteria; }

    // The search's state and results; the window's table reads them through the finder.
    DuplicateFinder& finder() { return searcher; }
    const DuplicateFinder& finder() const { return searcher; }
    const FinderResults& results() const { return searcher.lastResults(); }
    const PlayerFileCheck& playerFiles() const { return results().files; }

    // The groups of two or more, in the order of the listed tracks.
    std::vector<ListedGroup> groups() const;
    // The listed records whose mark says delete, in the order of the table, each once; none
    // while a search is under way.
    std::vector<TrackRecordPtr> checkedTracks() const;
    // The records of the lost tracks, in load order.
    std::vector<TrackRecordPtr> lostTracks() const;
    // A copy whose sound the last search could not compare, and why.
    struct UnreadSound {
        TrackRecordPtr track;
        std::string problem;
    };
    // In load order; empty when the sound was not compared.
    std::vector<UnreadSound> unreadSound() const;
    // The copy's similarity (0 to 1) to its group's kept copy; absent when not compared.
    std::optional<double> similarity(const TrackRecord& record) const;

    // Whether the last search found the record's file missing.
    bool isLost(const TrackRecord& record) const;

    // The checked tracks, each once, with the copies that stay in their places in playlists.
    DeletionRequest deletionRequest() const;
    // Deletes in this thread what the request names, after a backup on this computer (with
    // copies of the files when keepFiles is set); the deletion's report.
    DeletionReport deleteTracks(DeletionRequest request, bool keepFiles, ProgressSink& progress);
    // The same behind the progress sheet; false when it was cancelled before anything was
    // written. The report is lastDeletionReport().
    bool deleteTracksBehindSheet(DeletionRequest request, bool keepFiles);
    const DeletionReport& lastDeletionReport() const;

    // Removes the unlisted files, in this thread, after a backup of them (and the databases)
    // on this computer.
    DeletionReport removeUnlisted(const std::vector<UnlistedFile>& files, bool keepFiles,
                                  ProgressSink& progress);
    // The same on a worker behind the protocol's sheet.
    DeletionReport removeUnlistedBehindSheet(const std::vector<UnlistedFile>& files, bool keepFiles,
                                             TaskProtocol& protocol);

    // The newest deletion of the player that has not been undone, from the standard backup
    // store; absent when there is none.
    static std::optional<DeletionUndo> lastDeletion(iMobileDevice& device);
    // Puts the player back from the backup, in this thread, with the undo's message.
    static DeletionUndo::Result undo(DeletionUndo& deletion, const DeletionUndo::Options& options,
                                     ProgressSink& progress);
    // The same on a worker behind the protocol's sheet; the worker shares the undo.
    static DeletionUndo::Result undoBehindSheet(std::shared_ptr<DeletionUndo> deletion,
                                                const DeletionUndo::Options& options,
                                                TaskProtocol& protocol);

private:
    // The backup that a deletion or a removal fills before it writes to the player.
    std::unique_ptr<DeletionBackupFolder> backupFolder(bool keepFiles) const;
    // The lost tracks of the search that has just ended, for the reports' look-ups.
    void indexLostTracks();

    std::shared_ptr<iPodLoader> library;
    MatchCriteria matchCriteria;
    DuplicateFinder searcher;
    std::unordered_set<std::string> lost;
    std::string cachePath;
};

} // namespace sorrel
