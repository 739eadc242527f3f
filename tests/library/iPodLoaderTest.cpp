// Tests of loading a player's library: records key by key, missing databases, the load sequence.
#include "DatabaseSnapshot.h"
#include "DeviceBuilder.h"
#include "ScriptedProtocol.h"
#include "TemporaryVolume.h"

#include "device/iPodDevice.h"
#include "library/iPodLoader.h"
#include "platform/NotificationCenter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sorrel {
namespace {

using fixtures::DatabaseFile;
using fixtures::DeviceBuilder;
using fixtures::FixtureTrack;
namespace fs = std::filesystem;

// A fresh player volume in a temporary folder.
class LoaderTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works on a volume that
    // could not be made.
    void SetUp() override { ASSERT_TRUE(volume.ok()); }

    // Runs just the reading step. The task messages and the notification belong to load(), which
    // the sequence tests further down call instead.
    std::unique_ptr<iPodLoader> loadedLoader()
    {
        auto loader = std::make_unique<iPodLoader>(std::make_shared<iPodDevice>(mount));
        loader->loadTracks();
        return loader;
    }

    std::string path(DatabaseFile file) const { return builder->databasePath(file); }

    // The pids of the item table in the order a plain scan gives them.
    std::vector<std::string> itemOrder() const
    {
        std::vector<std::string> pids;
        sqlite3* db = nullptr;
        // Opened read-only, so the check cannot create or change a database. If opening fails, the
        // list stays empty and the size check of the caller fails.
        if (sqlite3_open_v2(path(DatabaseFile::Library).c_str(), &db, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, "SELECT pid FROM item", -1, &statement, nullptr);
            // The statement stays null when it could not be prepared; the loop is then skipped,
            // and finalizing a null statement does nothing.
            while (statement && sqlite3_step(statement) == SQLITE_ROW)
                pids.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            sqlite3_finalize(statement);
        }
        // Runs after a failed open too, because SQLite usually hands back a handle even then and
        // it has to be released.
        sqlite3_close_v2(db);
        return pids;
    }

    // Must stay the first of the three members: they are initialised in order of declaration, and
    // the mount path and the builder are both taken from the volume. The builder pointer does not
    // own anything.
    fixtures::TemporaryVolume volume;
    const std::string mount = volume.mount();
    DeviceBuilder* const builder = &volume.builder();
};

// The fixtures deal in numeric pids while records are looked up by text, so this bridges the two.
std::string text(int64_t number)
{
    return std::to_string(number);
}

// ---- records key by key ----

struct Expected {
    const char* what;
    int64_t pid;
    // The type of each value counts as well as its content: the test compares the alternative
    // held, so a 32-bit key needs an int32_t here and a 64-bit key an int64_t.
    std::vector<std::pair<const char*, TrackValue>> values;
    // Keys that must be missing altogether, which is not the same as holding zero or an empty
    // text.
    std::vector<const char*> absent;
};

