// The use cases over one player, written once for the window and the companion.
#include "session/PlayerSession.h"

#include "backup/BackupStore.h"
#include "backup/DeletionBackupFolder.h"
#include "device/iMobileDevice.h"
#include "finder/DuplicateSearch.h"
#include "finder/KeptCopies.h"
#include "library/UnlistedFileRemoval.h"
#include "library/iPodLoader.h"
#include "platform/FreedMemory.h"
#include "platform/ParallelWork.h"
#include "progress/BehindSheet.h"
#include "progress/TaskProtocol.h"
#include "session/ReviewRows.h"
#include "session/SoundModule.h"

#include <QDir>
#include <QStandardPaths>

#include <utility>

namespace sorrel {

namespace {

const LoadReport noLoad;
const DeletionReport noDeletion;

// The cache of the fingerprints, in the user's cache folder.
std::string standardSoundCache()
{
    // Only puts the path together; neither the folder nor the file is created here.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("sound-prints.sqlite"))
        .toStdString();
}

// The sound of the player's files when the criteria compare it; none otherwise.
std::shared_ptr<SoundSource> soundFor(const MatchCriteria& criteria,
                                      const std::shared_ptr<iMobileDevice>& device,
                                      const std::string& cachePath)
{
    // Without a device there are no files to read, and without a criterion on sound the costlier
    // comparison is not prepared; both searches then pass on a null source.
    if (!device || !(criteria.useSound || criteria.soundOnly))
        return nullptr;
    // The player's name outlives its mount point; a player without one is known by where it
    // is mounted.
    const std::string mountPath = device->fullPath(std::string());
    const std::string player = device->name().value_or(mountPath);
    return loadSoundSource(mountPath, player, cachePath);
}

} // namespace

// The cache path starts at the standard place. It is read anew when a search starts, so a later
// setSoundCache applies from the next search on.
PlayerSession::PlayerSession(std::shared_ptr<iPodLoader> loader, FinderView* view)
    : library(std::move(loader))
    , searcher(view)
    , cachePath(standardSoundCache())
{
}

void PlayerSession::setSoundCache(std::string path)
{
    cachePath = std::move(path);
}

void PlayerSession::setLoader(std::shared_ptr<iPodLoader> loader)
{
    // The results belong to the records of the loader that is going away.
    searcher.abandon();
    searcher.clearTracks();
    lost.clear();
    library = std::move(loader);
    returnFreedMemory();
}

// Shares ownership of the device, or gives null when the session has no loader.
std::shared_ptr<iMobileDevice> PlayerSession::device() const
{
    return library ? library->myDevice() : nullptr;
}

LoadReport PlayerSession::load(ProgressSink& progress)
{
    progress.startTask(iPodLoader::loadingMessage, true);
    // The search follows at once here: the music folders are listed beside the databases.
    library->loadTracksAndList(progress);
    returnFreedMemory(); // the records of an earlier load of this loader, the reading's tables
    return library->lastLoadReport();
}

LoadReport PlayerSession::loadBehindSheet()
{
    // Held here too: the load announces its end, and the whole search runs inside.
    const auto loading = library;
    loading->load();
    returnFreedMemory();
    return loading->lastLoadReport();
}

const LoadReport& PlayerSession::loadReport() const
{
    return library ? library->lastLoadReport() : noLoad;
}

// Without a loader the count is all zeros with found unset, from which DesktopCopyLine makes no
// sentence.
DesktopCopyCount PlayerSession::desktopCopyCount(const std::vector<std::string_view>& pids) const
{
    if (!library)
        return {};
    return DesktopCopyCount::of(library->desktopCopy(), pids, *library->allTracks());
}

bool PlayerSession::search(const MatchCriteria& criteria, ProgressSink& progress)
{
    matchCriteria = criteria;
    const std::shared_ptr<SoundSource> sound = soundFor(criteria, library->myDevice(), cachePath);
    const std::shared_ptr<const MusicFolders> listed = library->takeMusicFolders();
    FinderResults found = findAndMark(*library->allTracks(), criteria, progress,
                                      library->myDevice().get(), sound.get(), listed.get());
    const bool completed = !found.canceled;
    searcher.adopt(std::move(found));
    indexLostTracks();
    returnFreedMemory(); // the keys' scratch, the folders' listing
    return completed;
}

void PlayerSession::searchBehindSheet(const MatchCriteria& criteria)
{
    matchCriteria = criteria;
    const auto searched = library;
    searcher.OnStartFindingDupes(searched->allTracks(), criteria, searched->myDevice(),
                                 soundFor(criteria, searched->myDevice(), cachePath));
    indexLostTracks();
    returnFreedMemory();
}

// Rebuilds the set as a whole, so no pid of an earlier search stays behind. The set owns its
// strings and does not depend on the finder's list.
void PlayerSession::indexLostTracks()
{
    const std::vector<std::string>& pids = searcher.lostSongs();
    lost = std::unordered_set<std::string>(pids.begin(), pids.end());
}

std::vector<PlayerSession::ListedGroup> PlayerSession::groups() const
{
    const DuplicateGroups& groupsByKey = searcher.duplicateSongs();
    const LostPids lostPids(searcher.lostSongs().begin(), searcher.lostSongs().end());
    const std::vector<size_t>& order = groupsByKey.listedOrder();
    std::vector<ListedGroup> listed(order.size());
    // Each group's reason is written on its own, reading only the records: slices of the
    // groups are done on a few threads, each into its own places.
    ParallelWork::inSlices(order.size(), 1024, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const size_t position = order[i];
            DuplicateGroups::Group group = groupsByKey.groupAt(position);
            std::string reason =
                ReviewRows::keeperReason(group, groupsByKey.criteria().keepBy, &lostPids);
            listed[i] = {groupsByKey.keyAt(position), std::move(group), std::move(reason)};
        }
    });
    return listed;
}

