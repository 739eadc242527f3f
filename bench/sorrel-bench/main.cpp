// The combined benchmark: for players of 1,000, 10,000 and 100,000 tracks, loading against the
// bare SQLite floor, search and marking against the grouping floor, the deletion of 1,000
// tracks and the peak memory per track, with the ratios that travel from machine to machine.
#include "common/BenchDevice.h"
#include "common/FlushCounter.h"
#include "common/GroupingFloor.h"
#include "common/LoadFloor.h"
#include "common/ResidentMemory.h"
#include "common/Timing.h"

#include "device/iPodDevice.h"
#include "finder/DuplicateSearch.h"
#include "finder/MatchKey.h"
#include "library/iPodLoader.h"
#include "progress/TaskProtocol.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

using namespace sorrel;
namespace fs = std::filesystem;

namespace {

// An upper bound: a player with fewer tracks has all of them deleted, and the per-track figures
// divide by the number really chosen.
constexpr size_t deletedTracks = 1000;
// The size of a real deletion that once cost 2,160 flushes.
constexpr size_t smallDeletion = 137;

// What measure gathers for one player size. Times are the best of their runs in seconds, whereas
// the counts come from a single pass or from the last run.
struct Figures {
    size_t tracks = 0;
    size_t listed = 0;
    size_t checked = 0;
    double loadSeconds = 0;
    double loadFloorSeconds = 0;
    double findSeconds = 0;
    double groupingFloorSeconds = 0;
    double filesSeconds = 0;
    size_t lost = 0;
    size_t unlisted = 0;
    size_t deleted = 0;
    double deleteSeconds = 0;
    // Counted anew in each run and overwritten, so it belongs to the last deletion and not
    // necessarily to the fastest one.
    uint64_t deleteFlushes = 0;
    size_t smallDeleted = 0;
    uint64_t smallDeleteFlushes = 0;
    // Stays at -1 when the player has no tracks or the memory could not be read, so that a missing
    // figure is not taken for a real 0.
    double peakBytesPerTrack = -1;
    bool peakReset = false;
};

// Every step-th record, so that the deleted tracks are spread over the whole library.
std::vector<std::string> spreadIds(const TrackMap& tracks, size_t count)
{
    std::vector<std::string> ids;
    // Rounding down keeps the last index inside the library: 1,000 tracks and 137 wanted give step
    // 7 and the indices 0 to 952. The inner max avoids a division by zero, the outer one a step of
    // 0, which would pick the first record over and over when there are fewer tracks than wanted.
    const size_t step = std::max<size_t>(1, tracks.size() / std::max<size_t>(1, count));
    for (size_t i = 0; i < tracks.size() && ids.size() < count; i += step)
        ids.emplace_back(tracks.records()[i]->pid());
    return ids;
}

// Gives every track the audio file that a real player holds, where it has none (yet or any
// more): the deletion looks at the files of the tracks that stay as well as of those that go.
void writeStubFiles(const iPodDevice& device, const TrackMap& tracks)
{
    for (const TrackRecordPtr& record : tracks) {
        // A record without a location names no file, so there is nothing to create for it.
        const auto location = record->text(TrackKey::location);
        if (!location)
            continue;
        const fs::path path = device.fullPath(std::string(*location));
        std::error_code error;
        // Files already there are left alone, so after a deletion only the missing ones are
        // written again.
        if (fs::exists(path, error))
            continue;
        fs::create_directories(path.parent_path(), error);
        std::ofstream(path, std::ios::binary) << "ID3";
    }
}

// Replaces an existing target, which lets the same call both save the databases and put them back.
// Failures come back as false instead of as an exception.
bool copyFile(const std::string& from, const std::string& to)
{
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    return !error;
}

// Measures one generated player, from the steps that only read to those that change it: memory,
// loading, search, files, and the deletions last, since they rewrite the databases that the others
// read. Returns false if the player could not be generated, its databases not copied, or a
// deletion fell short; the caller then drops the figures.
bool measure(size_t trackCount, int runs, Figures& figures)
{
    bench::BenchDevice generated;
    if (!generated.ok() || !generated.generate(trackCount, 0.1))
        return false;
    const auto device = std::make_shared<iPodDevice>(generated.mountPath());
    std::vector<std::string> paths;
    std::string libraryPath;
    std::string dynamicPath;
    {
        // Used for its paths only; the block releases it before memory is measured.
        const iPodLoader loader(device);
        paths = {loader.locPath(), loader.libPath(), loader.dynPath()};
        libraryPath = loader.libPath();
        dynamicPath = loader.dynPath();
    }
    const MatchCriteria criteria; // the settings store's defaults, whatever the user chose
    SilentProgress silent;

    // Warm the file cache, then take the memory of one load, search and marking.
    bench::LoadFloor::run(paths);
    figures.peakReset = bench::ResidentMemory::startPeak();
    {
        // Read after the peak is started anew. All sizes run in one process, so an earlier
        // player's peak could otherwise be charged to this one.
        const bench::ResidentMemory before = bench::ResidentMemory::now();
        auto loader = std::make_unique<iPodLoader>(device);
        loader->loadTracks();
        // The device is passed here, unlike in the timed search further down, which leaves it out
        // because fileStage is timed by itself.
        const FinderResults results =
            findAndMark(*loader->allTracks(), criteria, silent, device.get());
        // Loader and results are both still alive here, so the peak covers the records together
        // with the search's results. The block then frees them before the timings start.
        const bench::ResidentMemory after = bench::ResidentMemory::now();
        figures.tracks = loader->allTracks()->size();
        figures.listed = results.tracks.size();
        // The count adds to the figure, which therefore has to start at 0. Each listed id is
        // looked up and dereferenced at once, so it must be in the loaded map.
        for (const std::string& id : results.tracks)
            figures.checked += loader->allTracks()->find(id)->isChecked() ? 1 : 0;
        // A growth of 60,000 KiB over 100,000 tracks gives 614.4 bytes per track.
        if (figures.tracks > 0 && before.residentKiB >= 0 && after.peakKiB >= 0)
            figures.peakBytesPerTrack = static_cast<double>(after.peakKiB - before.residentKiB) *
                                        1024.0 / static_cast<double>(figures.tracks);
    }

    // Loading: floor and loader in turns, best of each.
    figures.loadFloorSeconds = figures.loadSeconds = 1e30;
    // The two alternate within each run, so that a change in the machine's load does not fall on
    // one side only.
    for (int run = 0; run < runs; ++run) {
        figures.loadFloorSeconds = std::min(
            figures.loadFloorSeconds, bench::bestOf(1, [&] { bench::LoadFloor::run(paths); }));
        // Empty until the second callable has made a loader, so that one must run before the load.
        std::unique_ptr<iPodLoader> loader;
        figures.loadSeconds = std::min(figures.loadSeconds,
                                       bench::bestOf(
                                           1, [&] { loader->loadTracks(); },
                                           [&] { loader = std::make_unique<iPodLoader>(device); }));
    }

    // Search and marking over one loaded library, against keys grouped in one hash map.
    iPodLoader loaded(device);
    // Lives to the end of the function: the search, the file stage and the choice of tracks to
    // delete all read its map, which still describes the full library after the deletions.
    loaded.loadTracks();
    const TrackMap& tracks = *loaded.allTracks();
    figures.groupingFloorSeconds = figures.findSeconds = 1e30;
    for (int run = 0; run < runs; ++run) {
        figures.groupingFloorSeconds =
            std::min(figures.groupingFloorSeconds,
                     bench::bestOf(1, [&] { bench::GroupingFloor::run(tracks, criteria); }));
        // Declared outside the timed callable, so that freeing the results falls after the
        // measurement.
        FinderResults results;
        figures.findSeconds =
            std::min(figures.findSeconds,
                     bench::bestOf(1, [&] { results = findAndMark(tracks, criteria, silent); }));
    }
    // The listing of the music folders and the look-up of every track's file in it.
    figures.filesSeconds = 1e30;
    for (int run = 0; run < runs; ++run) {
        FinderResults results;
        figures.filesSeconds = std::min(
            figures.filesSeconds,
            bench::bestOf(1, [&] { fileStage(tracks.records(), device.get(), results, silent); }));
        // Taken before the stub files are written in the deletion's preparation, so the numbers
        // describe the player as it was generated.
        figures.lost = results.lostSongs.size();
        figures.unlisted = results.files.unlisted.size();
    }

    // Deletion of 1,000 tracks (all of them on the smallest player), from fresh copies of the
    // databases each run, and of 137 tracks for its flushes.
    const std::string libraryCopy = generated.mountPath() + "/Library.itdb.bench";
    const std::string dynamicCopy = generated.mountPath() + "/Dynamic.itdb.bench";
    // These copies have to be made before the first deletion, because each run is restored from
    // them. Without them a second run would look for tracks that are already gone.
    if (!copyFile(libraryPath, libraryCopy) || !copyFile(dynamicPath, dynamicCopy))
        return false;
    bool deletedAll = true;
    // Deletes the same ids the given number of times, each from a restored player, and hands back
    // the best time and the last run's flushes. A shortfall in one run is remembered in
    // deletedAll.
    const auto deleteRun = [&](const std::vector<std::string>& ids, int times, double& seconds,
                               uint64_t& flushes) {
        seconds = 1e30;
        for (int run = 0; run < times; ++run) {
            std::unique_ptr<iPodLoader> loader;
            uint64_t before = 0;
            // Kept outside the callables, because the report is checked once the timing is over.
            DeletionReport report;
            seconds = std::min(seconds, bench::bestOf(
                                            1,
                                            [&] {
                                                // The counter keeps running across the process, so
                                                // the deletion's share is the difference between two
                                                // readings taken right around the call.
                                                before = bench::FlushCounter::count();
                                                report = loader->deleteTracksByID(ids, silent);
                                                flushes = bench::FlushCounter::count() - before;
                                            },
                                            [&] {
                                                // The order matters: the databases go back first,
                                                // then a new loader reads them, and only then can
                                                // the stubs be written from its track list. Loading
                                                // before the restore would show the library that the
                                                // previous run had already shortened.
                                                copyFile(libraryCopy, libraryPath);
                                                copyFile(dynamicCopy, dynamicPath);
                                                loader = std::make_unique<iPodLoader>(device);
                                                loader->loadTracks();
                                                writeStubFiles(*device, *loader->allTracks());
                                            }));
            // A run counts only if the report is ok and names exactly as many tracks as were asked
            // for. The old value comes first in the condition, so a later good run cannot hide an
            // earlier bad one.
            deletedAll = deletedAll && report.ok() &&
                         report.tracksDeleted() == static_cast<int64_t>(ids.size());
        }
    };
    const std::vector<std::string> ids = spreadIds(tracks, deletedTracks);
    figures.deleted = ids.size();
    deleteRun(ids, runs, figures.deleteSeconds, figures.deleteFlushes);
    // On 100,000 tracks the step is 729, so even this small deletion reaches across nearly the
    // whole library.
    const std::vector<std::string> smallIds = spreadIds(tracks, smallDeletion);
    figures.smallDeleted = smallIds.size();
    // Only fills the parameter; the small deletion is made for its flush count, which is why one
    // run is enough.
    double smallSeconds = 0;
    deleteRun(smallIds, 1, smallSeconds, figures.smallDeleteFlushes);
    // Puts the full databases back, as the last deletion left them without its tracks.
    copyFile(libraryCopy, libraryPath);
    copyFile(dynamicCopy, dynamicPath);
    if (!deletedAll)
        std::fprintf(stderr, "sorrel-bench: a deletion did not delete every track\n");
    // A shortfall makes the whole measurement fail, since a time per track would be wrong if some
    // tracks were still there.
    return deletedAll;
}

double ms(double seconds)
{
    return seconds * 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<size_t> sizes{1'000, 10'000, 100'000};
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            // At least one run, or the best times would be printed with their huge starting value.
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--tracks" && i + 1 < argc) {
            // Replaces the whole list, so only the given size is measured.
            sizes = {static_cast<size_t>(std::strtoull(argv[++i], nullptr, 10))};
        } else {
            std::fprintf(stderr, "usage: sorrel-bench [--runs R] [--tracks N]\n");
            return 2;
        }
    }
    // A failed statement is part of what the deletion may meet; its log lines are not.
    QLoggingCategory::setFilterRules(QStringLiteral("sorrel.*=false"));

