// libFuzzer target: the input is one of the player's three databases, the other two come from a
// small fixture player; every load must read every row of item or fail with a report, and
// must leave the player's folder as it was.
#include "DeviceBuilder.h"

#include "device/iPodDevice.h"
#include "library/iPodLoader.h"

#include <QTemporaryDir>
#include <sqlite3.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

using namespace sorrel;
namespace fs = std::filesystem;

constexpr std::array<const char*, 3> names = {"Library.itdb", "Dynamic.itdb", "Locations.itdb"};

struct Player {
    QTemporaryDir folder;
    std::string mount = folder.path().toStdString() + "/player";
    std::string databases = mount + "/iPod_Control/iTunes/iTunes Library.itlp";
    std::array<std::string, 3> originals;

    Player()
    {
        const std::string built = folder.path().toStdString() + "/fixture";
        fs::create_directories(built);
        fixtures::DeviceBuilder builder(built);
        std::vector<fixtures::FixtureTrack> tracks(40);
        for (size_t i = 0; i < tracks.size(); ++i) {
            tracks[i].title = "Song " + std::to_string(i % 15);
            tracks[i].genre = i % 2 ? "Jazz" : "Folk";
            tracks[i].withFile = false;
        }
        builder.addTracks(tracks);
        const fixtures::DatabaseFile files[] = {fixtures::DatabaseFile::Library,
                                                fixtures::DatabaseFile::Dynamic,
                                                fixtures::DatabaseFile::Locations};
        for (size_t i = 0; i < originals.size(); ++i) {
            std::ifstream in(builder.databasePath(files[i]), std::ios::binary);
            originals[i].assign(std::istreambuf_iterator<char>(in), {});
        }
        fs::create_directories(databases);
    }
};

void write(const std::string& path, const char* bytes, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes, static_cast<std::streamsize>(size));
}

int64_t itemRows(const std::string& path, bool& counted)
{
    sqlite3* db = nullptr;
    int64_t rows = 0;
    counted = false;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM item NOT INDEXED", -1, &statement,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            rows = sqlite3_column_int64(statement, 0);
            counted = true;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Player player;
    if (size < 1)
        return 0;
    // The first byte picks the database that the rest of the input replaces.
    const size_t target = data[0] % names.size();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(player.databases, error))
        fs::remove_all(entry.path(), error);
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string path = player.databases + "/" + names[i];
        if (i == target)
            write(path, reinterpret_cast<const char*>(data + 1), size - 1);
        else
            write(path, player.originals[i].data(), player.originals[i].size());
    }

    iPodLoader loader(std::make_shared<iPodDevice>(player.mount));
    const LoadReport report = loader.loadTracks();

    size_t entries = 0;
    for (auto it = fs::directory_iterator(player.databases, error); it != fs::directory_iterator();
         it.increment(error))
        ++entries;
    if (entries != names.size())
        __builtin_trap(); // the load wrote a file on the player
    if (report.ok()) {
        // A copy, so that counting cannot change what the loader read.
        const std::string copy = player.folder.path().toStdString() + "/count.itdb";
        fs::remove(copy, error);
        fs::remove(copy + "-wal", error);
        fs::remove(copy + "-shm", error);
        fs::copy_file(player.databases + "/Library.itdb", copy, error);
        bool counted = false;
        const int64_t rows = itemRows(copy, counted);
        if (!counted || rows != report.itemRows || report.recordsLoaded > report.itemRows)
            __builtin_trap(); // a short load passed for a whole one
    } else if (!loader.allTracks()->empty()) {
        __builtin_trap(); // a failed load left records to act on
    }
    return 0;
}
