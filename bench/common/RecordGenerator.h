// Track records generated in memory with realistic texts and a known share of duplicates, for
// benchmarks that start after loading.
#pragma once

#include "FixtureRandom.h"
#include "library/TrackMap.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace sorrel::bench {

struct GeneratedLibrary {
    std::shared_ptr<TrackMap> tracks;
    size_t copies = 0;          // records made as copies of an earlier track
    size_t copiedOriginals = 0; // distinct tracks that have at least one copy
};

class RecordGenerator {
public:
    explicit RecordGenerator(uint64_t seed = 20010101)
        : random(seed)
    {
    }

    // count records in albums of about ten tracks. About duplicateShare of them are copies of
    // an earlier track: the same title, artist and album, their own pid, file, play count and
    // date, now and then another file type. Every record has the keys a loaded one has.
    GeneratedLibrary library(size_t count, double duplicateShare = 0.1);

private:
    fixtures::FixtureRandom random;
};

} // namespace sorrel::bench