    // The one in ten is the 0.1 passed to generate in measure; the two have to be changed
    // together.
    std::printf("best of %d runs; one track in ten is a copy of another\n\n", runs);
    std::printf("%8s | %9s %9s %6s | %9s %9s %6s | %9s | %9s %9s %9s | %9s\n", "tracks", "load ms",
                "floor ms", "ratio", "find ms", "floor ms", "ratio", "files ms", "delete ms",
                "ms/track", "flush/tr", "peak B/tr");
    bool allOk = true;
    bool peakReset = true;
    for (const size_t size : sizes) {
        // Shows the rows finished so far before the next long measurement, and keeps them ahead of
        // messages on the unbuffered error stream.
        std::fflush(stdout);
        // New for each size, because measure adds to the checked count and relies on the defaults.
        Figures figures;
        if (!measure(size, runs, figures)) {
            std::fprintf(stderr, "sorrel-bench: could not measure a player of %zu tracks\n", size);
            // The remaining sizes are still measured; the failure shows in the exit code at the
            // end.
            allOk = false;
            continue;
        }
        // One player whose peak could not be reset is enough to put the note below the table.
        // Sizes that failed are not considered.
        peakReset = peakReset && figures.peakReset;
        std::printf(
            "%8zu | %9.1f %9.1f %6.2f | %9.1f %9.1f %6.2f | %9.1f | %9.1f %9.3f %9.3f | "
            "%9.0f\n",
            figures.tracks, ms(figures.loadSeconds), ms(figures.loadFloorSeconds),
            figures.loadSeconds / figures.loadFloorSeconds, ms(figures.findSeconds),
            ms(figures.groupingFloorSeconds), figures.findSeconds / figures.groupingFloorSeconds,
            ms(figures.filesSeconds), ms(figures.deleteSeconds),
            ms(figures.deleteSeconds) / static_cast<double>(figures.deleted),
            static_cast<double>(figures.deleteFlushes) / static_cast<double>(figures.deleted),
            figures.peakBytesPerTrack);
        // The empty string padded to eight places indents this second line under the tracks
        // column.
        std::printf("%8s   (%zu listed as duplicates, %zu checked, %zu deleted with %llu flushes; "
                    "%zu deleted with %llu flushes, %.3f per track)\n",
                    "", figures.listed, figures.checked, figures.deleted,
                    static_cast<unsigned long long>(figures.deleteFlushes), figures.smallDeleted,
                    static_cast<unsigned long long>(figures.smallDeleteFlushes),
                    static_cast<double>(figures.smallDeleteFlushes) /
                        static_cast<double>(std::max<size_t>(1, figures.smallDeleted)));
        std::printf("%8s   (%zu lost, %zu unlisted)\n", "", figures.lost, figures.unlisted);
    }
    std::printf("\nload ratio: loadTracks / the six queries alone; find ratio: search and marking\n"
                "/ the same keys grouped in one hash map; files: one listing of the music folders\n"
                "and the look-up of every track's file (lost tracks, unlisted files); peak:\n"
                "growth of resident memory during one load, search and marking, per track%s;\n"
                "flush/tr: fsync and fdatasync calls of the deletion per deleted track.\n",
                peakReset ? "" : " (peak could not be reset: whole-process figure)");
    // Tells only whether every size could be measured; the ratios are printed without a target to
    // meet.
    return allOk ? 0 : 1;
}
