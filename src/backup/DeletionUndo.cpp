// Checking a player against a backup and putting it back as it was.
#include "backup/DeletionUndo.h"

#include "device/PlayerFileWriter.h"
#include "library/Database.h"
#include "platform/DurableFile.h"
#include "platform/FileDescriptor.h"
#include "platform/ParallelWork.h"
#include "progress/TaskProtocol.h"
#include "util/Translate.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <array>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

namespace sorrel {

namespace fs = std::filesystem;

namespace {

// Decides by SHA-256 whether a player's databases are in a state that a deletion's backup accounts
// for, and writes the kept files and databases back. check() and run() share one path:
// currentHashes() reads the databases, and judge() compares them with the manifest and lists what
// is missing. run() then restores files, flushes them, replaces databases and marks the backup, in
// that order. It records progress in the manifest along the way, so that a later run recognises a
// half-done undo as its own. Locations.itdb is compared but not replaced.
constexpr std::array<const char*, 3> databaseNames{"Library.itdb", "Dynamic.itdb",
                                                   "Locations.itdb"};
// Must stay the last index: loops that run up to it cover exactly the databases that may be
// written, Library.itdb and Dynamic.itdb.
constexpr size_t locationsIndex = 2;
constexpr std::array<const char*, 2> sidecars{"-journal", "-wal"};

// True only for a journal or log with something in it; a missing or empty one leaves SQLite
// nothing to apply.
bool hasSidecar(const std::string& path)
{
    for (const char* suffix : sidecars) {
        std::error_code error;
        // On failure file_size returns the largest value of its type, which is above 0, so the
        // error has to be tested as well. The order matters too, because the call on the left is
        // what sets it.
        if (fs::file_size(path + suffix, error) > 0 && !error)
            return true;
    }
    return false;
}

// Opening a database for writing and reading from it lets SQLite roll back or finish the
// change that a journal or write-ahead log holds.
void letSqliteFinish(const std::string& path)
{
    db::Connection connection;
    // A failure is not reported: the callers go on to hash the file as it stands, and run() looks
    // for a remaining journal or log before it replaces anything.
    if (!connection.open(path, db::OpenMode::ReadWrite))
        return;
    db::Rows rows = connection.query("SELECT count(*) FROM sqlite_master");
    rows.next();
    // The rows are closed first because an open statement can keep SQLite from closing the
    // connection.
    rows.close();
    connection.close();
}

std::mutex hookLock;
DeletionUndo::StepHook stepHook;

// Without a hook every step is allowed. The hook runs while hookLock is held, so it must not call
// setStepHook() itself.
bool mayTake(DeletionUndo::Step step)
{
    const std::lock_guard<std::mutex> guard(hookLock);
    return !stepHook || stepHook(step);
}

// A private copy of a database and its journal or log, for SQLite to finish without writing
// on the player; "" when there is nothing to finish, and the original may be read.
std::string privateCopy(const std::string& path, const QTemporaryDir& folder, const char* name)
{
    if (!hasSidecar(path) || !folder.isValid())
        return {};
    const fs::path copy = fs::path(folder.path().toStdString()) / name;
    std::string error;
    std::string ignored;
    if (!DurableFile::copy(path, copy.string(), ignored, error))
        return {};
    // SQLite finds a journal or log by the database's name plus the suffix, so each keeps its
    // suffix beside the renamed copy.
    for (const char* suffix : sidecars) {
        if (fs::exists(path + suffix))
            DurableFile::copy(path + suffix, copy.string() + suffix, ignored, error);
    }
    letSqliteFinish(copy.string());
    return copy.string();
}

} // namespace

DeletionUndo::DeletionUndo(std::string mountPath, BackupEntry backup)
    : mount(std::move(mountPath))
    , entry(std::move(backup))
{
}

std::optional<DeletionUndo> DeletionUndo::last(const BackupStore& store,
                                               const std::string& playerName,
                                               const std::string& mountPath)
{
    // No manifest is held whole: the check reads the candidate's tracks one at a time.
    for (BackupEntry& entry :
         store.list(identityOf(playerName, mountPath), BackupStore::Keep::WithoutTracks)) {
        if (!entry.manifest || !entry.manifest->undone.empty())
            continue;
        DeletionUndo undo(mountPath, std::move(entry));
        // A deletion that never wrote left the player as the one before it left it.
        if (undo.backup().manifest->state == BackupManifest::State::Kept &&
            undo.check().verdict == Verdict::NothingToUndo)
            continue;
        return undo;
    }
    return std::nullopt;
}

std::string DeletionUndo::databasePath(const std::string& name) const
{
    return (fs::path(mount) / "iPod_Control/iTunes/iTunes Library.itlp" / name).string();
}

PlayerIdentity DeletionUndo::identityOf(const std::string& name, const std::string& mountPath)
{
    // Made only to build the path; its empty backup is not looked at.
    const DeletionUndo probe(mountPath, BackupEntry{});
    const std::string library = probe.databasePath(databaseNames[0]);
    // Lives to the end of the function, because read() below still opens the copy inside it.
    const QTemporaryDir privateFolder;
    const std::string copy = privateCopy(library, privateFolder, databaseNames[0]);
    return PlayerIdentity::read(mountPath, name, copy.empty() ? library : copy);
}

void DeletionUndo::setStepHook(StepHook hook)
{
    const std::lock_guard<std::mutex> guard(hookLock);
    stepHook = std::move(hook);
}

// Hashes come in the order of databaseNames, and the callers index them by it. With finishInPlace,
// SQLite completes a pending change in Library.itdb and Dynamic.itdb on the player itself;
// Locations.itdb goes through a private copy even then.
std::vector<std::string> DeletionUndo::currentHashes(bool finishInPlace, std::string* pid) const
{
    std::vector<std::string> hashes;
    for (size_t i = 0; i < databaseNames.size(); ++i) {
        std::string path = databasePath(databaseNames[i]);
        // One folder for each round: path may point into it until the hash and the pid have been
        // read.
        const QTemporaryDir privateFolder;
        if (hasSidecar(path)) {
            if (finishInPlace && i != locationsIndex) {
                letSqliteFinish(path);
            } else if (const std::string copy = privateCopy(path, privateFolder, databaseNames[i]);
                       !copy.empty()) {
                // Judged as SQLite will read it, without writing on the player.
                path = copy;
            }
        }
        std::string error;
        // An unreadable database becomes an empty text instead of being left out, so the positions
        // hold and judge() can name the one that failed.
        hashes.push_back(DurableFile::sha256(path, error).value_or(std::string()));
        // Read from the same file that was hashed, so the pid and the hash describe one state of
        // the library.
        if (i == 0 && pid)
            *pid = PlayerIdentity::libraryPid(path);
    }
    return hashes;
}

bool DeletionUndo::eachTrack(const std::function<bool(const BackedUpTrack&)>& each,
                             std::string& problem) const
{
    const BackupManifest& manifest = *entry.manifest;
    // A backup listed without its tracks reads them from its manifest, one at a time.
    if (manifest.tracks.empty() && manifest.counts.tracks > 0) {
        bool stopped = false;
        const bool read =
            BackupManifest::eachTrack((fs::path(entry.path) / "manifest.json").string(),
                                      [&](const BackedUpTrack& track) {
                                          stopped = !each(track);
                                          return !stopped;
                                      },
                                      problem);
        return read || stopped;
    }
    for (const BackedUpTrack& track : manifest.tracks) {
        if (!each(track))
            return true;
    }
    return true;
}

DeletionUndo::Check DeletionUndo::judge(const std::vector<std::string>& hashes,
                                        const std::string& pid) const
{
    Check check;
    if (!entry.manifest) {
        check.message = fill(translate("DeletionUndo", "the backup %1 cannot be used: %2"),
                             {entry.id, entry.problem});
        return check;
    }
    const BackupManifest& manifest = *entry.manifest;
    const PlayerIdentity recorded{manifest.playerName, manifest.playerPid, manifest.playerSerial};
    const PlayerIdentity current{{}, pid, PlayerIdentity::serialNumber(mount)};
    if (recorded.differsFrom(current)) {
        check.message =
            fill(translate("DeletionUndo", "this backup belongs to another player (%1)"),
                 {recorded.describe()});
        return check;
    }
    // Older backups record no identity: they are used only on a library exactly as the
    // deletion left it, never forced onto one that differs.
    const bool identityUnknown = !recorded.known();
    const UndoProgress& undo = manifest.undo;
    const std::array<const std::string*, 3> found{&undo.libraryFound, &undo.dynamicFound,
                                                  &undo.locationsFound};
    bool atBefore = true;
    bool atAfter = manifest.state == BackupManifest::State::Complete;
    bool locationsAsBefore = true;
    // An undo that stopped left each database either as it found it or put back.
    bool onTheWay = undo.started && manifest.undone.empty();
    for (size_t i = 0; i < databaseNames.size(); ++i) {
        const BackedUpDatabase* database = manifest.database(databaseNames[i]);
        if (!database || hashes[i].empty()) {
            check.message =
                fill(translate("DeletionUndo", "cannot read the player's %1"), {databaseNames[i]});
            return check;
        }
        atBefore = atBefore && hashes[i] == database->before;
        atAfter = atAfter && hashes[i] == database->after;
        if (i == locationsIndex)
            locationsAsBefore = hashes[i] == database->before;
        onTheWay = onTheWay && (hashes[i] == *found[i] ||
                                (i != locationsIndex && hashes[i] == database->before));
    }
    // The copies must still be what the deletion found, or Undo would write damage back.
    for (size_t i = 0; i < locationsIndex; ++i) {
        const BackedUpDatabase* database = manifest.database(databaseNames[i]);
        std::string error;
        const auto copy =
            DurableFile::sha256((fs::path(entry.path) / database->name).string(), error);
        if (!copy || *copy != database->before) {
            check.message =
                copy ? fill(translate("DeletionUndo",
                                      "the backup %1 is damaged: its copy of %2 has changed"),
                            {entry.id, database->name})
                     : fill(translate("DeletionUndo",
                                      "the backup %1 is damaged: its copy of %2 cannot be "
                                      "read (%3)"),
                            {entry.id, database->name, error});
            return check;
        }
        if (hashes[i] != database->before)
            check.databases.push_back(database->name);
    }

    const PlayerFileWriter writer(mount);
    if (!writer.ok()) {
        check.message = writer.error();
        return check;
    }
    // Each track is read once from the manifest and only what Undo writes back is kept of it.
    // The locations are then looked at on a few threads, and the findings read in the
    // manifest's order, so that the first problem named is the same as one by one.
    std::vector<BackedUpTrack> tracks;
    std::string unreadable;
    const bool read = eachTrack(
        [&tracks](const BackedUpTrack& track) {
            if (track.location && (!track.file.empty() || track.size > 0))
                tracks.push_back(BackedUpTrack{track.pid, std::nullopt, std::nullopt, std::nullopt,
                                               track.location, track.size, track.file,
                                               track.sha256});
            return true;
        },
        unreadable);
    if (!read) {
        check.message = fill(translate("DeletionUndo", "the backup %1 cannot be used: %2"),
                             {entry.id, unreadable});
        return check;
    }
    struct Finding {
        PlayerFileWriter::Found found = PlayerFileWriter::Found::Same;
        std::string detail;
        std::string copyProblem; // why the backup's copy cannot be put back, when it cannot
    };
    std::vector<Finding> findings(tracks.size());
    ParallelWork::run(tracks.size(), ParallelWork::threadsFor(tracks.size()), [&](size_t i) {
        const BackedUpTrack& track = tracks[i];
        Finding& finding = findings[i];
        finding.found = writer.inspect(*track.location, track.sha256, &finding.detail);
        // The copy must be a regular file reached without links, or it is not put back.
        if (!track.file.empty() && finding.found == PlayerFileWriter::Found::Absent) {
            const FileDescriptor copy(
                DurableFile::openRegularBelow(entry.path, track.file, finding.copyProblem));
            if (copy.get() >= 0)
                finding.copyProblem.clear();
        }
        return true;
    });
    const auto refuse = [&check](std::string why) {
        check.message = std::move(why);
        check.files.clear();
        check.lostFiles.clear();
        return check;
    };
    for (size_t i = 0; i < tracks.size(); ++i) {
        BackedUpTrack& track = tracks[i];
        const Finding& finding = findings[i];
        if (track.file.empty()) {
            if (finding.found == PlayerFileWriter::Found::Absent)
                check.lostFiles.push_back(std::move(track));
            continue;
        }
        switch (finding.found) {
        case PlayerFileWriter::Found::Absent:
            if (!finding.copyProblem.empty())
                return refuse(fill(translate("DeletionUndo", "the backup %1 is damaged: %2"),
                                   {entry.id, finding.copyProblem}));
            check.files.push_back(std::move(track));
            break;
        case PlayerFileWriter::Found::Same:
            break;
        case PlayerFileWriter::Found::Different:
        case PlayerFileWriter::Found::Unsafe:
            return refuse(fill(translate("DeletionUndo", "the file of track %1 cannot be put back: "
                                                         "\"%2\" on the player is %3"),
                               {track.pid, *track.location, finding.detail}));
        }
    }
    check.withoutFiles = !check.lostFiles.empty();

    if (onTheWay) {
        // Finishing it writes what is left and marks the backup, even when nothing is left.
        check.verdict = Verdict::Ready;
    } else if (atAfter) {
        check.verdict = Verdict::Ready;
    } else if (atBefore) {
        check.verdict = check.files.empty() ? Verdict::NothingToUndo : Verdict::Ready;
        if (check.files.empty())
            check.message =
                manifest.undone.empty()
                    ? translate("DeletionUndo", "the player is as it was before this "
                                                "deletion; there is nothing to undo")
                    : translate("DeletionUndo", "this deletion has been undone already");
    } else if (manifest.state == BackupManifest::State::Kept && locationsAsBefore) {
        check.verdict = Verdict::Unfinished;
        check.message =
            translate("DeletionUndo", "the deletion that made this backup did not finish, so "
                                      "Sorrel cannot tell whether anything else has "
                                      "changed the player's library since");
    } else {
        check.verdict = Verdict::LibraryChanged;
        check.message = translate("DeletionUndo", changedMessage);
    }
    if (identityUnknown &&
        (check.verdict == Verdict::Unfinished || check.verdict == Verdict::LibraryChanged)) {
        check.verdict = Verdict::Refused;
        check.message =
            fill(translate("DeletionUndo", "%1; this backup was made by an older version and "
                                           "records no identity of its player, so it is "
                                           "used only on a library exactly as its "
                                           "deletion left it"),
                 {check.message});
    }
    if (check.withoutFiles && check.verdict != Verdict::NothingToUndo && check.message.empty())
        check.message = translate("DeletionUndo",
                                  "this backup holds no audio files: only the databases "
                                  "can be put back, and %n tracks will come back "
                                  "without a file",
                                  nullptr, pluralCount(check.lostFiles.size()));
    return check;
}

DeletionUndo::Check DeletionUndo::check() const
{
    std::string pid;
    // Passing false keeps SQLite's finishing to private copies, so a check leaves the player as it
    // was.
    const std::vector<std::string> hashes = currentHashes(false, &pid);
    return judge(hashes, pid);
}

bool DeletionUndo::record(const UndoProgress& progress, std::string& error)
{
    // Only the fields change: the tracks are copied over from the manifest on the disk.
    UndoProgress before = std::exchange(entry.manifest->undo, progress);
    if (!entry.manifest->rewrite((fs::path(entry.path) / "manifest.json").string(), error)) {
        entry.manifest->undo = std::move(before);
        error =
            fill(translate("DeletionUndo", "cannot record the undo's progress in the backup: %1"),
                 {error});
        return false;
    }
    return true;
}

DeletionUndo::Result DeletionUndo::run(const Options& options, ProgressSink& progress)
{
    Result result;
    std::string pid;
    const std::vector<std::string> hashes = currentHashes(true, &pid);
    Check found = judge(hashes, pid);
    switch (found.verdict) {
    case Verdict::Ready:
        break;
    case Verdict::NothingToUndo:
        result.ok = true;
        return result;
    case Verdict::Unfinished:
    case Verdict::LibraryChanged:
        if (options.force)
            break;
        [[fallthrough]];
    case Verdict::Refused:
        result.error = found.message;
        return result;
    }
    const bool resuming = entry.manifest->undo.started;
    if (found.withoutFiles && !options.withoutFiles && !resuming) {
        result.error =
            translate("DeletionUndo", "this backup holds no audio files; undoing it restores "
                                      "only the databases, and only when you agree "
                                      "to that");
        return result;
    }

    // A journal or log that is still there (another program has the library open) would be
    // applied to the file put back, which it was not written for.
    for (const std::string& name : found.databases) {
        if (hasSidecar(databasePath(name))) {
            result.error =
                fill(translate("DeletionUndo", "the player's %1 is in use by another program (it "
                                               "has a journal or log beside it)"),
                     {name});
            return result;
        }
    }
    const auto stopped = [&result](const std::string& why) {
        result.unfinished = true;
        result.error = fill(translate("DeletionUndo", "%1; the undo stopped part-way: %2"),
                            {why, translate("DeletionUndo", runAgain)});
        return result;
    };
    // Before the first write, the backup records what the undo found, so that a run after a
    // stop knows the states it leaves on the way for its own.
    UndoProgress progressed = entry.manifest->undo;
    if (!resuming) {
        if (!mayTake(Step::Begin)) {
            result.error = translate("DeletionUndo", "stopped before anything was written");
            return result;
        }
        progressed = UndoProgress{true, hashes[0], hashes[1], hashes[2], false, {}};
        if (!record(progressed, result.error))
            return result;
    }

    PlayerFileWriter writer(mount);
    if (resuming) {
        // A stop in the middle of a copy leaves the writer's temporary file beside the place.
        std::set<std::string> folders{fs::path(databasePath(databaseNames[0])).parent_path()};
        std::string unreadable;
        const bool read = eachTrack(
            [&folders](const BackedUpTrack& track) {
                if (!track.file.empty() && track.location)
                    folders.insert(fs::path(*track.location).parent_path().string());
                return true;
            },
            unreadable);
        if (!read) {
            result.error = fill(translate("DeletionUndo", "the backup %1 cannot be used: %2"),
                                {entry.id, unreadable});
            return result;
        }
        for (const std::string& folder : folders)
            writer.removeLeftovers(folder);
    }
    writer.deferFlushes();
    progress.startTask(message, false);
    const auto total = static_cast<int32_t>(found.files.size() + found.databases.size());
    int32_t done = 0;
    // The files go back on a few threads; the calling one alone reports and sees a cancel.
    // Until the databases are written, a stop leaves only files that no track lists.
    const auto cancelledBeforeAnyFile = [&] {
        result.error = translate("DeletionUndo", "cancelled; the player's library was not changed");
        return result;
    };
    if (!found.files.empty() && progress.isCanceled()) {
        if (resuming)
            return stopped(
                translate("DeletionUndo", "cancelled before the player's library was changed"));
        return cancelledBeforeAnyFile();
    }
    std::atomic<int> restored{0};
    std::atomic<bool> stepRefused{false};
    std::mutex failureLock;
    std::optional<std::string> failure; // the first restore's refusal
    bool cancelled = false;
    const bool allBack = ParallelWork::run(
        found.files.size(), ParallelWork::threadsFor(found.files.size()),
        [&](size_t i) {
            const BackedUpTrack* track = &found.files[i];
            if (!mayTake(Step::File)) {
                stepRefused = true;
                return false;
            }
            std::string why;
            if (writer.restore(*track->location, (fs::path(entry.path) / track->file).string(),
                               track->sha256, why)) {
                ++restored;
                return true;
            }
            const std::lock_guard<std::mutex> guard(failureLock);
            if (!failure)
                failure = why;
            return false;
        },
        [&](size_t finished) {
            progress.updateProgress(done + static_cast<int32_t>(finished) + 1, total);
            cancelled = progress.isCanceled();
            return !cancelled;
        });
    result.filesRestored = restored.load();
    done += static_cast<int32_t>(found.files.size());
    if (!allBack) {
        if (stepRefused)
            return stopped(translate("DeletionUndo", "stopped while putting files back"));
        if (cancelled && !failure) {
            if (result.filesRestored > 0 || resuming)
                return stopped(
                    translate("DeletionUndo", "cancelled before the player's library was changed"));
            return cancelledBeforeAnyFile();
        }
        result.error = failure.value_or(std::string());
        if (result.filesRestored > 0 || resuming)
            return stopped(result.error);
        return result;
    }
    // Every file put back is on the disk before a database lists it again.
    if (!writer.flushRestored(result.error))
        return result;
    if (!progressed.filesBack) {
        if (!mayTake(Step::FilesBack))
            return stopped(translate("DeletionUndo", "stopped after the files were put back"));
        progressed.filesBack = true;
        std::string error;
        if (!record(progressed, error))
            return stopped(error);
    }
    for (const std::string& name : found.databases) {
        progress.updateProgress(++done, total);
        if (progress.isCanceled())
            return stopped(translate("DeletionUndo", "cancelled"));
        if (!mayTake(Step::Database))
            return stopped(translate("DeletionUndo", "stopped while putting the databases back"));
        const BackedUpDatabase* database = entry.manifest->database(name);
        if (!writer.replace(databasePath(name), (fs::path(entry.path) / name).string(),
                            database->before, result.error))
            return stopped(result.error);
        ++result.databasesRestored;
        progressed.replaced.push_back(name);
        std::string error;
        if (!record(progressed, error))
            return stopped(error);
    }
    if (!mayTake(Step::Finish))
        return stopped(translate("DeletionUndo", "stopped before the backup was marked as undone"));

    // The player is now as it was before this deletion, and so before every later one: those
    // are undone too. (They can only be deletions that never wrote, or the check would have
    // failed, unless it was forced.) The marks only help choose later; the player is back
    // either way.
    const std::string now = BackupStore::now().toString(Qt::ISODateWithMs).toStdString();
    const fs::path playerFolder = fs::path(entry.path).parent_path();
    const uint64_t sequence = entry.manifest->sequence;
    std::string ignored;
    for (BackupEntry& later :
         BackupStore(playerFolder.parent_path().string())
             .list(playerFolder.filename().string(), BackupStore::Keep::WithoutTracks)) {
        if (!later.manifest || !later.manifest->undone.empty() || later.path == entry.path)
            continue;
        const bool isLater = sequence > 0 || later.manifest->sequence > 0
                                 ? later.manifest->sequence > sequence
                                 : later.id > entry.id;
        if (!isLater)
            continue;
        // Only the mark changes; the tracks are copied over as they are.
        later.manifest->undone = now;
        later.manifest->rewrite((fs::path(later.path) / "manifest.json").string(), ignored);
    }
    std::string before = std::exchange(entry.manifest->undone, now);
    if (!entry.manifest->rewrite((fs::path(entry.path) / "manifest.json").string(), ignored))
        entry.manifest->undone = std::move(before);
    result.ok = true;
    return result;
}

} // namespace sorrel
