// Generates the benchmark device with the fixture kit, in a child process.
#include "common/BenchDevice.h"

#include "DeviceBuilder.h"
#include "FixtureRandom.h"
#include "FixtureWords.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace sorrel::bench {

namespace {

using fixtures::FixtureWords;

std::vector<fixtures::FixtureTrack> realisticTracks(size_t count, double duplicateShare,
                                                    uint64_t seed)
{
    fixtures::FixtureRandom random(seed);
    std::vector<fixtures::FixtureTrack> tracks;
    tracks.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        fixtures::FixtureTrack track;
        if (!tracks.empty() && random.chance(duplicateShare)) {
            const auto& original = tracks[random.below(tracks.size())];
            track.title = original.title;
            track.artist = original.artist;
            track.album = original.album;
            track.genre = original.genre;
            track.albumArtist = original.albumArtist;
            track.composer = original.composer;
        } else {
            track.title = FixtureWords::phrase(random, 1, 6);
            const std::string name = FixtureWords::phrase(random, 1, 3);
            std::string artist = random.chance(0.3) ? "The " : "";
            artist += name;
            track.artist = std::move(artist);
            track.album = FixtureWords::phrase(random, 1, 5);
            track.genre = random.pick(FixtureWords::genres());
            if (random.chance(0.3))
                track.albumArtist = track.artist;
            if (random.chance(0.4))
                track.composer = FixtureWords::phrase(random, 2, 3);
        }
        if (random.chance(0.1))
            track.comment = "Ripped from " + FixtureWords::phrase(random, 1, 3);
        const auto extensionPick = random.between(0, 99);
        track.extension = extensionPick < 80 ? "mp3" : extensionPick < 98 ? "m4a" : "M4A";
        track.durationMs = static_cast<double>(random.between(60'000, 600'000));
        track.fileSize = static_cast<int64_t>(track.durationMs) * 16; // about 128 kbit/s
        track.playCount = random.chance(0.4) ? 0 : random.between(1, 300);
        track.rating = 20 * random.between(0, 5);
        track.dateAdded = random.between(int64_t{4} * 365 * 86400, int64_t{19} * 365 * 86400);
        track.year = random.between(1960, 2020);
        track.trackNumber = random.between(1, 20);
        track.withFile = false; // loading never looks at the files
        tracks.push_back(std::move(track));
    }
    return tracks;
}

} // namespace

BenchDevice::BenchDevice()
{
    std::error_code error;
    const auto base = std::filesystem::temp_directory_path(error);
    std::string pattern = (error ? std::string("/tmp") : base.string()) + "/sorrel-bench-XXXXXX";
    if (mkdtemp(pattern.data()))
        root = pattern;
}

BenchDevice::~BenchDevice()
{
    if (root.empty() || kept)
        return;
    std::error_code error;
    std::filesystem::remove_all(root, error);
}

bool BenchDevice::generate(size_t trackCount, double duplicateShare, uint64_t seed)
{
    if (root.empty())
        return false;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        fixtures::DeviceBuilder builder(root, "Bench iPod", seed);
        bool written = builder.ok();
        if (written) {
            const auto pids = builder.addTracks(realisticTracks(trackCount, duplicateShare, seed));
            written = pids.size() == trackCount;
        }
        std::fflush(nullptr);
        _exit(written ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace sorrel::bench