TEST_F(LoaderTest, RecordsOfARealisticDeviceMatchTheirRowsKeyByKey)
{
    FixtureTrack full;
    full.title = "Northern Lights";
    full.artist = "Velvet Harbour";
    full.album = "Paper Engines";
    full.albumArtist = "Velvet Harbour & Friends";
    full.composer = "J. Marble";
    full.comment = "Ripped from CD";
    full.genre = "Rock";
    full.playCount = 12;
    full.rating = 60;
    full.dateAdded = 86400;
    full.fileSize = 5'123'456;
    full.durationMs = 215000.0;
    full.year = 2009;
    full.trackNumber = 7;
    const int64_t fullPid = builder->addTrack(full);

    // These columns are stored as NULL. The record must still have the keys, with empty texts and
    // zeros in them.
    FixtureTrack nulls;
    nulls.title.reset();
    nulls.artist.reset();
    nulls.album.reset();
    nulls.playCount.reset();
    nulls.rating.reset();
    const int64_t nullsPid = builder->addTrack(nulls);

    // Leaves the item without a row in the location and stats tables, so the keys that come from
    // those tables must be absent.
    FixtureTrack unlocated;
    unlocated.withLocation = false;
    unlocated.withFile = false;
    unlocated.withStats = false;
    const int64_t unlocatedPid = builder->addTrack(unlocated);

    FixtureTrack upper;
    upper.extension = "MP3";
    upper.genre = "Rock";
    const int64_t upperPid = builder->addTrack(upper);

    FixtureTrack bare;
    bare.extension = "";
    const int64_t barePid = builder->addTrack(bare);

    FixtureTrack podcast;
    podcast.mediaKind = 4;
    podcast.extension = "m4a"; // its own kind_id is "AAC audio file"; its base id says otherwise
    const int64_t podcastPid = builder->addTrack(podcast);

    // Base id 0 stands for no base folder: the location text is taken as it is, with nothing put
    // before it.
    FixtureTrack loose;
    loose.baseLocationId = 0;
    loose.location = "Loose Files/Take 1.WAV";
    const int64_t loosePid = builder->addTrack(loose);

    FixtureTrack twice; // gets a second location row below
    const int64_t twicePid = builder->addTrack(twice);

    FixtureTrack garbled;
    const int64_t garbledPid = builder->addTrack(garbled);

    FixtureTrack orphanBase; // base id without a base path
    const int64_t orphanPid = builder->addTrack(orphanBase);

    FixtureTrack droppedBase; // base id whose path is named, then set to NULL
    const int64_t droppedPid = builder->addTrack(droppedBase);

    const std::string twiceLocation = builder->locationOf(twicePid);
    // The changed rows cover special cases. 4294967297 is 2^32 + 1 and shows how a cache id is cut
    // to 32 bits; genre id 999 has no row in the genre table; in the garbled title the byte E9
    // opens a three-byte UTF-8 sequence that 6C does not continue. The renamed columns show that
    // names are matched whatever their case.
    ASSERT_TRUE(builder->exec(
        DatabaseFile::Library,
        // Kinds are looked up by the location row's base id, so give base ids kinds of their own.
        "DELETE FROM location_kind_map;"
        "INSERT INTO location_kind_map VALUES (1, 'MPEG audio file'), (2, 'AAC audio file'),"
        " (5, 'Kind of base five');"
        "UPDATE item SET track_count = 12, disc_number = 2, disc_count = 3, content_rating = 4,"
        " content_rating_level = 5, artwork_status = 1, artwork_cache_id = 4294967297,"
        " category_id = -5, is_compilation = 1 WHERE pid = " +
            text(fullPid) +
            ";"
            "UPDATE item SET genre_id = 999 WHERE pid = " +
            text(barePid) +
            ";"
            "UPDATE item SET title = CAST(X'48E96C6C6F' AS TEXT) WHERE pid = " +
            text(garbledPid) +
            ";"
            "ALTER TABLE item RENAME COLUMN title TO TITLE;"
            "ALTER TABLE item RENAME COLUMN is_song TO Is_Song;"));
    // The stats row with pid 424242 belongs to no item. It must be passed over and must not create
    // a record, which the size check after the load confirms.
    ASSERT_TRUE(builder->exec(DatabaseFile::Dynamic,
                              "ALTER TABLE item_stats RENAME COLUMN user_rating TO USER_RATING;"
                              "INSERT INTO item_stats (item_pid, user_rating, play_count_user) "
                              "VALUES (424242, 100, 9);"));
    // The table is made again without a primary key so that an id can occur twice. The later row
    // decides: id 1 ends with a path and is usable, id 6 ends with NULL and counts as having none.
    // Base id 9 gets no row at all.
    ASSERT_TRUE(builder->exec(
        DatabaseFile::Locations,
        // Two rows of one id: NULL first, then a path; and the other way round.
        "DROP TABLE base_location;"
        "CREATE TABLE base_location (id INTEGER, path TEXT);"
        "INSERT INTO base_location VALUES (1, NULL), (1, 'iPod_Control/Music'),"
        " (5, 'iPod_Control/Extra'), (6, 'iPod_Control/Gone'), (6, NULL);"
        "INSERT INTO location (item_pid, sub_id, base_location_id, location, file_size)"
        " VALUES (" +
            text(twicePid) +
            ", 1, 5, 'F01/SECOND.M4A', 777);"
            "UPDATE location SET base_location_id = 9 WHERE item_pid = " +
            text(orphanPid) +
            ";"
            "UPDATE location SET base_location_id = 6 WHERE item_pid = " +
            text(droppedPid) + ";"));

    const auto loader = loadedLoader();
    // The expected path is the text of base id 1, a slash and the location stored for the track.
    const auto music = [&](int64_t pid) {
        return "iPod_Control/Music/" + builder->locationOf(pid);
    };
    // Without a usable base path the whole group is missing, not just the path: size, extension
    // and file type are dropped with it.
    const std::vector<const char*> locationKeys = {"location", "size", "ext", "fileType"};
    const std::vector<const char*> statsKeys = {"stars", "playCount"};

    // Each case names just the keys it is about. The track with two location rows shows how they
    // hang together: its later row has base id 5, so the path starts with iPod_Control/Extra, the
    // size is "777", the extension comes from SECOND.M4A and the file type is the one given to
    // base id 5. The podcast ends in m4a, yet its type follows base id 1. The size is compared as
    // text because its key holds text.
    const std::vector<Expected> cases = {
        {"every column filled",
         fullPid,
         {{"pid", text(fullPid)},
          {"title", std::string("Northern Lights")},
          {"artist", std::string("Velvet Harbour")},
          {"album", std::string("Paper Engines")},
          {"album_artist", std::string("Velvet Harbour & Friends")},
          {"composer", std::string("J. Marble")},
          {"comment", std::string("Ripped from CD")},
          {"grouping", std::string()},
          {"description", std::string()},
          {"description_long", std::string()},
          {"duration", int64_t{215000}},
          {"totalTracks", int32_t{12}},
          {"trackNumber", int32_t{7}},
          {"year", int32_t{2009}},
          {"added", TrackDate{86400}},
          {"is_song", true},
          {"is_audio_book", false},
          {"is_podcast", false},
          {"content_rating", int32_t{4}},
          {"content_rating_level", int32_t{5}},
          {"is_compilation", true},
          {"artwork_status", int32_t{1}},
          {"artwork_cache_id", int32_t{1}}, // the low 32 bits of 2^32 + 1
          {"disc_number", int32_t{2}},
          {"disc_count", int32_t{3}},
          {"category_id", int32_t{-5}},
          {"location", music(fullPid)},
          {"genre", std::string("Rock")},
          {"fileType", std::string("MPEG audio file")},
          {"size", std::string("5123456")},
          {"ext", std::string("mp3")},
          {"stars", int32_t{60}},
          {"playCount", int32_t{12}}},
         {"checked"}},
        {"NULL texts, date and stats",
         nullsPid,
         {{"title", std::string()},
          {"artist", std::string()},
          {"album", std::string()},
          {"added", TrackDate{0}},
          {"stars", int32_t{0}},
          {"playCount", int32_t{0}},
          {"location", music(nullsPid)}},
         {"genre"}},
        {"no location row, no stats row",
         unlocatedPid,
         {{"title", std::string("Untitled")}},
         {"location", "size", "ext", "fileType", "stars", "playCount"}},
        {"upper-case extension",
         upperPid,
         {{"ext", std::string("mp3")}, {"genre", std::string("Rock")}},
         {}},
        {"no extension, genre id naming no genre",
         barePid,
         {{"ext", std::string()}, {"location", music(barePid)}},
         {"genre"}},
        {"podcast, kind from the base id",
         podcastPid,
         {{"is_song", false},
          {"is_podcast", true},
          {"ext", std::string("m4a")},
          {"fileType", std::string("MPEG audio file")}},
         {}},
        {"base id 0: the location text as stored",
         loosePid,
         {{"location", std::string("Loose Files/Take 1.WAV")}, {"ext", std::string("wav")}},
         {"fileType"}},
        {"two location rows: the later one",
         twicePid,
         {{"location", std::string("iPod_Control/Extra/F01/SECOND.M4A")},
          {"size", std::string("777")},
          {"ext", std::string("m4a")},
          {"fileType", std::string("Kind of base five")}},
         {}},
        {"invalid UTF-8 title",
         garbledPid,
         {{"title", std::string()}, {"artist", std::string("Unknown Artist")}},
         {}},
        {"base id naming no base path", orphanPid, {{"stars", int32_t{0}}}, locationKeys},
        {"base path named, then NULL", droppedPid, {{"stars", int32_t{0}}}, locationKeys},
    };

    const auto tracks = loader->allTracks();
    ASSERT_EQ(tracks->size(), cases.size()); // the stats row of an unknown pid made no record
    EXPECT_FALSE(tracks->contains("424242"));
    EXPECT_FALSE(twiceLocation.empty());
    for (const Expected& expected : cases) {
        SCOPED_TRACE(expected.what);
        const TrackRecordPtr record = tracks->find(text(expected.pid));
        ASSERT_NE(record, nullptr);
        // The keys up to and including category_id come from the item row and are present in each
        // record, even where the column was NULL. The loop relies on the order of the key table: a
        // key put before category_id is demanded here too.
        for (size_t key = 0; key <= static_cast<size_t>(TrackKey::category_id); ++key)
            EXPECT_TRUE(record->has(static_cast<TrackKey>(key)))
                << TrackRecord::nameOf(static_cast<TrackKey>(key));
        for (const auto& [key, value] : expected.values) {
            SCOPED_TRACE(key);
            const auto stored = record->value(key);
            // Fatal, because the optional is dereferenced right after.
            ASSERT_TRUE(stored.has_value());
            EXPECT_EQ(stored->index(), value.index());
            EXPECT_EQ(*stored, value);
        }
        for (const char* key : expected.absent)
            EXPECT_FALSE(record->has(key)) << key;
        // Keys that only come in pairs.
        EXPECT_EQ(record->has("location"), record->has("size"));
        EXPECT_EQ(record->has("location"), record->has("ext"));
        // A stats row brings both values or none, even if its columns are NULL.
        EXPECT_EQ(record->has("stars"), record->has("playCount"));
        // A file type needs a location, but not the reverse: the track with base id 0 has a path
        // and no type.
        EXPECT_TRUE(!record->has("fileType") || record->has("location"));
        EXPECT_EQ(record->pid(), text(expected.pid));
    }
}

