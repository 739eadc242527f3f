// Checking a player against a backup and putting it back as it was.
#include "backup/DeletionUndo.h"

#include "device/PlayerFileWriter.h"
#include "library/Database.h"
#include "platform/DurableFile.h"
#include "progress/TaskProtocol.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

namespace sorrel {

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 3> databaseNames{"Library.itdb", "Dynamic.itdb",
                                                   "Locations.itdb"};
constexpr size_t locationsIndex = 2;
constexpr std::array<const char*, 2> sidecars{"-journal", "-wal"};

bool hasSidecar(const std::string& path)
{
    for (const char* suffix : sidecars) {
        std::error_code error;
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
    if (!connection.open(path, db::OpenMode::ReadWrite))
        return;
    db::Rows rows = connection.query("SELECT count(*) FROM sqlite_master");
    rows.next();
    rows.close();
    connection.close();
}

std::string tracksText(size_t count)
{
    return std::to_string(count) + (count == 1 ? " track" : " tracks");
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
    for (BackupEntry& entry : store.list(playerName)) {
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

std::vector<std::string> DeletionUndo::currentHashes(bool finishInPlace) const
{
    std::vector<std::string> hashes;
    for (size_t i = 0; i < databaseNames.size(); ++i) {
        std::string path = databasePath(databaseNames[i]);
        QTemporaryDir privateFolder;
        if (hasSidecar(path)) {
            if (finishInPlace && i != locationsIndex) {
                letSqliteFinish(path);
            } else if (privateFolder.isValid()) {
                // Judged as SQLite will read it, without writing on the player.
                const fs::path copy =
                    fs::path(privateFolder.path().toStdString()) / databaseNames[i];
                std::error_code error;
                fs::copy_file(path, copy, error);
                for (const char* suffix : sidecars) {
                    if (fs::exists(path + suffix, error))
                        fs::copy_file(path + suffix, copy.string() + suffix, error);
                }
                letSqliteFinish(copy.string());
                path = copy.string();
            }
        }
        std::string error;
        hashes.push_back(DurableFile::sha256(path, error).value_or(std::string()));
    }
    return hashes;
}

DeletionUndo::Check DeletionUndo::judge(const std::vector<std::string>& hashes) const
{
    Check check;
    if (!entry.manifest) {
        check.message = "the backup " + entry.id + " cannot be read: " + entry.problem;
        return check;
    }
    const BackupManifest& manifest = *entry.manifest;
    bool atBefore = true;
    bool atAfter = manifest.state == BackupManifest::State::Complete;
    bool locationsAsBefore = true;
    for (size_t i = 0; i < databaseNames.size(); ++i) {
        const BackedUpDatabase* database = manifest.database(databaseNames[i]);
        if (!database || hashes[i].empty()) {
            check.message = std::string("cannot read the player's ") + databaseNames[i];
            return check;
        }
        atBefore = atBefore && hashes[i] == database->before;
        atAfter = atAfter && hashes[i] == database->after;
        if (i == locationsIndex)
            locationsAsBefore = hashes[i] == database->before;
    }
    // The copies must still be what the deletion found, or Undo would write damage back.
    for (size_t i = 0; i < locationsIndex; ++i) {
        const BackedUpDatabase* database = manifest.database(databaseNames[i]);
        std::string error;
        const auto copy =
            DurableFile::sha256((fs::path(entry.path) / database->name).string(), error);
        if (!copy || *copy != database->before) {
            check.message = "the backup " + entry.id + " is damaged: its copy of " +
                            database->name + (copy ? " has changed" : " cannot be read");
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
    for (const BackedUpTrack& track : manifest.tracks) {
        if (!track.location)
            continue;
        if (track.file.empty()) {
            std::string ignored;
            if (track.size > 0 && writer.inspect(*track.location, std::string(), &ignored) ==
                                      PlayerFileWriter::Found::Absent)
                check.lostFiles.push_back(&track);
            continue;
        }
        std::string detail;
        switch (writer.inspect(*track.location, track.sha256, &detail)) {
        case PlayerFileWriter::Found::Absent:
            check.files.push_back(&track);
            break;
        case PlayerFileWriter::Found::Same:
            break;
        case PlayerFileWriter::Found::Different:
        case PlayerFileWriter::Found::Unsafe:
            check.message = "the file of track " + track.pid + " cannot be put back: \"" +
                            *track.location + "\" on the player is " + detail;
            return check;
        }
    }
    check.withoutFiles = !check.lostFiles.empty();

    if (atAfter) {
        check.verdict = Verdict::Ready;
    } else if (atBefore) {
        check.verdict = check.files.empty() ? Verdict::NothingToUndo : Verdict::Ready;
        if (check.files.empty())
            check.message = manifest.undone.empty()
                                ? "the player is as it was before this deletion; there is "
                                  "nothing to undo"
                                : "this deletion has been undone already";
    } else if (manifest.state == BackupManifest::State::Kept && locationsAsBefore) {
        check.verdict = Verdict::Unfinished;
        check.message = "the deletion that made this backup did not finish, so Sorrel cannot "
                        "tell whether anything else has changed the player's library since";
    } else {
        check.verdict = Verdict::LibraryChanged;
        check.message = changedMessage;
    }
    if (check.withoutFiles && check.verdict != Verdict::NothingToUndo && check.message.empty())
        check.message = "this backup holds no audio files: only the databases can be put "
                        "back, and " +
                        tracksText(check.lostFiles.size()) + " will come back without a file";
    return check;
}

DeletionUndo::Check DeletionUndo::check() const
{
    return judge(currentHashes(false));
}

DeletionUndo::Result DeletionUndo::run(const Options& options, ProgressSink& progress)
{
    Result result;
    Check found = judge(currentHashes(true));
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
    if (found.withoutFiles && !options.withoutFiles) {
        result.error = "this backup holds no audio files; undoing it restores only the "
                       "databases, and only when you agree to that";
        return result;
    }

    // A journal or log that is still there (another program has the library open) would be
    // applied to the file put back, which it was not written for.
    for (const std::string& name : found.databases) {
        if (hasSidecar(databasePath(name))) {
            result.error = "the player's " + name +
                           " is in use by another program (it has a journal or log beside it)";
            return result;
        }
    }
    PlayerFileWriter writer(mount);
    writer.deferFlushes();
    progress.startTask(message, false);
    const auto total = static_cast<int32_t>(found.files.size() + found.databases.size());
    int32_t done = 0;
    for (const BackedUpTrack* track : found.files) {
        progress.updateProgress(++done, total);
        // Until the databases are written, a stop leaves only files that no track lists.
        if (progress.isCanceled()) {
            result.error = "cancelled; the player's library was not changed";
            return result;
        }
        if (!writer.restore(*track->location, (fs::path(entry.path) / track->file).string(),
                            track->sha256, result.error))
            return result;
        ++result.filesRestored;
    }
    // Every file put back is on the disk before a database lists it again.
    if (!writer.flushRestored(result.error))
        return result;
    for (const std::string& name : found.databases) {
        progress.updateProgress(++done, total);
        const BackedUpDatabase* database = entry.manifest->database(name);
        if (!writer.replace(databasePath(name), (fs::path(entry.path) / name).string(),
                            database->before, result.error))
            return result;
        ++result.databasesRestored;
    }

    // The player is now as it was before this deletion, and so before every later one: those
    // are undone too. (They can only be deletions that never wrote, or the check would have
    // failed, unless it was forced.) The marks only help choose later; the player is back
    // either way.
    const std::string now =
        QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    const fs::path playerFolder = fs::path(entry.path).parent_path();
    std::string ignored;
    for (const BackupEntry& later :
         BackupStore(playerFolder.parent_path().string()).list(playerFolder.filename().string())) {
        if (later.id <= entry.id || !later.manifest || !later.manifest->undone.empty())
            continue;
        BackupManifest marked = *later.manifest;
        marked.undone = now;
        marked.write((fs::path(later.path) / "manifest.json").string(), ignored);
    }
    BackupManifest undone = *entry.manifest;
    undone.undone = now;
    if (undone.write((fs::path(entry.path) / "manifest.json").string(), ignored))
        entry.manifest = std::move(undone);
    result.ok = true;
    return result;
}

} // namespace sorrel
