// The one write transaction of a deletion: Dynamic.itdb attached to the connection on
// Library.itdb, triggers off, checked databases, committed once.
#pragma once

#include "library/Database.h"

#include <future>
#include <optional>
#include <string>
#include <unordered_map>

struct sqlite3_stmt;

namespace sorrel {

class DeletionTransaction {
public:
    DeletionTransaction(std::string libraryPath, std::string dynamicPath,
                        std::string locationsPath);
    ~DeletionTransaction();
    DeletionTransaction(const DeletionTransaction&) = delete;
    DeletionTransaction& operator=(const DeletionTransaction&) = delete;

    // Opens the library with triggers off and Dynamic.itdb attached (neither is created when
    // missing), opens Locations.itdb read-only, and starts the quick check of all three, which
    // only reads: it runs while the caller plans and backs up, and begin() waits for it. False
    // with the reason in error(); nothing has been written then.
    bool open();
    // How the connections wait for another program's lock; set before open().
    void setWaitPolicy(const db::WaitPolicy& policy);
    // Waits for the quick checks; false (error() says which database failed) unless all three
    // passed. begin() calls it; nothing has been written then.
    bool checked();
    // Starts the write transaction once the quick checks have passed.
    bool begin();
    // Adds the track to those to delete.
    bool addTrack(const std::string& pid);
    // Deletes the item rows of the added tracks. False (error() says why) unless each of
    // them had exactly one row to delete.
    bool deleteItems();
    // For the deleted items: gives each kept copy the playlist places of its deleted copies
    // (keptCopies maps a deleted pid to its kept pid), then deletes their rows in every other
    // table that refers to a track. The counts say how many entries moved into how many
    // playlists.
    bool deleteRelatedRows(const std::unordered_map<std::string, std::string>& keptCopies,
                           int& movedEntries, int& changedPlaylists);
    bool commit();
    // Undoes everything since begin(); harmless when nothing was begun.
    void rollback();

    const std::string& error() const { return problem; }

private:
    bool run(const std::string& sql, const std::vector<std::string>& parameters = {});
    // Steps the statement, preparing it on first use, with the parameters bound as text.
    bool runPrepared(sqlite3_stmt*& statement, const char* sql,
                     const std::vector<std::string>& parameters);
    void finalizeStatements();
    bool hasTable(const char* schema, const char* table);
    // The quick check of one schema of the connection; false with problem set.
    std::optional<std::string> quickCheck(db::Connection& connection, const char* schema,
                                          const std::string& file);
    bool movePlaylistEntries(const std::unordered_map<std::string, std::string>& keptCopies,
                             int& movedEntries, int& changedPlaylists);
    bool fail(const std::string& what);

    std::string libraryPath;
    std::string dynamicPath;
    std::string locationsPath;
    db::Connection library;
    db::Connection locations;
    // The findings of the checks of library (both schemas) and of locations, each on its own
    // connection; absent when the database is sound.
    std::future<std::optional<std::string>> libraryChecked;
    std::future<std::optional<std::string>> locationsChecked;
    std::optional<bool> checksPassed; // known once checked() has waited
    std::string checkProblem;
    sqlite3_stmt* addStatement = nullptr;
    sqlite3_stmt* pairStatement = nullptr;
    bool inTransaction = false;
    std::string problem;
};

} // namespace sorrel
