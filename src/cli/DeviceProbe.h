// Checks a folder before anything reads it: that it is there, holds a supported player, and
// that the player's databases can be read (and, before a deletion, written).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sorrel {

class iPodDevice;
class iPodLoader;

class DeviceProbe {
public:
    // What one database file allows.
    enum class DatabaseState { Readable, Missing, NotAFile, Unreadable };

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

    // What the file system says of the file; opens nothing.
    static DatabaseState check(const std::string& path);

private:
    std::string problem;
    std::vector<std::string> lacks;
    std::string root;
    std::shared_ptr<iPodLoader> library;
};

} // namespace sorrel
