// The scan as one JSON document, for scripts.
#pragma once

#include <cstdio>
#include <string>

namespace sorrel {

class DeviceScan;

class JsonReport {
public:
    // {"device": {"name", "path"}, "criteria": {...}, "tracks", "duplicates", "losts",
    //  "groups": [{"key", "tracks": [{"pid", "title", ...}]}]}; absent values are null.
    static std::string document(const DeviceScan& scan);
    // The same document, written to out as it is made; false when out reported an error.
    static bool write(const DeviceScan& scan, std::FILE* out);
};

} // namespace sorrel
