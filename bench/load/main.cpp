// Benchmark of loading a large library: loadTracks against the bare cost of its seven queries.
#include "common/BenchDevice.h"
#include "common/LoadFloor.h"
#include "common/ResidentMemory.h"
#include "common/Timing.h"

#include "device/iPodDevice.h"
#include "library/iPodLoader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace sorrel;

namespace {

// Sets the highest resident size reached against the resident size at the start, not one peak
// against another: 50,000 KiB resident before and a peak of 170,000 KiB after give 120,000. This
// holds only if startPeak was called just before the first reading; otherwise an older peak is
// counted.
int64_t peakGrowthKiB(const bench::ResidentMemory& before, const bench::ResidentMemory& after)
{
    return after.peakKiB - before.residentKiB;
}

} // namespace

int main(int argc, char** argv)
{
    size_t trackCount = 100'000;
    int runs = 5;
    std::string devicePath;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that takes a value matches only if another argument follows it, so a trailing
        // --tracks falls through to the usage message and exit code 2.
        if (arg == "--tracks" && i + 1 < argc)
            trackCount = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (arg == "--device" && i + 1 < argc)
            devicePath = argv[++i];
        else if (arg == "--keep")
            keep = true;
        else {
            std::fprintf(stderr, "usage: load [--tracks N] [--runs R] [--device MOUNT] [--keep]\n");
            return 2;
        }
    }
    // atoi gives 0 for text that is no number. Without at least one run both best times would keep
    // their starting value and the ratio would come out as 1.
    if (runs < 1)
        runs = 1;

    bench::BenchDevice generated;
    // With --device the given player is measured as it is, and --tracks and --keep have no effect.
    if (devicePath.empty()) {
        std::printf("generating a device of %zu tracks...\n", trackCount);
        std::fflush(stdout);
        const double start = bench::secondsNow();
        if (!generated.ok() || !generated.generate(trackCount)) {
            std::fprintf(stderr, "load: could not generate the device\n");
            return 1;
        }
        std::printf("generated in %.1f s at %s\n", bench::secondsNow() - start,
                    generated.mountPath().c_str());
        if (keep)
            generated.keep();
        devicePath = generated.mountPath();
    }

    auto device = std::make_shared<iPodDevice>(devicePath);
    std::vector<std::string> paths;
    {
        // This loader is only asked for the three database paths and loads nothing. The block ends
        // it before the memory readings begin.
        const iPodLoader probe(device);
        paths = {probe.locPath(), probe.libPath(), probe.dynPath()};
    }

    // Warm the file cache, then memory: the floor first, then the loader with its records kept.
    const size_t items = bench::LoadFloor::run(paths);
    trackCount = items;
    bench::ResidentMemory::startPeak();
    bench::ResidentMemory before = bench::ResidentMemory::now();
    bench::LoadFloor::run(paths);
    const int64_t floorGrowth = peakGrowthKiB(before, bench::ResidentMemory::now());

    // The peak is started anew after the floor's run, so that the floor's memory is not charged to
    // the loader. The result is kept because the report must say when the reset did not work.
    const bool peakReset = bench::ResidentMemory::startPeak();
    before = bench::ResidentMemory::now();
    // Created after the first reading, so that whatever the loader allocates on construction
    // counts towards its growth too.
    auto measured = std::make_unique<iPodLoader>(device);
    measured->loadTracks();
    // Must be read while the loader still holds its records; after the reset below, the retained
    // figure would miss them.
    const bench::ResidentMemory after = bench::ResidentMemory::now();
    const size_t records = measured->allTracks()->size();
    measured.reset();
    const int64_t loaderGrowth = peakGrowthKiB(before, after);
    const int64_t retained = after.residentKiB - before.residentKiB;

    // Time: floor and loader in turns, best of each.
    double floorBest = 1e30;
    // A starting value far above a real time, so that the first run replaces it.
    double loaderBest = 1e30;
    for (int run = 0; run < runs; ++run) {
        floorBest = std::min(floorBest, bench::bestOf(1, [&] { bench::LoadFloor::run(paths); }));
        // The pointer is empty until the second callable fills it, which therefore has to run
        // before loadTracks. Each run gets a new loader and so never loads into one already
        // filled.
        std::unique_ptr<iPodLoader> loader;
        loaderBest =
            std::min(loaderBest, bench::bestOf(
                                     1, [&] { loader->loadTracks(); },
                                     [&] { loader = std::make_unique<iPodLoader>(device); }));
    }

    const double ratio = loaderBest / floorBest;
    // KiB become bytes before the division: 80,000 KiB over 100,000 records are 819.2 bytes per
    // track. Without records the figure is 0 instead of a division by zero.
    const double perTrack =
        records ? static_cast<double>(loaderGrowth) * 1024.0 / static_cast<double>(records) : 0;
    const double retainedPerTrack =
        records ? static_cast<double>(retained) * 1024.0 / static_cast<double>(records) : 0;

    std::printf("item rows            %zu\n", items);
    std::printf("records loaded       %zu\n", records);
    std::printf("floor (best of %d)    %.1f ms\n", runs, floorBest * 1e3);
    std::printf("loadTracks (best)    %.1f ms\n", loaderBest * 1e3);
    std::printf("ratio                %.2f (target <= 1.5)\n", ratio);
    std::printf("floor peak growth    %lld KiB\n", static_cast<long long>(floorGrowth));
    std::printf("loader peak growth   %lld KiB = %.0f bytes per track (target <= 1024)%s\n",
                static_cast<long long>(loaderGrowth), perTrack,
                peakReset ? "" : " [peak not reset: figure is the whole process's]");
    std::printf("kept after loading   %lld KiB = %.0f bytes per track\n",
                static_cast<long long>(retained), retainedPerTrack);
    // A loader that dropped or doubled rows did other work than the floor, so the run fails with
    // 1, whatever the ratio says.
    if (records != items) {
        std::fprintf(stderr, "load: %zu records loaded of %zu item rows\n", records, items);
        return 1;
    }
    // 3 for a missed target, so that a run to see that the benchmark works can tell the two.
    const bool met = ratio <= 1.5 && perTrack <= 1024.0;
    // Both limits are inclusive, and missing either one misses the whole: a ratio of 1.50 with
    // 1,024 bytes per track still passes.
    std::printf("%s\n", met ? "targets met" : "TARGETS MISSED");
    return met ? 0 : 3;
}
