// The desktop music application's own copy of the player's library (iTunesCDB, or iTunesDB on
// older players): read, never written, for the database ids of its tracks, which are the pids
// of the SQLite library. The next sync puts back what this copy lists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorrel {

class iMobileDevice;

class DesktopLibraryCopy {
public:
    // Below the player's root; the compressed name is looked for first.
    static constexpr const char* compressedPath = "iPod_Control/iTunes/iTunesCDB";
    static constexpr const char* plainPath = "iPod_Control/iTunes/iTunesDB";

    // The largest real copies are some tens of megabytes (about 40,000 tracks of 1 KB or so on
    // the largest players); four times the largest leaves room without letting a hostile file
    // fill the memory. Both the file and its decompressed records are held to it.
    static constexpr uint64_t maxBytes = uint64_t(256) << 20;

    // Finds the copy in the device's iTunes folder and reads it; writes nothing.
    static DesktopLibraryCopy read(const iMobileDevice& device);
    // Reads the file at path (full) as the copy. Only a regular file inside the volume is read
    // (device, when not null, checks that): a link, a FIFO or a device node is refused.
    static DesktopLibraryCopy readFile(const iMobileDevice* device, const std::string& path);
    // The records of a copy's bytes, every length checked against its parent.
    static DesktopLibraryCopy parse(std::string_view bytes);

    // Whether a copy stands in the player's iTunes folder.
    bool found() const { return present; }
    // Whether it was read whole; a damaged or refused copy lists nothing.
    bool readable() const { return present && problemText.empty(); }
    // What was wrong with a copy that could not be read.
    const std::string& problem() const { return problemText; }
    const std::string& path() const { return filePath; }

    // The database ids of the copy's tracks, sorted, each once.
    const std::vector<int64_t>& trackIDs() const { return ids; }
    size_t trackCount() const { return ids.size(); }
    bool lists(int64_t pid) const;
    // The same for a pid as the track records spell it; false for text that is no number.
    bool lists(std::string_view pid) const;

private:
    static DesktopLibraryCopy failed(std::string why);

    bool present = false;
    std::string filePath;
    std::string problemText;
    std::vector<int64_t> ids;
};

} // namespace sorrel
