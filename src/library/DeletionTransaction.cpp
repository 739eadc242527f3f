// A deletion's statements: one per table over a temporary table of the deleted pids, inside one
// transaction that spans Library.itdb and Dynamic.itdb.
#include "library/DeletionTransaction.h"

#include "library/LibraryCheck.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace sorrel {

namespace {

// The changed pages a deletion keeps in memory before it writes some into the file (after its
// journal is flushed): about 8 MiB of the players' 4 KiB pages. SQLite also reads the number as
// a flag by its low byte, and one of 0 would turn the spilling off.
constexpr int spillPages = 2000;
static_assert(spillPages % 256 != 0);

struct RelatedTable {
    const char* schema;
    const char* table;
};

// Every table besides item that refers to a track by its pid. Locations.itdb is left out on
// purpose: the player verifies it against a checksum.
constexpr std::array<RelatedTable, 7> relatedTables{{
    {"main", "item_to_container"},
    {"main", "avformat_info"},
    {"main", "container_seed"},
    {"main", "store_info"},
    {"main", "video_info"},
    {"dynamic", "item_stats"},
    {"dynamic", "rental_info"},
}};

// A "file:" URI for the path with mode=rw, so that ATTACH never creates a missing database and
// no character of the path can be read as part of the URI's syntax.
std::string readWriteUri(const std::string& path)
{
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '/' || byte == '.' ||
                           byte == '-' || byte == '_' || byte == '~';
        if (plain) {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        }
    }
    return uri + "?mode=rw";
}

std::string fileName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

DeletionTransaction::DeletionTransaction(std::string libraryFile, std::string dynamicFile,
                                         std::string locationsFile)
    : libraryPath(std::move(libraryFile))
    , dynamicPath(std::move(dynamicFile))
    , locationsPath(std::move(locationsFile))
{
}

DeletionTransaction::~DeletionTransaction()
{
    // The checks use the connections until they end.
    for (auto* check : {&libraryChecked, &locationsChecked}) {
        if (check->valid())
            check->wait();
    }
    finalizeStatements();
    rollback();
    locations.close();
    library.close();
}

bool DeletionTransaction::fail(const std::string& what)
{
    problem = what;
    return false;
}

bool DeletionTransaction::run(const std::string& sql, const std::vector<std::string>& parameters)
{
    if (library.update(sql, parameters))
        return true;
    return fail(std::string("the player's library refused a change (") +
                sqlite3_errmsg(library.raw()) + ")");
}

bool DeletionTransaction::hasTable(const char* schema, const char* table)
{
    db::Rows rows = library.query(std::string("SELECT 1 FROM ") + schema +
                                      ".sqlite_master WHERE type='table' AND name=?",
                                  {table});
    return rows.next();
}

std::optional<std::string> DeletionTransaction::quickCheck(db::Connection& connection,
                                                           const char* schema,
                                                           const std::string& file)
{
    const std::optional<std::string> finding = quickCheckFinding(connection, schema);
    if (!finding)
        return std::nullopt;
    return "the player's library is damaged: " + fileName(file) + " failed its check (" + *finding +
           "); nothing was deleted";
}

void DeletionTransaction::setWaitPolicy(const db::WaitPolicy& policy)
{
    library.setWaitPolicy(policy);
    locations.setWaitPolicy(policy);
}

namespace {

std::string checkCache(const char* schema)
{
    return std::string("PRAGMA ") + schema + ".cache_size=-256";
}

} // namespace

