// Reading the three databases at the same time gives what reading them one after the other
// gives: the same records, field by field, in the same order, and the same report.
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

LoadedLibrary loadBy(const std::string& mountPath, LibraryLoad::Reading reading)
{
    const auto device = std::make_shared<iPodDevice>(mountPath);
    SilentProgress progress;
    return LibraryLoad(device, LibraryPaths::of(*device), reading).run(progress);
}

// Loads the player both ways and compares everything the loads hand over; the records read.
size_t expectSameLoads(const std::string& mountPath)
{
    const LoadedLibrary oneByOne = loadBy(mountPath, LibraryLoad::Reading::OneByOne);
    const LoadedLibrary atOnce = loadBy(mountPath, LibraryLoad::Reading::AtOnce);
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
    EXPECT_EQ(expectSameLoads(folder.path().toStdString()), 1408u);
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
    EXPECT_EQ(expectSameLoads(builder.mountPath()), tracks.size());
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
        expectSameLoads(builder.mountPath());
        EXPECT_FALSE(loadBy(builder.mountPath(), LibraryLoad::Reading::AtOnce).report.ok());
    }
}

} // namespace
} // namespace sorrel