TEST_F(LoaderTest, RecordsAndIdsComeInItemTableOrder)
{
    std::vector<FixtureTrack> tracks(40);
    for (size_t i = 0; i < tracks.size(); ++i)
        tracks[i].title = "Track " + std::to_string(i);
    ASSERT_EQ(builder->addTracks(tracks).size(), tracks.size());

    const auto loader = loadedLoader();
    std::vector<std::string> loaded;
    for (const TrackRecordPtr& record : *loader->allTracks())
        loaded.emplace_back(record->pid());
    // The expected order is read back from the table and not taken from the order of insertion,
    // since the order in which a table is scanned need not be the order in which its rows were
    // added.
    const std::vector<std::string> expected = itemOrder();
    ASSERT_EQ(expected.size(), tracks.size());
    EXPECT_EQ(loaded, expected);
    // The id list and the map are two views of one load and must agree in order.
    EXPECT_EQ(loader->allTrackIDs(), expected);
}

TEST_F(LoaderTest, EveryTrackFindsItsOwnLocationAndStatsWhateverTheRowOrder)
{
    // The rows of different tables are matched by pid. Each variant stores one table the other way
    // round, so a match that counted on equal ordering of the tables would lose or mix up rows.
    struct Variant {
        const char* what;
        const char* reversedTable; // rewritten in descending pid order, or none
        DatabaseFile file;
    };
    const Variant variants[] = {
        {"every table as the player keeps it", nullptr, DatabaseFile::Library},
        {"item_stats in reverse order", "item_stats", DatabaseFile::Dynamic},
        {"item in reverse order", "item", DatabaseFile::Library},
    };
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.what);
        QTemporaryDir caseFolder;
        const std::string caseMount = caseFolder.path().toStdString();
        DeviceBuilder caseBuilder(caseMount);
        ASSERT_TRUE(caseBuilder.ok());
        std::vector<FixtureTrack> tracks(300);
        // Size, rating and play count are derived from the index, so a value that lands in the
        // wrong record is seen. Track 250, for example, has size 1250, rating 48 and 250 plays.
        // Every seventh track lacks a location and every fifth lacks stats, which leaves gaps for
        // the matching to step over.
        for (size_t i = 0; i < tracks.size(); ++i) {
            tracks[i].title = "Track " + std::to_string(i);
            tracks[i].fileSize = static_cast<int64_t>(1000 + i);
            tracks[i].rating = static_cast<int32_t>(i % 101);
            tracks[i].playCount = static_cast<int32_t>(i);
            tracks[i].withLocation = i % 7 != 3;
            tracks[i].withStats = i % 5 != 2;
            tracks[i].withFile = false;
        }
        const std::vector<int64_t> pids = caseBuilder.addTracks(tracks);
        ASSERT_EQ(pids.size(), tracks.size());
        // Picked so that each has a location row to change: 11, 22 and 44 leave 4, 1 and 2 when
        // divided by 7, and only a remainder of 3 means no row.
        const std::string asText = text(pids[11]);
        const std::string zeroPadded = text(pids[22]);
        const std::string movedLater = text(pids[44]);
        // Location rows in a table without column types, so that ids keep the type they are
        // given: one stored as text (the same text), one with a leading zero (another text, so
        // no item's), and a pid's second row far from its first.
        ASSERT_TRUE(caseBuilder.exec(
            DatabaseFile::Locations,
            "CREATE TABLE untyped (item_pid, sub_id, base_location_id, location, file_size);"
            "INSERT INTO untyped SELECT item_pid, sub_id, base_location_id, location, file_size"
            " FROM location;"
            "DROP TABLE location;"
            "ALTER TABLE untyped RENAME TO location;"
            "UPDATE location SET item_pid = CAST(item_pid AS TEXT) WHERE item_pid = " +
                asText +
                ";"
                "UPDATE location SET item_pid = '0' || CAST(item_pid AS TEXT) WHERE item_pid = " +
                zeroPadded +
                ";"
                "INSERT INTO location (item_pid, sub_id, base_location_id, location, file_size)"
                " VALUES (" +
                movedLater + ", 1, 1, 'F09/LATER.mp3', 99);"));
        // Belongs to no item, so it must be skipped without shifting the stats of the tracks
        // around it.
        ASSERT_TRUE(caseBuilder.exec(
            DatabaseFile::Dynamic,
            "INSERT INTO item_stats (item_pid, user_rating, play_count_user) VALUES (5, 1, 1);"));
        // Done after the other changes, so the copy contains them. The new table has no primary
        // key, so its rows stay in the descending order in which they are written.
        if (variant.reversedTable) {
            const std::string table = variant.reversedTable;
            // The item table calls its id column pid; the other table that is reversed here calls
            // it item_pid.
            const std::string key = table == "item" ? "pid" : "item_pid";
            ASSERT_TRUE(caseBuilder.exec(variant.file,
                                         "CREATE TABLE reversed AS SELECT * FROM " + table +
                                             " ORDER BY " + key + " DESC; DROP TABLE " + table +
                                             "; ALTER TABLE reversed RENAME TO " + table + ";"));
        }

        iPodLoader loader(std::make_shared<iPodDevice>(caseMount));
        loader.loadTracks();
        ASSERT_EQ(loader.allTracks()->size(), tracks.size());
        for (size_t i = 0; i < tracks.size(); ++i) {
            SCOPED_TRACE(i);
            const TrackRecordPtr record = loader.allTracks()->find(text(pids[i]));
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->text(TrackKey::title), "Track " + std::to_string(i));
            // Track 22 has a location row, but its id was rewritten with a leading zero. Ids are
            // matched as text, so that row belongs to no item and the track counts as not located.
            const bool located = tracks[i].withLocation && i != 22;
            ASSERT_EQ(record->has(TrackKey::location), located);
            if (located) {
                // Track 44 has two rows far apart, and the later one supplies both the path and
                // the size 99. Track 11, whose id is stored as text, is expected to load like the
                // others.
                const bool moved = i == 44;
                EXPECT_EQ(record->text(TrackKey::location),
                          "iPod_Control/Music/" + (moved ? std::string("F09/LATER.mp3")
                                                         : caseBuilder.locationOf(pids[i])));
                EXPECT_EQ(record->text(TrackKey::size), moved ? "99" : std::to_string(1000 + i));
            }
            ASSERT_EQ(record->has(TrackKey::stars), tracks[i].withStats);
            if (tracks[i].withStats) {
                EXPECT_EQ(record->int32(TrackKey::stars), static_cast<int32_t>(i % 101));
                EXPECT_EQ(record->int32(TrackKey::playCount), static_cast<int32_t>(i));
            }
        }
    }
}