// Walks the finder's listed pids, not the library, and looks up each record for its present mark.
// Deletion requests are built from this list.
std::vector<TrackRecordPtr> PlayerSession::checkedTracks() const
{
    std::vector<TrackRecordPtr> checked;
    // Only rows the table shows: nothing is deleted that the user could not see.
    if (!library || searcher.isloading())
        return checked;
    // A lost copy of a group is listed twice, among its group and among the lost tracks.
    std::unordered_set<std::string_view> seen;
    const TrackMap& tracks = *library->allTracks();
    for (const std::string& pid : searcher.tracks()) {
        const TrackRecordPtr record = tracks.find(pid);
        // The insert comes last, so only checked records enter the set; it fails for a pid already
        // taken, and a copy listed in both places yields one record.
        if (record && record->isChecked() && seen.insert(pid).second)
            checked.push_back(record);
    }
    return checked;
}

// A lost pid that the loader has no record for is skipped, so the list can be shorter than the
// finder's.
std::vector<TrackRecordPtr> PlayerSession::lostTracks() const
{
    std::vector<TrackRecordPtr> records;
    if (!library)
        return records;
    const TrackMap& tracks = *library->allTracks();
    for (const std::string& pid : searcher.lostSongs()) {
        if (TrackRecordPtr record = tracks.find(pid))
            records.push_back(std::move(record));
    }
    return records;
}

// Goes through the library's records to get load order. A copy without a reading took no part in
// the comparison and is passed over, as is one with a usable reading; only failed readings are
// returned, with their problem.
std::vector<PlayerSession::UnreadSound> PlayerSession::unreadSound() const
{
    std::vector<UnreadSound> unread;
    const auto& readings = results().sound;
    if (!library || !readings)
        return unread;
    for (const TrackRecordPtr& record : library->allTracks()->records()) {
        if (!record)
            continue;
        const auto found = readings->find(std::string(record->pid()));
        if (found != readings->end() && !found->second.usable())
            unread.push_back({record, found->second.problem});
    }
    return unread;
}

// Absent means the pid has no entry, which callers must keep apart from a similarity of 0.
std::optional<double> PlayerSession::similarity(const TrackRecord& record) const
{
    const auto& similarities = results().similarity;
    const auto found = similarities.find(std::string(record.pid()));
    if (found == similarities.end())
        return std::nullopt;
    return found->second;
}

// Looks in the set made by indexLostTracks, which spares the reports a pass over the whole list
// for each record.
bool PlayerSession::isLost(const TrackRecord& record) const
{
    return lost.count(std::string(record.pid())) > 0;
}

