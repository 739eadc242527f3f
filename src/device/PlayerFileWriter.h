// The one place that writes files onto a player, for Undo: audio files put back strictly
// inside iPod_Control/Music and databases replaced whole. Folders are opened beneath the
// volume without following links, nothing that stands at a place is ever replaced unless it
// is the database being restored, and every write is flushed before it counts.
#pragma once

#include "platform/DurableFile.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace sorrel {

class PlayerFileWriter {
public:
    // What stands at a location now.
    enum class Found {
        Absent,    // nothing: the file can be put back
        Same,      // a regular file with the expected bytes
        Different, // a regular file with other bytes
        Unsafe,    // a folder, a link, a device; or a location outside the music folder
    };

    // Opens the volume's root. When it cannot be opened, nothing is written (ok() is false).
    explicit PlayerFileWriter(const std::string& mountPath);
    ~PlayerFileWriter();
    PlayerFileWriter(const PlayerFileWriter&) = delete;
    PlayerFileWriter& operator=(const PlayerFileWriter&) = delete;

    bool ok() const { return rootFd >= 0; }
    const std::string& error() const { return problem; }

    // Compares what stands at the location with the SHA-256; writes nothing. detail says what
    // stands there when it is not Absent or Same.
    Found inspect(const std::string& location, const std::string& sha256,
                  std::string* detail = nullptr) const;
    // Puts a copy of source at the location, making the folders below iPod_Control/Music that
    // are missing. True also when the same file is there already. The copy must have the
    // SHA-256, or nothing is left at the location. Restores of different locations may run
    // on several threads at once.
    bool restore(const std::string& location, const std::string& source, const std::string& sha256,
                 std::string& error);
    // Replaces the existing regular file at path (relative to the root or full beneath it)
    // with a copy of source: written beside it, checked against the SHA-256, flushed and
    // renamed over it.
    bool replace(const std::string& path, const std::string& source, const std::string& sha256,
                 std::string& error);

    // Restores from now on leave their flushes to flushRestored(): one flush of the player's
    // file system and of each folder written to, instead of two flushes a file.
    void deferFlushes() { deferred = true; }
    // Flushes what the deferred restores wrote, so that it is on the disk before anything
    // names it.
    bool flushRestored(std::string& error);
    // Removes the temporary files that a stopped restore() or replace() of this writer left in
    // the folder (relative to the root or full beneath it); nothing else is touched.
    void removeLeftovers(const std::string& folder);

private:
    // The folder that holds the last component, opened beneath the root; -1 with error set.
    // create makes missing folders from the third component on (below iPod_Control/Music).
    int openParent(const std::vector<std::string>& components, bool create,
                   std::string& error) const;
    // What stands under the name in the open folder, as inspect() tells it.
    static Found examine(int folder, const std::string& name, const std::string& sha256,
                         std::string* detail);
    // Copies source into a new temporary file in the folder; its name goes to temporary.
    bool writeTemporary(int folder, const std::string& prefix, const std::string& source,
                        const std::string& sha256, std::string& temporary, std::string& error,
                        DurableFile::Flush flush = DurableFile::Flush::Now);

    std::string root;
    int rootFd = -1;
    std::string problem;
    bool deferred = false;
    // The folders that deferred restores wrote to, as components below the root.
    std::set<std::vector<std::string>> unflushedFolders;
    std::mutex unflushedLock;
};

} // namespace sorrel