TEST_F(LoaderTest, TheExtensionIsTheLastComponentsTextAfterItsLastFullStopInLowerCase)
{
    struct Case {
        const char* location;
        const char* ext;
    };
    // A full stop at the start of the file name counts, as in ".mp3", while one in a folder name
    // does not. A name that ends in a full stop has an empty extension. Lower case must also reach
    // letters outside ASCII, as É shows.
    const Case cases[] = {
        {"F00/ABCD.MP3", "mp3"}, {"F00/.mp3", "mp3"},
        {"F00/song.", ""},       {"F00.d/song", ""},
        {"a.b/c", ""},           {"F00/take.1.M4a", "m4a"},
        {"F00/ÉTÉ.ÉA", "éa"},    {"", ""},
    };
    std::vector<int64_t> pids;
    for (const Case& c : cases) {
        FixtureTrack track;
        track.location = c.location;
        // With base id 0 the stored text is the whole location, so the path can be compared
        // directly with the case.
        track.baseLocationId = 0;
        track.withFile = false;
        pids.push_back(builder->addTrack(track));
    }
    const auto loader = loadedLoader();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].location);
        const TrackRecordPtr record = loader->allTracks()->find(text(pids[i]));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->text(TrackKey::location), cases[i].location);
        // An absent extension would not equal an empty text, so the cases with "" also require the
        // key to be present.
        EXPECT_EQ(record->text(TrackKey::ext), cases[i].ext);
    }
}

