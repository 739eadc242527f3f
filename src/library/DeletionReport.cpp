// The phrase for the playlist entries a deletion moved.
#include "library/DeletionReport.h"

namespace sorrel {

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
