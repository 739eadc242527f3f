// Fingerprints kept between searches: one SQLite file in the user's cache folder, keyed by
// the player, the file's location, size and modification time.
#pragma once

#include "finder/SoundSource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace sorrel {

class PrintCache {
public:
    struct Entry {
        std::string location;
        uint64_t size = 0;
        int64_t modified = 0;
        SoundReading reading;
    };

    // Opens (or makes) the cache at path. A file that is not a sound cache, or one that is
    // damaged, is deleted and made again; when even that fails the cache holds nothing and
    // stores nothing.
    explicit PrintCache(const std::string& path);
    ~PrintCache();
    PrintCache(const PrintCache&) = delete;
    PrintCache& operator=(const PrintCache&) = delete;

    bool isOpen() const { return db != nullptr; }

    // The stored reading of the player's file, when its size and time are still the same.
    std::optional<SoundReading> find(const std::string& player, const std::string& location,
                                     uint64_t size, int64_t modified);
    // Stores the readings in one transaction, replacing older ones of the same locations.
    void store(const std::string& player, const std::vector<Entry>& entries);

private:
    bool open(const std::string& path);
    void close();
    // Reads the player's entries once.
    void load(const std::string& player);

    sqlite3* db = nullptr;
    std::string loadedPlayer;
    bool loaded = false;
    std::unordered_map<std::string, Entry> entries;
};

} // namespace sorrel