TEST_F(LoaderTest, ARepeatedItemPidKeepsTheLaterRowInTheEarlierPlace)
{
    FixtureTrack first;
    first.title = "Earlier";
    const int64_t repeated = builder->addTrack(first);
    const int64_t other = builder->addTrack({});
    // A table without a primary key can hold a pid twice; the copy comes last.
    ASSERT_TRUE(builder->exec(
        DatabaseFile::Library,
        "CREATE TABLE copy AS SELECT * FROM item ORDER BY pid = " + text(other) +
            " DESC; DROP TABLE item; ALTER TABLE copy RENAME TO item;"
            "INSERT INTO item SELECT * FROM item WHERE pid = " +
            text(repeated) + ";" +
            "UPDATE item SET title = 'Later' WHERE rowid = " + "(SELECT max(rowid) FROM item);"));

    const auto loader = loadedLoader();
    // The table now holds three rows: the other track, the repeated one and its copy with the new
    // title. The two rows with the same pid must end up as one record.
    ASSERT_EQ(loader->allTracks()->size(), 2u);
    EXPECT_EQ(loader->allTrackIDs(), (std::vector<std::string>{text(other), text(repeated)}));
    EXPECT_EQ(loader->allTracks()->records()[1]->pid(), text(repeated));
    EXPECT_EQ(loader->allTracks()->find(text(repeated))->text(TrackKey::title), "Later");
    // The location has to be attached to the record that stayed in the map, not to the one it
    // replaced.
    EXPECT_TRUE(loader->allTracks()->find(text(repeated))->has(TrackKey::location));
}

