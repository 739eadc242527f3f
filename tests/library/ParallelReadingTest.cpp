// Reading the three databases at the same time, the item and location tables in any number of
// rowid ranges, gives what reading them one after the other gives: the same records, field by
// field, in the same order, and the same report.
#include "DeviceBuilder.h"
#include "FixtureRandom.h"

#include "device/iPodDevice.h"
#include "library/LibraryLoad.h"
#include "library/LibraryPaths.h"
#include "progress/TaskProtocol.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace sorrel {
namespace {

using fixtures::DatabaseFile;
using fixtures::DeviceBuilder;
using fixtures::FixtureRandom;
using fixtures::FixtureTrack;
namespace fs = std::filesystem;

LoadedLibrary loadBy(const std::string& mountPath, LibraryLoad::Reading reading,
                     size_t itemPieces = 1)
{
    const auto device = std::make_shared<iPodDevice>(mountPath);
    SilentProgress progress;
    LibraryLoad load(device, LibraryPaths::of(*device), reading);
    load.readItemsInPieces(itemPieces);
    return load.run(progress);
}

// Loads the player both ways, the item table in as many pieces as given, and compares
// everything the loads hand over; the records read.
size_t expectSameLoads(const std::string& mountPath, size_t itemPieces = 1)
{
    SCOPED_TRACE(testing::Message() << itemPieces << " pieces");
    const LoadedLibrary oneByOne = loadBy(mountPath, LibraryLoad::Reading::OneByOne);
    const LoadedLibrary atOnce = loadBy(mountPath, LibraryLoad::Reading::AtOnce, itemPieces);
    EXPECT_EQ(atOnce.report.error, oneByOne.report.error);
    EXPECT_EQ(atOnce.report.errorTable, oneByOne.report.errorTable);
    EXPECT_EQ(atOnce.report.itemRows, oneByOne.report.itemRows);
    EXPECT_EQ(atOnce.report.recordsLoaded, oneByOne.report.recordsLoaded);
    EXPECT_EQ(atOnce.report.cancelled, oneByOne.report.cancelled);
    EXPECT_EQ(atOnce.report.interruptedWrite, oneByOne.report.interruptedWrite);
    EXPECT_EQ(atOnce.report.readFromCopy, oneByOne.report.readFromCopy);
    EXPECT_EQ(atOnce.desktopCopy.trackCount(), oneByOne.desktopCopy.trackCount());
    EXPECT_EQ(atOnce.ids, oneByOne.ids);
    const auto& expected = oneByOne.tracks->records();
    const auto& actual = atOnce.tracks->records();
    EXPECT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
        for (size_t key = 0; key < trackKeyCount; ++key) {
            const auto trackKey = static_cast<TrackKey>(key);
            EXPECT_EQ(actual[i]->value(trackKey), expected[i]->value(trackKey))
                << "record " << i << " (pid " << expected[i]->pid() << "), "
                << TrackRecord::nameOf(trackKey);
        }
    }
    return expected.size();
}

TEST(ParallelReading, GivesTheRealSampleAsReadingOneByOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const fs::path libraryFolder =
        fs::path(folder.path().toStdString()) / "iPod_Control/iTunes/iTunes Library.itlp";
    fs::create_directories(libraryFolder);
    for (const char* database : {"Library.itdb", "Locations.itdb"})
        fs::copy_file(fs::path(SORREL_REAL_FIXTURES_DIR) / database, libraryFolder / database);
    for (const size_t pieces : {1u, 2u, 3u, 4u, 7u})
        EXPECT_EQ(expectSameLoads(folder.path().toStdString(), pieces), 1408u);
}

// A generated library whose tables disagree in places: rows of location and item_stats for the
// same pid (the later one wins), items without a location or stats, and stats of no item.
TEST(ParallelReading, GivesAGeneratedLibraryAsReadingOneByOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    DeviceBuilder builder(folder.path().toStdString());
    ASSERT_TRUE(builder.ok());
    FixtureRandom random(29);
    const char* genres[] = {"Jazz", "Rock", "Pop", "Folk"};
    const char* extensions[] = {"mp3", "m4a", "wav", ""};
    std::vector<FixtureTrack> tracks(600);
    for (size_t i = 0; i < tracks.size(); ++i) {
        FixtureTrack& track = tracks[i];
        track.title = "Title " + std::to_string(random.below(200));
        track.artist = "Artist " + std::to_string(random.below(40));
        if (random.below(3) != 0)
            track.genre = genres[random.below(4)];
        track.extension = extensions[random.below(4)];
        track.playCount = random.between(0, 500);
        track.rating = random.below(6) * 20;
        track.withLocation = random.below(10) != 0;
        track.withStats = random.below(8) != 0;
        track.withFormat = random.below(5) != 0;
        track.withFile = false;
    }
    const std::vector<int64_t> pids = builder.addTracks(tracks);
    ASSERT_EQ(pids.size(), tracks.size());
    std::string stats = "CREATE TABLE stats_copy AS SELECT * FROM item_stats;"
                        "DROP TABLE item_stats;"
                        "CREATE TABLE item_stats AS SELECT * FROM stats_copy WHERE 0;";
    std::string locations = "CREATE TABLE location_copy AS SELECT * FROM location;"
                            "DROP TABLE location;"
                            "CREATE TABLE location AS SELECT * FROM location_copy;";
    for (size_t i = 0; i < pids.size(); i += 7) {
        const std::string pid = std::to_string(pids[i]);
        stats += "INSERT INTO item_stats (item_pid, user_rating, play_count_user) VALUES (" + pid +
                 ", 40, 7), (" + pid + ", 80, " + std::to_string(i) + ");";
        locations += "INSERT INTO location (item_pid, base_location_id, location, file_size) "
                     "VALUES (" +
                     pid + ", 1, 'F01/LATER" + std::to_string(i) + ".mp3', 12);";
    }
    stats += "INSERT INTO item_stats (item_pid, user_rating, play_count_user) VALUES (12345, 1, "
             "2);";
    ASSERT_TRUE(builder.exec(DatabaseFile::Dynamic, stats));
    ASSERT_TRUE(builder.exec(DatabaseFile::Locations, locations));
    // The later location rows of a pid end up in the last of two or four location ranges.
    for (const size_t pieces : {1u, 2u, 5u, 8u})
        EXPECT_EQ(expectSameLoads(builder.mountPath(), pieces), tracks.size());
}

