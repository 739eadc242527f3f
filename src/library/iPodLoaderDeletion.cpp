// Deleting tracks from a player: their rows in Library.itdb and Dynamic.itdb and their audio files.
#include "library/iPodLoader.h"

#include "device/iMobileDevice.h"
#include "library/Database.h"
#include "library/ProgressWait.h"
#include "progress/TaskProtocol.h"

#include <QLoggingCategory>
#include <QString>
#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_set>

Q_LOGGING_CATEGORY(lcLibrary, "sorrel.library")

namespace sorrel {

namespace {

enum class Target { Library, Dynamic };

struct DeleteStatement {
    Target target;
    const char* sql;
};

// Every table that refers to a track by its pid; Locations.itdb is left out on purpose.
constexpr std::array<DeleteStatement, 8> deleteStatements{{
    {Target::Library, "DELETE FROM item WHERE pid=?"},
    {Target::Library, "DELETE FROM item_to_container WHERE item_pid=?"},
    {Target::Library, "DELETE FROM avformat_info WHERE item_pid=?"},
    {Target::Library, "DELETE FROM container_seed WHERE item_pid=?"},
    {Target::Library, "DELETE FROM store_info WHERE item_pid=?"},
    {Target::Library, "DELETE FROM video_info WHERE item_pid=?"},
    {Target::Dynamic, "DELETE FROM item_stats WHERE item_pid=?"},
    {Target::Dynamic, "DELETE FROM rental_info WHERE item_pid=?"},
}};

QString q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The location comes from the player's database, so it is checked before anything is removed:
// only a regular file whose resolved path lies inside the volume goes; folders, links and
// anything that leads outside stay.
void removeTrackFile(iMobileDevice& device, const std::string& id, const std::string& location)
{
    if (!device.isInsideVolume(location)) {
        qCWarning(lcLibrary).noquote()
            << QStringLiteral("kept the file of track %1: \"%2\" leads outside the volume")
                   .arg(q(id), q(location));
        return;
    }
    if (!device.isRegularFile(location)) {
        if (!device.isLinkAtPath(location) && !device.itemExistsAtPath(location)) {
            qCDebug(lcLibrary).noquote()
                << QStringLiteral("the file of track %1 is already gone: \"%2\"")
                       .arg(q(id), q(location));
            return;
        }
        qCWarning(lcLibrary).noquote()
            << QStringLiteral("kept the file of track %1: \"%2\" is not a regular file")
                   .arg(q(id), q(location));
        return;
    }
    if (!device.deleteItemAtPath(location)) {
        qCWarning(lcLibrary).noquote()
            << QStringLiteral("could not remove the file of track %1: \"%2\"")
                   .arg(q(id), q(location));
    }
}

// The file a location names, as one text for every spelling of it: the full path without "."
// and "..", in lower case because a player's volume does not tell cases apart.
std::string fileKey(const iMobileDevice& device, std::string_view location)
{
    std::string key =
        std::filesystem::path(device.fullPath(std::string(location))).lexically_normal().string();
    while (key.size() > 1 && key.back() == '/')
        key.pop_back();
    for (char& c : key)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
    return key;
}

// The files of the loaded tracks that are not being deleted: a track that goes must not take a
// file that a track that stays still plays.
std::unordered_set<std::string> filesOfOtherTracks(const iMobileDevice& device,
                                                   const TrackMap& records,
                                                   const std::vector<std::string>& ids)
{
    const std::unordered_set<std::string_view> leaving(ids.begin(), ids.end());
    std::unordered_set<std::string> files;
    for (const TrackRecordPtr& record : records) {
        if (leaving.count(record->pid()))
            continue;
        if (const auto location = record->text(TrackKey::location))
            files.insert(fileKey(device, *location));
    }
    return files;
}

} // namespace

bool iPodLoader::deleteByTrackIDs(std::shared_ptr<const std::vector<std::string>> ids)
{
    if (!ids)
        ids = std::make_shared<const std::vector<std::string>>();
    TaskProtocol& protocol = TaskProtocol::current();
    try {
        std::thread([this, ids] { deleteProc(ids); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: do the work here, without the sheet.
        SilentProgress progress;
        deleteTracksByID(*ids, progress);
        return true;
    }
    protocol.show();
    ids.reset();
    return !protocol.isCanceled();
}

void iPodLoader::deleteProc(std::shared_ptr<const std::vector<std::string>> ids)
{
    TaskProtocol& protocol = TaskProtocol::current();
    protocol.waitForRunning();
    protocol.startTask("Deleting checked tracks...", false);
    deleteTracksByID(*ids, protocol);
    protocol.close();
}

void iPodLoader::deleteTracksByID(const std::vector<std::string>& ids, ProgressSink& progress)
{
    // Locations.itdb is covered by a checksum that the player verifies, so it is opened
    // read-only: it must be there for a deletion to go ahead, but it is never written.
    db::Connection library;
    db::Connection dynamic;
    db::Connection locations;
    // A lock of another program is waited for as during loading: bounded, said, cancellable.
    for (db::Connection* connection : {&library, &dynamic})
        connection->setWaitPolicy(
            progressWaitPolicy(progress, "Deleting checked tracks...", false));
    const bool opened = library.open(libraryPath, db::OpenMode::ReadWrite) &&
                        dynamic.open(dynamicPath, db::OpenMode::ReadWrite) &&
                        locations.open(locationsPath, db::OpenMode::ReadOnly);
    if (opened) {
        const std::shared_ptr<TrackMap> records = tracks; // kept alive for the whole run
        const std::unordered_set<std::string> keptFiles =
            records && device ? filesOfOtherTracks(*device, *records, ids)
                              : std::unordered_set<std::string>();
        const auto total = static_cast<int32_t>(ids.size());
        int32_t done = 0;
        for (const std::string& id : ids) {
            progress.updateProgress(++done, total);
            // Whether the track has left the library: only then may its file go, or the player
            // would list a track that it can no longer play.
            bool itemDeleted = false;
            for (const DeleteStatement& statement : deleteStatements) {
                db::Connection& connection =
                    statement.target == Target::Library ? library : dynamic;
                const bool completed = connection.update(statement.sql, {id});
                if (&statement == &deleteStatements.front())
                    itemDeleted = completed && sqlite3_changes(library.raw()) > 0;
            }
            const TrackRecordPtr record = records ? records->find(id) : nullptr;
            if (!record || !device)
                continue;
            const auto location = record->text(TrackKey::location);
            if (!location)
                continue;
            if (!itemDeleted) {
                qCWarning(lcLibrary).noquote()
                    << QStringLiteral("kept the file of track %1: its item row was not deleted")
                           .arg(q(id));
            } else if (keptFiles.count(fileKey(*device, *location))) {
                qCWarning(lcLibrary).noquote()
                    << QStringLiteral("kept the file of track %1: \"%2\" is also another track's")
                           .arg(q(id), q(*location));
            } else {
                removeTrackFile(*device, id, std::string(*location));
            }
        }
    }
    for (db::Connection* connection : {&library, &dynamic, &locations}) {
        if (connection->isAlive())
            connection->close();
    }
}

} // namespace sorrel