TEST_F(LoaderTest, ReloadingReplacesTheMapAndLeavesTheOldOneToItsHolders)
{
    const int64_t first = builder->addTrack({});
    iPodLoader loader(std::make_shared<iPodDevice>(mount));
    loader.loadTracks();
    // Keeps the first map alive. The second load must build a new map and put it in place of this
    // one; filling the same object again would change it under its holder.
    const std::shared_ptr<TrackMap> held = loader.allTracks();
    builder->addTrack({});

    loader.loadTracks();
    EXPECT_EQ(held->size(), 1u);
    EXPECT_TRUE(held->contains(text(first)));
    EXPECT_EQ(loader.allTracks()->size(), 2u);
    // The id list starts afresh with each load; ids added to the earlier ones would give 3.
    EXPECT_EQ(loader.allTrackIDs().size(), 2u);
    EXPECT_NE(loader.allTracks(), held);
}

// ---- missing databases: the data of that file is missing, and reading creates nothing ----

TEST_F(LoaderTest, AMissingDatabaseLosesOnlyItsDataAndIsNotCreated)
{
    struct Case {
        DatabaseFile missing;
        size_t records;
        bool located;
        bool rated;
    };
    // Items are what records are made from, so losing the library database leaves none. Losing
    // either of the other two leaves all 3 records and takes away just the keys that file
    // supplies.
    const Case cases[] = {
        {DatabaseFile::Locations, 3, false, true},
        {DatabaseFile::Dynamic, 3, true, false},
        {DatabaseFile::Library, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.missing));
        QTemporaryDir caseFolder;
        const std::string caseMount = caseFolder.path().toStdString();
        DeviceBuilder caseBuilder(caseMount);
        ASSERT_TRUE(caseBuilder.ok());
        FixtureTrack rated;
        rated.rating = 80;
        caseBuilder.addTracks({rated, rated, rated});
        const std::string gone = caseBuilder.databasePath(c.missing);
        ASSERT_TRUE(fs::remove(gone));
        // Taken after the removal and before the load, so any difference later comes from the
        // loading itself.
        std::map<std::string, std::string> before;
        for (DatabaseFile file :
             {DatabaseFile::Library, DatabaseFile::Dynamic, DatabaseFile::Locations})
            before[caseBuilder.databasePath(file)] =
                test::fileBytes(caseBuilder.databasePath(file));

        iPodLoader loader(std::make_shared<iPodDevice>(caseMount));
        loader.loadTracks();

        ASSERT_EQ(loader.allTracks()->size(), c.records);
        for (const TrackRecordPtr& record : *loader.allTracks()) {
            EXPECT_EQ(record->has(TrackKey::location), c.located);
            EXPECT_EQ(record->has(TrackKey::size), c.located);
            EXPECT_EQ(record->has(TrackKey::ext), c.located);
            EXPECT_EQ(record->has(TrackKey::fileType), c.located);
            EXPECT_EQ(record->has(TrackKey::stars), c.rated);
            EXPECT_EQ(record->has(TrackKey::playCount), c.rated);
        }
        // With an error code, exists() reports a problem through its argument and does not throw.
        std::error_code error;
        EXPECT_FALSE(fs::exists(gone, error));
        for (const auto& [file, bytes] : before)
            EXPECT_EQ(test::fileBytes(file), bytes) << file; // untouched, the missing one absent
    }
}

