// The scan and the clean as text for a terminal: a heading, tables of tracks and counts.
#pragma once

#include "device/MusicFolders.h"
#include "library/DeletionReport.h"
#include "library/TrackRecord.h"
#include "session/DesktopCopyLine.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sorrel {

class DeviceScan;

class TextReport {
public:
    // The player, the criteria and the number of tracks loaded.
    static std::string heading(const DeviceScan& scan);
    // Every group of two or more, each copy marked keep or delete, groups set apart by a
    // blank line; "" when there is no group.
    static std::string groups(const DeviceScan& scan);
    // The lost tracks, each marked lost; "" when there is none.
    static std::string lostTracks(const DeviceScan& scan);
    // The files of the music folders that no track names, with their count and size.
    static std::string unlistedFiles(const DeviceScan& scan);
    // The copies whose sound could not be compared, and why; "" when there are none.
    static std::string unreadSound(const DeviceScan& scan);
    // The entries of the music folders that nothing touches, and why; "" when there is none.
    static std::string leftAlone(const std::vector<LeftAloneEntry>& entries);
    // Files that a removal kept, and why.
    static std::string keptFiles(const std::vector<KeptFile>& files);
    // Paths with their sizes, one a line.
    static std::string files(const std::vector<std::pair<std::string, uint64_t>>& files);
    // The counts of the status line: "12 duplicates, 0 losts found."
    static std::string counts(const DeviceScan& scan);
    // The given tracks, one a line.
    static std::string tracks(const std::vector<TrackRecordPtr>& records);
    // One line on the desktop application's copy of the library and what it lists of the
    // checked (or deleted) tracks.
    static std::string desktopCopy(const DesktopCopyCount& count, bool deleted);
    // "8.02 MB (8400000 bytes)".
    static std::string bytes(uint64_t count);
};

} // namespace sorrel
