// Benchmark of loading a large library: loadTracks against the bare cost of its six queries.
#include "common/BenchDevice.h"
#include "common/ResidentMemory.h"
#include "common/Timing.h"

#include "device/iPodDevice.h"
#include "library/iPodLoader.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

using namespace sorrel;

namespace {

struct FloorQuery {
    int file; // 0 Locations, 1 Library, 2 Dynamic: the loader's order
    const char* sql;
    std::vector<const char*> texts;
    std::vector<const char*> numbers;
};

// The loader's queries and the columns it reads of each, by the read it uses.
const std::vector<FloorQuery> floorQueries = {
    {0, "SELECT * FROM base_location", {"path"}, {"id"}},
    {0, "SELECT * FROM location;", {"item_pid", "location", "file_size"}, {"base_location_id"}},
    {1, "SELECT * FROM genre_map", {"id", "genre"}, {}},
    {1, "SELECT * FROM location_kind_map", {"kind"}, {"id"}},
    {1,
     "SELECT * FROM item;",
     {"pid", "title", "artist", "album", "album_artist", "composer", "comment", "grouping",
      "description", "description_long", "genre_id"},
     {"total_time_ms",  "track_count",          "track_number",
      "year",           "date_modified",        "is_song",
      "is_audio_book",  "is_music_video",       "is_movie",
      "is_tv_show",     "is_ringtone",          "is_rental",
      "is_itunes_u",    "is_podcast",           "is_voice_memo",
      "content_rating", "content_rating_level", "is_compilation",
      "artwork_status", "artwork_cache_id",     "disc_number",
      "disc_count",     "category_id"}},
    {2, "SELECT * FROM item_stats", {"item_pid"}, {"user_rating", "play_count_user"}},
};

int columnNamed(sqlite3_stmt* statement, const char* name)
{
    for (int i = sqlite3_column_count(statement) - 1; i >= 0; --i) {
        if (strcasecmp(sqlite3_column_name(statement, i), name) == 0)
            return i;
    }
    return -1;
}

volatile uint64_t floorSink = 0;

// The floor: the same queries stepped through SQLite's C API, the same columns read, nothing
// built. Returns the number of item rows.
size_t floorLoad(const std::vector<std::string>& paths)
{
    uint64_t sink = 0;
    size_t items = 0;
    for (int file = 0; file < 3; ++file) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(paths[static_cast<size_t>(file)].c_str(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db);
            continue;
        }
        for (const FloorQuery& query : floorQueries) {
            if (query.file != file)
                continue;
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, query.sql, -1, &statement, nullptr) != SQLITE_OK)
                continue;
            std::vector<int> texts;
            std::vector<int> numbers;
            for (const char* name : query.texts)
                texts.push_back(columnNamed(statement, name));
            for (const char* name : query.numbers)
                numbers.push_back(columnNamed(statement, name));
            const bool isItem = std::strstr(query.sql, "FROM item;") != nullptr;
            while (sqlite3_step(statement) == SQLITE_ROW) {
                for (const int column : texts) {
                    const unsigned char* text = sqlite3_column_text(statement, column);
                    sink += static_cast<uint64_t>(sqlite3_column_bytes(statement, column));
                    sink += text ? text[0] : 0;
                }
                for (const int column : numbers)
                    sink += static_cast<uint64_t>(sqlite3_column_int64(statement, column));
                if (isItem)
                    ++items;
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close_v2(db);
    }
    floorSink = floorSink + sink;
    return items;
}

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
    if (runs < 1)
        runs = 1;

    bench::BenchDevice generated;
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
        const iPodLoader probe(device);
        paths = {probe.locPath(), probe.libPath(), probe.dynPath()};
    }

    // Warm the file cache, then memory: the floor first, then the loader with its records kept.
    const size_t items = floorLoad(paths);
    trackCount = items;
    bench::ResidentMemory::startPeak();
    bench::ResidentMemory before = bench::ResidentMemory::now();
    floorLoad(paths);
    const int64_t floorGrowth = peakGrowthKiB(before, bench::ResidentMemory::now());

    const bool peakReset = bench::ResidentMemory::startPeak();
    before = bench::ResidentMemory::now();
    auto measured = std::make_unique<iPodLoader>(device);
    measured->loadTracks();
    const bench::ResidentMemory after = bench::ResidentMemory::now();
    const size_t records = measured->allTracks()->size();
    measured.reset();
    const int64_t loaderGrowth = peakGrowthKiB(before, after);
    const int64_t retained = after.residentKiB - before.residentKiB;

    // Time: floor and loader in turns, best of each.
    double floorBest = 1e30;
    double loaderBest = 1e30;
    for (int run = 0; run < runs; ++run) {
        floorBest = std::min(floorBest, bench::bestOf(1, [&] { floorLoad(paths); }));
        std::unique_ptr<iPodLoader> loader;
        loaderBest =
            std::min(loaderBest, bench::bestOf(
                                     1, [&] { loader->loadTracks(); },
                                     [&] { loader = std::make_unique<iPodLoader>(device); }));
    }

    const double ratio = loaderBest / floorBest;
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
    const bool met = records == items && ratio <= 1.5 && perTrack <= 1024.0;
    std::printf("%s\n", met ? "targets met" : "TARGETS MISSED");
    return met ? 0 : 1;
}
