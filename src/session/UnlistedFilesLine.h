// What the line under the track table says about the player's unlisted files.
#pragma once

#include "device/MusicFolders.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sorrel {

class UnlistedFilesLine {
public:
    // The unlisted files of the last search; none hides the line.
    void setFiles(std::vector<UnlistedFile> files);
    void clear() { setFiles({}); }

    bool isVisible() const { return !unlisted.empty(); }
    const std::vector<UnlistedFile>& files() const { return unlisted; }
    size_t count() const { return unlisted.size(); }
    uint64_t bytes() const { return totalBytes; }

    // "12 files (48.00 MB) on the player belong to no track".
    std::string text() const;
    // The question asked before the files are removed, with their count and size.
    std::string confirmation() const;

private:
    std::vector<UnlistedFile> unlisted;
    uint64_t totalBytes = 0;
};

} // namespace sorrel
