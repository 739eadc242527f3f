// What the desktop application's copy of the library means for the next sync, counted and said
// the same way in the window and the companion.
#pragma once

#include "library/TrackRecord.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorrel {

class DesktopLibraryCopy;
class TrackMap;
class iPodLoader;

struct DesktopCopyCount {
    bool found = false;
    bool readable = false;
    // Tracks that the copy lists.
    int64_t tracks = 0;
    // Of the tracks asked about (the checked ones, or the deleted ones), those it lists.
    int64_t listed = 0;
    // Tracks that the copy lists and the player's library does not have: an interrupted sync,
    // or an earlier clean.
    int64_t onlyInCopy = 0;

    // Counts the pids against the copy, and the copy against the player's library.
    static DesktopCopyCount of(const DesktopLibraryCopy& copy,
                               const std::vector<std::string_view>& pids, const TrackMap& library);
};

// The deleted tracks that the desktop application's copy still lists, to be deleted there too.
struct DeletedTracksInCopy {
    // What the deletion's bar says of them; "" when the copy lists none.
    std::string sentence;
    // Their records, in the order deleted.
    std::vector<TrackRecordPtr> tracks;

    // From the loader that deleted: its last deletion, the records and the copy it had loaded.
    static DeletedTracksInCopy of(const iPodLoader& loader);
    // "Title — Artist — Album", one a line.
    std::string plainList() const;
};

namespace DesktopCopyLine {

// For the summary line: what the copy lists of the checked tracks, what it lists beyond the
// player's library, or that it could not be read; "" when there is nothing to say.
std::string aboutChecked(const DesktopCopyCount& count);
// For the deletion's bar: what the copy lists of the deleted tracks, with the advice to delete
// them in the desktop application too; "" when it lists none.
std::string aboutDeleted(const DesktopCopyCount& count);

} // namespace DesktopCopyLine

} // namespace sorrel
