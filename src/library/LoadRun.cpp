// Reading each database of a load, with the recovery from a cut-off write and the error texts.
#include "library/LoadRun.h"

#include "library/LibraryFile.h"
#include "library/ProgressWait.h"
#include "library/iPodLoader.h"
#include "util/Translate.h"

#include <sqlite3.h>

#include <utility>

namespace sorrel {

// Reads one database at a time through LibraryFile, and turns what goes wrong into the report's
// single error or its cancelled flag. The callback given to read() passes each query's outcome to
// finished(), which judges it by the SQLite code. When finished() sees that an in-place read needs
// recovery, it only sets recover, and read() then runs the callback again on a private copy.
// currentPath, inPlace and recover belong to the attempt under way, so one run must not serve two
// threads at once.
LoadRun::LoadRun(const iMobileDevice* playerDevice, ProgressSink& progress, LoadReport& loadReport)
    : report(loadReport)
    , device(playerDevice)
    , policy(progressWaitPolicy(progress, iPodLoader::loadingMessage, true))
{
}

LoadRun::LoadRun(const iMobileDevice* playerDevice, db::WaitPolicy waitPolicy,
                 LoadReport& loadReport)
    : report(loadReport)
    , device(playerDevice)
    , policy(std::move(waitPolicy))
{
}

bool LoadRun::read(const std::string& path, bool required,
                   const std::function<bool(db::Connection&)>& read)
{
    // At most two passes: the second forces a copy and is taken only when finished() asked for
    // recovery during the first.
    for (bool forceCopy : {false, true}) {
        const LibraryFile file(device, path, policy, forceCopy);
        switch (file.state()) {
        case LibraryFile::State::Ready:
            break;
        case LibraryFile::State::Missing:
        case LibraryFile::State::Unreadable:
            if (required)
                fail(fill(translate("LoadRun", "cannot read the player's library: %1"), {path}),
                     {});
            return !required;
        case LibraryFile::State::Refused:
        case LibraryFile::State::CopyFailed:
            // These end the load even for a database that is not required: unlike a missing file,
            // they are not passed over.
            fail(fill(translate("LoadRun", "cannot read the player's library: %1"),
                      {file.problem()}),
                 {});
            return false;
        case LibraryFile::State::InUse:
            fail(translate("LoadRun", inUse), {});
            return false;
        case LibraryFile::State::Canceled:
            report.cancelled = true;
            return false;
        }
        db::Connection connection;
        connection.setWaitPolicy(policy);
        // Set before the callback runs, because finished() reads all three while the queries are
        // under way.
        inPlace = !file.copied();
        recover = false;
        currentPath = path;
        if (!connection.open(file.readPath(), file.openMode())) {
            if (required)
                fail(fill(translate("LoadRun", "cannot read the player's library: %1"), {path}),
                     {});
            return !required;
        }
        connection.update("BEGIN");
        const bool done = read(connection);
        connection.close();
        // The callback runs a second time from the start, so it must drop or overwrite what the
        // first pass left. The report's flags are set below, for the pass that counts.
        if (recover && !forceCopy)
            continue; // a write was cut off since the file was looked at
        report.interruptedWrite = report.interruptedWrite || file.interruptedWrite();
        report.readFromCopy = report.readFromCopy || file.copied();
        return done;
    }
    // Not reached: in the second pass forceCopy is true, so the loop cannot continue past it.
    return false;
}

bool LoadRun::finished(const db::Connection& connection, const db::Rows& rows,
                       std::string_view table)
{
    // Rows that are not valid come from a query that did not start, so its error is on the
    // connection; an error met while stepping is on the rows.
    const db::Failure& failure = rows.valid() ? rows.failure() : connection.failure();
    if (!failure)
        return true;
    // Only a missing table: an unsupported file format fails the same way.
    if (!rows.valid() && failure.code == SQLITE_ERROR &&
        failure.message.rfind("no such table", 0) == 0) {
        if (table != "item")
            return true;
        fail(fill(translate("LoadRun", "the player's library is damaged or is not a library "
                                       "database: %1 has no item table"),
                  {currentPath}),
             table);
        return false;
    }
    // This comes before any call of fail(): an error noted here would stay in the report, and ok()
    // would be false even after the copy was read well.
    if (inPlace && LibraryFile::needsRecovery(failure.code)) {
        recover = true;
        return false;
    }
    if (failure.code == SQLITE_INTERRUPT) {
        report.cancelled = true;
    } else if (db::isBusyCode(failure.code)) {
        fail(translate("LoadRun", inUse), table);
    } else if ((failure.code & 0xff) == SQLITE_NOTADB) {
        // The low byte of an extended SQLite code is its primary code, so the mask catches the
        // extended forms too.
        fail(fill(translate("LoadRun", "the player's library is damaged or is not a library "
                                       "database: %1"),
                  {currentPath}),
             table);
    } else {
        fail(fill(translate("LoadRun", "the player's library is damaged: cannot read %1 (table %2 "
                                       "in %3): %4"),
                  {contentsOf(table), table, currentPath, failure.message}),
             table);
    }
    return false;
}

std::string LoadRun::contentsOf(std::string_view table)
{
    static constexpr std::pair<std::string_view, const char*> contents[] = {
        {"base_location", QT_TRANSLATE_NOOP("LoadRun", "the music folders")},
        {"location", QT_TRANSLATE_NOOP("LoadRun", "the file locations")},
        {"genre_map", QT_TRANSLATE_NOOP("LoadRun", "the genres")},
        {"location_kind_map", QT_TRANSLATE_NOOP("LoadRun", "the file kinds")},
        {"item", QT_TRANSLATE_NOOP("LoadRun", "the tracks")},
        {"avformat_info", QT_TRANSLATE_NOOP("LoadRun", "the audio formats")},
        {"item_stats", QT_TRANSLATE_NOOP("LoadRun", "the play counts")},
    };
    for (const auto& [name, what] : contents) {
        if (name == table)
            return translate("LoadRun", what);
    }
    return fill(translate("LoadRun", "table %1"), {table});
}

void LoadRun::fail(std::string error, std::string_view table)
{
    // The first error stays, with its own table; later ones do not replace it.
    if (!report.error.empty())
        return;
    report.error = std::move(error);
    report.errorTable = std::string(table);
}

} // namespace sorrel
