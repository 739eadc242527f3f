// Which tracks have lost their file and which files in the music folders no track names.
#pragma once

#include "device/MusicFolders.h"
#include "library/TrackRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sorrel {

struct PlayerFileCheck {
    // The music folder was read; without it no track counts as lost and no file as unlisted.
    bool listed = false;
    // Why the music folder could not be read, when it could not.
    std::string error;
    // The pid of every track that has a location where no regular file stands, in load order.
    std::vector<std::string> lostSongs;
    // Regular files of the music folders that are the file of no track, in folder order. None
    // when there are tracks but not one has a location: their locations are unknown then.
    std::vector<UnlistedFile> unlisted;
    // Entries of the music folders that are neither, and that nothing touches.
    std::vector<LeftAloneEntry> leftAlone;

    uint64_t unlistedBytes() const
    {
        uint64_t bytes = 0;
        for (const UnlistedFile& file : unlisted)
            bytes += file.size;
        return bytes;
    }
};

// "12 files (48.00 MB) on the player belong to no track".
std::string unlistedSummary(size_t count, uint64_t bytes);

// Compares the records' locations with the listing: one look-up in the listing per track,
// and a look at the file system only for a location outside the music folders.
PlayerFileCheck checkPlayerFiles(const std::vector<TrackRecordPtr>& records,
                                 const MusicFolders& folders);

} // namespace sorrel
