// Generates the benchmark device with the fixture kit, in a child process.
#include "common/BenchDevice.h"

#include "DeviceBuilder.h"
#include "FixtureRandom.h"
#include "FixtureWords.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace sorrel::bench {

namespace {

using fixtures::FixtureWords;

// Builds a synthetic player volume in a temporary folder that the object owns. The constructor
// makes the folder, generate() fills it from a forked child, and the destructor removes it unless
// it was kept. In the child the track descriptions come first, then the builder writes them and
// returns their pids, and from those pids the audio files are placed. The parent learns the
// outcome only from the child's exit status. The draws are seeded, so their order matters: an
// added or moved draw changes the tracks that follow.
std::vector<fixtures::FixtureTrack> realisticTracks(size_t count, double duplicateShare,
                                                    uint64_t seed)
{
    fixtures::FixtureRandom random(seed);
    std::vector<fixtures::FixtureTrack> tracks;
    tracks.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        fixtures::FixtureTrack track;
        // The first track has nothing to repeat, so it takes the other branch without a draw. The
        // pick covers earlier copies too, so one song can gather a group of several tracks.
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
        // A draw of 79 gives mp3, 80 to 97 give m4a, and 98 or 99 give the upper-case M4A.
        track.extension = extensionPick < 80 ? "mp3" : extensionPick < 98 ? "m4a" : "M4A";
        track.durationMs = static_cast<double>(random.between(60'000, 600'000));
        track.fileSize = static_cast<int64_t>(track.durationMs) * 16; // about 128 kbit/s
        track.playCount = random.chance(0.4) ? 0 : random.between(1, 300);
        track.rating = 20 * random.between(0, 5);
        track.dateAdded = random.between(int64_t{4} * 365 * 86400, int64_t{19} * 365 * 86400);
        track.year = random.between(1960, 2020);
        track.trackNumber = random.between(1, 20);
        track.withFile = false; // written apart, empty: the search only lists them
        tracks.push_back(std::move(track));
    }
    return tracks;
}

bool touch(const std::string& path)
{
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return file >= 0 && ::close(file) == 0;
}

// One empty file per track but the missing ones, and the unlisted ones among them.
bool writeAudioFiles(const fixtures::DeviceBuilder& builder, const std::vector<int64_t>& pids,
                     double missingShare, double unlistedShare, uint64_t seed)
{
    // The changed seed starts another sequence than the one the tracks were drawn from.
    fixtures::FixtureRandom random(seed ^ 0xf11e5ULL);
    // A set keeps each folder once and in sorted order, so the picks below do not depend on the
    // order of the pids.
    std::set<std::filesystem::path> made;
    for (const int64_t pid : pids) {
        const std::filesystem::path path = builder.audioPathOf(pid);
        if (path.empty())
            continue;
        // The error is not looked at here: a folder that could not be made shows when touch()
        // fails in it.
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        made.insert(path.parent_path());
        if (!random.chance(missingShare) && !touch(path))
            return false;
    }
    const std::vector<std::filesystem::path> folders(made.begin(), made.end());
    if (folders.empty())
        return true;
    // The cast rounds down: 10 pids at a share of 0.25 give 2 unlisted files.
    const auto unlisted = static_cast<size_t>(static_cast<double>(pids.size()) * unlistedShare);
    for (size_t i = 0; i < unlisted; ++i) {
        const auto& folder = folders[random.below(folders.size())];
        if (!touch((folder / ("UNLISTED" + std::to_string(i) + ".mp3")).string()))
            return false;
    }
    return true;
}

} // namespace

BenchDevice::BenchDevice()
{
    std::error_code error;
    const auto base = std::filesystem::temp_directory_path(error);
    std::string pattern = (error ? std::string("/tmp") : base.string()) + "/sorrel-bench-XXXXXX";
    // mkdtemp replaces the X's in place. If it fails, root stays empty, which makes ok() false and
    // generate() and the destructor return early.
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

bool BenchDevice::generate(size_t trackCount, double duplicateShare, uint64_t seed,
                           double missingShare, double unlistedShare)
{
    if (root.empty())
        return false;
    // Output still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        fixtures::DeviceBuilder builder(root, "Bench iPod", seed);
        bool written = builder.ok();
        if (written) {
            const auto pids = builder.addTracks(realisticTracks(trackCount, duplicateShare, seed));
            // Fewer pids than tracks asked for count as a failure, and no audio files are written
            // then.
            written = pids.size() == trackCount &&
                      writeAudioFiles(builder, pids, missingShare, unlistedShare, seed);
        }
        std::fflush(nullptr);
        // _exit skips the exit handlers and static destructors inherited from the parent. It does
        // not flush stdio either, hence the flush before it.
        _exit(written ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return false;
    // A child ended by a signal has no exit status and counts as failed too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace sorrel::bench
