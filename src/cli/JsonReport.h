// The scan as one JSON document, for scripts.
#pragma once

#include "library/DeletionReport.h"
#include "library/TrackRecord.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace sorrel {

class DeviceScan;

class JsonReport {
public:
    // {"device": {"name", "path"}, "criteria": {...}, "tracks", "duplicates", "losts",
    //  "groups": [{"key", "tracks": [{"pid", "title", ..., "checked", "lost"}]}],
    //  "lostTracks": [...], "filesChecked", "unlisted": [{"path", "size"}],
    //  "leftAlone": [{"path", "reason"}], "desktopCopy": {"found", "readable", "tracks",
    //  "listsChecked", "onlyInCopy"}}; absent values are null.
    static std::string document(const DeviceScan& scan);
    // The same document, written to out as it is made; false when out reported an error.
    static bool write(const DeviceScan& scan, std::FILE* out);
    // The clean: {"device", "criteria", "dryRun", "tracks": [...], "tracksDeleted",
    //  "files": {"removed": [{"pid", "location", "size"}], "kept": [{"pid", "location",
    //  "reason", "detail"}]}, "freedBytes", "playlists": {"entriesMoved", "playlistsChanged"},
    //  "desktopCopy" (with "listsDeleted" after a deletion), "verified"}. A dry run lists the
    //  tracks and files that would go and the bytes that would be freed, and has a null "verified".
    static std::string cleanDocument(const DeviceScan& scan,
                                     const std::vector<TrackRecordPtr>& tracks,
                                     const DeletionReport& report, bool dryRun,
                                     std::optional<bool> verified);
};

} // namespace sorrel
