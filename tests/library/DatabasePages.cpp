// Page-level surgery on database files, with SQLite's C API and plain file writes.
#include "DatabasePages.h"

#include "DatabaseSnapshot.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace sorrel::test {

namespace fs = std::filesystem;

namespace {

// Reads page geometry from a SQLite file, overwrites the tail of a page in place, and turns a
// folder into a map that can be compared. Both geometry readers run one query over a short-lived
// read-only connection and give 0 on failure. The page filler asks for the page size first and
// then writes through a plain file stream, past SQLite's own locking and journal.
int64_t integerOf(const std::string& database, const std::string& sql, const std::string& bound)
{
    sqlite3* db = nullptr;
    int64_t value = 0;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            if (!bound.empty())
                sqlite3_bind_text(statement, 1, bound.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW)
                value = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return value;
}

} // namespace

int64_t pageSizeOf(const std::string& database)
{
    return integerOf(database, "PRAGMA page_size", {});
}

int64_t rootPageOf(const std::string& database, const std::string& table)
{
    return integerOf(database, "SELECT rootpage FROM sqlite_master WHERE type='table' AND name=?",
                     table);
}

bool fillPage(const std::string& database, int64_t page, int64_t offset, char byte)
{
    const int64_t size = pageSizeOf(database);
    // A size of 0 means the database could not be read, so nothing is written to it.
    if (size <= 0 || page < 1 || offset >= size)
        return false;
    // Opening for both reading and writing keeps the existing bytes; opening for output alone
    // would empty the file first.
    std::fstream file(database, std::ios::in | std::ios::out | std::ios::binary);
    // SQLite counts pages from 1: with 4096-byte pages, page 3 at offset 100 starts at 2 * 4096 +
    // 100 = 8292.
    file.seekp((page - 1) * size + offset);
    const std::string bytes(static_cast<size_t>(size - offset), byte);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

bool writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::map<std::string, std::string> folderContents(const std::string& folder)
{
    std::map<std::string, std::string> entries;
    std::error_code error;
    // With an error code, a folder that cannot be walked ends the loop instead of throwing, and
    // the entries gathered so far are returned.
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const std::string relative = it->path().lexically_relative(folder).string();
        std::error_code statusError;
        // Asks about the entry itself, so a link is recorded as a link and not as its target.
        const fs::file_status status = fs::symlink_status(it->path(), statusError);
        if (fs::is_regular_file(status))
            entries[relative] = fileBytes(it->path().string());
        else if (fs::is_symlink(status))
            entries[relative] = "link -> " + fs::read_symlink(it->path(), statusError).string();
        else
            entries[relative] = "kind " + std::to_string(static_cast<int>(status.type()));
    }
    return entries;
}

} // namespace sorrel::test
