// What a backup folder holds, as its manifest.json records it.
#pragma once

#include "finder/MatchKey.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sorrel {

struct BackedUpDatabase {
    std::string name;   // "Library.itdb"
    std::string before; // SHA-256 of the copy in the backup, the library before the deletion
    std::string after;  // SHA-256 of the player's file as the deletion left it; "" until then
    uint64_t size = 0;
};

struct BackedUpTrack {
    std::string pid;
    std::optional<std::string> title;
    std::optional<std::string> artist;
    std::optional<std::string> album;
    std::optional<std::string> location; // as the player's library gives it
    uint64_t size = 0;                   // of the file on the volume
    // The copy in the backup, relative to its folder ("files/iPod_Control/Music/F01/AB.mp3"),
    // and its SHA-256; empty when the file was not kept.
    std::string file;
    std::string sha256;
};

// How far an undo that used the backup got, so that running it again finishes it.
struct UndoProgress {
    bool started = false;
    // The SHA-256 of Library.itdb and Dynamic.itdb as the undo found them before it wrote.
    std::string libraryFound;
    std::string dynamicFound;
    std::string locationsFound;
    bool filesBack = false;            // every file had been put back
    std::vector<std::string> replaced; // the databases replaced so far
};

// What a manifest's tracks come to, counted as they are read, also when they are not kept.
struct BackedUpCounts {
    size_t tracks = 0;        // entries, unlisted files among them
    size_t unlistedFiles = 0; // entries of files that belonged to no track (an empty pid)
    size_t keptFiles = 0;     // entries with a copy in the backup
    uint64_t keptBytes = 0;   // the sizes of those copies

    bool operator==(const BackedUpCounts&) const = default;
};

struct BackupManifest {
    enum class State {
        Kept,     // everything was copied; the deletion had not finished when this was written
        Complete, // the deletion finished and recorded how it left the databases
    };

    int format = 1;
    State state = State::Kept;
    std::string playerName;
    std::string playerPath;
    // The player's identity; both "" in backups made before it was recorded.
    std::string playerPid;
    std::string playerSerial;
    std::string time; // ISO 8601 UTC
    // Counts the backups of the player from 1, whatever the clock said; 0 in older backups.
    uint64_t sequence = 0;
    MatchCriteria criteria;
    bool filesKept = true;
    std::vector<BackedUpDatabase> databases; // Library.itdb, Dynamic.itdb, Locations.itdb
    std::vector<BackedUpTrack> tracks;
    std::string undone; // ISO 8601 UTC of the undo that used this backup; "" when none
    UndoProgress undo;

    // Filled by reading, whether the tracks are kept or not.
    BackedUpCounts counts;

    const BackedUpDatabase* database(const std::string& name) const;

    // Whether reading keeps the tracks, or only checks and counts them, one at a time.
    enum class Tracks { Keep, Count };

    std::string toJson() const;
    // Absent (error set) when the text is not a manifest this version can read, or names a
    // file outside its folder or a location outside the player's music folder.
    static std::optional<BackupManifest> fromJson(const std::string& text, std::string& error,
                                                  Tracks tracks = Tracks::Keep);
    // The same from the file, read as it goes: the text is never held whole.
    static std::optional<BackupManifest> read(const std::string& path, std::string& error,
                                              Tracks tracks = Tracks::Keep);
    // Calls each() with every track of the manifest at path, read and checked one at a time,
    // until it returns false; false with error set when the manifest cannot be read.
    static bool eachTrack(const std::string& path,
                          const std::function<bool(const BackedUpTrack&)>& each,
                          std::string& error);
    // Replaces the file at path atomically, flushed, written as it goes.
    bool write(const std::string& path, std::string& error) const;
    // The same, with the tracks that the manifest at path records now copied over as they
    // are, in place of these (which may have been read without them).
    bool rewrite(const std::string& path, std::string& error) const;
};

} // namespace sorrel
