// The cache file: checked when opened, rebuilt when it fails the check, and every entry's
// print checked against its own checksum when read.
#include "sound/PrintCache.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>

namespace sorrel {

namespace {

// Stored in the file as user_version. Raise it whenever the schema or the form of the print
// changes: passesCheck then refuses older files and the constructor makes them anew.
constexpr int schemaVersion = 1;

constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS prints (player TEXT NOT NULL, location TEXT NOT NULL, "
    "size INTEGER NOT NULL, modified INTEGER NOT NULL, milliseconds INTEGER NOT NULL, "
    "problem TEXT NOT NULL, print BLOB, checksum INTEGER NOT NULL, "
    "PRIMARY KEY (player, location))";

// FNV-1a over the print and the length: a damaged entry that SQLite still reads fails it.
int64_t checksumOf(const SoundReading& reading)
{
    uint64_t hash = 1469598103934665603ULL;
    const auto mix = [&hash](uint64_t value) {
        // Taken byte by byte, lowest first, so the result does not depend on the machine's byte
        // order.
        for (int i = 0; i < 8; ++i) {
            hash ^= (value >> (i * 8)) & 0xFF;
            hash *= 1099511628211ULL;
        }
    };
    mix(static_cast<uint64_t>(reading.milliseconds));
    for (const uint32_t value : reading.print)
        mix(value);
    for (const char c : reading.problem)
        mix(static_cast<unsigned char>(c));
    return static_cast<int64_t>(hash);
}

bool execute(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int64_t integerOf(sqlite3* db, const char* sql, bool& ok)
{
    sqlite3_stmt* statement = nullptr;
    int64_t value = 0;
    ok = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
         sqlite3_step(statement) == SQLITE_ROW;
    if (ok)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

// quick_check gives the single row "ok" for a sound file and descriptions of the damage otherwise,
// so the first row is enough.
bool passesCheck(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    bool ok =
        sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW &&
        std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "ok") == 0;
    sqlite3_finalize(statement);
    if (!ok)
        return false;
    const int64_t version = integerOf(db, "PRAGMA user_version", ok);
    if (!ok)
        return false;
    // SQLite gives 0 for a database whose version was never set. One that already has tables was
    // not finished by open and is refused.
    if (version == 0) {
        // A new file: nothing but our table may be in it.
        const int64_t tables = integerOf(db, "SELECT count(*) FROM sqlite_master", ok);
        return ok && tables == 0;
    }
    return version == schemaVersion;
}

} // namespace

PrintCache::PrintCache(const std::string& path)
{
    // SQLite creates the file but not its folder.
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    if (open(path))
        return;
    // Damaged or not ours: made anew rather than trusted.
    close();
    // The side files go as well: a journal left from the old database could be applied to the new
    // one.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::remove((path + suffix).c_str());
    // With db null, load leaves entries empty and store returns at once, so find has no hits.
    if (!open(path))
        close();
}

PrintCache::~PrintCache()
{
    close();
}

// The check comes before the table is made, since a new file must still be empty to pass. The
// version is written last, so a file abandoned halfway keeps 0 with a table in it and is rebuilt
// at the next opening.
bool PrintCache::open(const std::string& path)
{
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db, 2000);
    if (!passesCheck(db) || !execute(db, schema))
        return false;
    const std::string version = "PRAGMA user_version = " + std::to_string(schemaVersion);
    return execute(db, version.c_str());
}

void PrintCache::close()
{
    if (db)
        sqlite3_close(db);
    db = nullptr;
}

// Only one player's entries are in memory; asking for another drops them. loaded is set before the
// query, so a failure is not tried again on every look-up.
void PrintCache::load(const std::string& player)
{
    if (loaded && loadedPlayer == player)
        return;
    loaded = true;
    loadedPlayer = player;
    entries.clear();
    if (!db)
        return;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT location, size, modified, milliseconds, problem, print, "
                           "checksum FROM prints WHERE player = ?",
                           -1, &statement, nullptr) != SQLITE_OK)
        return;
    sqlite3_bind_text(statement, 1, player.data(), static_cast<int>(player.size()),
                      SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        Entry entry;
        const auto* location = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const auto* problem = reinterpret_cast<const char*>(sqlite3_column_text(statement, 4));
        if (!location || !problem)
            continue;
        entry.location = location;
        entry.size = static_cast<uint64_t>(sqlite3_column_int64(statement, 1));
        entry.modified = sqlite3_column_int64(statement, 2);
        entry.reading.milliseconds = sqlite3_column_int64(statement, 3);
        entry.reading.problem = problem;
        const int bytes = sqlite3_column_bytes(statement, 5);
        // The print is an array of 32-bit values: 400 bytes make 100, while 402 cannot be a whole
        // print and the row is passed over.
        if (bytes % 4 != 0)
            continue;
        entry.reading.print.resize(static_cast<size_t>(bytes) / 4);
        if (bytes > 0)
            std::memcpy(entry.reading.print.data(), sqlite3_column_blob(statement, 5),
                        static_cast<size_t>(bytes));
        // A damaged row is treated as absent, so its file is decoded again and store can replace
        // it.
        if (checksumOf(entry.reading) != sqlite3_column_int64(statement, 6))
            continue;
        std::string key = entry.location;
        entries.emplace(std::move(key), std::move(entry));
    }
    sqlite3_finalize(statement);
}

