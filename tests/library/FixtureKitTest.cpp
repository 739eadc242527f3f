// Tests of the device fixture kit, checked through the sqlite3 shell so that they do not lean on
// the database layer they help to test.
#include "DeviceBuilder.h"

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace sorrel::fixtures {
namespace {

namespace fs = std::filesystem;

// Checks what a DeviceBuilder writes to disk by reading the finished files back from outside it.
// Tests add tracks or run raw SQL through the builder, then query the database files with the
// sqlite3 tool in a separate process, so a builder call must have its rows on disk by the time it
// returns. Answers come back as plain text, which is why queries join columns with '|' and
// expected values are strings. The pid returned by addTrack is the key that ties together a
// track's rows in the three databases and its audio file.
constexpr const char* sqliteShell = "/usr/bin/sqlite3";

// Output of the sqlite3 shell run read-only on the file; "<failed: ...>" when it fails.
std::string shell(const std::string& database, const std::string& command)
{
    QProcess process;
    // The arguments go to the process as a list, with no command interpreter between, so the space
    // in "iTunes Library.itlp" and the quotes in the SQL need no escaping. The -readonly switch
    // keeps a check from altering or creating the database it looks at.
    process.start(QString::fromUtf8(sqliteShell),
                  {QStringLiteral("-batch"), QStringLiteral("-readonly"),
                   QString::fromStdString(database), QString::fromStdString(command)});
    // waitForFinished is also false when the program never started or ran past 30 seconds. The
    // exit status is tested before the exit code because the code means something only after a
    // normal exit.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return "<failed: " + process.readAllStandardError().toStdString() + ">";
    std::string out = process.readAllStandardOutput().toStdString();
    // The tool ends the last row with a newline; without this a count would read "1\n" and match
    // no expected value. A query that finds no rows gives "".
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// Empty text gives an empty list, not a list with one empty line.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// If the query fails, the failure text lands in the set in place of table names, so a look-up of a
// real table misses and the test fails.
std::set<std::string> tablesOf(const std::string& database)
{
    const auto names = lines(shell(database, "SELECT name FROM sqlite_master WHERE type='table'"));
    return {names.begin(), names.end()};
}

class FixtureKitTest : public testing::Test {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so a machine without the tool
    // gives one clear message per test instead of a string of mismatches.
    void SetUp() override { ASSERT_TRUE(fs::exists(sqliteShell)) << "the sqlite3 shell is needed"; }

    std::string mount() const { return folder.path().toStdString(); }
    std::string library() const { return builder.databasePath(DatabaseFile::Library); }
    std::string dynamic() const { return builder.databasePath(DatabaseFile::Dynamic); }
    std::string locations() const { return builder.databasePath(DatabaseFile::Locations); }

    // Must stay declared before the builder: members are initialised in this order, so the folder
    // exists when the builder writes into it, and it is removed only after the builder is gone.
    QTemporaryDir folder;
    DeviceBuilder builder{folder.path().toStdString(), "Kit iPod"};
};

TEST_F(FixtureKitTest, WritesTheThreeDatabasesWhereAPlayerKeepsThem)
{
    ASSERT_TRUE(builder.ok());
    const fs::path base = fs::path(mount()) / "iPod_Control/iTunes/iTunes Library.itlp";
    EXPECT_EQ(library(), (base / "Library.itdb").string());
    EXPECT_EQ(dynamic(), (base / "Dynamic.itdb").string());
    EXPECT_EQ(locations(), (base / "Locations.itdb").string());
    for (const std::string& path : {library(), dynamic(), locations()})
        EXPECT_EQ(shell(path, "PRAGMA integrity_check"), "ok") << path;
    // Covers F00 to F49. The four-byte buffer holds 'F', two digits and the terminating zero, so
    // it would cut off a three-digit number.
    for (int i = 0; i < 50; ++i) {
        char name[4];
        std::snprintf(name, sizeof name, "F%02d", i);
        EXPECT_TRUE(fs::is_directory(fs::path(mount()) / "iPod_Control/Music" / name)) << name;
    }
}

TEST_F(FixtureKitTest, TheShellSeesTheDocumentedTables)
{
    // Lists tables that have to be present; additional ones in the file do not fail the test.
    const struct {
        std::string path;
        std::vector<std::string> tables;
    } cases[] = {
        {library(),
         {"item", "item_to_container", "container", "db_info", "genre_map", "location_kind_map",
          "avformat_info", "container_seed", "store_info", "video_info", "version_info",
          "podcast_info", "album", "artist", "composer", "category_map"}},
        {dynamic(), {"item_stats", "rental_info", "container_ui"}},
        {locations(), {"base_location", "location"}},
    };
    for (const auto& c : cases) {
        const std::set<std::string> found = tablesOf(c.path);
        for (const std::string& table : c.tables)
            EXPECT_TRUE(found.count(table)) << table << " missing in " << c.path;
    }
    // Counting the matching columns gives 3 only if all three exist.
    EXPECT_EQ(shell(dynamic(), "SELECT count(*) FROM pragma_table_info('item_stats') WHERE name "
                               "IN ('item_pid', 'play_count_user', 'user_rating')"),
              "3");
}

// Library.itdb and Locations.itdb must carry the real player's schema, not one made up for us.
TEST_F(FixtureKitTest, SchemaIsThatOfTheRealPlayer)
{
    const std::string realLibrary = std::string(SORREL_REAL_FIXTURES_DIR) + "/Library.itdb";
    const std::string realLocations = std::string(SORREL_REAL_FIXTURES_DIR) + "/Locations.itdb";
    // The .schema output is the stored text of the CREATE statements, so a difference in spacing
    // or wording counts as well as one in columns.
    EXPECT_EQ(shell(library(), ".schema"), shell(realLibrary, ".schema"));
    EXPECT_EQ(shell(locations(), ".schema"), shell(realLocations, ".schema"));
    EXPECT_EQ(shell(library(), "PRAGMA user_version"), shell(realLibrary, "PRAGMA user_version"));
    EXPECT_EQ(shell(locations(), "PRAGMA page_size"), shell(realLocations, "PRAGMA page_size"));
    // WAL mode is recorded in the database file and would show here as "wal". With "delete",
    // readers do not depend on a separate -wal file beside the database.
    EXPECT_EQ(shell(library(), "PRAGMA journal_mode"), "delete");
}

TEST_F(FixtureKitTest, MasterContainerNamesTheDevice)
{
    // The name is not in db_info itself: its primary_container_pid points to the container row
    // that carries it.
    const std::string nameQuery = "SELECT c.name FROM db_info d JOIN container c "
                                  "ON c.pid = d.primary_container_pid";
    EXPECT_EQ(shell(library(), nameQuery), "Kit iPod");
    builder.setDeviceName("Renamed");
    EXPECT_EQ(shell(library(), nameQuery), "Renamed");
    // Renaming has to change the name in place; a second db_info row would make the master
    // container ambiguous.
    EXPECT_EQ(shell(library(), "SELECT count(*) FROM db_info"), "1");
    EXPECT_EQ(shell(locations(), "SELECT id || '|' || path FROM base_location"),
              "1|iPod_Control/Music");
}

TEST_F(FixtureKitTest, TrackRowsLookLikeAPlayers)
{
    FixtureTrack song;
    song.title = "Everybody Hurts";
    song.artist = "Avril Lavigne";
    song.album = "Goodbye Lullaby";
    song.genre = "Rock";
    // Read back below from date_modified.
    song.dateAdded = 469988525;
    song.durationMs = 221936.0;
    song.playCount = 7;
    song.rating = 80;
    song.fileSize = 5'123'456;
    const int64_t pid = builder.addTrack(song);
    const std::string p = std::to_string(pid);

    // The typeof check matters because readers may depend on the storage class: a duration stored
    // as an integer would print as 221936, without the ".0". The flag is_song is 1 although the
    // track sets no media kind, so song is the default.
    EXPECT_EQ(shell(library(), "SELECT title || '|' || artist || '|' || album || '|' || "
                               "date_modified || '|' || typeof(total_time_ms) || '|' || "
                               "total_time_ms || '|' || is_song FROM item WHERE pid = " +
                                   p),
              "Everybody Hurts|Avril Lavigne|Goodbye Lullaby|469988525|real|221936.0|1");
    EXPECT_EQ(shell(library(), "SELECT g.genre FROM item i JOIN genre_map g ON g.id = i.genre_id "
                               "WHERE i.pid = " +
                                   p),
              "Rock");
    // Exactly one membership in the master container: 0 would leave the track out of it, 2 would
    // list it twice.
    EXPECT_EQ(shell(library(), "SELECT count(*) FROM item_to_container t JOIN db_info d "
                               "ON t.container_pid = d.primary_container_pid WHERE item_pid = " +
                                   p),
              "1");
    EXPECT_EQ(shell(library(), "SELECT audio_format FROM avformat_info WHERE item_pid = " + p),
              "301");
    EXPECT_EQ(shell(dynamic(), "SELECT play_count_user || '|' || user_rating FROM item_stats "
                               "WHERE item_pid = " +
                                   p),
              "7|80");
    // Base location 1 is the iPod_Control/Music row, and the location is relative to it. The size
    // is the one the track claims, not that of the file on disk.
    EXPECT_EQ(shell(locations(), "SELECT base_location_id || '|' || location_type || '|' || "
                                 "location || '|' || extension || '|' || file_size "
                                 "FROM location WHERE item_pid = " +
                                     p),
              "1|1179208773|" + builder.locationOf(pid) + "|1297101600|5123456");
    EXPECT_EQ(shell(library(), "SELECT kind FROM location_kind_map"), "MPEG audio file");

    // Accepts folders F00 to F49 and four capital letters: "F07/ABCD.mp3" matches, "F50/ABCD.mp3"
    // does not. Anchoring makes the whole string count, so text before or after is refused.
    const QRegularExpression playerName(
        QRegularExpression::anchoredPattern(QStringLiteral(R"(F([0-4][0-9])/[A-Z]{4}\.mp3)")));
    EXPECT_TRUE(playerName.match(QString::fromStdString(builder.locationOf(pid))).hasMatch())
        << builder.locationOf(pid);
    const fs::path file = builder.audioPathOf(pid);
    EXPECT_EQ(file, fs::path(mount()) / "iPod_Control/Music" / builder.locationOf(pid));
    // With an error_code these calls do not throw. On failure file_size returns the largest
    // possible value, so a missing file fails the size check too.
    std::error_code error;
    EXPECT_TRUE(fs::is_regular_file(file, error));
    EXPECT_LT(fs::file_size(file, error), 1024u) << "audio files are stubs, not fileSize bytes";
}

TEST_F(FixtureKitTest, AbsentValuesAreStoredAsNull)
{
    // The date is not reset here yet is expected as NULL below, so a track has no date unless it
    // is given one.
    FixtureTrack bare;
    bare.title.reset();
    bare.artist.reset();
    bare.album.reset();
    bare.playCount.reset();
    bare.rating.reset();
    const std::string p = std::to_string(builder.addTrack(bare));
    // typeof turns each NULL into the word "null". Joining the columns themselves would give NULL,
    // printed as an empty string, and would not show which one was absent.
    EXPECT_EQ(shell(library(), "SELECT typeof(title) || typeof(artist) || typeof(album) || "
                               "typeof(date_modified) FROM item WHERE pid = " +
                                   p),
              "nullnullnullnull");
    // The statistics row must still exist with NULL in it; a missing row would give "" instead.
    EXPECT_EQ(shell(dynamic(), "SELECT typeof(play_count_user) || typeof(user_rating) "
                               "FROM item_stats WHERE item_pid = " +
                                   p),
              "nullnull");
}

TEST_F(FixtureKitTest, FileLocationAndStatsRowsFollowTheTrack)
{
    // Each part is left out on its own, then all three together, which shows that no part depends
    // on another.
    const struct {
        bool withFile, withLocation, withStats;
    } cases[] = {
        {true, true, true},  {false, true, true},   {true, false, true},
        {true, true, false}, {false, false, false},
    };
    for (const auto& c : cases) {
        FixtureTrack track;
        track.withFile = c.withFile;
        track.withLocation = c.withLocation;
        track.withStats = c.withStats;
        const int64_t pid = builder.addTrack(track);
        const std::string p = std::to_string(pid);
        SCOPED_TRACE(testing::Message() << "file " << c.withFile << ", location " << c.withLocation
                                        << ", stats " << c.withStats);
        std::error_code error;
        // The path may be empty, so that is tested first. In the third case the file is there
        // without a location row, so the builder has to know the path without that row.
        EXPECT_EQ(!builder.audioPathOf(pid).empty() &&
                      fs::is_regular_file(builder.audioPathOf(pid), error),
                  c.withFile);
        EXPECT_EQ(shell(locations(), "SELECT count(*) FROM location WHERE item_pid = " + p),
                  c.withLocation ? "1" : "0");
        EXPECT_EQ(shell(dynamic(), "SELECT count(*) FROM item_stats WHERE item_pid = " + p),
                  c.withStats ? "1" : "0");
        // The item row does not depend on the three switches.
        EXPECT_EQ(shell(library(), "SELECT count(*) FROM item WHERE pid = " + p), "1");
    }
}

TEST_F(FixtureKitTest, ManyTracksGetDistinctSignedPidsAndFileNames)
{
    std::vector<FixtureTrack> tracks(2000);
    // Odd positions become mp3 and even ones m4a, which gives the 1000 of each expected below.
    for (size_t i = 0; i < tracks.size(); ++i)
        tracks[i].extension = i % 2 ? "mp3" : "m4a";
    const std::vector<int64_t> pids = builder.addTracks(tracks);
    ASSERT_EQ(pids.size(), tracks.size());

    // The set drops repeats, so the sizes agree only if no pid occurs twice.
    const std::set<int64_t> distinct(pids.begin(), pids.end());
    EXPECT_EQ(distinct.size(), pids.size());
    const auto negative = std::count_if(pids.begin(), pids.end(), [](int64_t p) { return p < 0; });
    // With evenly drawn signs about 1000 of 2000 are negative, with a standard deviation near 22,
    // so a margin of 200 fails only when the signs are clearly lopsided. Code that treats pids as
    // unsigned or positive needs negative ones to be tested against.
    EXPECT_GT(negative, 800);
    EXPECT_LT(negative, 1200);

    std::set<std::string> names;
    for (int64_t pid : pids)
        names.insert(builder.locationOf(pid));
    EXPECT_EQ(names.size(), pids.size());

    EXPECT_EQ(shell(library(), "SELECT count(*) FROM item"), "2000");
    EXPECT_EQ(shell(library(), "SELECT count(*) FROM item_to_container"), "2000");
    EXPECT_EQ(shell(library(), "SELECT count(*) FROM avformat_info"), "2000");
    EXPECT_EQ(shell(dynamic(), "SELECT count(*) FROM item_stats"), "2000");
    EXPECT_EQ(shell(locations(), "SELECT count(DISTINCT location) FROM location"), "2000");
    // Each extension is stored as a number, and the rows come in the order of those numbers.
    EXPECT_EQ(shell(locations(), "SELECT extension || ' ' || count(*) FROM location "
                                 "GROUP BY extension ORDER BY extension"),
              "1295270176 1000\n1297101600 1000");
    // No kind was given, so it follows from the extension, and 2000 tracks share two rows.
    EXPECT_EQ(shell(library(), "SELECT kind FROM location_kind_map ORDER BY kind"),
              "AAC audio file\nMPEG audio file");
}

TEST_F(FixtureKitTest, MediaKindSetsItsFlagAndRows)
{
    const struct {
        // Each value is a single bit, so a track here has one kind only.
        int32_t mediaKind;
        const char* flag;
        const char* sideTable; // a table of the Library or Dynamic file that gets a row too
    } cases[] = {
        {1, "is_song", nullptr},
        {4, "is_podcast", nullptr},
        {8, "is_audio_book", nullptr},
        {2, "is_movie", "video_info"},
        {64, "is_tv_show", "video_info"},
        {16384, "is_ringtone", nullptr},
        {32768, "is_rental", "rental_info"},
        {1 << 20, "is_voice_memo", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        FixtureTrack track;
        track.mediaKind = c.mediaKind;
        const std::string p = std::to_string(builder.addTrack(track));
        // The second column is the kind's own flag and the third is the sum of all eight. For a
        // movie the answer is "2|1|1": its flag is set, and the sum of 1 shows that no other is.
        EXPECT_EQ(shell(library(), "SELECT media_kind || '|' || " + std::string(c.flag) +
                                       " || '|' || (is_song + is_podcast + is_audio_book + "
                                       "is_movie + is_tv_show + is_ringtone + is_rental + "
                                       "is_voice_memo) FROM item WHERE pid = " +
                                       p),
                  std::to_string(c.mediaKind) + "|1|1");
        // Both tables are looked at for every kind, so a row that should not be there is caught
        // too: a song must have 0 in each.
        for (const char* table : {"video_info", "rental_info"}) {
            const std::string file = std::string(table) == "rental_info" ? dynamic() : library();
            // The null test has to come first, since a std::string must not be built from a null
            // pointer.
            const bool expected = c.sideTable && std::string(c.sideTable) == table;
            EXPECT_EQ(shell(file, std::string("SELECT count(*) FROM ") + table +
                                      " WHERE item_pid = " + p),
                      expected ? "1" : "0")
                << table;
        }
    }
    // Store information is asked for by its own switch; the media kind stays at its default.
    FixtureTrack purchased;
    purchased.withStoreInfo = true;
    const std::string p = std::to_string(builder.addTrack(purchased));
    EXPECT_EQ(shell(library(), "SELECT count(*) FROM store_info WHERE item_pid = " + p), "1");
}

TEST_F(FixtureKitTest, SameGenreAndKindShareOneRow)
{
    FixtureTrack track;
    track.genre = "Jazz";
    builder.addTrack(track);
    // The same track can be added twice because it carries no pid of its own, and each call draws
    // a new one.
    builder.addTrack(track);
    track.genre = "Blues";
    // A kind given outright wins over the one that the extension would supply.
    track.kind = "Purchased AAC audio file";
    builder.addTrack(track);
    EXPECT_EQ(shell(library(), "SELECT genre FROM genre_map ORDER BY id"), "Jazz\nBlues");
    EXPECT_EQ(shell(library(), "SELECT kind FROM location_kind_map ORDER BY id"),
              "MPEG audio file\nPurchased AAC audio file");
    // Three items but two genre ids: both Jazz tracks point to the same row.
    EXPECT_EQ(shell(library(), "SELECT count(DISTINCT genre_id) FROM item"), "2");
}

TEST_F(FixtureKitTest, AFileNameAlreadyTakenGetsASuffix)
{
    // A second device from the same seed draws the same names; taking the first one beforehand
    // (with a given pid and location, which draw nothing) forces a clash.
    QTemporaryDir otherFolder;
    // No seed is passed, so it starts from the same default as the fixture's builder.
    DeviceBuilder twin(otherFolder.path().toStdString(), "Kit iPod");
    const std::string first = builder.locationOf(builder.addTrack({}));

    FixtureTrack taken;
    taken.pid = 1;
    taken.location = first;
    twin.addTrack(taken);
    const std::string clashed = twin.locationOf(twin.addTrack({}));
    // Cuts the four characters of ".mp3": from "F12/ABCD.mp3" comes "F12/ABCD", and the clashing
    // name must be "F12/ABCD 1.mp3", with the suffix ahead of the extension.
    const std::string stem = first.substr(0, first.size() - 4);
    EXPECT_EQ(clashed, stem + " 1.mp3");
    std::error_code error;
    EXPECT_TRUE(fs::is_regular_file(twin.audioPathOf(1), error));
    EXPECT_TRUE(fs::is_regular_file(twin.audioPathOf(twin.addTrack({})), error));
}

TEST_F(FixtureKitTest, GivenPidAndLocationAreKeptAsGiven)
{
    FixtureTrack track;
    track.pid = -42;
    track.location = "F01/Odd name.MP3";
    track.extension = "MP3";
    // With base 0 the path starts at the mount folder itself, so the file is expected at F01 there
    // and not under iPod_Control/Music.
    track.baseLocationId = 0;
    builder.addTrack(track);
    EXPECT_EQ(shell(locations(), "SELECT base_location_id || '|' || location FROM location"),
              "0|F01/Odd name.MP3");
    EXPECT_EQ(builder.audioPathOf(-42), (fs::path(mount()) / "F01/Odd name.MP3").string());
    EXPECT_EQ(shell(library(), "SELECT pid FROM item"), "-42");
}

TEST_F(FixtureKitTest, RawSqlMakesOddDevices)
{
    const int64_t pid = builder.addTrack({});
    // C3 opens a two-byte UTF-8 sequence and 28 cannot continue one, so the title is not valid
    // UTF-8. The cast keeps the bytes but stores them as text; the bare literal would be a blob.
    // It is read back through hex because the bytes cannot be compared as ordinary text.
    EXPECT_TRUE(builder.exec(DatabaseFile::Library,
                             "UPDATE item SET title = CAST(X'C328' AS TEXT) WHERE pid = " +
                                 std::to_string(pid)));
    EXPECT_EQ(shell(library(), "SELECT hex(title) FROM item"), "C328");
    EXPECT_TRUE(builder.exec(DatabaseFile::Dynamic, "DROP TABLE item_stats"));
    EXPECT_FALSE(tablesOf(dynamic()).count("item_stats"));
    EXPECT_TRUE(builder.exec(DatabaseFile::Locations,
                             "ALTER TABLE location RENAME COLUMN file_size TO FILE_SIZE"));
    // The '=' comparison is case-sensitive, so the old spelling file_size would give 0.
    EXPECT_EQ(shell(locations(), "SELECT count(*) FROM pragma_table_info('location') "
                                 "WHERE name = 'FILE_SIZE'"),
              "1");
    // An SQL error is reported by the return value, not by an exception.
    EXPECT_FALSE(builder.exec(DatabaseFile::Library, "SELECT * FROM no_such_table"));
}

TEST_F(FixtureKitTest, RefusesAFolderThatAlreadyHoldsADevice)
{
    builder.addTrack({});
    DeviceBuilder second(mount(), "Other");
    EXPECT_FALSE(second.ok());
    // 0 stands for a track that was not added, so callers can tell a refusal from a real pid.
    EXPECT_EQ(second.addTrack({}), 0);
    EXPECT_FALSE(second.exec(DatabaseFile::Library, "DELETE FROM item"));
    // The refused builder must leave the first device as it was, both its track and its name.
    EXPECT_EQ(shell(library(), "SELECT count(*) FROM item"), "1");
    EXPECT_EQ(shell(library(), "SELECT name FROM container"), "Kit iPod");
}

TEST_F(FixtureKitTest, ReportsAFileItCouldNotWrite)
{
    builder.addTrack({});
    EXPECT_TRUE(builder.allWritten());
    // A folder where the audio file should go.
    std::error_code error;
    // A directory already holding that name makes opening the file for writing fail, without any
    // need to change permissions.
    fs::create_directories(fs::path(mount()) / "iPod_Control/Music/F00/BUSY.mp3", error);
    FixtureTrack blocked;
    blocked.location = "F00/BUSY.mp3";
    builder.addTrack(blocked);
    EXPECT_FALSE(builder.allWritten());
}

TEST(FixtureKit, SameSeedBuildsTheSameDevice)
{
    // The two folders have different paths, so equal pids and names also show that the path does
    // not enter into the draws.
    QTemporaryDir first, second;
    DeviceBuilder a(first.path().toStdString());
    DeviceBuilder b(second.path().toStdString());
    const std::vector<FixtureTrack> tracks(20);
    const auto pidsA = a.addTracks(tracks);
    EXPECT_EQ(pidsA, b.addTracks(tracks));
    for (int64_t pid : pidsA)
        EXPECT_EQ(a.locationOf(pid), b.locationOf(pid));
}

} // namespace
} // namespace sorrel::fixtures
