// The sound of a player's tracks: each file opened read-only beneath the volume, its excerpt
// fingerprinted on a pool of worker threads, the prints kept in the cache between searches.
#pragma once

#include "finder/SoundSource.h"

#include <cstddef>
#include <string>

namespace sorrel {

class PlayerSoundSource final : public SoundSource {
public:
    // player names the player in the cache; cachePath "" keeps nothing between searches.
    // threads 0 uses every core.
    PlayerSoundSource(std::string mountPath, std::string player,
                      std::string cachePath = std::string(), size_t threads = 0);

    bool read(const std::vector<TrackRecordPtr>& records, SoundReadings& readings,
              ProgressSink& progress) override;

    // How many files the last read() decoded (the others came from the cache).
    size_t decodedFiles() const { return decoded; }

private:
    std::string root;
    std::string playerKey;
    std::string cacheFile;
    size_t threadCount;
    size_t decoded = 0;
};

} // namespace sorrel
