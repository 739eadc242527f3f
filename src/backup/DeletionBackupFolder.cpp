// The backup that a deletion makes before it writes: copies first, flushed, then the manifest.
#include "backup/DeletionBackupFolder.h"

#include "backup/DeletionUndo.h"
#include "device/PlayerLocation.h"
#include "device/iMobileDevice.h"
#include "library/DeletionReport.h"
#include "platform/DurableFile.h"
#include "platform/ParallelWork.h"
#include "progress/TaskProtocol.h"
#include "util/CellText.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include <unordered_map>
#include <utility>

namespace sorrel {

namespace fs = std::filesystem;

namespace {

// Builds a backup in a ".partial" folder and renames it into place once the copies, their hashes
// and the manifest are on disk. keep() must succeed before the deletion writes; committed() then
// hashes the changed databases into the manifest, and complete() prunes older backups. discard()
// removes whatever was made. The members workFolder and finalFolder carry the state between these
// calls: a non-empty workFolder is an unfinished backup to clean up, and a non-empty finalFolder
// is a finished one that committed() and complete() may act on.
constexpr const char* nothingWritten = "; nothing is written to the player";
// Room for the manifest and the file system's own needs beyond the copies' bytes.
constexpr uint64_t slack = 1 << 20;

// A database to copy. Its size is measured once and serves both the free-space sum and the
// manifest.
struct Source {
    std::string name;
    std::string path;
    uint64_t size = 0;
};

} // namespace

// Nothing is read or created here; the player's identity and the store's folders wait for keep().
// The free-space query can be replaced until then.
DeletionBackupFolder::DeletionBackupFolder(BackupStore backupStore, Player backedUpPlayer,
                                           MatchCriteria matchCriteria,
                                           std::shared_ptr<const TrackMap> trackRecords,
                                           bool keepRemovedFiles)
    : store(std::move(backupStore))
    , player(std::move(backedUpPlayer))
    , criteria(matchCriteria)
    , records(std::move(trackRecords))
    , keepFiles(keepRemovedFiles)
    , freeSpace(&DeletionBackupFolder::systemFreeSpace)
{
}

std::unique_ptr<DeletionBackupFolder>
DeletionBackupFolder::forPlayer(iMobileDevice& device, MatchCriteria criteria,
                                std::shared_ptr<const TrackMap> records, bool keepFiles)
{
    // A player without a name is passed on as "", which the store files under its own fallback
    // name.
    return std::make_unique<DeletionBackupFolder>(
        BackupStore::standard(), Player{device.name().value_or(std::string()), device.fullPath("")},
        criteria, std::move(records), keepFiles);
}

std::optional<uint64_t> DeletionBackupFolder::systemFreeSpace(const std::string& folder)
{
    // On failure fs::space() reports the largest possible number, so the error has to become an
    // absent value or it would pass for endless room.
    std::error_code error;
    const fs::space_info space = fs::space(folder, error);
    if (error)
        return std::nullopt;
    return space.available;
}

void DeletionBackupFolder::removeFolder(const std::string& path)
{
    // An empty path means there is no such folder, so callers can pass workFolder or finalFolder
    // without checking first.
    if (path.empty())
        return;
    std::error_code error;
    fs::remove_all(path, error);
    std::string ignored;
    // The parent is flushed so that the removal itself lasts through a power cut. Failures are
    // ignored, and a partial folder left behind is removed by a later prune().
    DurableFile::syncFolder(fs::path(path).parent_path().string(), ignored);
}

bool DeletionBackupFolder::keep(const DeletionPlan& plan, ProgressSink& progress,
                                std::string& error)
{
    // The paths are kept because committed() gets no plan and has to hash the same three files
    // after the deletion.
    libraryPath = plan.libraryPath;
    dynamicPath = plan.dynamicPath;
    locationsPath = plan.locationsPath;
    finalFolder.clear();
    if (!copyEverything(plan, progress, error)) {
        removeFolder(workFolder);
        workFolder.clear();
        // A cancel can stop the copying with no error text or with one about a failed copy, so its
        // message replaces whatever is there.
        if (progress.isCanceled())
            error = "cancelled; nothing was changed";
        return false;
    }
    // The copying started a task of its own, so the deletion's message has to be set again.
    progress.startTask(deletionMessage, false);
    return true;
}

bool DeletionBackupFolder::copyEverything(const DeletionPlan& plan, ProgressSink& progress,
                                          std::string& error)
{
    std::vector<Source> databases{{"Library.itdb", plan.libraryPath, 0},
                                  {"Dynamic.itdb", plan.dynamicPath, 0},
                                  {"Locations.itdb", plan.locationsPath, 0}};
    uint64_t needed = slack;
    for (Source& database : databases) {
        std::error_code sizeError;
        database.size = fs::file_size(database.path, sizeError);
        if (sizeError) {
            error = "cannot back up " + database.path + ": " + sizeError.message() + nothingWritten;
            return false;
        }
        needed += database.size;
        // Changes that wait in a write-ahead log are not in the file yet: a copy of the file
        // alone would not be the library, and Undo would write back less than was there.
        const uint64_t pending = fs::file_size(database.path + "-wal", sizeError);
        if (!sizeError && pending > 0) {
            error = "cannot back up " + database.path + ": it has changes in a write-ahead log (" +
                    database.name + "-wal) that are not in the file yet" + nothingWritten;
            return false;
        }
    }

    // Each file is copied once, however many deleted tracks name it.
    std::unordered_map<std::string, const PlannedRemoval*> removalOfTrack;
    std::vector<std::pair<const PlannedRemoval*, std::string>> copies; // removal, backup path
    std::unordered_map<std::string, size_t> copyOfFile;
    for (const PlannedRemoval& removal : plan.removals) {
        removalOfTrack.emplace(removal.pid, &removal);
        if (!keepFiles)
            continue;
        const std::optional<std::string> relative =
            PlayerLocation::relativePath(removal.location, player.path);
        if (!relative) {
            error = "cannot back up the file of track " + removal.pid + ", \"" + removal.location +
                    "\": it is not inside the player's music folder" + nothingWritten;
            return false;
        }
        if (copyOfFile.emplace(*relative, copies.size()).second) {
            copies.emplace_back(&removal, "files/" + *relative);
            needed += removal.size;
        }
    }

    // Read before anything is copied, and filed under, so that a backup of one player is never
    // offered to another of the same name.
    identity = DeletionUndo::identityOf(player.name, player.path);
    const std::string playerFolder = store.playerFolder(identity);
    std::error_code folderError;
    fs::create_directories(playerFolder, folderError);
    if (folderError) {
        error = "cannot make the backup folder " + playerFolder + ": " + folderError.message() +
                nothingWritten;
        return false;
    }
    if (const std::optional<uint64_t> free = freeSpace(playerFolder); free && *free < needed) {
        error = "not enough space on this computer for the backup: " + CellText::size(needed) +
                " needed in " + playerFolder + ", " + CellText::size(*free) + " free" +
                nothingWritten;
        return false;
    }

    std::string id = BackupStore::newId();
    for (int n = 2;
         fs::exists(fs::path(playerFolder) / id, folderError) ||
         fs::exists(fs::path(playerFolder) / (id + BackupStore::partialSuffix), folderError);
         ++n)
        id = BackupStore::newId() + "-" + std::to_string(n);
    workFolder = (fs::path(playerFolder) / (id + BackupStore::partialSuffix)).string();
    if (!fs::create_directory(workFolder, folderError)) {
        error = "cannot make the backup folder " + workFolder + ": " + folderError.message() +
                nothingWritten;
        workFolder.clear();
        return false;
    }

    manifest = BackupManifest();
    manifest.playerName = player.name;
    manifest.playerPath = player.path;
    manifest.playerPid = identity.pid;
    manifest.playerSerial = identity.serial;
    manifest.sequence = store.nextSequence(identity);
    manifest.time = BackupStore::now().toString(Qt::ISODateWithMs).toStdString();
    manifest.criteria = criteria;
    manifest.filesKept = keepFiles;

    progress.startTask(message, false);
    const auto total = static_cast<int32_t>(databases.size() + copies.size());
    // The folders first, each once; then the copies, spread over a few threads: the databases
    // first, so that their large copies run beside the many small ones.
    std::set<std::string> folders{workFolder};
    for (const auto& copy : copies) {
        const fs::path destination = fs::path(workFolder) / copy.second;
        for (fs::path parent = destination.parent_path(); parent != fs::path(workFolder);
             parent = parent.parent_path()) {
            if (!folders.insert(parent.string()).second)
                break; // its parents are there too
        }
    }
    for (const std::string& folder : folders) {
        fs::create_directories(folder, folderError);
        if (folderError) {
            error = "cannot make " + folder + ": " + folderError.message() + nothingWritten;
            return false;
        }
    }
    const size_t items = databases.size() + copies.size();
    std::vector<std::string> databaseHashes(databases.size());
    std::vector<std::string> hashes(copies.size());
    std::mutex failureLock;
    std::string failure;
    std::atomic<bool> stop{false};
    int32_t reported = 0;
    const DurableFile::Progress untilStopped = [&stop](uint64_t) { return !stop.load(); };
    const bool copied = ParallelWork::run(
        items, ParallelWork::threadsFor(items),
        [&](size_t item) {
            std::string why;
            const bool isDatabase = item < databases.size();
            const size_t i = isDatabase ? item : item - databases.size();
            const bool done =
                isDatabase
                    ? DurableFile::copy(
                          databases[i].path, (fs::path(workFolder) / databases[i].name).string(),
                          databaseHashes[i], why, untilStopped, DurableFile::Flush::Later)
                    : DurableFile::copy(copies[i].first->fullPath,
                                        (fs::path(workFolder) / copies[i].second).string(),
                                        hashes[i], why, untilStopped, DurableFile::Flush::Later);
            if (done)
                return true;
            stop = true;
            const std::lock_guard<std::mutex> guard(failureLock);
            if (failure.empty() && why != "stopped")
                failure = (isDatabase ? why
                                      : "cannot back up the file of track " + copies[i].first->pid +
                                            ": " + why) +
                          nothingWritten;
            return false;
        },
        [&](size_t finished) {
            reported = static_cast<int32_t>(finished) + 1; // the copy that starts now
            progress.updateProgress(reported, total);
            if (progress.isCanceled())
                stop = true;
            return !stop.load();
        });
    if (!copied) {
        if (!progress.isCanceled())
            error = failure.empty() ? "the backup's copies stopped" + std::string(nothingWritten)
                                    : failure;
        return false;
    }
    // The helpers may have finished the last items after the calling thread's last report.
    if (reported != total)
        progress.updateProgress(total, total);
    for (size_t i = 0; i < databases.size(); ++i)
        manifest.databases.push_back({databases[i].name, databaseHashes[i], {}, databases[i].size});
    // One flush of the backup's file system for all the copies, then of their folders: all
    // of it is on the disk before the player is touched.
    if (!DurableFile::syncFileSystem(workFolder, error)) {
        error += nothingWritten;
        return false;
    }
    for (const std::string& folder : folders) {
        if (!DurableFile::syncFolder(folder, error)) {
            error += nothingWritten;
            return false;
        }
    }

    // Where the removed file was, its size, and its copy in the backup when files are kept.
    const auto recordRemoval = [&](BackedUpTrack& entry, const PlannedRemoval& removal) {
        entry.location = removal.location;
        entry.size = removal.size;
        if (const auto relative = PlayerLocation::relativePath(removal.location, player.path);
            relative && keepFiles) {
            const size_t copy = copyOfFile.at(*relative);
            entry.file = copies[copy].second;
            entry.sha256 = hashes[copy];
        }
    };
    for (const std::string& pid : plan.ids) {
        BackedUpTrack track;
        track.pid = pid;
        if (const TrackRecordPtr record = records ? records->find(pid) : nullptr) {
            const auto text = [&record](TrackKey key) -> std::optional<std::string> {
                if (const auto value = record->text(key))
                    return std::string(*value);
                return std::nullopt;
            };
            track.title = text(TrackKey::title);
            track.artist = text(TrackKey::artist);
            track.album = text(TrackKey::album);
            track.location = text(TrackKey::location);
        }
        if (const auto found = removalOfTrack.find(pid); found != removalOfTrack.end())
            recordRemoval(track, *found->second);
        manifest.tracks.push_back(std::move(track));
    }
    // Files that belong to no track (unlisted files) are kept all the same, under an empty pid,
    // so that undo puts them back too.
    for (const PlannedRemoval& removal : plan.removals) {
        if (!removal.pid.empty())
            continue;
        BackedUpTrack file;
        recordRemoval(file, removal);
        manifest.tracks.push_back(std::move(file));
    }
    if (!manifest.write((fs::path(workFolder) / "manifest.json").string(), error)) {
        error += nothingWritten;
        return false;
    }
    // The tracks are on the disk now; later writes copy them from there.
    std::vector<BackedUpTrack>().swap(manifest.tracks);

    // Only now does the folder count as a backup: one rename, flushed.
    const std::string finished = (fs::path(playerFolder) / id).string();
    fs::rename(workFolder, finished, folderError);
    if (folderError) {
        error =
            "cannot finish the backup " + finished + ": " + folderError.message() + nothingWritten;
        return false;
    }
    workFolder.clear();
    finalFolder = finished;
    if (!DurableFile::syncFolder(playerFolder, error)) {
        removeFolder(finalFolder);
        finalFolder.clear();
        error += nothingWritten;
        return false;
    }
    return true;
}

void DeletionBackupFolder::committed()
{
    if (finalFolder.empty() || recorded)
        return;
    recorded = true;
    completeProblem.clear();
    const std::pair<const char*, const std::string*> files[] = {{"Library.itdb", &libraryPath},
                                                                {"Dynamic.itdb", &dynamicPath},
                                                                {"Locations.itdb", &locationsPath}};
    bool hashed = true;
    for (const auto& [name, path] : files) {
        for (BackedUpDatabase& database : manifest.databases) {
            if (database.name != name)
                continue;
            std::string error;
            if (const auto sha = DurableFile::sha256(*path, error)) {
                database.after = *sha;
            } else {
                hashed = false;
                completeProblem = error;
            }
        }
    }
    // Without the hashes of the deletion's result the backup stays "kept": Undo can still
    // use it, but asks first, since it cannot tell what else changed the player since.
    if (hashed) {
        manifest.state = BackupManifest::State::Complete;
        std::string error;
        if (!manifest.rewrite((fs::path(finalFolder) / "manifest.json").string(), error))
            completeProblem = error;
    }
}

void DeletionBackupFolder::complete(const DeletionReport&)
{
    // Without a new backup nothing is pruned, so a deletion that kept none costs no older one.
    if (finalFolder.empty())
        return;
    committed(); // for a deletion that did not say when it committed
    // Pruning waits until the manifest is updated, and naming finalFolder protects this backup
    // wherever it sorts.
    store.prune(identity, finalFolder);
}

void DeletionBackupFolder::discard()
{
    // At most one of the two folders is set at a time; clearing both makes a second call do
    // nothing.
    removeFolder(workFolder);
    workFolder.clear();
    removeFolder(finalFolder);
    finalFolder.clear();
}

} // namespace sorrel
