// The floor for loading: the loader's six queries stepped through SQLite's C API, the same
// columns read, nothing built.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sorrel::bench {

class LoadFloor {
public:
    // paths: Locations.itdb, Library.itdb and Dynamic.itdb, in the loader's order. Returns the
    // number of item rows.
    static size_t run(const std::vector<std::string>& paths);

    // One listing of the music folders of the volume at mountPath, as the search makes it:
    // each iPod_Control/Music/F* folder read once, names and kinds, nothing asked per file.
    // Returns the number of entries.
    static size_t listMusicFolders(const std::string& mountPath);
};

} // namespace sorrel::bench
