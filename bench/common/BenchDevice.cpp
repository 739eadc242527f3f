// Generates the benchmark device with the fixture kit, in a child process.
#include "common/BenchDevice.h"

#include "DeviceBuilder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace sorrel::bench {

namespace {

// splitmix64: small, fast and the same on every machine.
class Random {
public:
    explicit Random(uint64_t seed)
        : state(seed)
    {
    }
    uint64_t next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in [low, high].
    int64_t between(int64_t low, int64_t high)
    {
        return low + static_cast<int64_t>(next() % static_cast<uint64_t>(high - low + 1));
    }
    bool chance(double share) { return static_cast<double>(next() % 1'000'000) < share * 1e6; }

private:
    uint64_t state;
};

constexpr std::array<std::string_view, 96> words{
    "love",     "night",     "heart",    "dream",   "fire",     "rain",     "blue",    "summer",
    "road",     "light",     "shadow",   "river",   "golden",   "wild",     "city",    "dance",
    "forever",  "stone",     "midnight", "angel",   "home",     "silver",   "ocean",   "broken",
    "sweet",    "morning",   "electric", "highway", "winter",   "garden",   "thunder", "echo",
    "paradise", "little",    "crazy",    "lonely",  "northern", "velvet",   "paper",   "glass",
    "empire",   "satellite", "hollow",   "neon",    "secret",   "distant",  "falling", "rising",
    "memory",   "season",    "island",   "machine", "letter",   "mountain", "desert",  "crystal",
    "kingdom",  "whisper",   "storm",    "mirror",  "horizon",  "sugar",    "wolves",  "harbour",
    "diamond",  "engine",    "lantern",  "orchard", "parade",   "ribbon",   "sparrow", "tide",
    "avenue",   "canyon",    "ember",    "fever",   "gravity",  "hunter",   "jasmine", "lullaby",
    "marble",   "nomad",     "opera",    "pilgrim", "quiet",    "rebel",    "saint",   "tango",
    "utopia",   "voyage",    "wander",   "yellow",  "zephyr",   "arrow",    "bridge",  "cathedral",
};
constexpr std::array<std::string_view, 24> genres{
    "Rock",
    "Pop",
    "Alternative",
    "Jazz",
    "Classical",
    "Electronic",
    "Hip-Hop",
    "R&B",
    "Soul",
    "Country",
    "Folk",
    "Blues",
    "Metal",
    "Punk",
    "Reggae",
    "Soundtrack",
    "Indie",
    "Dance",
    "Ambient",
    "World",
    "Latin",
    "Funk",
    "Singer/Songwriter",
    "Podcast",
};

std::string phrase(Random& random, int minWords, int maxWords)
{
    const auto count = random.between(minWords, maxWords);
    std::string text;
    for (int64_t i = 0; i < count; ++i) {
        if (i > 0)
            text.push_back(' ');
        std::string word(words[static_cast<size_t>(random.between(0, words.size() - 1))]);
        word[0] = static_cast<char>(word[0] - ('a' - 'A'));
        text += word;
    }
    return text;
}

std::vector<fixtures::FixtureTrack> realisticTracks(size_t count, double duplicateShare,
                                                    uint64_t seed)
{
    Random random(seed);
    std::vector<fixtures::FixtureTrack> tracks;
    tracks.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        fixtures::FixtureTrack track;
        if (!tracks.empty() && random.chance(duplicateShare)) {
            const auto& original = tracks[static_cast<size_t>(
                random.between(0, static_cast<int64_t>(tracks.size()) - 1))];
            track.title = original.title;
            track.artist = original.artist;
            track.album = original.album;
            track.genre = original.genre;
            track.albumArtist = original.albumArtist;
            track.composer = original.composer;
        } else {
            track.title = phrase(random, 1, 6);
            track.artist = (random.chance(0.3) ? "The " : "") + phrase(random, 1, 3);
            track.album = phrase(random, 1, 5);
            track.genre =
                std::string(genres[static_cast<size_t>(random.between(0, genres.size() - 1))]);
            if (random.chance(0.3))
                track.albumArtist = track.artist;
            if (random.chance(0.4))
                track.composer = phrase(random, 2, 3);
        }
        if (random.chance(0.1))
            track.comment = "Ripped from " + phrase(random, 1, 3);
        const auto extensionPick = random.between(0, 99);
        track.extension = extensionPick < 80 ? "mp3" : extensionPick < 98 ? "m4a" : "M4A";
        track.durationMs = static_cast<double>(random.between(60'000, 600'000));
        track.fileSize = static_cast<int64_t>(track.durationMs) * 16; // about 128 kbit/s
        track.playCount = static_cast<int32_t>(random.chance(0.4) ? 0 : random.between(1, 300));
        track.rating = static_cast<int32_t>(20 * random.between(0, 5));
        track.dateAdded = random.between(4LL * 365 * 86400, 19LL * 365 * 86400);
        track.year = static_cast<int32_t>(random.between(1960, 2020));
        track.trackNumber = static_cast<int32_t>(random.between(1, 20));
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
