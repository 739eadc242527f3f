// The scan as one JSON document, for scripts.
#pragma once

#include <string>

namespace sorrel {

class DeviceScan;

class JsonReport {
public:
    // {"device": {"name", "path"}, "criteria": {...}, "tracks", "duplicates", "losts",
    //  "groups": [{"key", "tracks": [{"pid", "title", ..., "checked", "lost"}]}],
    //  "lostTracks": [...], "filesChecked", "unlisted": [{"path", "size"}],
    //  "leftAlone": [{"path", "reason"}]}; absent values are null.
    static std::string document(const DeviceScan& scan);
};

} // namespace sorrel
