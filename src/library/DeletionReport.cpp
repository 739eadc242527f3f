// Phrases for the reasons a deletion kept a file and for the playlist entries it moved.
#include "library/DeletionReport.h"

namespace sorrel {

const char* describeKeptReason(FileKeptReason reason)
{
    switch (reason) {
    case FileKeptReason::OutsideMusicFolder:
        return "outside the music folder";
    case FileKeptReason::NotRegularFile:
        return "not a regular file";
    case FileKeptReason::SharedWithKeptTrack:
        return "shared with a track that stays";
    case FileKeptReason::Missing:
        return "missing";
    case FileKeptReason::CouldNotRemove:
        return "could not be removed";
    case FileKeptReason::TrackNotDeleted:
        return "its track was not deleted";
    }
    return "kept";
}

std::string describePlaylistMoves(const DeletionReport& report)
{
    if (report.playlistEntriesMoved <= 0)
        return {};
    const int entries = report.playlistEntriesMoved;
    const int playlists = report.playlistsChanged;
    return "the kept copy took the place of " + std::to_string(entries) +
           (entries == 1 ? " deleted copy in " : " deleted copies in ") +
           std::to_string(playlists) + (playlists == 1 ? " playlist" : " playlists");
}

} // namespace sorrel
