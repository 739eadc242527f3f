// The phrase for the playlist entries a deletion moved.
#include "library/DeletionReport.h"

#include "util/Translate.h"

namespace sorrel {

// Builds the phrase from two translated parts, one for the entries and one for the playlists, and
// fills the second into the first.
std::string describePlaylistMoves(const DeletionReport& report)
{
    if (report.playlistEntriesMoved <= 0)
        return {};
    const int entries = report.playlistEntriesMoved;
    const int playlists = report.playlistsChanged;
    // Each part takes its own count, because one translated text has a single %n to choose its
    // plural by.
    return fill(translate("DeletionReport",
                          "the kept copy took the place of %n deleted copies in %1", nullptr,
                          entries),
                {translate("DeletionReport", "%n playlists", nullptr, playlists)});
}

} // namespace sorrel
