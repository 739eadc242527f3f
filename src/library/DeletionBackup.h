// The hook through which a deletion keeps what it is about to take away before it writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sorrel {

class ProgressSink;
struct DeletionReport;

// A file that the deletion will remove once its rows are committed: resolved, checked and
// sized beforehand.
struct PlannedRemoval {
    std::string pid;
    std::string location;
    std::string fullPath;
    uint64_t size = 0;
};

// What a deletion is about to do, known before anything is written.
struct DeletionPlan {
    std::string libraryPath;
    std::string dynamicPath;
    std::string locationsPath;
    std::vector<std::string> ids;
    std::vector<PlannedRemoval> removals;
};

class DeletionBackup {
public:
    virtual ~DeletionBackup() = default;
    // Runs before the first write. False (with a message) means nothing may be written; a
    // cancel seen through the progress sink also answers false.
    virtual bool keep(const DeletionPlan& plan, ProgressSink& progress, std::string& error) = 0;
    // Runs right after the commit, before any file is removed: the databases are now as the
    // deletion leaves them, so a deletion stopped from here on can still be undone as it is.
    virtual void committed() {}
    // Runs after the commit and the file removals, with what really happened.
    virtual void complete(const DeletionReport& report) = 0;
    // Runs when the deletion wrote nothing after keep() succeeded: removes the half-made backup.
    virtual void discard() = 0;
};

} // namespace sorrel