// A hit needs the same size and time, so a changed file misses and is decoded anew. The call may
// run load and change entries, so callers on several threads need a lock.
std::optional<SoundReading> PrintCache::find(const std::string& player, const std::string& location,
                                             uint64_t size, int64_t modified)
{
    load(player);
    const auto found = entries.find(location);
    if (found == entries.end() || found->second.size != size || found->second.modified != modified)
        return std::nullopt;
    return found->second.reading;
}

void PrintCache::store(const std::string& player, const std::vector<Entry>& stored)
{
    if (!db || stored.empty())
        return;
    // Must come before entries is added to, or the new readings would mix with another player's.
    load(player);
    sqlite3_stmt* statement = nullptr;
    // IMMEDIATE takes the write lock here, so waiting for another writer happens at the start and
    // not halfway through the inserts.
    if (!execute(db, "BEGIN IMMEDIATE"))
        return;
    if (sqlite3_prepare_v2(db,
                           "INSERT OR REPLACE INTO prints (player, location, size, modified, "
                           "milliseconds, problem, print, checksum) VALUES (?, ?, ?, ?, ?, ?, "
                           "?, ?)",
                           -1, &statement, nullptr) != SQLITE_OK) {
        execute(db, "ROLLBACK");
        return;
    }
    for (const Entry& entry : stored) {
        // SQLITE_STATIC makes SQLite use these buffers without copying; player and stored outlive
        // the statement.
        sqlite3_bind_text(statement, 1, player.data(), static_cast<int>(player.size()),
                          SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, entry.location.data(),
                          static_cast<int>(entry.location.size()), SQLITE_STATIC);
        sqlite3_bind_int64(statement, 3, static_cast<sqlite3_int64>(entry.size));
        sqlite3_bind_int64(statement, 4, entry.modified);
        sqlite3_bind_int64(statement, 5, entry.reading.milliseconds);
        sqlite3_bind_text(statement, 6, entry.reading.problem.data(),
                          static_cast<int>(entry.reading.problem.size()), SQLITE_STATIC);
        sqlite3_bind_blob(statement, 7, entry.reading.print.data(),
                          static_cast<int>(entry.reading.print.size() * 4), SQLITE_STATIC);
        sqlite3_bind_int64(statement, 8, checksumOf(entry.reading));
        sqlite3_step(statement);
        sqlite3_reset(statement);
        // Lets a later find see the reading without another query.
        entries[entry.location] = entry;
    }
    sqlite3_finalize(statement);
    execute(db, "COMMIT");
}

} // namespace sorrel