TEST_F(LoaderTest, AMissingTableOrColumnReadsAsNothing)
{
    FixtureTrack track;
    // Gives the track a genre, so that its absence after the load is due to the dropped table.
    track.genre = "Jazz";
    const int64_t pid = builder->addTrack(track);
    ASSERT_TRUE(builder->exec(DatabaseFile::Library,
                              "DROP TABLE genre_map; ALTER TABLE item DROP COLUMN year;"));
    ASSERT_TRUE(builder->exec(DatabaseFile::Dynamic, "DROP TABLE item_stats;"));

    const auto loader = loadedLoader();
    const TrackRecordPtr record = loader->allTracks()->find(text(pid));
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->has(TrackKey::genre));
    // A missing column is treated like a NULL in it: the year is present and 0. A missing table,
    // by contrast, leaves its keys absent, as with genre and stars.
    EXPECT_EQ(record->int32(TrackKey::year), 0);
    EXPECT_FALSE(record->has(TrackKey::stars));
    EXPECT_TRUE(record->has(TrackKey::location));
}

TEST_F(LoaderTest, EachTracksFormatComesFromItsFirstAvformatRow)
{
    FixtureTrack mp3;
    FixtureTrack aac;
    aac.extension = "m4a";
    aac.bitRate = 128;
    aac.sampleRate = 48000.0;
    FixtureTrack bare;
    bare.withFormat = false;
    const int64_t mp3Pid = builder->addTrack(mp3);
    const int64_t aacPid = builder->addTrack(aac);
    const int64_t barePid = builder->addTrack(bare);
    // A second stream of the same track, as sub_id 1, does not replace the first.
    ASSERT_TRUE(builder->exec(DatabaseFile::Library,
                              "INSERT INTO avformat_info (item_pid, sub_id, audio_format, "
                              "bit_rate, sample_rate) VALUES (" +
                                  text(mp3Pid) + ", 1, 502, 64, 22050.0);"));

    const auto loader = loadedLoader();
    // The expected values are optional, so the track without a format row is checked for absent
    // keys and not for zeros. The first track keeps 301, 320 and 44100 from its first row although
    // the added row says 502, 64 and 22050. The sample rate is stored as a real number and read as
    // a whole one.
    const struct {
        int64_t pid;
        std::optional<int32_t> format, bitRate, sampleRate;
    } cases[] = {
        {mp3Pid, 301, 320, 44100},
        {aacPid, 502, 128, 48000},
        {barePid, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pid);
        const TrackRecordPtr record = loader->allTracks()->find(text(c.pid));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->int32(TrackKey::audioFormat), c.format);
        EXPECT_EQ(record->int32(TrackKey::bitRate), c.bitRate);
        EXPECT_EQ(record->int32(TrackKey::sampleRate), c.sampleRate);
    }
}

// Older players' libraries may lack avformat_info: the load goes on without formats.
TEST_F(LoaderTest, ALibraryWithoutAvformatInfoLoadsWithoutFormats)
{
    const int64_t pid = builder->addTrack(FixtureTrack{});
    ASSERT_TRUE(builder->exec(DatabaseFile::Library, "DROP TABLE avformat_info;"));

    const auto loader = loadedLoader();
    // The missing table must not count as a failed load. The error text is printed if it does.
    EXPECT_TRUE(loader->lastLoadReport().ok()) << loader->lastLoadReport().error;
    const TrackRecordPtr record = loader->allTracks()->find(text(pid));
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->has(TrackKey::audioFormat));
    EXPECT_FALSE(record->has(TrackKey::bitRate));
    // The other databases must still be read after the table was found missing.
    EXPECT_TRUE(record->has(TrackKey::location));
    EXPECT_TRUE(record->has(TrackKey::playCount));
}

TEST_F(LoaderTest, TheRealNanoLibraryLoadsEveryItem)
{
    QTemporaryDir realFolder;
    const std::string realMount = realFolder.path().toStdString();
    const fs::path libraryFolder = fs::path(realMount) / "iPod_Control/iTunes/iTunes Library.itlp";
    fs::create_directories(libraryFolder);
    std::error_code error;
    // Works on a copy in a temporary folder, so the fixture in the source tree is never opened by
    // the loader.
    fs::copy_file(fs::path(SORREL_REAL_FIXTURES_DIR) / "Library.itdb",
                  libraryFolder / "Library.itdb", error);
    ASSERT_FALSE(error) << error.message();
    // The copy can take over read-only permissions from the fixture, so the owner's right to write
    // is added.
    fs::permissions(libraryFolder / "Library.itdb", fs::perms::owner_write, fs::perm_options::add,
                    error);

    iPodLoader loader(std::make_shared<iPodDevice>(realMount));
    loader.loadTracks();

    ASSERT_EQ(loader.allTracks()->size(), 1408u);
    EXPECT_EQ(loader.allTrackIDs().size(), 1408u);
    size_t withDuration = 0;
    for (const TrackRecordPtr& record : *loader.allTracks()) {
        EXPECT_FALSE(record->pid().empty());
        EXPECT_FALSE(record->has(TrackKey::location)); // no Locations.itdb here
        // A missing duration counts as 0 and so is left out of the sum. The sum equals the number
        // of items only if each one has a duration above zero.
        withDuration += record->int64(TrackKey::duration).value_or(0) > 0 ? 1 : 0;
    }
    EXPECT_EQ(withDuration, 1408u); // total_time_ms is REAL there, and still read
    // Looking for the two absent databases must not leave empty files behind.
    EXPECT_FALSE(fs::exists(libraryFolder / "Locations.itdb"));
    EXPECT_FALSE(fs::exists(libraryFolder / "Dynamic.itdb"));
}

