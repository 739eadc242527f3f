// Checks a folder before anything reads it: that it is there, holds a supported player, and
// that the player's databases can be read (and, before a deletion, written).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sorrel {

class iPodDevice;
class iPodLoader;

class DeviceProbe {
public:
    // What one database file allows.
    enum class DatabaseState { Readable, Missing, NotAFile, Unreadable, Damaged };

    // Runs the checks that every command needs; reads, never writes.
    explicit DeviceProbe(const std::string& folder);

    // False with the reason in error() when the folder cannot be scanned.
    bool ok() const { return problem.empty(); }
    const std::string& error() const { return problem; }
    // What a scan will lack: play counts or locations that cannot be read.
    const std::vector<std::string>& warnings() const { return lacks; }
    // Why a deletion must not start, or "" when it may.
    std::string deletionBlocker() const;

    // The folder as PlayerFolder spells it; the device and loader work below it.
    const std::string& mountPath() const { return root; }
    const std::shared_ptr<iPodLoader>& loader() const { return library; }

    // The rows of the item table; a load that gives fewer records stopped on damage.
    int64_t libraryTracks() const { return itemRows; }

    // Opens the file read-only and counts the rows of the table from the table itself, which
    // walks every page of it: a damaged file or a missing table is found here rather than read
    // as no tracks. The count goes to rows when given.
    static DatabaseState check(const std::string& path, const char* table, int64_t* rows = nullptr);

private:
    std::string problem;
    std::vector<std::string> lacks;
    std::string root;
    int64_t itemRows = 0;
    std::shared_ptr<iPodLoader> library;
};

} // namespace sorrel