// Item tables whose rowids are not the pids: rows of one pid at several rowids (the last one
// wins, in the first one's place), gaps and ranges without a single row, a row count that
// splits unevenly, and items without a location; or a table without rowids, read whole.
TEST(ParallelReading, SplitsTheItemRowsAsOneScanReadsThem)
{
    struct Case {
        const char* name;
        std::string sql;
        size_t records;
    };
    // Rowids 1 to 301 first; the copies of every fifth row come after them as rowids 302 on.
    const std::string withoutKey = "CREATE TABLE item_copy AS SELECT * FROM item;"
                                   "DROP TABLE item;"
                                   "CREATE TABLE item AS SELECT * FROM item_copy WHERE 0;"
                                   "INSERT INTO item SELECT * FROM item_copy ORDER BY pid;";
    const std::string copies = "INSERT INTO item SELECT * FROM item_copy WHERE rowid % 5 = 0;"
                               "UPDATE item SET title = title || ' later' WHERE rowid > 301;";
    const Case cases[] = {
        {"later rows of the same pids", withoutKey + copies, 301},
        {"gaps and far rowids",
         withoutKey + copies +
             "DELETE FROM item WHERE rowid % 7 = 3;"
             "UPDATE item SET rowid = -4611686018427387904 WHERE rowid = 2;"
             "UPDATE item SET rowid = 9223372036854775807 WHERE rowid = 300;"
             "UPDATE item SET rowid = rowid + 1000000000000 WHERE rowid BETWEEN 150 AND 200;",
         267},
        {"no rowids",
         "CREATE TABLE item_copy AS SELECT * FROM item;"
         "DROP TABLE item;"
         "CREATE TABLE item (pid INTEGER, title TEXT, artist TEXT, album TEXT, "
         "total_time_ms REAL, PRIMARY KEY (pid, title)) WITHOUT ROWID;"
         "INSERT INTO item SELECT pid, title, artist, album, total_time_ms FROM item_copy;",
         301},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        DeviceBuilder builder(folder.path().toStdString());
        ASSERT_TRUE(builder.ok());
        FixtureRandom random(31);
        std::vector<FixtureTrack> tracks(301);
        for (FixtureTrack& track : tracks) {
            track.title = "Title " + std::to_string(random.below(50));
            track.withLocation = random.below(6) != 0;
            track.withFile = false;
        }
        ASSERT_EQ(builder.addTracks(tracks).size(), tracks.size());
        ASSERT_TRUE(builder.exec(DatabaseFile::Library, test.sql));
        for (const size_t pieces : {2u, 3u, 4u, 8u})
            EXPECT_EQ(expectSameLoads(builder.mountPath(), pieces), test.records);
    }
}

// Which failure a load reports does not depend on the order in which the reads end.
TEST(ParallelReading, ReportsTheSameFailureAsReadingOneByOne)
{
    struct Case {
        const char* name;
        std::vector<DatabaseFile> damaged;
    };
    const Case cases[] = {
        {"locations", {DatabaseFile::Locations}},
        {"library", {DatabaseFile::Library}},
        {"play counts", {DatabaseFile::Dynamic}},
        {"all three", {DatabaseFile::Dynamic, DatabaseFile::Library, DatabaseFile::Locations}},
        {"library and play counts", {DatabaseFile::Dynamic, DatabaseFile::Library}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        DeviceBuilder builder(folder.path().toStdString());
        ASSERT_TRUE(builder.ok());
        ASSERT_EQ(builder.addTracks(std::vector<FixtureTrack>(20)).size(), 20u);
        for (DatabaseFile file : test.damaged) {
            std::ofstream(builder.databasePath(file), std::ios::trunc) << std::string(4096, 'x');
        }
        expectSameLoads(builder.mountPath(), 3);
        EXPECT_FALSE(loadBy(builder.mountPath(), LibraryLoad::Reading::AtOnce, 3).report.ok());
    }
}

} // namespace
} // namespace sorrel