// ---- the load sequence behind the task protocol ----

class LoadSequenceTest : public LoaderTest {
protected:
    void SetUp() override
    {
        // The override replaces the base version, so the volume check has to be called by hand.
        LoaderTest::SetUp();
        // The callback holds a pointer to this fixture, while the notification center is shared
        // and lives on after the test. TearDown must remove the observer, or a later notification
        // would reach a fixture that is gone.
        observer = NotificationCenter::defaultCenter().addObserver(
            msgFinishLoadingTracks, [this](const Notification& notification) {
                ++notifications;
                sender = notification.sender;
                payloadEntries = notification.userInfo.size();
            });
    }
    void TearDown() override { NotificationCenter::defaultCenter().removeObserver(observer); }

    NotificationCenter::ObserverId observer = 0;
    int notifications = 0;
    // Starts as an address that no notification is expected to carry, and the entry count below
    // starts at 99. Finding null and 0 afterwards therefore shows that the callback really stored
    // them.
    const void* sender = &notifications;
    size_t payloadEntries = 99;
};

TEST_F(LoadSequenceTest, LoadReportsItsTaskAndPostsTheNotificationOnce)
{
    builder->addTracks({{}, {}});
    // The protocol is not passed to the loader, so it has to exist before load() for the calls to
    // reach it.
    test::ScriptedProtocol protocol;
    iPodLoader loader(std::make_shared<iPodDevice>(mount));
    loader.load();

    EXPECT_EQ(loader.allTracks()->size(), 2u);
    EXPECT_EQ(protocol.showCount(), 1);
    ASSERT_EQ(protocol.tasks().size(), 1u);
    EXPECT_EQ(protocol.tasks()[0].message, "Loading iPod tracks...");
    // The length of the work is not announced, so no progress steps may follow either, as the next
    // check shows.
    EXPECT_TRUE(protocol.tasks()[0].indeterminate);
    EXPECT_TRUE(protocol.progress().empty());
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(sender, nullptr);
    EXPECT_EQ(payloadEntries, 0u);
}

TEST_F(LoadSequenceTest, AnEmptyItemTableStillPostsTheNotification)
{
    test::ScriptedProtocol protocol;
    iPodLoader loader(std::make_shared<iPodDevice>(mount));
    // Finding nothing to load is still a finished load, and observers waiting for it must be told.
    loader.load();
    EXPECT_TRUE(loader.allTracks()->empty());
    EXPECT_TRUE(loader.allTrackIDs().empty());
    EXPECT_EQ(notifications, 1);
}

TEST_F(LoadSequenceTest, CancelLeavesEveryRecordAndPostsNothing)
{
    builder->addTracks({{}, {}, {}});
    test::ScriptedProtocol protocol;
    // Set before load() so that the cancel request is there as soon as the task starts.
    protocol.cancelOnStart = true;
    iPodLoader loader(std::make_shared<iPodDevice>(mount));
    loader.load();
    // Cancelling does not cut the list short: all 3 records and their ids are in place, and only
    // the notification is held back.
    EXPECT_EQ(loader.allTracks()->size(), 3u);
    EXPECT_EQ(loader.allTrackIDs().size(), 3u);
    EXPECT_EQ(notifications, 0);
}

// No scripted protocol is made here, so the load runs with the default one. It must complete and
// still post exactly one notification.
TEST_F(LoadSequenceTest, TheWindowlessProtocolRunsTheSameSequence)
{
    builder->addTrack({});
    iPodLoader loader(std::make_shared<iPodDevice>(mount));
    loader.load();
    EXPECT_EQ(loader.allTracks()->size(), 1u);
    EXPECT_EQ(notifications, 1);
}

} // namespace
} // namespace sorrel