// Gathers ids and kept copies from the finder's present results, so it belongs after a finished
// search; while one is running the ids are empty. The backup is left unset, and the deleting
// methods fill it in.
DeletionRequest PlayerSession::deletionRequest() const
{
    DeletionRequest request;
    for (const TrackRecordPtr& record : checkedTracks())
        request.ids.emplace_back(record->pid());
    // Playlists that list a deleted copy get the copy that stays in its place.
    request.keptCopies = keptCopiesOf(searcher.duplicateSongs(), searcher.keptSongs());
    return request;
}

// Needs a loader with a device. The criteria of the last search are passed along with the records.
std::unique_ptr<DeletionBackupFolder> PlayerSession::backupFolder(bool keepFiles) const
{
    // What the player loses is kept on this computer first, so that undo can give it back.
    return DeletionBackupFolder::forPlayer(*library->myDevice(), matchCriteria,
                                           library->allTracks(), keepFiles);
}

DeletionReport PlayerSession::deleteTracks(DeletionRequest request, bool keepFiles,
                                           ProgressSink& progress)
{
    const std::unique_ptr<DeletionBackupFolder> backup = backupFolder(keepFiles);
    request.backup = backup.get();
    progress.startTask(DeletionBackupFolder::deletionMessage, false);
    DeletionReport report = library->deleteTracksByID(request, progress);
    returnFreedMemory();
    return report;
}

bool PlayerSession::deleteTracksBehindSheet(DeletionRequest request, bool keepFiles)
{
    // The backup lives until the deletion's sheet has closed.
    const std::unique_ptr<DeletionBackupFolder> backup = backupFolder(keepFiles);
    request.backup = backup.get();
    const auto deleting = library;
    const bool done =
        deleting->deleteByTrackIDs(std::make_shared<const DeletionRequest>(std::move(request)));
    returnFreedMemory();
    return done;
}

const DeletionReport& PlayerSession::lastDeletionReport() const
{
    return library ? library->lastDeletionReport() : noDeletion;
}

// Needs a loader. Lends the backup to the removal, which ends before the folder is released.
DeletionReport PlayerSession::removeUnlisted(const std::vector<UnlistedFile>& files, bool keepFiles,
                                             ProgressSink& progress)
{
    const std::unique_ptr<DeletionBackupFolder> backup = backupFolder(keepFiles);
    return removeUnlistedFiles(*library, files, backup.get(), progress);
}

DeletionReport PlayerSession::removeUnlistedBehindSheet(const std::vector<UnlistedFile>& files,
                                                        bool keepFiles, TaskProtocol& protocol)
{
    // The worker holds what it needs, whatever happens to the session meanwhile.
    std::shared_ptr<DeletionBackupFolder> backup = backupFolder(keepFiles);
    // The lambda has its own copy of the file list and shares the loader and the backup, so
    // nothing in it refers to the caller's arguments or to the session.
    return runBehindSheetFor(
        protocol, {}, false, [removing = library, files, backup](ProgressSink& progress) {
            return removeUnlistedFiles(*removing, files, backup.get(), progress);
        });
}

// Looks for the backup by the player's name, or empty text if it has none, together with its mount
// path.
std::optional<DeletionUndo> PlayerSession::lastDeletion(iMobileDevice& device)
{
    return DeletionUndo::last(BackupStore::standard(), device.name().value_or(std::string()),
                              device.fullPath(""));
}

DeletionUndo::Result PlayerSession::undo(DeletionUndo& deletion,
                                         const DeletionUndo::Options& options,
                                         ProgressSink& progress)
{
    progress.startTask(DeletionUndo::message, false);
    DeletionUndo::Result result = deletion.run(options, progress);
    returnFreedMemory();
    return result;
}

DeletionUndo::Result PlayerSession::undoBehindSheet(std::shared_ptr<DeletionUndo> deletion,
                                                    const DeletionUndo::Options& options,
                                                    TaskProtocol& protocol)
{
    DeletionUndo::Result result = runBehindSheetFor(
        protocol, DeletionUndo::message, false,
        [deletion, options](ProgressSink& progress) { return deletion->run(options, progress); });
    returnFreedMemory();
    return result;
}

} // namespace sorrel
