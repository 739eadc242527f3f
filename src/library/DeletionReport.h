// What a deletion did: the tracks deleted, the files removed and kept (with the reason), the
// playlist entries that the kept copies took over, and the error when nothing was deleted.
#pragma once

#include "device/FileKeptReason.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sorrel {

struct DeletionReport;
// "the kept copy took the place of 3 deleted copies in 2 playlists"; "" when none moved.
std::string describePlaylistMoves(const DeletionReport& report);

struct RemovedFile {
    std::string pid;
    std::string location;
    // The size the file system gave just before the removal.
    uint64_t size = 0;
};

struct KeptFile {
    std::string pid;
    std::string location;
    FileKeptReason reason = FileKeptReason::CouldNotRemove;
    // What the file system said, where it said something ("Permission denied").
    std::string detail;
};

struct DeletionReport {
    std::vector<std::string> deletedIDs;
    std::vector<RemovedFile> removedFiles;
    std::vector<KeptFile> keptFiles;
    // Playlist entries of deleted copies that their group's kept copy took over, and the
    // number of playlists that changed so.
    int playlistEntriesMoved = 0;
    int playlistsChanged = 0;
    // Set when the user cancelled before the commit: nothing was deleted.
    bool cancelled = false;
    // Set when nothing was deleted because of a failure ("the player's library is damaged: …").
    std::string error;

    int64_t tracksDeleted() const { return static_cast<int64_t>(deletedIDs.size()); }
    uint64_t freedBytes() const
    {
        uint64_t sum = 0;
        for (const RemovedFile& file : removedFiles)
            sum += file.size;
        return sum;
    }
    bool ok() const { return error.empty() && !cancelled; }
};

} // namespace sorrel
