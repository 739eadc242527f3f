// The player's music folders (iPod_Control/Music/F*), each listed once, whose entries are found
// by name without regard to case, as the player's volume finds them.
#pragma once

#include "device/FileKeptReason.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sorrel {

// A regular file in a music folder that no track names.
struct UnlistedFile {
    std::string path; // relative to the volume: "iPod_Control/Music/F03/ABCD.mp3"
    uint64_t size = 0;
    // The file's identity when it was listed; a removal touches only this very file.
    uint64_t device = 0;
    uint64_t inode = 0;
};

// An entry of the music folders that nothing here touches, and why.
struct LeftAloneEntry {
    std::string path; // relative to the volume
    FileKeptReason reason = FileKeptReason::NotRegularFile;
    std::string detail; // "a folder", "a link", or the system's words
};

class MusicFolders {
public:
    enum class Kind : uint8_t { RegularFile, Folder, Link, Other };

    // The names lie one after the other in the listing's own text: a large player has a
    // hundred thousand of them.
    struct Entry {
        uint32_t offset = 0;
        uint32_t length = 0;
        Kind kind = Kind::Other;
    };

    struct Folder {
        std::string name;
        std::string folded;
        bool listed = false;        // read completely
        std::string error;          // why it could not be read
        std::vector<Entry> entries; // sorted by name
    };

    // Where a location's file stands in the listing.
    struct Place {
        enum class State {
            Listed,   // in a listed folder: entry is the file's entry, or -1 when it has none
            Unlisted, // the listing cannot tell (not a music folder, or one that was not read)
        };
        State state = State::Unlisted;
        int folder = -1;
        int entry = -1;
    };

    // Lists the music folders of the volume at mountPath, reading only; each folder is opened
    // beneath the volume without following links. controlPath is the device's control folder.
    static MusicFolders list(const std::string& mountPath,
                             const std::string& controlPath = "iPod_Control");

    // Whether the music folder itself was read: without it the listing tells nothing.
    bool listed() const { return musicListed; }
    const std::string& error() const { return problem; }
    const std::vector<Folder>& folders() const { return musicFolders; }
    // Music entries named like music folders that were not listed (links, files).
    const std::vector<LeftAloneEntry>& leftAlone() const { return skipped; }

    std::string_view nameOf(const Entry& entry) const
    {
        return std::string_view(names).substr(entry.offset, entry.length);
    }

    // The place of a location, relative to the volume or a full path below the mount point.
    Place find(std::string_view location) const;

    // The relative path of an entry: "iPod_Control/Music/F03/ABCD.mp3".
    std::string pathOf(int folder, int entry) const;

    // Size and identity of regular files of the listing, given as (folder, entry) in folder
    // order, asked of the file system with each folder opened once; absent for one that is no
    // longer a regular file.
    std::vector<std::optional<UnlistedFile>>
    describe(const std::vector<std::pair<int, int>>& entries) const;

    // The text that names compare by: ASCII letters lowered, other letters case-folded.
    static std::string fold(std::string_view name);

    const std::string& mountPath() const { return root; }
    const std::string& musicPath() const { return music; }

private:
    std::string root;
    std::string control;
    std::string music; // relative: "iPod_Control/Music"
    bool musicListed = false;
    std::string problem;
    std::vector<Folder> musicFolders; // sorted by folded name
    std::vector<LeftAloneEntry> skipped;
    std::string names; // of every entry, one after the other, each ended by a 0 byte
    // Every entry of the listed folders, found by the folded hash of its folder and name:
    // one look-up per track, whatever the number of files.
    struct EntryRef {
        uint64_t hash;
        uint32_t folder;
        uint32_t entry;
    };
    std::vector<EntryRef> entryRefs;
    std::vector<uint32_t> slots; // 1 + the place in entryRefs; 0 for a free slot
    void index();
};

} // namespace sorrel
