// The one place that removes files from a player: only regular files strictly inside the
// volume's iPod_Control/Music, reached without following links and removed relative to their
// folder, never recursively.
#pragma once

#include "device/FileKeptReason.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sorrel {

// A file as the file system knows it, whatever the spelling of its path.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

struct FileIdentityHash {
    size_t operator()(const FileIdentity& identity) const noexcept
    {
        return std::hash<uint64_t>{}(identity.inode * 0x9E3779B97F4A7C15ULL ^ identity.device);
    }
};

using FileIdentitySet = std::unordered_set<FileIdentity, FileIdentityHash>;

// What became, or would become, of one location.
struct MusicFileOutcome {
    bool removed = false; // removed, or for inspect(): would be removed
    uint64_t size = 0;    // the size the file system gave just before
    FileKeptReason reason = FileKeptReason::CouldNotRemove; // when not removed
    std::string detail;                                     // the system's words, when any
    std::optional<FileIdentity> identity;                   // of the file found, when any
    uint64_t links = 0; // the names the file found has (hard links), when any
};

class MusicFileRemover {
public:
    // Opens the music folder of the volume at mountPath beneath the volume, without following
    // links. When it cannot be opened, nothing will be removed (ok() is false).
    explicit MusicFileRemover(const std::string& mountPath);
    ~MusicFileRemover();
    MusicFileRemover(const MusicFileRemover&) = delete;
    MusicFileRemover& operator=(const MusicFileRemover&) = delete;

    bool ok() const { return musicFolder >= 0; }
    // Why the music folder could not be opened.
    const std::string& error() const { return problem; }

    // What remove() would do with the location now, removing nothing. The location is a path
    // relative to the volume, or a full path under the mount point.
    MusicFileOutcome inspect(const std::string& location) const;
    // The location as a full path, the way the device reads it.
    std::string fullPathOf(std::string_view location) const;
    // Removes the file at the location unless it is one of the files to keep. Like inspect(),
    // it may run for different locations on several threads at once.
    MusicFileOutcome remove(const std::string& location, const FileIdentitySet& keep);

    // The file that a location reaches the way the player and other programs read it: links
    // and ".." followed, and, where the exact spelling names nothing, matched without regard
    // to case as the player's FAT volume does. For telling which files tracks still use.
    std::optional<FileIdentity> identityOf(const std::string& location) const;
    // identityOf() for many locations, each folder listed at most once; locations that reach
    // no file add nothing.
    FileIdentitySet identitiesOf(const std::vector<std::string>& locations) const;
    // The identities of those locations of `staying` that could be the file of one of
    // `leaving`; enough to guard the leaving files, and far cheaper than identitiesOf() for a
    // whole library: a location reached without links, under another name than every leaving
    // file, is one only through a hard link, and those are looked for only when a leaving
    // file has one (leavingLinked: a leaving file that inspect() found to be removable has
    // more than one name).
    FileIdentitySet identitiesAmong(const std::vector<std::string_view>& staying,
                                    const std::vector<std::string>& leaving,
                                    bool leavingLinked) const;

private:
    // Folder listings read for matching without regard to case, by folder path: each name as
    // the folder spells it and its entry type, found by any spelling in ASCII case. One string
    // an entry: a deletion lists every folder of the library.
    struct CaseBlindHash {
        size_t operator()(const std::string& name) const;
    };
    struct CaseBlindEqual {
        bool operator()(const std::string& left, const std::string& right) const;
    };
    using Listing = std::unordered_map<std::string, unsigned char, CaseBlindHash, CaseBlindEqual>;
    using Listings = std::unordered_map<std::string, Listing>;
    // The folders of plainName() by the text that names them, resolved once: the listing of
    // the folder, or none when the text does not name a folder plainly.
    using Folders = std::unordered_map<std::string, const Listing*>;
    const Listing& listing(const std::string& folder, Listings& listings) const;
    std::optional<FileIdentity> identityOf(const std::string& location, Listings& listings) const;
    // A file reached plainly: every component of its location a folder or, last, a regular
    // file, none a link. Its folder's listing (one listing a folder, so the pointer names
    // the folder) and its name there in lower case.
    struct PlainName {
        const Listing* folder = nullptr;
        std::string lowerName;
    };
    // The location's plain name; nullopt when it is not reached plainly. key is scratch space
    // that spares an allocation a call.
    std::optional<PlainName> plainName(const std::string& location, Listings& listings,
                                       Folders& folders, std::string& key) const;
    std::optional<std::string> plainFolder(std::string_view text, Listings& listings) const;
    // The folder below the music folder that holds the location's file, opened, and the
    // file's name in it; or the reason the location is not to be touched.
    struct Place {
        int folder = -1; // owned; -1 when the location is kept
        std::string name;
        FileKeptReason reason = FileKeptReason::CouldNotRemove;
        std::string detail;
    };
    Place open(const std::string& location) const;
    // The location as components below the volume's root, ".." and "." applied; false when
    // it leads above the root.
    // The location without the mount point in front, when it starts with it.
    std::string_view belowRoot(std::string_view location) const;
    bool componentsOf(const std::string& location, std::vector<std::string>& components) const;
    MusicFileOutcome examine(Place& place) const;

    std::string root;
    int musicFolder = -1;
    std::string problem;
};

} // namespace sorrel
