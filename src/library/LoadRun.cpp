// Reading each database of a load, with the recovery from a cut-off write and the error texts.
#include "library/LoadRun.h"

#include "library/LibraryFile.h"
#include "library/ProgressWait.h"
#include "library/iPodLoader.h"

#include <sqlite3.h>

#include <utility>

namespace sorrel {

LoadRun::LoadRun(const iMobileDevice* playerDevice, ProgressSink& progress, LoadReport& loadReport)
    : report(loadReport)
    , device(playerDevice)
    , policy(progressWaitPolicy(progress, iPodLoader::loadingMessage, true))
{
}

bool LoadRun::read(const std::string& path, bool required,
                   const std::function<bool(db::Connection&)>& read)
{
    for (bool forceCopy : {false, true}) {
        const LibraryFile file(device, path, policy, forceCopy);
        switch (file.state()) {
        case LibraryFile::State::Ready:
            break;
        case LibraryFile::State::Missing:
        case LibraryFile::State::Unreadable:
            if (required)
                fail("cannot read the player's library: " + path, {});
            return !required;
        case LibraryFile::State::Refused:
        case LibraryFile::State::CopyFailed:
            fail("cannot read the player's library: " + file.problem(), {});
            return false;
        case LibraryFile::State::InUse:
            fail(inUse, {});
            return false;
        case LibraryFile::State::Canceled:
            report.cancelled = true;
            return false;
        }
        db::Connection connection;
        connection.setWaitPolicy(policy);
        inPlace = !file.copied();
        recover = false;
        currentPath = path;
        if (!connection.open(file.readPath(), file.openMode())) {
            if (required)
                fail("cannot read the player's library: " + path, {});
            return !required;
        }
        connection.update("BEGIN");
        const bool done = read(connection);
        connection.close();
        if (recover && !forceCopy)
            continue; // a write was cut off since the file was looked at
        report.interruptedWrite = report.interruptedWrite || file.interruptedWrite();
        report.readFromCopy = report.readFromCopy || file.copied();
        return done;
    }
    return false;
}

bool LoadRun::finished(const db::Connection& connection, const db::Rows& rows,
                       std::string_view table)
{
    const db::Failure& failure = rows.valid() ? rows.failure() : connection.failure();
    if (!failure)
        return true;
    // Only a missing table: an unsupported file format fails the same way.
    if (!rows.valid() && failure.code == SQLITE_ERROR &&
        failure.message.rfind("no such table", 0) == 0) {
        if (table != "item")
            return true;
        fail("the player's library is damaged or is not a library database: " + currentPath +
                 " has no item table",
             table);
        return false;
    }
    if (inPlace && LibraryFile::needsRecovery(failure.code)) {
        recover = true;
        return false;
    }
    if (failure.code == SQLITE_INTERRUPT) {
        report.cancelled = true;
    } else if (db::isBusyCode(failure.code)) {
        fail(inUse, table);
    } else if ((failure.code & 0xff) == SQLITE_NOTADB) {
        fail("the player's library is damaged or is not a library database: " + currentPath, table);
    } else {
        fail("the player's library is damaged: cannot read " + contentsOf(table) + " (table " +
                 std::string(table) + " in " + currentPath + "): " + failure.message,
             table);
    }
    return false;
}

std::string LoadRun::contentsOf(std::string_view table)
{
    static constexpr std::pair<std::string_view, std::string_view> contents[] = {
        {"base_location", "the music folders"},
        {"location", "the file locations"},
        {"genre_map", "the genres"},
        {"location_kind_map", "the file kinds"},
        {"item", "the tracks"},
        {"avformat_info", "the audio formats"},
        {"item_stats", "the play counts"},
    };
    for (const auto& [name, what] : contents) {
        if (name == table)
            return std::string(what);
    }
    return "table " + std::string(table);
}

void LoadRun::fail(std::string error, std::string_view table)
{
    if (!report.error.empty())
        return;
    report.error = std::move(error);
    report.errorTable = std::string(table);
}

} // namespace sorrel