bool DeletionTransaction::open()
{
    if (!library.open(libraryPath, db::OpenMode::ReadWriteAttaching))
        return fail("cannot open " + libraryPath + "; nothing was deleted");
    // Code stored in the player's database must not run: real players hold no triggers, and
    // a trigger on item could delete far more than asked.
    int triggers = 1;
    int defensive = 0;
    sqlite3_db_config(library.raw(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &triggers);
    sqlite3_db_config(library.raw(), SQLITE_DBCONFIG_DEFENSIVE, 1, &defensive);
    if (triggers != 0)
        return fail("cannot turn off the triggers of " + libraryPath + "; nothing was deleted");
    // Temporary tables in memory: nothing is written beside the player's files. Changed pages
    // stay in memory up to a bound, so that a small deletion flushes only at its commit and a
    // large one holds a few megabytes of them rather than the whole library.
    if (!library.update("PRAGMA temp_store=MEMORY") ||
        !library.update("PRAGMA cache_spill=" + std::to_string(spillPages)) ||
        !library.update("PRAGMA trusted_schema=OFF"))
        return fail("cannot prepare " + libraryPath + "; nothing was deleted");
    if (!library.update("ATTACH DATABASE ? AS dynamic", {readWriteUri(dynamicPath)}))
        return fail("cannot open " + dynamicPath + "; nothing was deleted");
    // Locations.itdb is never written, but it must be there and sound for a deletion to go on.
    if (!locations.open(locationsPath, db::OpenMode::ReadOnly))
        return fail("cannot open " + locationsPath + "; nothing was deleted");
    // Each connection is used by its check alone until checked() has waited for it. A check
    // reads each page once, so it runs with a small cache: a large library would otherwise
    // fill the caches beside the deletion's planning and backup.
    libraryChecked = std::async(std::launch::async, [this] {
        library.update(checkCache("main"));
        library.update(checkCache("dynamic"));
        auto finding = quickCheck(library, "main", libraryPath);
        return finding ? finding : quickCheck(library, "dynamic", dynamicPath);
    });
    locationsChecked = std::async(std::launch::async, [this] {
        locations.update(checkCache("main"));
        return quickCheck(locations, "main", locationsPath);
    });
    return true;
}

bool DeletionTransaction::checked()
{
    if (!checksPassed) {
        if (!libraryChecked.valid() || !locationsChecked.valid())
            return fail("the player's library was not checked; nothing was deleted");
        // Both are waited for; a damaged Library.itdb is named before Locations.itdb.
        const std::optional<std::string> libraryFinding = libraryChecked.get();
        const std::optional<std::string> locationsFinding = locationsChecked.get();
        // The deletion's own cache, SQLite's default.
        library.update("PRAGMA main.cache_size=-2000");
        library.update("PRAGMA dynamic.cache_size=-2000");
        checksPassed = !libraryFinding && !locationsFinding;
        checkProblem = libraryFinding.value_or(locationsFinding.value_or(std::string()));
    }
    return *checksPassed || fail(checkProblem);
}

bool DeletionTransaction::begin()
{
    if (!checked())
        return false;
    if (!run("BEGIN IMMEDIATE"))
        return false;
    inTransaction = true;
    return run("CREATE TEMP TABLE doomed (pid INTEGER PRIMARY KEY)");
}

bool DeletionTransaction::runPrepared(sqlite3_stmt*& statement, const char* sql,
                                      const std::vector<std::string>& parameters)
{
    // Prepared once and stepped for every row: a thousand rows cost a thousand steps, not a
    // thousand compilations.
    if (!statement &&
        sqlite3_prepare_v2(library.raw(), sql, -1, &statement, nullptr) != SQLITE_OK) {
        statement = nullptr;
        return false;
    }
    for (size_t i = 0; i < parameters.size(); ++i)
        sqlite3_bind_text(statement, static_cast<int>(i + 1), parameters[i].data(),
                          static_cast<int>(parameters[i].size()), SQLITE_TRANSIENT);
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

void DeletionTransaction::finalizeStatements()
{
    for (sqlite3_stmt** statement : {&addStatement, &pairStatement}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
}

bool DeletionTransaction::addTrack(const std::string& pid)
{
    if (!runPrepared(addStatement, "INSERT OR IGNORE INTO temp.doomed (pid) VALUES (?)", {pid}))
        return fail("track " + pid + " is not in the player's library; nothing was deleted");
    return true;
}

bool DeletionTransaction::deleteItems()
{
    {
        db::Rows missing = library.query("SELECT pid FROM temp.doomed WHERE pid NOT IN "
                                         "(SELECT pid FROM main.item) LIMIT 1");
        if (missing.next())
            return fail("track " + missing.textOrEmpty(0) +
                        " is no longer in the player's library; nothing was deleted");
        if (!missing.valid() || missing.failure().code != 0)
            return fail("cannot read the player's library; nothing was deleted");
    }
    int64_t listed = 0;
    {
        db::Rows count = library.query("SELECT count(*) FROM temp.doomed");
        if (!count.next())
            return fail("cannot count the tracks to delete; nothing was deleted");
        listed = count.int64(0);
    }
    if (!run("DELETE FROM main.item WHERE pid IN (SELECT pid FROM temp.doomed)"))
        return false;
    // Each track had its row, and the pid is the table's key: any other count means the
    // statement did something else than asked.
    const int64_t changed = sqlite3_changes64(library.raw());
    if (changed != listed)
        return fail("deleting " + std::to_string(listed) + " tracks changed " +
                    std::to_string(changed) + " rows of the library; nothing was deleted");
    return true;
}

bool DeletionTransaction::movePlaylistEntries(
    const std::unordered_map<std::string, std::string>& keptCopies, int& movedEntries,
    int& changedPlaylists)
{
    movedEntries = 0;
    changedPlaylists = 0;
    if (keptCopies.empty())
        return true;
    if (!run("CREATE TEMP TABLE pairs (deleted INTEGER, kept INTEGER)") ||
        !run("CREATE TEMP TABLE moves (deleted INTEGER PRIMARY KEY, kept INTEGER NOT NULL)"))
        return false;
    for (const auto& [deleted, kept] : keptCopies) {
        if (!runPrepared(pairStatement, "INSERT INTO temp.pairs (deleted, kept) VALUES (?, ?)",
                         {deleted, kept}))
            return fail(std::string("cannot list the kept copies (") +
                        sqlite3_errmsg(library.raw()) + "); nothing was deleted");
    }
    // Only deleted copies whose kept copy stays on the player.
    if (!run("INSERT OR IGNORE INTO temp.moves (deleted, kept) SELECT deleted, kept FROM "
             "temp.pairs WHERE deleted IN (SELECT pid FROM temp.doomed) AND kept NOT IN (SELECT "
             "pid FROM temp.doomed) AND kept IN (SELECT pid FROM main.item)"))
        return false;
    // Each table is read once; the temporary tables carry the look-ups. A playlist that lists
    // the kept copy already only loses the deleted one; of several deleted copies of one song
    // in a playlist, the first in playlist order gives its place to the kept copy.
    const bool prepared =
        run("CREATE INDEX temp.moves_kept ON moves (kept)") &&
        run("CREATE TEMP TABLE listed (container INTEGER, item INTEGER, "
            "PRIMARY KEY (container, item))") &&
        run("INSERT OR IGNORE INTO temp.listed SELECT container_pid, item_pid FROM "
            "main.item_to_container WHERE item_pid IN (SELECT kept FROM temp.moves)") &&
        run("CREATE TEMP TABLE candidates AS SELECT entry.rowid AS entry, entry.container_pid AS "
            "container, moves.kept AS kept, entry.physical_order AS position FROM "
            "main.item_to_container AS entry JOIN temp.moves AS moves ON moves.deleted = "
            "entry.item_pid") &&
        run("DELETE FROM temp.candidates WHERE EXISTS (SELECT 1 FROM temp.listed WHERE "
            "listed.container = candidates.container AND listed.item = candidates.kept)") &&
        run("CREATE INDEX temp.candidates_song ON candidates (container, kept, position, entry)") &&
        run("CREATE TEMP TABLE chosen AS SELECT entry, kept, container FROM temp.candidates AS c "
            "WHERE entry = (SELECT entry FROM temp.candidates AS other WHERE other.container = "
            "c.container AND other.kept = c.kept ORDER BY position, entry LIMIT 1)") &&
        run("CREATE UNIQUE INDEX temp.chosen_entry ON chosen (entry)") &&
        run("UPDATE main.item_to_container SET item_pid = (SELECT kept FROM temp.chosen WHERE "
            "chosen.entry = item_to_container.rowid) WHERE rowid IN (SELECT entry FROM "
            "temp.chosen)");
    if (!prepared)
        return false;
    db::Rows counts = library.query("SELECT count(*), count(DISTINCT container) FROM temp.chosen");
    if (!counts.next())
        return fail("cannot count the playlist entries that moved; nothing was deleted");
    movedEntries = counts.int32(0);
    changedPlaylists = counts.int32(1);
    return true;
}

bool DeletionTransaction::deleteRelatedRows(
    const std::unordered_map<std::string, std::string>& keptCopies, int& movedEntries,
    int& changedPlaylists)
{
    movedEntries = 0;
    changedPlaylists = 0;
    if (hasTable("main", "item_to_container") &&
        !movePlaylistEntries(keptCopies, movedEntries, changedPlaylists))
        return false;
    for (const RelatedTable& related : relatedTables) {
        // A player without one of these tables has nothing in it to delete.
        if (!hasTable(related.schema, related.table))
            continue;
        if (!run(std::string("DELETE FROM ") + related.schema + "." + related.table +
                 " WHERE item_pid IN (SELECT pid FROM temp.doomed)"))
            return false;
    }
    return true;
}

bool DeletionTransaction::commit()
{
    if (!inTransaction)
        return fail("no deletion was begun");
    finalizeStatements();
    if (!run("COMMIT")) {
        rollback();
        return false;
    }
    inTransaction = false;
    return true;
}

void DeletionTransaction::rollback()
{
    finalizeStatements();
    if (!inTransaction)
        return;
    // A failed COMMIT may have ended the transaction already; the rollback is then a no-op.
    if (library.raw() && !sqlite3_get_autocommit(library.raw()))
        library.update("ROLLBACK");
    inTransaction = false;
}

} // namespace sorrel
